/*
 * Holds the user for a number of seconds behind a text and a bar. The seconds and the place are to
 * be set before the form is shown; showing starts the timer, each tick steps the bar, and the tick
 * that fills it closes the form. The running timer is also the lock, as a close is refused while
 * it is enabled.
 */
#include "app/dialogs/DelayForm.h"

#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/logic/DelayLogic.h"
#include "framework/Builder.h"
#include "framework/Screen.h"

namespace corvale {

TfmDelay::TfmDelay(TComponent *AOwner, HWND OwnerWindow) : TPromptForm(AOwner, OwnerWindow)
{
    TLoadingScope loading(this);
    SetBorderStyle(bsNone);
    SetBounds(0, 0, DelayPanelWidth, DelayPanelHeight);
    SetColor(ChromeBodyColor);
    Font().SetName("Arial");
    Font().SetHeight(-15);
    paMain = Place<TFcPanel>(this, Bounds(0, 0, DelayPanelWidth, DelayPanelHeight), [&](TFcPanel &p) {
        p.SetBorderOuter(fsNone);
        p.SetParentColor(true);
        p.SetParentFont(false);
        p.Font().Assign(Font());
        p.Font().SetColor(ChromeTextColor);
    });
    laDelay = Place<TLabel>(paMain, Bounds(0, 0, DelayPanelWidth, 35), [&](TLabel &l) {
        l.SetAutoSize(false);
        l.SetAlignment(taCenter);
        l.SetTransparent(true);
        l.SetShowAccelChar(false);
    });
    ProgressBar = Place<TFcProgressBar>(paMain, Bounds(0, 46, DelayPanelWidth, 20), [&](TFcProgressBar &b) {
        b.SetBarStyle(bsLED);
        b.SetNumSegments(10);
        b.SetBarColor(SysColor(COLOR_INDEX_GRADIENTACTIVECAPTION));
        b.SetBorderOuter(fsFlat);
        b.SetBorderWidth(0);
        b.SetInteriorOffset(1);
        b.SetShowPercent(false);
        b.SetTotalParts(0);
        b.SetPartsComplete(0);
    });
    Timer = new TTimer(this);
    // Off until FormShow, so that the time before the window appears does not count.
    Timer->SetEnabled(false);
    Timer->SetInterval(1000);
    Timer->SetOnTimer(Method(this, &TfmDelay::TimerTimer));
    OnShow = Method(this, &TfmDelay::FormShow);
    OnCloseQuery = Method(this, &TfmDelay::FormCloseQuery);
}

void TfmDelay::SetDelaySeconds(int Seconds)
{
    // Held to 0 before the cast: -1 would become 4294967295 parts, one second each. With 0 parts
    // the first tick already ends the wait.
    ProgressBar->SetTotalParts(static_cast<std::uint32_t>(std::max(Seconds, 0)));
    laDelay->SetCaption(DelayText(Seconds));
}

void TfmDelay::PlaceOverOwner()
{
    TDelayPlacement place;
    if (CanStandOverOwner(OwnerWindow())) {
        POINT origin{1, 1};
        ::ClientToScreen(OwnerWindow(), &origin);
        RECT owner;
        GetWindowRect(OwnerWindow(), &owner);
        place = DelayOverOwner(Point(origin.x, origin.y), owner.right - owner.left, owner.bottom - owner.top);
        // An owner window that is not one of the framework's controls gives null, and the form
        // keeps the body colour.
        if (TWinControl *control = TWinControl::FindControl(OwnerWindow()))
            SetColor(control->Color());
    } else {
        place = DelayOnScreen(Screen.WorkAreaOf(OwnerWindow()));
    }
    SetBoundsRect(place.Bounds);
    // The panel keeps its fixed size and only moves inside the form, whose bounds may differ from
    // it.
    paMain->SetBounds(place.PanelOrigin.X, place.PanelOrigin.Y, DelayPanelWidth, DelayPanelHeight);
}

void TfmDelay::FormShow(TObject *) { Timer->SetEnabled(true); }

// Only the timer ends the wait: neither the keyboard nor the system menu can.
void TfmDelay::FormCloseQuery(TObject *, bool &CanClose) { CanClose = !Timer->Enabled(); }

void TfmDelay::TimerTimer(TObject *)
{
    ProgressBar->StepPart();
    if (ProgressBar->PartsComplete() >= ProgressBar->TotalParts()) {
        // The timer must stop before Close, because FormCloseQuery refuses while it is enabled.
        Timer->SetEnabled(false);
        Close();
    }
}

} // namespace corvale
