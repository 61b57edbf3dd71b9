// Sixty days of the program's life in a few minutes: the real main window on
// an injected clock, ticked every five simulated minutes through every day,
// with a user's routine around it (every day: unlocking in the morning,
// dialogs open while alarms fire behind them, a refresh, locking by command,
// by the idle lock or on the trip to the notification area at night; on set
// days of each week: the filter, the find window and every tool window) and
// the clock's own surprises (the hour set back at midnight and at noon, the
// spring's hour forward, a sleep of three days).
//
// It counts what the process holds at the start and after each week: GDI
// objects, USER objects and private memory must not grow after the first
// week. And it keeps the books of the alarms: every alarm due fires once, in
// its window, its link or both, with one sound; none fires twice, none is
// lost.
#include "ResourceCounts.h"
#include "win/mainform/MainFormFixture.h"

#include "app/EventPage.h"
#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "app/dialogs/FileInfoForm.h"
#include "app/dialogs/FindEventForm.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "app/dialogs/ShowAlarmForm.h"
#include "app/dialogs/TimerForm.h"
#include "controls/FcButton.h"
#include "controls/FcComboBox.h"
#include "controls/FcEdit.h"
#include "controls/FcPageControl.h"
#include "controls/FcSpinEdit.h"
#include "controls/FcTrayIcon.h"
#include "framework/Label.h"
#include "framework/Timer.h"
#include "model/AccountCipher.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/EventUnit.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "model/UserAccnt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace corvale::test {
namespace {

constexpr const char *Master = "sixty days";
constexpr int SimulatedDays = 60;
// Sunday 1 March 2026; the program starts at 07:00.
const TDateTime FirstDay = EncodeDate(2026, 3, 1);
// At 00:30 on 15 March the clock is set back to 23:30 of the 14th.
constexpr int SetBackAtMidnightDay = 14;
// At 13:00 the clock is set back to 12:00, and the list refreshed meanwhile.
constexpr int SetBackAtNoonDay = 40;
// Sunday 29 March: at 02:00 the clock goes forward to 03:00.
constexpr int SpringForwardDay = 28;
// From 20:00 the computer sleeps until 10:00 three days later.
constexpr int SleepDay = 45;
constexpr int WakeDay = SleepDay + 3;
// The preferences stay open from 23:55 across midnight until 00:20.
constexpr int MidnightDialogDay = 24;
constexpr int TickMinutes = 5;
// The shown window painted whole every three hours.
constexpr int RepaintTicks = 36;
// What the private memory may differ by between two weeks with nothing
// leaking: measured below.
constexpr std::size_t MemoryNoise = 1024 * 1024;

TDateTime At(int Day, int Hour, int Minute, int Second = 0)
{
    return FirstDay + Day + EncodeTime(Hour, Minute, Second);
}
int DayIndex(TDateTime Moment) { return static_cast<int>(DateOf(Moment) - FirstDay); }

// The alarms of the document, several a day.
enum TAlarmKind { akPopup, akCountdown, akLink, akPopupAndLink };
enum TRule { rDaily, rMonWedFri, rMonthly, rOnce };
struct TPlan {
    const char *Name;
    int Hour, Minute; // the event's time of day; Hour -1: none
    int AlarmHour, AlarmMinute;
    TAlarmKind Kind;
    TRule Rule;
    int First; // the day of its first occurrence
};
constexpr std::array<TPlan, 9> Plans{{
    {"Night shift", 0, 20, 0, 15, akPopup, rDaily, 0},
    {"Backup", 2, 30, 2, 30, akLink, rDaily, 0},
    {"Standup", 9, 0, 8, 55, akPopup, rDaily, 0},
    {"Lunch", 12, 30, 12, 25, akCountdown, rDaily, 0},
    {"Gym", 18, 0, 17, 45, akPopup, rMonWedFri, 1},
    {"Pills", 21, 0, 21, 0, akPopupAndLink, rDaily, 0},
    {"Late news", 23, 0, 23, 0, akPopup, rDaily, 0},
    {"Rent", -1, 0, 10, 0, akPopup, rMonthly, 0},
    {"Dentist", 15, 0, 14, 30, akPopup, rOnce, 9},
}};
constexpr int PlanCount = static_cast<int>(Plans.size());
constexpr int LunchPlan = 3;
constexpr int CountdownMinutes = 5;

bool HasWindow(const TPlan &P) { return P.Kind != akLink; }
bool HasLink(const TPlan &P) { return P.Kind == akLink || P.Kind == akPopupAndLink; }
std::string LinkOf(const TPlan &P) { return std::string("https://example.invalid/") + P.Name; }

bool OccursOn(const TPlan &P, int Day)
{
    if (Day < P.First)
        return false;
    const TDateTime Date = FirstDay + Day;
    switch (P.Rule) {
    case rDaily: return true;
    case rMonWedFri: {
        const int Weekday = DayOfWeek(Date); // 1 Sunday .. 7 Saturday
        return Weekday == 2 || Weekday == 4 || Weekday == 6;
    }
    case rMonthly: return DayOf(Date) == 1;
    case rOnce: return Day == P.First;
    }
    return false;
}

TDateTime AlarmMoment(const TPlan &P, int Day) { return At(Day, P.AlarmHour, P.AlarmMinute); }

// The real main window, but its two-second pause at a change of day passes
// on the simulated clock: sixty real pauses would take two of the run's
// minutes.
class TLongRunMain : public TfmMain {
public:
    using TfmMain::TfmMain;
    std::function<void(int)> OnWait;

private:
    void Wait(int Milliseconds) override { OnWait(Milliseconds); }
};

// One week's figures.
struct TWeek {
    int Week = 0;
    TResourceCounts Counts;
    int AlarmsDue = 0;
    int AlarmsFired = 0;
    int Calendars = 0; // calendar windows opened so far
};

// Wine's month calendar makes a bold font at every WM_SETFONT and never
// frees it: one font per calendar window, outside the program's reach (the
// calendar without our font would paint in none). Counted apart, so that
// any other growth still shows.
int FontsLostPerCalendar()
{
    static const bool Wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return Wine ? 1 : 0;
}

class LongRunTest : public RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        Path = std::string(temp) + "corvale-long-run-" + std::to_string(GetCurrentProcessId()) + ".cvl";
        Recovery = Path.substr(0, Path.size() - 4) + ".~cvl";
        RemoveFiles();
    }
    void TearDown() override
    {
        RecordedMainFormTest::TearDown();
        RemoveFiles();
    }
    void RemoveFiles()
    {
        for (const std::string &f : {Path, Recovery}) {
            SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(f.c_str());
        }
    }

    // The document: the alarms above, birthdays and holidays for the list's
    // other states, a chore left past due, two groups, and two accounts
    // under a master password.
    void WriteDocument()
    {
        TCVStream doc;
        doc.FileName = Path;
        TEventGroup *work = doc.Groups->FindOrAdd("Work");
        TEventGroup *home = doc.Groups->FindOrAdd("Home");
        auto add = [&](std::unique_ptr<TCustomEvent> E, TEventGroup *Group) {
            E->Group = Group;
            if (Group)
                Group->AddSorted(E.get());
            doc.Events->AddSorted(E.release());
        };
        for (const TPlan &P : Plans) {
            auto E = std::make_unique<TCustomEvent>();
            E->PredefIndex = -1;
            E->Name = P.Name;
            const TDateTime Day = FirstDay + P.First;
            E->EventDate = Day + (P.Hour >= 0 ? EncodeTime(P.Hour, P.Minute, 0) : 0);
            E->Recurring = P.Rule != rOnce;
            E->FixDay = true;
            E->FreqUnitCnt = 1;
            switch (P.Rule) {
            case rDaily: E->FreqFactor = ffDay; break;
            case rMonWedFri:
                E->FreqFactor = ffWeek;
                E->SetWeekDay(2, true);
                E->SetWeekDay(4, true);
                E->SetWeekDay(6, true);
                break;
            case rMonthly:
                E->FreqFactor = ffMonth;
                E->DayOfMonth = 1;
                break;
            case rOnce: E->DeleteEvent = true; break;
            }
            E->AutoClear = E->Cleared = true;
            E->Alarm = true;
            E->AlarmTime = AlarmMoment(P, P.First);
            E->PopupAlarmWindow = HasWindow(P);
            E->AlarmMinutes = P.Kind == akCountdown ? CountdownMinutes : 0;
            E->RunAlarmShortcut = HasLink(P);
            if (HasLink(P))
                E->AlarmShortcut = LinkOf(P);
            add(std::move(E), P.Rule == rMonthly || P.Rule == rDaily ? home : work);
        }
        // Birthdays a few weeks apart, each noticed a week ahead.
        for (int i = 0; i < 12; ++i) {
            auto E = std::make_unique<TCustomEvent>();
            E->PredefIndex = -1;
            E->Name = "Birthday " + std::to_string(i) + " [19" + std::to_string(60 + i) + "]";
            E->EventDate = FirstDay + 3 + 5 * i;
            E->Recurring = true;
            E->FixDay = true;
            E->FreqFactor = ffYear;
            E->FreqUnitCnt = 1;
            E->DayOfMonth = static_cast<std::uint8_t>(DayOf(E->EventDate));
            E->DaysNotice = 7;
            E->AutoClear = E->Cleared = true;
            add(std::move(E), i % 2 ? home : nullptr);
        }
        // Holidays, which compute their own dates.
        for (int h : {0, 5, 10, 20, 30, 40}) {
            auto E = std::make_unique<TCustomEvent>();
            E->PredefIndex = static_cast<std::int8_t>(h);
            E->EventDate = E->GetNextDate(FirstDay);
            E->Recurring = true;
            E->FreqFactor = ffYear;
            E->FreqUnitCnt = 1;
            E->AutoClear = E->Cleared = true;
            add(std::move(E), nullptr);
        }
        // A chore nobody clears: past due from its second day on.
        auto chore = std::make_unique<TCustomEvent>();
        chore->PredefIndex = -1;
        chore->Name = "Water the plants";
        chore->EventDate = FirstDay + 1;
        chore->Recurring = true;
        chore->FixDay = true;
        chore->FreqFactor = ffDay;
        chore->FreqUnitCnt = 3;
        add(std::move(chore), home);

        doc.StoreMasterPasswordHash(HashPassword(Master));
        doc.Cipher->KeyFromPassword(Master);
        for (const char *desc : {"mail", "bank"}) {
            TUserAccntRec rec;
            rec.Desc = desc;
            rec.LogonID = "bob";
            rec.Password = "pw";
            doc.UserAccnts->Add(std::make_unique<TCustomUserAccnt>(FirstDay)).Encrypt(*doc.Cipher, rec);
        }
        ASSERT_TRUE(doc.SaveDocument());
        StoreDocumentName(Path);
    }

    // --- Time ---

    TDateTime Now() const { return Clock.Now(); }
    // TimePasses false: the wall clock is set, no time passes.
    void MoveClock(TDateTime To, bool TimePasses = true)
    {
        if (TimePasses && To > Clock.Now())
            TickCount += static_cast<std::uint32_t>((To - Clock.Now()) * 86400000.0 + 0.5);
        Clock.Set(To);
        Recorder->SetTickCount(TickCount);
    }
    // The program awake from now until To: every alarm between is due.
    void AwakeUntil(TDateTime To)
    {
        NoteDue(Now(), To);
        MoveClock(To);
    }
    void NoteDue(TDateTime From, TDateTime To)
    {
        for (int d = std::max(DayIndex(From), 0); d <= DayIndex(To) && d < DaysKept; ++d)
            for (int p = 0; p < PlanCount; ++p)
                if (OccursOn(Plans[p], d)) {
                    const TDateTime m = AlarmMoment(Plans[p], d);
                    if (m > From && m <= To)
                        Due[d][p] = true;
                }
    }

    // One tick of the main timer, as its message would run it, then what
    // the tick showed.
    void Tick()
    {
        ++Ticks;
        fm->Timer->Fire();
        Settle();
        Observe();
    }
    // Runs the program's messages, and frees what was released meanwhile.
    void Settle()
    {
        app->ProcessMessages();
        PostMessageA(fm->WindowHandle(), WM_NULL, 0, 0);
        app->HandleMessage();
    }
    // Ticks every five minutes (at half past the minute) until To.
    void RunUntil(TDateTime To)
    {
        ASSERT_GE(To, Now()) << Stamp(To);
        for (;;) {
            TDateTime next = DateOf(Now()) + EncodeTime(0, 0, 30);
            while (next <= Now())
                next += EncodeTime(0, TickMinutes, 0);
            if (next > To)
                break;
            AwakeUntil(next);
            Tick();
            if (++TicksSinceRepaint >= RepaintTicks) {
                TicksSinceRepaint = 0;
                Repaint();
            }
        }
        AwakeUntil(To);
        Tick();
    }
    // The shown window painted again, every child, as a user's screen
    // would after a window passed over it.
    void Repaint()
    {
        if (!IsWindowVisible(fm->WindowHandle()))
            return;
        RedrawWindow(fm->WindowHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle();
    }

    // --- What the program did ---

    // Alarm windows read and closed (a countdown once it has run out), the
    // sounds, links and balloons of the platform's log.
    void Observe()
    {
        std::vector<TfmShowAlarm *> shown;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND Wnd, LPARAM Found) {
                if (auto *a = dynamic_cast<TfmShowAlarm *>(TWinControl::FindControl(Wnd)); a && IsWindowVisible(Wnd))
                    reinterpret_cast<std::vector<TfmShowAlarm *> *>(Found)->push_back(a);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&shown));
        for (TfmShowAlarm *alarm : shown) {
            const bool counting = std::find(Counting.begin(), Counting.end(), alarm) != Counting.end();
            if (!counting) {
                const std::string caption = alarm->laEventName->Caption();
                const int plan = PlanNamed(caption);
                const int day = DayIndex(alarm->AlarmTime);
                if (plan < 0 || day < 0 || day >= DaysKept) {
                    ADD_FAILURE() << "an alarm window for " << caption;
                } else {
                    ++WindowFired[day][plan];
                    if (!Due[day][plan])
                        ADD_FAILURE() << "not due: " << caption << " of day " << day << " shown at "
                                      << Stamp(Now());
                }
                if (alarm->Timer->Enabled()) {
                    Counting.push_back(alarm); // closed once its count has run out
                    continue;
                }
            } else {
                // Its own tick, as its 100 ms timer would run it.
                if (alarm->Timer->Enabled())
                    alarm->TimerTimer(nullptr);
                if (alarm->Timer->Enabled())
                    continue;
                std::erase(Counting, alarm);
            }
            alarm->buCancel->Click();
        }
        for (const std::string &entry : Recorder->Log()) {
            if (entry == "sound.play alarm.wav")
                ++AlarmSounds;
            else if (entry == "sound.play end.wav")
                ++EndSounds;
            else if (entry == "sound.play timer.wav")
                ++TimerSounds;
            else if (entry.rfind("shell.open ", 0) == 0)
                NoteLink(entry.substr(11, entry.find(' ', 11) - 11));
            else if (entry.find("A new day started|") != std::string::npos)
                ++DayChanges[std::clamp(DayIndex(Now()), 0, DaysKept - 1)];
        }
        Recorder->ClearLog();
    }
    // A link opened: the earliest occurrence due and not yet opened.
    void NoteLink(const std::string &Link)
    {
        for (int p = 0; p < PlanCount; ++p) {
            if (!HasLink(Plans[p]) || LinkOf(Plans[p]) != Link)
                continue;
            for (int d = 0; d < DaysKept; ++d)
                if (Due[d][p] && LinkFired[d][p] == 0 && AlarmMoment(Plans[p], d) <= Now()) {
                    ++LinkFired[d][p];
                    return;
                }
            ADD_FAILURE() << "a link opened twice, or before its time: " << Link << " at " << Stamp(Now());
            return;
        }
        ADD_FAILURE() << "an unknown link: " << Link;
    }
    static int PlanNamed(const std::string &Caption)
    {
        for (int p = 0; p < PlanCount; ++p)
            if (Caption.rfind(Plans[p].Name, 0) == 0)
                return p;
        return -1;
    }
    static std::string Stamp(TDateTime Moment)
    {
        char text[64];
        std::snprintf(text, sizeof text, "day %d %s", DayIndex(Moment),
                      FormatDateTime("hh:nn:ss", Moment).c_str());
        return text;
    }

    // Counts what was due and what fired in the days [From, To); with
    // Expect, every alarm due fired once (window, link or both) and none
    // that was not due.
    void TallyAlarms(int From, int To, int &DueCount, int &FiredCount, bool Expect)
    {
        for (int d = From; d < To; ++d)
            for (int p = 0; p < PlanCount; ++p) {
                const TPlan &P = Plans[p];
                const int expected = Due[d][p] ? 1 : 0;
                DueCount += expected;
                const int windows = WindowFired[d][p], links = LinkFired[d][p];
                FiredCount += (windows > 0 || links > 0) ? std::max(windows, links) : 0;
                if (!Expect)
                    continue;
                const std::string what = std::string(P.Name) + " of day " + std::to_string(d);
                if (HasWindow(P)) {
                    EXPECT_EQ(windows, expected) << "alarm windows for " << what;
                }
                if (HasLink(P)) {
                    EXPECT_EQ(links, expected) << "links opened for " << what;
                }
            }
    }

    // --- The user's day ---

    void Unlock()
    {
        fm->PageControl->SetActivePage(fm->tsUserAccnts);
        fm->edPassword->SetText(Master);
        fm->buUnlockPasswords->Click();
        Settle();
        EXPECT_TRUE(fm->AccountListShown()) << Stamp(Now());
        fm->PageControl->SetActivePage(fm->tsEvents);
    }
    // The idle lock as the program runs it: the queue runs empty, the idle
    // handler starts the idle timer, the timer fires.
    void IdleLock()
    {
        const UINT_PTR wake = SetTimer(nullptr, 0, 10, nullptr);
        for (int i = 0; i < 100 && !fm->IdleTimer->Enabled(); ++i)
            app->HandleMessage(); // once the queue is empty: the idle handler, then a wait
        KillTimer(nullptr, wake);
        ASSERT_TRUE(fm->IdleTimer->Enabled()) << "the idle handler starts the idle timer";
        fm->IdleTimer->Fire();
        Settle();
    }
    void Minimize()
    {
        fm->miAppHideClick(nullptr);
        Settle();
        EXPECT_TRUE(fm->MinimizedToTray());
    }
    void Restore()
    {
        if (fm->MinimizedToTray())
            fm->TrayIcon->RestoreApp();
        Settle();
        EXPECT_FALSE(fm->MinimizedToTray());
    }
    void CycleFilter()
    {
        TEventPageView &page = fm->EventPage();
        for (int i = 0; i < page.ItemCount(); ++i) {
            page.cbEventFilter->SetItemIndex(i);
            page.cbEventFilterClick(nullptr);
            Settle();
        }
        page.cbEventFilter->SetItemIndex(efAllEvents);
        page.cbEventFilterClick(nullptr);
    }
    void Find(const char *Text)
    {
        fm->miFindEVentClick(nullptr);
        Settle();
        TfmFindEvent *find = Shown<TfmFindEvent>();
        ASSERT_NE(find, nullptr) << "the find window";
        find->cbSearchString->SetText(Text);
        find->cbSearchString->OnChange(find->cbSearchString); // as typing it does
        find->buFind->Click();
        EXPECT_TRUE(find->HasSearchString());
        fm->miFindEventAgainClick(nullptr);
        find->buCancel->Click();
        Settle();
    }
    void ToolWindows()
    {
        fm->miToolsCalendarClick(nullptr);
        fm->miToolsDateCalcClick(nullptr);
        fm->miToolsPasswordGenClick(nullptr);
        fm->miToolsTimerClick(nullptr);
        Settle();
        TfmTimer *timer = fmTimer.Window();
        ASSERT_NE(timer, nullptr);
        timer->EndSound = "timer.wav";
        timer->seSeconds->SetIntValue(20);
        timer->buStartClick(nullptr);
        for (int i = 0; i < 3; ++i) {
            AwakeUntil(Now() + EncodeTime(0, 0, 10));
            timer->TimerTimer(nullptr);
        }
        EXPECT_FALSE(timer->Counting()) << "the count ran out";
        ++TimersRun;
        ASSERT_NE(fmCalendar.Window(), nullptr);
        fmCalendar.CloseWindow();
        ++Calendars;
        fmDateCalc.CloseWindow();
        fmPasswordGen.CloseWindow();
        timer->Close();
        Settle();
        EXPECT_EQ(fmTimer.Window(), nullptr);
        EXPECT_EQ(fmCalendar.Window(), nullptr);
        // The file information, a modal window of its own.
        WhenActive<TfmFileInfo>([](TfmFileInfo &Info) { Info.buOK->Click(); });
        fm->miFileInfoClick(nullptr);
        Settle();
    }
    // A modal dialog open while the ticks go on behind it until To.
    template <class T> void TicksInside(void (TfmMain::*Open)(TObject *), TDateTime To, TFcButton *T::*Close)
    {
        bool inside = false;
        WhenActive<T>([&](T &Dialog) {
            inside = true;
            RunUntil(To);
            ++DialogsWithTicks;
            (Dialog.*Close)->Click();
        });
        (fm->*Open)(nullptr);
        Settle();
        EXPECT_TRUE(inside) << Stamp(Now());
    }

    // The program started on the document as on any morning: shown, with
    // the accounts unlocked.
    void StartOnDocument()
    {
        WriteDocument();
        Recorder->SetTickCount(TickCount);
        AppSettings.StartupMode = 2;
        fm = Start<TLongRunMain>();
        fm->OnWait = [this](int Milliseconds) {
            // The pause passes as the user's time does: the alarms in it are due.
            AwakeUntil(Now() + Milliseconds / 86400000.0);
            app->ProcessMessages();
        };
        ASSERT_EQ(fm->Document()->FileName, Path);
        // After the settings were read: the sounds by name, saving at every
        // change of day and trip, the lock on every trip to the notification
        // area.
        AppSettings.AlarmStartSound = "alarm.wav";
        AppSettings.CntDnEndSound = "end.wav";
        AppSettings.AutoSave = true;
        AppSettings.LockOnMinimize = true;
        AppSettings.LockOnIdle = false;
        Observe();
        Unlock();
    }

    // Midnight to the morning, the window in the notification area: the
    // change of day, the night's alarms, and the clock's surprises.
    void RunNight(int Day)
    {
        if (Day == SetBackAtMidnightDay) {
            // Half an hour into the new day the clock goes back an hour:
            // midnight comes again, and the alarm after it.
            RunUntil(At(Day, 0, 30));
            MoveClock(At(Day - 1, 23, 30), false);
            Tick();
        }
        if (Day == SpringForwardDay) {
            // At 02:00 it is 03:00: the alarm of the hour that never was
            // fires at once.
            RunUntil(At(Day, 1, 59));
            NoteDue(Now(), At(Day, 3, 0));
            MoveClock(At(Day, 3, 0), false);
            Tick();
        }
        if (Day == WakeDay) {
            RunUntil(At(Day, 10, 0));
        } else {
            RunUntil(At(Day, 7, 0));
        }
        Restore();
        // Locked last evening by the idle lock, a command or the trip.
        EXPECT_FALSE(fm->AccountListShown());
        AppSettings.LockOnIdle = Day % 3 == 1;
        Unlock();
    }

    // The working day: a dialog open while the standup's alarm fires behind
    // it, the filter, the find window, the tool windows, the file
    // information open through the lunch alarm, a refresh of the list.
    void RunDay(int Day)
    {
        if (Day % 4 == 1)
            TicksInside<TfmPreferences>(&TfmMain::miAppPreferencesClick, At(Day, 9, 0), &TfmPreferences::buCancel);
        RunUntil(std::max(Now(), At(Day, 10, 5)));
        // The slower commands on set days of the week, so that every week
        // repeats the same work.
        if (Day % 7 == 1)
            CycleFilter();
        if (Day % 7 == 2)
            Find(Day % 2 ? "Lunch" : "Birthday");
        if (Day % 7 == 0 || Day % 7 == 3 || Day % 7 == 5)
            ToolWindows();
        if (Day % 3 == 2)
            TicksInside<TfmFileInfo>(&TfmMain::miFileInfoClick, At(Day, 12, 35), &TfmFileInfo::buOK);
        RunUntil(At(Day, 13, 0));
        if (Day == SetBackAtNoonDay) {
            // Back to noon; the list refreshed in the hour that comes again.
            MoveClock(At(Day, 12, 0), false);
            Tick();
            RunUntil(At(Day, 12, 10));
            fm->buRefreshEventListClick(nullptr);
            Settle();
            RunUntil(At(Day, 13, 0));
        }
        fm->buRefreshEventListClick(nullptr);
        Settle();
        RunUntil(At(Day, 20, 0));
    }

    // Locked by command, by the idle lock or (a day in three) only by the
    // trip to the notification area at ten.
    void RunEvening(int Day)
    {
        switch (Day % 3) {
        case 0: fm->buLockUserAccntListClick(nullptr); break;
        case 1: IdleLock(); break;
        default: break;
        }
        Settle();
        EXPECT_EQ(fm->AccountListShown(), Day % 3 == 2) << "locked";
        RunUntil(At(Day, 22, 0));
        Minimize();
        EXPECT_FALSE(fm->AccountListShown()) << "locked on the trip";
        if (Day == MidnightDialogDay) {
            // Back at five to twelve, and the preferences open until twenty
            // past: the change of day waits for them, the alarm after
            // midnight must not be lost.
            RunUntil(At(Day, 23, 55));
            Restore();
            TicksInside<TfmPreferences>(&TfmMain::miAppPreferencesClick, At(Day + 1, 0, 20),
                                        &TfmPreferences::buCancel);
            Minimize();
            return;
        }
        RunUntil(At(Day, 23, 50));
    }

    TCustomEvent *EventNamed(const std::string &Name) const
    {
        for (int i = 0; i < fm->Document()->Events->Count(); ++i)
            if (fm->Document()->Events->GetItem(i)->Name == Name)
                return fm->Document()->Events->GetItem(i);
        ADD_FAILURE() << "no event " << Name;
        static TCustomEvent none;
        return &none;
    }
    // The shown window of this thread that is a T.
    template <class T> static T *Shown()
    {
        std::pair<T *, int> found{nullptr, 0};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND Wnd, LPARAM Data) {
                auto *f = reinterpret_cast<std::pair<T *, int> *>(Data);
                if (auto *w = dynamic_cast<T *>(TWinControl::FindControl(Wnd)); w && IsWindowVisible(Wnd))
                    f->first = w;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.first;
    }

    // The weekly figures, and what the alarms did so far.
    void Checkpoint(int Week)
    {
        Settle();
        Pump();
        TWeek w;
        w.Week = Week;
        w.Counts = CountResources();
        w.Calendars = Calendars;
        if (Week > 0)
            TallyAlarms((Week - 1) * 7, std::min(Week * 7, SimulatedDays), w.AlarmsDue, w.AlarmsFired, false);
        Weeks.push_back(w);
    }

    TFixedClock Clock{At(0, 7, 0)};
    TScopedClock UseClock{Clock};
    std::uint32_t TickCount = 0xF0000000u; // wraps on the fourth day, as the system's does after 49.7
    std::string Path, Recovery;
    TLongRunMain *fm = nullptr;

    static constexpr int DaysKept = SimulatedDays + 2;
    std::array<std::array<bool, PlanCount>, DaysKept> Due{};
    std::array<std::array<int, PlanCount>, DaysKept> WindowFired{};
    std::array<std::array<int, PlanCount>, DaysKept> LinkFired{};
    std::array<int, DaysKept> DayChanges{};
    std::vector<TfmShowAlarm *> Counting;
    int AlarmSounds = 0, EndSounds = 0, TimerSounds = 0, TimersRun = 0, DialogsWithTicks = 0, Calendars = 0;
    int Ticks = 0, TicksSinceRepaint = 0;
    std::vector<TWeek> Weeks;
};

