#pragma once
// TSecretLabel: a label that shows a secret (a password drawn for the user to
// read). Its text lives in a TSecret and is drawn straight from it: it never
// becomes the label's caption, which is a plain string.
#include "base/Secret.h"
#include "framework/Label.h"

#include <string_view>

namespace corvale {

class TSecretLabel : public TLabel {
public:
    explicit TSecretLabel(TComponent *AOwner);

    const TSecret &SecretText() const { return FText; }
    void SetSecretText(std::string_view Text);

protected:
    void Paint() override;

private:
    TSecret FText;
};

} // namespace corvale
