/*
 * Builds the common frame of the borderless windows: a body panel over the whole client area and,
 * where the style gives them a height, a title strip and a footer on it. The handlers of the strip
 * and the buttons are bound to the chrome object and reach the window through its form pointer, so
 * the chrome must live as long as those controls. Footer buttons can be made only after the build,
 * since they sit on the footer panel.
 */
#include "app/dialogs/DialogChrome.h"

#include "framework/Application.h"
#include "framework/Builder.h"

namespace corvale {

namespace {

constexpr int CloseButtonSize = 25;
// Where the title starts: a dialog's 40-pixel strip centres its line of text,
// the tool windows' 29-pixel strip holds it nearer the top.
constexpr TPoint DialogTitleAt{12, 10}, ToolTitleAt{10, 5};

void SetArial(TFont &Font, int Height, TColor Color)
{
    Font.SetName("Arial");
    // A negative height sets the height of the characters themselves, without the leading above
    // them.
    Font.SetHeight(Height);
    Font.SetColor(Color);
}

} // namespace

void TDialogChrome::BuildOn(TCustomForm &Form, const std::string &Title, const TChromeStyle &Style)
{
    // Set before anything else because BuildTitle and the handlers work through it.
    FForm = &Form;
    Form.SetBorderStyle(bsNone);
    SetArial(Form.Font(), -15, ChromeTextColor);
    Form.SetColor(ChromeBodyColor);
    // Measured after the border is gone, so that the panels are laid out for the final client
    // area.
    const int w = Form.ClientWidth(), h = Form.ClientHeight();
    paMain = Place<TFcPanel>(&Form, Bounds(0, 0, w, h), [&](TFcPanel &p) {
        p.SetAlign(alClient);
        p.SetColor(ChromeBodyColor);
        p.SetBorderOuter(Style.BodyBorder);
    });
    // With a height of 0 the strip's pointers stay null, and Build copies those nulls to the form.
    if (Style.TitleHeight > 0)
        BuildTitle(Title, Style.TitleHeight);
    if (Style.FooterHeight > 0)
        paFooter = Place<TFcPanel>(paMain, Bounds(0, h - Style.FooterHeight, w, Style.FooterHeight),
                                   [&](TFcPanel &p) {
                                       p.SetAlign(alBottom);
                                       p.SetColor(Style.FooterColor);
                                       p.SetBorderOuter(Style.FooterLine ? fsFlat : fsNone);
                                       p.SetBorderSides(TSides{sdTop});
                                   });
}

void TDialogChrome::BuildTitle(const std::string &Title, int TitleHeight)
{
    const int w = FForm->ClientWidth();
    paTitle = Place<TFcPanel>(paMain, Bounds(0, 0, w, TitleHeight), [&](TFcPanel &p) {
        p.SetAlign(alTop);
        p.SetColor(clWhite);
        p.SetBorderOuter(fsFlat);
        p.SetBorderSides(TSides{sdBottom});
        p.OnMouseDown = Method(this, &TDialogChrome::TitleMouseDown);
    });
    // A strip of 40 or more takes the dialog's place for the text, one of 29 the tool window's.
    const TPoint at = TitleHeight >= DialogTitleHeight ? DialogTitleAt : ToolTitleAt;
    laTitle = Place<TLabel>(paTitle, Bounds(at.X, at.Y, 0, 0), [&](TLabel &l) {
        l.SetParentFont(false);
        SetArial(l.Font(), -16, ChromeTextColor);
        l.SetTransparent(true);
        l.SetShowAccelChar(false);
        l.SetCaption(Title);
        // The label covers part of the strip and takes the mouse there, so it needs the same
        // handler.
        l.OnMouseDown = Method(this, &TDialogChrome::TitleMouseDown);
    });
    // The 1 leaves out the strip's bottom line. A strip of 40 gives (40 - 1 - 25) / 2 = 7 and one
    // of 29 gives 1; the same margin is used on the right.
    const int closeMargin = (TitleHeight - 1 - CloseButtonSize) / 2;
    tbClose = Place<TFcToolButton>(
        paTitle, Bounds(w - closeMargin - CloseButtonSize, closeMargin, CloseButtonSize, CloseButtonSize),
        [&](TFcToolButton &b) {
            // Keeps the button at the right edge when the window is widened.
            b.SetAnchors(TAnchors{akTop, akRight});
            b.SetCaption("X");
            b.SetShowCaption(true);
            b.SetUseToolbarShowCaption(false);
            b.SetTransparent(false);
            b.SetColor(ChromeCloseColor);
            b.SetParentFont(false);
            b.Font().SetName("Arial");
            b.Font().SetColor(clWhite);
            b.SetHint("Close");
            b.SetShowHint(true);
            b.OnClick = Method(this, &TDialogChrome::CloseClick);
        });
}

TFcButton *TDialogChrome::FooterButton(const std::string &Caption, TModalResult Result, const TRect &Bounds)
{
    return Place<TFcButton>(paFooter, Bounds, [&](TFcButton &b) {
        b.SetCaption(Caption);
        // A result other than mrNone closes a modal form by itself; with mrNone the button does
        // nothing until it is given a click handler.
        b.SetModalResult(Result);
        b.SetColor(ChromeButtonColor);
        b.SetParentFont(false);
        b.Font().SetName("Arial");
        b.Font().SetSize(9);
        b.Font().SetColor(clWindowText);
        b.SetHotTrack(true);
    });
}

TFcButton *TDialogChrome::HelpButton(const TRect &Bounds)
{
    TFcButton *b = FooterButton("&Help", mrNone, Bounds);
    b->OnClick = Method(this, &TDialogChrome::HelpClick);
    return b;
}

void TDialogChrome::HelpClick(TObject *)
{
    // Without an Application object the click does nothing.
    if (Application)
        Application->HelpContext(FForm->HelpContext());
}

// Dragging the title moves the window, as its caption would.
void TDialogChrome::TitleMouseDown(TObject *, TMouseButton, TShiftState, int, int) { FForm->DragMove(); }

// A modal window closes with mrCancel, a tool window as its close handler decides.
void TDialogChrome::CloseClick(TObject *) { FForm->Close(); }

} // namespace corvale
