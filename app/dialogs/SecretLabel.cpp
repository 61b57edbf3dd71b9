#include "app/dialogs/SecretLabel.h"

namespace corvale {

TSecretLabel::TSecretLabel(TComponent *AOwner) : TLabel(AOwner)
{
    // Sized by its layout: sizing to the text would measure a caption it never has.
    SetAutoSize(false);
}

void TSecretLabel::SetSecretText(std::string_view Text)
{
    FText.Assign(Text);
    Invalidate();
}

void TSecretLabel::Paint()
{
    TCanvas &canvas = Canvas();
    const TRect r = ClientRect();
    if (!Transparent()) {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(bsSolid);
        canvas.FillRect(r);
    }
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().Assign(Font());
    // Every character as itself: a password's "&" marks no access key.
    UINT flags = DT_EXPANDTABS | DT_NOPREFIX | DrawTextAlignment(Alignment());
    if (WordWrap())
        flags |= DT_WORDBREAK;
    if (Enabled()) {
        canvas.DrawText(FText.View(), r, flags);
        return;
    }
    // The engraved look of a disabled label.
    canvas.Font().SetColor(clBtnHighlight);
    canvas.DrawText(FText.View(), OffsetRect(r, 1, 1), flags);
    canvas.Font().SetColor(clBtnShadow);
    canvas.DrawText(FText.View(), r, flags);
}

} // namespace corvale
