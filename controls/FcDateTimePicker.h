#pragma once
// TDateTimePicker: the common controls' date-and-time picker with its
// drop-down month calendar: the value, the kind (date or time), the display
// format (kept across window re-creation), OnChange for the user's changes
// only, and the dropped-down flag from the control's notifications.
// TFcDateTimePicker adds the framed-control behaviour, a flat drop button,
// the calendar's six colours (sent again whenever the window is made) and
// the dropped-down calendar's first day of the week, today line and circle,
// week numbers and several months side by side and above each other.
#include "controls/FramedControl.h"
#include "framework/NativeEdits.h"
#include "controls/logic/DateTimePickerLogic.h"
#include "controls/logic/DropButtonLogic.h"

#include <array>
#include <string>

namespace corvale {

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateMode { dmComboBox, dmUpDown };

class TDateTimePicker : public TEditBase {
public:
    explicit TDateTimePicker(TComponent *AOwner);

    TDateTime DateTime() const;
    // Set by the program: no OnChange.
    void SetDateTime(TDateTime value);
    TDateTime Date() const;
    void SetDate(TDateTime value) { SetDateTime(WithDate(DateTime(), value)); }
    TDateTime Time() const;
    void SetTime(TDateTime value) { SetDateTime(WithTime(DateTime(), value)); }
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode value);
    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool value);
    bool Checked() const;
    void SetChecked(bool value);
    const std::string &Format() const { return FFormat; }
    // Stored, and sent when the window exists (no window is made for it).
    virtual void SetFormat(const std::string &value);
    bool DroppedDown() const { return FDroppedDown; }
    // The dropped-down calendar's window, or none.
    HWND CalendarHandle() const;

    // The user changed the date or time.
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage &message) override;
    virtual void Change() { Fire(OnChange, this); }
    // DTN_DROPDOWN: the calendar window exists and is about to show.
    virtual void DropDown() { Fire(OnDropDown, this); }
    virtual void CloseUp() { Fire(OnCloseUp, this); }

private:
    void SendDateTime();

    TDateTime FDateTime = 0;
    TDateTimeKind FKind = dtkDate;
    TDTDateMode FDateMode = dmComboBox;
    bool FShowCheckbox = false;
    bool FChecked = true;
    std::string FFormat;
    bool FDroppedDown = false;
    bool FSetting = false;
};

class TFcDateTimePicker;

// The six colours of the dropped-down calendar, sent to the picker's window
// whenever it exists.
class TFcMonthCalColors : public TObject {
public:
    explicit TFcMonthCalColors(TFcDateTimePicker *owner);
    // Copies the colours only (nothing is sent).
    void Assign(const TFcMonthCalColors &source) { FColors = source.FColors; }

    TColor Color(TMonthCalColorIndex index) const { return FColors[index]; }
    void SetColor(TMonthCalColorIndex index, TColor value);
    TColor BackColor() const { return Color(mccBack); }
    void SetBackColor(TColor v) { SetColor(mccBack, v); }
    TColor TextColor() const { return Color(mccText); }
    void SetTextColor(TColor v) { SetColor(mccText, v); }
    TColor TitleBackColor() const { return Color(mccTitleBack); }
    void SetTitleBackColor(TColor v) { SetColor(mccTitleBack, v); }
    TColor TitleTextColor() const { return Color(mccTitleText); }
    void SetTitleTextColor(TColor v) { SetColor(mccTitleText, v); }
    TColor MonthBackColor() const { return Color(mccMonthBack); }
    void SetMonthBackColor(TColor v) { SetColor(mccMonthBack, v); }
    TColor TrailingTextColor() const { return Color(mccTrailingText); }
    void SetTrailingTextColor(TColor v) { SetColor(mccTrailingText, v); }
    // Sends all six in index order.
    void SendAll() const;

private:
    void Send(TMonthCalColorIndex index) const;
    TFcDateTimePicker *FOwner;
    std::array<TColor, kMonthCalColorCount> FColors;
};

class TFcDateTimePicker : public TFcFramed<TDateTimePicker> {
public:
    explicit TFcDateTimePicker(TComponent *AOwner);

    bool FlatButtons() const { return FFrame.Props.FlatButtons; }
    void SetFlatButtons(bool value);
    TColor FlatButtonColor() const { return FFlatButtonColor; }
    void SetFlatButtonColor(TColor value);
    TFcMonthCalColors &CalColors() { return FCalColors; }
    void SetCalColors(const TFcMonthCalColors &value) { FCalColors.Assign(value); }
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool value) { FShowToday = value; }
    bool ShowTodayCircle() const { return FShowTodayCircle; }
    void SetShowTodayCircle(bool value) { FShowTodayCircle = value; }
    bool ShowWeekNumbers() const { return FShowWeekNumbers; }
    void SetShowWeekNumbers(bool value) { FShowWeekNumbers = value; }
    TFcDTPDropRange DropColumns() const { return FDropColumns; }
    void SetDropColumns(TFcDTPDropRange value) { FDropColumns = ClampDropRange(value); }
    TFcDTPDropRange DropRows() const { return FDropRows; }
    void SetDropRows(TFcDTPDropRange value) { FDropRows = ClampDropRange(value); }
    TCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TCalDayOfWeek value) { FFirstDayOfWeek = value; }
    // The text area: the client rectangle.
    TRect GetEditRect() const { return ClientRect(); }
    std::string GetEditText() const { return GetText(); }
    void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }

protected:
    void CreateWnd() override;
    void WndProc(TMessage &message) override;
    void FrameStateChanged(bool viaMouse, bool inFrame) override;
    void DropDown() override;

private:
    void PaintFlatButton(HDC dc, bool printing);

    TColor FFlatButtonColor = clBtnFace;
    bool FShowToday = false;
    bool FShowTodayCircle = false;
    bool FShowWeekNumbers = false;
    TFcDTPDropRange FDropColumns = 1;
    TFcDTPDropRange FDropRows = 1;
    TCalDayOfWeek FFirstDayOfWeek = dowLocaleDefault;
    TFcMonthCalColors FCalColors{this};
    // The calendar window last sized and its one-month size before that:
    // a calendar kept across drops is not widened again.
    HWND FSizedCalendar = nullptr;
    TSize FCalendarMonth;
};

} // namespace corvale
