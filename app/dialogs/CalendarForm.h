#pragma once
// TfmCalendar: a month calendar in a window of its own, with its own
// taskbar button, that the user sizes by its edges and that keeps its size
// from one opening to the next. A tool window of the main window; it frees
// itself when closed.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/StandaloneForm.h"
#include "app/dialogs/ToolWindowSlot.h"
#include "framework/WinControl.h"
#include "model/DateTime.h"

namespace corvale {

inline constexpr THelpContext CalendarHelpContext = 60;

// The system's month calendar.
class TMonthCalendar : public TWinControl {
public:
    explicit TMonthCalendar(TComponent *AOwner);
    TDateTime Date() const;
    void SetDate(TDateTime Value);

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;

private:
    TDateTime FDate = 0;
};

class TfmCalendar;
// The open calendar, if any.
extern TToolWindowSlot<TfmCalendar> fmCalendar;

class TfmCalendar : public TStandaloneForm {
public:
    explicit TfmCalendar(TComponent *AOwner);
    // Stores the window's size in the settings.
    ~TfmCalendar() override;

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TMonthCalendar *MonthCalendar;

protected:
    void CreateParams(TCreateParams &Params) override;
    void WndProc(TMessage &Message) override;

private:
    void FormClose(TObject *Sender, TCloseAction &Action);
    // The sizing zone under a screen point; none inside the window.
    int SizingHitCode(LPARAM ScreenPoint) const;
    // Lets the window's edges through a control that covers them.
    void PassEdgesThrough(TWinControl &Control);
};

} // namespace corvale
