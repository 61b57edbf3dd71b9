/*
 * Builds a message box whose size follows from its text, its kind and its number of buttons. Each
 * of the three public steps hands one of these to FLayout, then copies the resulting positions and
 * sizes back to the controls. The form also serves as the layout's text measurer, answering
 * through LineWidth and WrappedHeight.
 */
#include "app/dialogs/MessageForm.h"

#include "framework/Application.h"
#include "framework/Builder.h"
#include "framework/Screen.h"
#include "platform/Platform.h"

namespace corvale {

namespace {

constexpr TColor MessageFooterColor = 0xFAFAFA;
constexpr int PictureSize = 32;

} // namespace

// FLayout is declared before FMeasureBitmap and so is constructed first. It receives the form as
// its measurer at a moment when neither the bitmap nor laMsg exists, so its constructor must not
// measure text.
TfmMessage::TfmMessage(TComponent *AOwner, HWND OwnerWindow)
    : TPromptForm(AOwner, OwnerWindow), FLayout(*this, Screen.Width(), Screen.Height()),
      FMeasureBitmap(std::make_unique<TBitmap>(1, 1))
{
    TLoadingScope loading(this);
    SetPosition(OwnerWindow ? poOwnerFormCenter : poScreenCenter);
    SetBounds(0, 0, 184, 133);
    SetConstraints(
        {TMessageLayout::MinWidth, TMessageLayout::MinHeight, FLayout.MaxWidth(), FLayout.MaxHeight()});
    Chrome.Build(*this, "", {ToolTitleHeight, ChromeFooterHeight, MessageFooterColor, fsFlatRounded, false});
    // The four pictures are stacked hidden on the same spot; SetDialogKind shows the one that
    // fits.
    auto picture = [&](LPCSTR icon) {
        return Place<TImage>(paMain, Bounds(16, 44, PictureSize, PictureSize), [&](TImage &i) {
            i.SetIcon(LoadIconA(nullptr, icon));
            i.SetStretch(true);
            i.SetVisible(false);
        });
    };
    imgInformation = picture(IDI_INFORMATION);
    imgWarning = picture(IDI_WARNING);
    imgConfirmation = picture(IDI_QUESTION);
    imgError = picture(IDI_ERROR);
    laMsg = Place<TLabel>(paMain, Bounds(TMessageLayout::MessageLeft, TMessageLayout::MessageTop, 71, 17),
                          [&](TLabel &l) {
                              l.SetWordWrap(true);
                              l.SetAutoSize(true);
                              // A message is plain text: a file name's "&" shows as it is.
                              l.SetShowAccelChar(false);
                              l.SetTransparent(true);
                          });
    OnKeyDown = Method(this, &TfmMessage::FormKeyDown);
}

// Measures on a one-pixel bitmap, so no window has to be visible. The form's font is assigned
// again at each call, so a font changed in between is taken into account.
int TfmMessage::LineWidth(std::string_view Line) const
{
    TCanvas &canvas = FMeasureBitmap->Canvas();
    canvas.Font().Assign(Font());
    return canvas.TextWidth(std::string(Line));
}

// The label's own measure of the text at that width, so that the window fits
// exactly what the label shows.
int TfmMessage::WrappedHeight(const std::string &Text, int Width) const
{
    return laMsg->TextSizeFor(Text, Width).cy;
}

void TfmMessage::SetMessageText(const std::string &Text)
{
    FMessageText = Text;
    FLayout.SetMessageText(Text);
    laMsg->SetCaption(Text);
    laMsg->SetBounds(FLayout.MessageX(), TMessageLayout::MessageTop, FLayout.MessageWidth(),
                     FLayout.MessageHeight());
    SetBounds(Left(), Top(), FLayout.Width(), FLayout.Height());
}

// Pictures are shown here but not hidden again, so one form takes one kind. A kind outside the
// four shows no picture. The label's left edge and the window's width are read back because the
// layout now knows the kind.
void TfmMessage::SetDialogKind(TMessageKind Kind)
{
    laTitle->SetCaption(MessageTitle(Kind, Application ? Application->Title() : std::string()));
    switch (Kind) {
    case TMessageKind::mtWarning:
        imgWarning->Show();
        break;
    case TMessageKind::mtError:
        imgError->Show();
        break;
    case TMessageKind::mtInformation:
        imgInformation->Show();
        break;
    case TMessageKind::mtConfirmation:
        imgConfirmation->Show();
        break;
    default:
        break;
    }
    FLayout.SetDialogKind(Kind);
    laMsg->SetLeft(FLayout.MessageX());
    SetWidth(FLayout.Width());
}

// The count must reach the layout before ButtonLeft is asked for positions. The row's indexes
// address FButtons directly, which holds only while FButtons starts empty: call this once per
// form. A negative index means that the row has no such button.
void TfmMessage::CreateButtons(TMessageButtons Set)
{
    TMessageButtonRow row(Set);
    FLayout.SetButtonCount(row.Count());
    SetWidth(FLayout.Width());
    for (int i = 0; i < row.Count(); ++i)
        CreateButton(row.Buttons()[i], FLayout.ButtonLeft(i));
    if (row.DefaultIndex() >= 0)
        FButtons[row.DefaultIndex()]->SetDefault(true);
    if (row.CancelIndex() >= 0)
        FButtons[row.CancelIndex()]->SetCancel(true);
}

TFcButton *TfmMessage::CreateButton(TMessageButton Button, int Left)
{
    TFcButton *b =
        Chrome.FooterButton(TMessageButtonRow::Caption(Button), TMessageButtonRow::Result(Button),
                            Bounds(Left, 0, TMessageLayout::ButtonWidth, TMessageLayout::ButtonHeight));
    // The button with the focus receives the keys, so each one needs the handler for Ctrl+C to
    // work.
    b->OnKeyDown = Method(this, &TfmMessage::FormKeyDown);
    if (Button == TMessageButton::mbHelp)
        b->OnClick = Method(&Chrome, &TDialogChrome::HelpClick);
    else if (Button == TMessageButton::mbCancel)
        CancelButton = b;
    else if (Button == TMessageButton::mbNo)
        NoButton = b;
    else if (Button == TMessageButton::mbOK)
        OKButton = b;
    FButtons.push_back(b);
    return b;
}

void TfmMessage::FormKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    // Key is a virtual key code, so 'C' matches the key whether or not Caps Lock is on.
    if (Key == 'C' && Shift.Contains(ssCtrl))
        Platform().Clipboard().SetClipboardText(FMessageText);
}

} // namespace corvale