TEST_F(LongRunTest, SixtyDaysHoldNoMoreThanTheFirstWeekAndFireEveryAlarmOnce)
{
    const DWORD started = GetTickCount();
    StartOnDocument();
    CountingFileSystem files;
    TFileSystemScope useFiles(files);
    Checkpoint(0);
    // The first day from the morning's start on, then every day's night.
    RunDay(0);
    RunEvening(0);

    for (int day = 1; day <= SimulatedDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (day > SleepDay && day < WakeDay)
            continue; // asleep
        const int writesBefore = files.Writes;
        RunNight(day);
        EXPECT_FALSE(fm->Document()->Modified) << "saved at the change of day";
        EXPECT_GT(files.Writes, writesBefore) << "the change of day saved the rolled events";
        EXPECT_EQ(EventNamed("Standup")->GetDate(), DateOf(Now())) << "rolled over to today";
        if (day == SimulatedDays)
            break;
        RunDay(day);
        if (day == SleepDay) {
            // The lid closes: the alarms still waiting today fire once on
            // waking; those of the two days between and of the morning
            // before the wake do not.
            Minimize();
            NoteDue(Now(), DateOf(Now()) + 1 - EncodeTime(0, 0, 0, 1));
            MoveClock(At(WakeDay, 9, 59, 50));
            continue;
        }
        RunEvening(day);
        if (day % 7 == 6 || day == SimulatedDays - 1)
            Checkpoint(static_cast<int>(Weeks.size()));
    }
    Restore();
    const double seconds = (GetTickCount() - started) / 1000.0;

    std::printf("long run: %d simulated days, %d ticks, in %.1f s\n", SimulatedDays, Ticks, seconds);
    for (const TWeek &w : Weeks)
        std::printf("  %s %d: %s; alarms due %d, fired %d; calendars opened %d\n", w.Week ? "week" : "start",
                    w.Week, w.Counts.Text().c_str(), w.AlarmsDue, w.AlarmsFired, w.Calendars);

    // Nothing grows after the first week (memory within the heap's noise).
    ASSERT_GE(Weeks.size(), 3u);
    const TResourceCounts &first = Weeks[1].Counts;
    for (std::size_t i = 2; i < Weeks.size(); ++i) {
        const TResourceCounts &c = Weeks[i].Counts;
        SCOPED_TRACE("week " + std::to_string(Weeks[i].Week));
        const int calendarFonts = (Weeks[i].Calendars - Weeks[1].Calendars) * FontsLostPerCalendar();
        EXPECT_LE(c.Gdi, first.Gdi + calendarFonts) << c.Text();
        EXPECT_LE(c.Fonts, first.Fonts + calendarFonts) << c.Text();
        EXPECT_LE(c.User(), first.User()) << c.Text();
        EXPECT_LE(c.PrivateBytes, first.PrivateBytes + MemoryNoise) << c.Text();
    }
    // Every alarm due fired once, each with one sound; every countdown
    // ended once.
    int due = 0, fired = 0;
    TallyAlarms(0, DaysKept, due, fired, true);
    EXPECT_EQ(fired, due);
    EXPECT_EQ(AlarmSounds, due) << "one alarm sound per alarm";
    int countdowns = 0;
    for (int d = 0; d < DaysKept; ++d)
        countdowns += WindowFired[d][LunchPlan];
    EXPECT_EQ(EndSounds, countdowns) << "each countdown's end sound once";
    EXPECT_EQ(TimerSounds, TimersRun) << "the countdown timer's end, each time";
    // One change of day a day, once after the sleep too. Midnight comes
    // twice when the clock goes back across it, and the new day is told
    // again: nothing rolls twice, no alarm fires twice.
    for (int d = 1; d <= SimulatedDays; ++d)
        if (d <= SleepDay || d >= WakeDay) {
            EXPECT_EQ(DayChanges[d], d == SetBackAtMidnightDay ? 2 : 1) << "changes of day on day " << d;
        }
    EXPECT_GT(DialogsWithTicks, 20);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace corvale::test
