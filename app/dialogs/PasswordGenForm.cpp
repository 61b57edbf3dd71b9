/*
 * Draws random passwords from the ticked character sets and shows them in a label that holds a
 * secret. The constructor builds the controls and then fills them from AppSettings. Typing in a
 * set's edit runs through a key filter and then a change handler, which normalises the text, sets
 * the tick beside it and re-evaluates whether Generate is possible. The same form works modally
 * or, after SetToolMode, as a free-standing window; FToolMode decides what closing does.
 */
#include "app/dialogs/PasswordGenForm.h"

#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Builder.h"
#include "model/AppSettings.h"
#include "model/CommonUnit.h"
#include "model/UserAccnt.h"
#include "platform/Platform.h"

#include <algorithm>

namespace corvale {

TToolWindowSlot<TfmPasswordGen> fmPasswordGen;

namespace {

// The character sets' edits: wide enough for the 26 capitals at the window's
// font, which need 280 pixels with the edit's frame and margins; the box
// around the sets ends where they do.
constexpr int SetEditLeft = 122, SetEditWidth = 280;
// 122 + 280 = 402, the right edge shared by the edits, the box around them and the widest form of
// the save button.
constexpr int SetsRight = SetEditLeft + SetEditWidth;
constexpr int SetsBoxLeft = 22;
// Room around a caption inside its button.
constexpr int CaptionPadding = 16;

} // namespace

TfmPasswordGen::TfmPasswordGen(TComponent *AOwner) : TForm(AOwner)
{
    TLoadingScope loading(this);
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 411, 425); // borderless: the client is the whole window
    SetHelpContext(PasswordGenHelpContext);
    Chrome.Build(*this, "Random Password Generator", {ToolTitleHeight, 56, ChromeFooterColor, fsFlatRounded});
    auto label = [&](const char *Caption, const TRect &Bounds) {
        return Place<TLabel>(paMain, Bounds, [&](TLabel &l) {
            l.SetCaption(Caption);
            l.SetTransparent(true);
        });
    };
    auto setBox = [&](const char *Caption, int Top) {
        return Place<TFcCheckBox>(paMain, Bounds(26, Top, 90, 17), [&](TFcCheckBox &c) {
            c.SetCaption(Caption);
            c.OnClick = Method(this, &TfmPasswordGen::ckUpperCaseClick);
        });
    };
    auto setEdit = [&](int Top) {
        return Place<TFcEdit>(paMain, Bounds(SetEditLeft, Top, SetEditWidth, 22), [&](TFcEdit &e) {
            e.SetFrameVisible(true);
            e.OnChange = Method(this, &TfmPasswordGen::SetEditChange);
            e.OnKeyPress = Method(this, &TfmPasswordGen::SetEditKeyPress);
        });
    };
    laPasswordSize = label("Password size", Bounds(22, 60, 90, 17));
    sePasswordSize = Place<TFcSpinEdit>(paMain, Bounds(122, 57, 56, 22), [&](TFcSpinEdit &s) {
        s.SetFrameVisible(true);
        s.SetMin(4);
        s.SetMax(32);
        s.SetIntegersOnly(true);
        s.SetAllowKeyEdit(true);
    });
    laCharacters = label("characters", Bounds(186, 60, 80, 17));
    bdCharSets =
        Place<TFcBorder>(paMain, Bounds(SetsBoxLeft, 91, SetsRight - SetsBoxLeft, 199), [&](TFcBorder &b) {
            b.SetBorderOuter(fsFlat);
            b.SetBorderSides(TSides{sdTop, sdBottom});
        });
    laUseCharacters = label("Use the following characters to generate passwords...", Bounds(26, 105, 356, 17));
    ckUpperCase = setBox("Uppercase", 135);
    edUppercase = setEdit(133);
    ckLowerCase = setBox("Lowercase", 163);
    edLowercase = setEdit(161);
    ckDigits = setBox("Digits", 191);
    edDigits = setEdit(189);
    ckSpecialChars = setBox("Special", 219);
    edSpecialChars = setEdit(217);
    buSaveSettings = Place<TFcButton>(paMain, Bounds(155, 245, 198, 26), [&](TFcButton &b) {
        b.SetCaption("Save current settings as default");
        b.OnClick = Method(this, &TfmPasswordGen::buSaveSettingsClick);
    });
    {
        // Its caption on one line: where the font measures wider than the
        // button was drawn for, the button grows to the right, up to the
        // edits' right edge.
        TBitmap Measure(1, 1);
        Measure.Canvas().Font().Assign(Font());
        // A caption 210 pixels wide needs 226, more than the 198 drawn, so the button becomes 226
        // wide. One of 240 would need 256 and is held to 402 - 155 = 247.
        const int Needed = Measure.Canvas().TextWidth(buSaveSettings->Caption()) + CaptionPadding;
        if (Needed > buSaveSettings->Width())
            buSaveSettings->SetBounds(buSaveSettings->Left(), buSaveSettings->Top(),
                                      std::min(Needed, SetsRight - buSaveSettings->Left()),
                                      buSaveSettings->Height());
    }
    laPasswordCaption = label("Password:", Bounds(22, 303, 70, 17));
    laPassword = Place<TSecretLabel>(paMain, Bounds(100, 303, 286, 17),
                                     [&](TSecretLabel &l) { l.SetTransparent(true); });
    buGenerate = Place<TFcButton>(paMain, Bounds(100, 325, 147, 26), [&](TFcButton &b) {
        b.SetCaption("&Generate Password");
        b.OnClick = Method(this, &TfmPasswordGen::buGenerateClick);
    });
    buCopy = Place<TFcButton>(paMain, Bounds(255, 325, 131, 26), [&](TFcButton &b) {
        b.SetCaption("&Copy to Clipboard");
        b.OnClick = Method(this, &TfmPasswordGen::buCopyClick);
    });
    buOK = Chrome.FooterButton("&OK", mrOk, Bounds(133, 15, 66, 26));
    buOK->SetDefault(true);
    // Cancel has no modal result of its own because a tool window has no modal loop to end;
    // buCancelClick calls Close, which serves both modes.
    buCancel = Chrome.FooterButton("Ca&ncel", mrNone, Bounds(207, 15, 66, 26));
    buCancel->SetCancel(true);
    buCancel->OnClick = Method(this, &TfmPasswordGen::buCancelClick);
    buHelp = Chrome.HelpButton(Bounds(329, 15, 66, 26));
    OnClose = Method(this, &TfmPasswordGen::FormClose);
    SetActiveControl(sePasswordSize);
    // This has to come last: filling the edits raises SetEditChange, which touches the check boxes
    // and buGenerate, so all of them must already exist.
    FormCreate();
}

