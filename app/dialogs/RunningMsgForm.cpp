/*
 * Builds a small fixed-size notice and shows it modally; showing it starts a timer whose single
 * tick closes it, so the modal call returns with or without a click on the button.
 */
#include "app/dialogs/RunningMsgForm.h"

#include "framework/Builder.h"

namespace corvale {

namespace {

constexpr int NoticeWidth = 211;
constexpr int NoticeHeight = 117;
constexpr unsigned NoticeMilliseconds = 4000;

} // namespace

TfmCorvaleRunning::TfmCorvaleRunning(TComponent *AOwner) : TStandaloneForm(AOwner)
{
    TLoadingScope loading(this);
    SetCaption("Corvale Running");
    SetBounds(0, 0, NoticeWidth, NoticeHeight);
    Chrome.Build(*this, "", {0, ChromeFooterHeight, ChromeFooterColor, fsFlatRounded});
    paFooter->SetBorderOuter(fsFlat);
    paFooter->SetBorderSides(TSides{sdTop});
    Label1 = Place<TLabel>(paMain, Bounds(0, 28, NoticeWidth, 20), [&](TLabel &l) {
        l.SetAutoSize(false);
        l.SetAlignment(taCenter);
        l.SetTransparent(true);
        l.SetCaption("Corvale is already running.");
    });
    // Integer division centres the button: (211 - 66) / 2 gives a left edge of 72.
    buOK = Chrome.FooterButton("&OK", mrCancel, Bounds((NoticeWidth - 66) / 2, 7, 66, 26));
    buOK->SetDefault(true);
    buOK->SetCancel(true);
    Timer = new TTimer(this);
    // Stays off while the form is built; FormShow starts it.
    Timer->SetEnabled(false);
    Timer->SetInterval(NoticeMilliseconds);
    Timer->SetOnTimer(Method(this, &TfmCorvaleRunning::TimerTimer));
    OnShow = Method(this, &TfmCorvaleRunning::FormShow);
}

// The four seconds count from the moment the notice shows.
void TfmCorvaleRunning::FormShow(TObject *) { Timer->SetEnabled(true); }

void TfmCorvaleRunning::TimerTimer(TObject *)
{
    // A TTimer repeats until it is disabled, so it is stopped before closing and cannot fire a
    // second time.
    Timer->SetEnabled(false);
    Close();
}

void ShowCorvaleRunning()
{
    TfmCorvaleRunning notice(nullptr);
    notice.ShowModal();
}

} // namespace corvale
