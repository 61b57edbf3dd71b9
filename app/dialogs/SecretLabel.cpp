#include "app/dialogs/SecretLabel.h"

namespace corvale {

TSecretLabel::TSecretLabel(TComponent *AOwner) : TLabel(AOwner)
{
    // Sized by its layout: sizing to the text would measure a caption it never has.
    SetAutoSize(false);
    // Every character as itself: a password's "&" marks no access key.
    SetShowAccelChar(false);
}

void TSecretLabel::SetSecretText(std::string_view Text)
{
    FText.Assign(Text);
    Invalidate();
}

void TSecretLabel::Paint() { PaintText(FText.View()); }

} // namespace corvale