void TfmPasswordGen::FormCreate()
{
    // The stored length is clamped before it is shown, so a setting out of range does not reach
    // the box.
    sePasswordSize->SetValue(ClampPasswordLength(AppSettings.DefaultPassLen));
    edUppercase->SetText(AppSettings.DefaultUpperChars);
    edLowercase->SetText(AppSettings.DefaultLowerChars);
    edDigits->SetText(AppSettings.DefaultDigitChars);
    edSpecialChars->SetText(AppSettings.DefaultSpecialChars);
    // The stored ticks win over what the texts' change handlers set.
    ckUpperCase->SetChecked(AppSettings.IsUpperChars);
    ckLowerCase->SetChecked(AppSettings.IsLowerChars);
    ckDigits->SetChecked(AppSettings.IsDigitChars);
    ckSpecialChars->SetChecked(AppSettings.IsSpecialChars);
    // Brings Generate in line with the final ticks, whether or not setting them raised a click.
    ckUpperCaseClick(nullptr);
}

// Call after construction and before the window is used. OK goes because there is no caller to
// take the password, and the remaining button becomes a centred Close. The flag also makes
// FormClose free the form. Drawing goes through the button's Click, the same path as for the user.
void TfmPasswordGen::SetToolMode()
{
    FToolMode = true;
    buOK->SetVisible(false);
    buCancel->SetCaption("Cl&ose");
    buCancel->SetLeft(CentredLeft(ClientWidth(), buCancel->Width()));
    buGenerate->Click();
}

// The pool is built from the texts and ticks as they stand now, saved or not. Drawn holds the
// password in a plain string, so it is wiped as soon as the label has been given it.
void TfmPasswordGen::buGenerateClick(TObject *)
{
    const std::string Pool = BuildCharSet(edUppercase->GetText(), edLowercase->GetText(), edDigits->GetText(),
                                          edSpecialChars->GetText(), ckUpperCase->Checked(),
                                          ckLowerCase->Checked(), ckDigits->Checked(), ckSpecialChars->Checked());
    std::string Drawn = GeneratePassword(PasswordLength(), Pool);
    laPassword->SetSecretText(Drawn);
    WipeString(Drawn);
}

