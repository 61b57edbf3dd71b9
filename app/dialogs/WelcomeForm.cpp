/*
 * Shows a small modal window with three choices and returns the one taken. Ask runs the window and
 * answers with Choice, not with the modal result: FormShow resets Choice to WelcomeClose at each
 * showing, and only the two file buttons change it before the window ends.
 */
#include "app/dialogs/WelcomeForm.h"

#include "app/logic/Startup.h"
#include "framework/Builder.h"

namespace corvale {

namespace {

constexpr int WelcomeWidth = 204;
constexpr int WelcomeHeight = 217;
constexpr int ChoiceWidth = 159;
constexpr int ChoiceHeight = 26;
// Whole-number division: (204 - 159) / 2 gives 22, one pixel less than on the right.
constexpr int ChoiceLeft = (WelcomeWidth - ChoiceWidth) / 2;
constexpr int ChoiceTop = 88;
// Rows are 37 apart, so the buttons start at 88, 125 and 162, and the last ends at 188 of the 217
// high window.
constexpr int ChoiceStep = ChoiceHeight + 11;

} // namespace

TfmWelcome::TfmWelcome(TComponent *AOwner) : TStandaloneForm(AOwner)
{
    TLoadingScope loading(this);
    SetCaption("Welcome to Corvale");
    SetBounds(0, 0, WelcomeWidth, WelcomeHeight);
    Chrome.Build(*this, "Welcome to Corvale", {DialogTitleHeight, 0, ChromeFooterColor, fsFlatRounded});
    Label1 = Place<TLabel>(paMain, Bounds(0, 55, WelcomeWidth, 20), [&](TLabel &l) {
        l.SetAutoSize(false);
        l.SetAlignment(taCenter);
        l.SetTransparent(true);
        l.SetCaption("Please make a selection");
    });
    const auto choice = [&](int Row, const char *Caption, TModalResult Result) {
        return Place<TFcButton>(paMain, Bounds(ChoiceLeft, ChoiceTop + Row * ChoiceStep, ChoiceWidth, ChoiceHeight),
                                [&](TFcButton &b) {
                                    b.SetCaption(Caption);
                                    b.SetModalResult(Result);
                                    b.SetColor(ChromeButtonColor);
                                    b.SetHotTrack(true);
                                    b.SetParentFont(false);
                                    b.Font().SetName("Arial");
                                    b.Font().SetHeight(-12);
                                    b.Font().SetColor(clWindowText);
                                });
    };
    // Both file buttons end the window with mrOk, so their click handlers are what tells them
    // apart.
    buStartFile = choice(0, "Start a new file...", mrOk);
    buStartFile->OnClick = Method(this, &TfmWelcome::buStartFileClick);
    buOpenFile = choice(1, "Open an existing file...", mrOk);
    buOpenFile->OnClick = Method(this, &TfmWelcome::buOpenFileClick);
    // Needs no click handler, as Choice already stands at WelcomeClose.
    buCloseCorvale = choice(2, "Close Corvale", mrCancel);
    buCloseCorvale->SetCancel(true);
    OnShow = Method(this, &TfmWelcome::FormShow);
}

std::uint8_t TfmWelcome::Ask()
{
    ShowModal();
    return Choice;
}

// Every showing starts undecided: "X", Esc and "Close Corvale" leave it so.
void TfmWelcome::FormShow(TObject *) { Choice = WelcomeClose; }

void TfmWelcome::buStartFileClick(TObject *) { Choice = WelcomeNewFile; }

void TfmWelcome::buOpenFileClick(TObject *) { Choice = WelcomeOpenFile; }

} // namespace corvale