void TfmPasswordGen::buCopyClick(TObject *)
{
    Platform().Clipboard().SetClipboardText(laPassword->SecretText().View());
}

// Writes to the AppSettings object at once, so a later Cancel does not take it back. The password
// shown is not part of what is saved.
void TfmPasswordGen::buSaveSettingsClick(TObject *)
{
    AppSettings.DefaultPassLen = PasswordLength();
    AppSettings.DefaultUpperChars = edUppercase->GetText();
    AppSettings.DefaultLowerChars = edLowercase->GetText();
    AppSettings.DefaultDigitChars = edDigits->GetText();
    AppSettings.DefaultSpecialChars = edSpecialChars->GetText();
    AppSettings.IsUpperChars = ckUpperCase->Checked();
    AppSettings.IsLowerChars = ckLowerCase->Checked();
    AppSettings.IsDigitChars = ckDigits->Checked();
    AppSettings.IsSpecialChars = ckSpecialChars->Checked();
}

// Serves all four boxes and is also called directly, once with null, so it must not use its
// sender. It reads all the ticks afresh.
void TfmPasswordGen::ckUpperCaseClick(TObject *)
{
    buGenerate->SetEnabled(CanGenerate(
        {ckUpperCase->Checked(), ckLowerCase->Checked(), ckDigits->Checked(), ckSpecialChars->Checked()}));
}

// Whatever is not one of the first three edits counts as the special set, here and in KindOf. A
// further set needs a case in both.
TFcCheckBox *TfmPasswordGen::BoxOf(TObject *Edit) const
{
    if (Edit == edUppercase)
        return ckUpperCase;
    if (Edit == edLowercase)
        return ckLowerCase;
    if (Edit == edDigits)
        return ckDigits;
    return ckSpecialChars;
}

TCharSetKind TfmPasswordGen::KindOf(TObject *Edit) const
{
    if (Edit == edUppercase)
        return TCharSetKind::Upper;
    if (Edit == edLowercase)
        return TCharSetKind::Lower;
    if (Edit == edDigits)
        return TCharSetKind::Digits;
    return TCharSetKind::Special;
}

// A typed 99 or -5 may stand in the box: what is read is always in range.
std::uint8_t TfmPasswordGen::PasswordLength()
{
    // The clamp must come before the cast: -5 cast directly to eight bits would become 251.
    return static_cast<std::uint8_t>(ClampPasswordLength(sePasswordSize->IntValue()));
}

void TfmPasswordGen::SetEditChange(TObject *Sender)
{
    auto *Edit = static_cast<TFcEdit *>(Sender);
    TFcCheckBox *Box = BoxOf(Sender);
    if (!Box)
        return;
    // A paste passes no key filter: the set is put right by the same rule.
    const std::string Text = Edit->GetText();
    // When the text needs correcting, SetText raises this handler again; that inner call finds the
    // text already normal and updates the tick, so the outer one only restores the caret and
    // returns. NormalizeSet must therefore leave its own result unchanged, or the calls would not
    // end.
    const std::string Normal = NormalizeSet(KindOf(Sender), Text);
    if (Normal != Text) {
        const int Caret = Edit->SelStart();
        Edit->SetText(Normal); // changes again, with the normal text
        // A caret at 6 in a text cut down to 4 characters goes to 4, the end.
        Edit->SetSelStart(std::min(Caret, static_cast<int>(Normal.size())));
        return;
    }
    // The state follows from the text alone, so editing a set replaces a tick the user had set or
    // cleared by hand.
    const TSetBoxState State = SetBoxAfterChange(Edit->GetText());
    Box->SetChecked(State.Checked);
    Box->SetEnabled(State.Enabled);
    ckUpperCaseClick(Box);
}

void TfmPasswordGen::SetEditKeyPress(TObject *Sender, char &Key)
{
    auto *Edit = static_cast<TFcEdit *>(Sender);
    // Key is a reference: what the filter returns takes the place of the typed character. Caret
    // and selection are passed along because the new character may replace selected text.
    Key = FilterSetKey(KindOf(Sender), Key, Edit->GetText(), Edit->SelStart(), Edit->SelLength());
}

// Modal, closing gives Cancel; the tool window frees itself.
void TfmPasswordGen::buCancelClick(TObject *) { Close(); }

void TfmPasswordGen::FormClose(TObject *, TCloseAction &Action)
{
    // The modal form must outlive its closing, since the caller still reads Password from it; only
    // the tool window may free itself.
    if (FToolMode)
        Action = caFree;
}

} // namespace corvale
