#pragma once
// Events: the event object with its recurrence rule, the computation of its next
// date, rollover, date and alarm order, groups, display states and the texts the
// windows show for an event.
#include "model/DateTime.h"
#include "model/EventText.h"
#include "model/ListError.h"
#include "model/Packed.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace corvale {

class TEventGroup;
class TNextDateTarget;

// Display state of an event; indexes the five event display styles.
enum TEventStatus : std::uint8_t {
    esPastCleared = 0,
    esDueForNotice = 1,
    esCurrentDay = 2,
    esPastDue = 3,
    esFuture = 4,
};

// Interval units (FreqFactor).
enum : std::uint8_t { ffYear = 0, ffMonth = 1, ffWeek = 2, ffDay = 3 };

// Day kinds of a formulated date (DayKind): 0 any day, 1 weekday, 2 weekend
// day, 3..9 Sunday..Saturday.
enum : std::uint8_t { dkDay = 0, dkWeekday = 1, dkWeekendDay = 2, dkSunday = 3, dkSaturday = 9 };

// Day adjectives (DayAdj): 0 first .. 3 fourth, 4 last.
enum : std::uint8_t { daFirst = 0, daLast = 4 };

// A date-time as an event holds it, at two bytes' alignment.
using TPackedDateTime = TPacked<TDateTime>;

// The group an event belongs to, or none. An event keeps a number standing
// for the group, two bytes rather than a pointer's eight; it reads as a
// pointer to the group and is assigned from one. A group takes its number
// when an event first refers to it and gives it back when it is freed, and
// a number given back is used again only after every other number has been:
// an event left referring to a freed group finds no group.
class TEventGroupRef {
public:
    TEventGroupRef() noexcept = default;
    TEventGroupRef(std::nullptr_t) noexcept {}
    // Raises EListError when more groups than numbers are referred to at once.
    TEventGroupRef(TEventGroup *Group);
    operator TEventGroup *() const noexcept { return FNumber ? Groups[FNumber] : nullptr; }
    TEventGroup *operator->() const noexcept { return *this; }

private:
    friend class TEventGroup;
    // The groups by number (entry 0 unused), made at the first reference.
    inline static TEventGroup **Groups = nullptr;
    std::uint16_t FNumber = 0;
};

// One event. A plain record: a new event has every field zero, false or empty
// until its creator fills it. A large document holds many events, and every
// byte of one is paid for in memory touched when it is opened: no field needs
// more than two bytes' alignment, so that no padding lies between them; the
// group is a two-byte number, the texts are 32-bit handles, the flags one bit
// each and the weekdays one byte.
class TCustomEvent {
public:
    TPackedDateTime AlarmTime; // its day always equals the day of EventDate
    TPackedDateTime EventDate;
    TEventGroupRef Group;
    TEventText AlarmShortcut;
    TEventText Name;
    TEventText Notes;
    std::uint16_t AlarmMinutes = 0;
    std::uint16_t DaysNotice = 0;
    std::uint8_t DayAdj = 0;
    std::uint8_t DayOfMonth = 0;
    std::uint8_t DayKind = 0;
    std::uint8_t FreqFactor = 0;
    std::int8_t FreqUnitCnt = 0;
    std::int8_t PredefIndex = 0; // built-in holiday 0..71, -1 for a user event
    bool Alarm : 1 = false;
    bool AutoClear : 1 = false;
    bool Cleared : 1 = false;
    bool DeleteEvent : 1 = false;
    bool FixDay : 1 = false;
    bool PopupAlarmWindow : 1 = false;
    bool Recurring : 1 = false;
    bool RunAlarmShortcut : 1 = false;
    // The weekdays a weekly event falls on: bit 0 Sunday .. bit 6 Saturday.
    // GetWeekDay and SetWeekDay take the day numbers 1..7.
    std::uint8_t WeekDays = 0;

    TDateTime GetDate() const { return DateOf(EventDate); }
    TDateTime GetTime() const { return TimeOf(EventDate); }
    void SetTime(TDateTime Time);
    bool HasTime() const { return TimeOf(EventDate) != 0; }
    std::int32_t GetDaysLeft() const;
    bool IsCurrentDay() const;
    bool IsDueForNotice() const;
    bool IsPast() const;
    bool IsPastDue() const;
    // Day 1..7; other numbers read false and are not written.
    bool GetWeekDay(int Day) const;
    void SetWeekDay(int Day, bool Value);
    // The first flagged weekday from Day on (1..8, 8 meaning Sunday again),
    // wrapping past Saturday; 0 when no weekday is flagged.
    int NextWeekDay(int Day) const;
    int GetGroupIndex() const;

    // The next occurrence on or after From, with the event's time of day (a
    // holiday's has none). A rule that cannot step forward (unit count below
    // 1, an unknown unit or day kind, a weekly rule without a weekday, an
    // unknown holiday, a date leaving the calendar) stops where it is, so
    // this always ends.
    TDateTime GetNextDate(TDateTime From) const;
    // Moves a passed event to its next occurrence on or after From; true when
    // it moved. An event whose rule cannot move it is left alone.
    bool RollOver(TDateTime From);

    // The holiday's name, or Name for a user event. Raises std::out_of_range
    // for a holiday index past the table.
    std::string GetName() const;
    std::string GetDisplayName() const;
    std::string GetDateStr() const;
    std::string GetLongDateStr() const;
    std::string GetTimeStr() const;
    std::string GetAlarmTimeStr() const;
    std::string GetDaysLeftStr() const;
    std::string GetDaysNoticeStr() const;
    std::string GetAlarmMinutesStr() const;
    std::string GetAutoClearStr() const;
    std::string GetDispositionStr() const;
    // Raises std::out_of_range when a unit, day adjective or day kind it needs
    // is outside its word table.
    std::string GetFrequencyStr() const;

    // Events come from slabs of many rather than one heap block each: a
    // document of 100,000 events opens without 100,000 trips to the heap and
    // a page fault every 24 events. (With AddressSanitizer each event is its
    // own block again, so that a use after free is still caught.)
    static void *operator new(std::size_t Size);
    static void operator delete(void *Event, std::size_t Size) noexcept;

private:
    friend class TEventList;
    // GetNextDate and RollOver from the event's day (GetDate), towards a
    // target that a pass over many events shares.
    TDateTime NextDate(TDateTime Day, TNextDateTarget &Target) const;
    bool RollOver(TDateTime Day, TNextDateTarget &Target);
};

// Makes many events one after another, as a document's reader does: their
// memory is taken from the event slabs a run at a time, under one taking of
// the slabs' lock rather than one per event, and what it took and did not
// use goes back when it ends; their texts likewise. Each event it makes is an ordinary one, with
// every field at its initial value, freed by delete.
class TEventMaker {
public:
    TEventMaker() = default;
    TEventMaker(const TEventMaker &) = delete;
    TEventMaker &operator=(const TEventMaker &) = delete;
    ~TEventMaker();

    std::unique_ptr<TCustomEvent> Make()
    {
        if (FNext == FCount)
            Refill();
        return std::unique_ptr<TCustomEvent>(::new (FBlocks[FNext++]) TCustomEvent);
    }
    // The events' texts, assigned in the same way.
    TEventTextMaker Texts;

private:
    static constexpr std::size_t kRun = 32;
    void *FBlocks[kRun];
    std::size_t FNext = 0, FCount = 0;
    void Refill();
};

// The state an event is shown in.
TEventStatus GetEventStatus(const TCustomEvent &Event);

// The word tables of the frequency text; each raises std::out_of_range for an
// index outside its table.
const std::string &FreqUnitWord(int FreqFactor);
const std::string &DayAdjWord(int DayAdj);
const std::string &DayKindWord(int DayKind);

// "st", "nd", "rd" or "th" for a number (11, 12 and 13 and every number ending
// in them take "th").
const char *OrdinalSuffix(unsigned Number);

// The N-th (1..4) or last (5 and more) day of the kind in a month; N below 1
// counts as 1. Raises std::out_of_range for a kind above 9 and EConvertError
// for a month outside the calendar.
TDateTime NthDayOfMonth(int Year, int Month, int N, int Kind);
// NthDayOfMonth in the year of From, or in the next year when that is earlier
// than From.
TDateTime NextNthDayOfMonth(int Month, int N, int Kind, TDateTime From);

// Three-way orders (-1, 0, 1) of the event list and of the alarm list.
int CompareEvents(const TCustomEvent *A, const TCustomEvent *B);
int CompareAlarms(const TCustomEvent *A, const TCustomEvent *B);

// The lists of events and the work arrays that go over them.
template <class T> using TEventArray = std::vector<T>;

// A list of event references. It does not free its items.
class TCustomEventList {
public:
    TCustomEventList() = default;
    TCustomEventList(const TCustomEventList &) = delete;
    TCustomEventList &operator=(const TCustomEventList &) = delete;
    virtual ~TCustomEventList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)".
    TCustomEvent *GetItem(int Index) const;
    int Add(TCustomEvent *Event)
    {
        FItems.push_back(Event);
        return Count() - 1;
    }
    // Room for Count events in all, before adding many.
    void Reserve(int Count) { FItems.reserve(static_cast<std::size_t>(std::max(Count, 0))); }
    void Insert(int Index, TCustomEvent *Event);
    // Inserts after every event that does not sort after it; returns the index.
    int AddSorted(TCustomEvent *Event);
    int IndexOf(const TCustomEvent *Event) const;
    // Takes the event out of the list without freeing it; its former index,
    // or -1 when it was not listed.
    int Remove(const TCustomEvent *Event);
    virtual void Clear();

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    TEventArray<TCustomEvent *> FItems;
    void RemoveAt(int Index);
    static TEventArray<TCustomEvent *> &ItemsOf(TCustomEventList &List) { return List.FItems; }
};

// Today's events whose alarm is still ahead, in alarm-time order. Refers to
// events without owning them. Every alarm list forgets an event that the event
// list frees, so none is left holding a freed event.
class TAlarmList : public TCustomEventList {
public:
    TAlarmList();
    ~TAlarmList() override;
    // Inserts after every alarm at the same or an earlier time.
    int AddSorted(TCustomEvent *Event);
    // Removes the event from every alarm list.
    static void ForgetEverywhere(const TCustomEvent *Event);
};

// A named group with its events (not owned). Freeing a group takes it out of
// its events, so the group list and the event list may be freed in any order.
class TEventGroup : public TCustomEventList {
public:
    explicit TEventGroup(std::string AName) : Name(std::move(AName)) {}
    ~TEventGroup() override;
    std::uint8_t Index = 0; // position number given while the document is written
    std::string Name;

private:
    friend class TEventGroupRef;
    std::uint16_t FNumber = 0; // the number events know it by, 0 until one refers to it
};

// The document's events in CompareEvents order; owns them.
class TEventList : public TCustomEventList {
public:
    ~TEventList() override;
    // Frees every event (after taking it out of its group and the alarm lists)
    // and empties the list.
    void Clear() override;
    // Takes the event at Index out of its group, every alarm list and this
    // list, then frees it. (Remove takes an event out of this list only,
    // without freeing it, to put it back at its new place.)
    void Delete(int Index);
    void Sort();
    // Moves passed, cleared events on or deletes them; true when any changed.
    bool RollOverEvents(bool IncludeTimed);

private:
    // The first and last of the days (whole numbers) of a list's events;
    // Outside when a day is too far from the calendar to be counted in.
    struct TDayRange {
        std::int32_t First = INT32_MAX, Last = INT32_MIN;
        bool Outside = false;
        void Add(double Day)
        {
            if (!(Day > -1e9 && Day < 1e9)) {
                Outside = true;
                return;
            }
            First = std::min(First, static_cast<std::int32_t>(Day));
            Last = std::max(Last, static_cast<std::int32_t>(Day));
        }
    };
    // Sort, with the days of the events gathered already.
    void Sort(const TDayRange &Days);
    // Sort's moves into one bucket per day, from day First on.
    template <class TKey> void SortByDay(std::int32_t First, std::size_t Span);
    // Takes events of this list out of it, their groups and every alarm list,
    // then frees them.
    void FreeEvents(TEventArray<TCustomEvent *> Doomed);
};

// The document's groups in name order, compared without regard to case; owns
// them when it is destroyed. Clear only empties it: whoever clears it takes the
// groups. Events store their group's position in a signed byte, so a new name
// is refused once the list holds kMaxGroups groups; Add, which the document
// reader uses, still accepts more.
class TEventGroupList {
public:
    static constexpr int kMaxGroups = 128;

    TEventGroupList() = default;
    TEventGroupList(const TEventGroupList &) = delete;
    TEventGroupList &operator=(const TEventGroupList &) = delete;
    ~TEventGroupList();

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)".
    TEventGroup *GetItem(int Index) const;
    // Appends a new group.
    TEventGroup *Add(const std::string &Name);
    // The group of that name (ASCII letters folded), or a new one inserted in
    // name order. Raises EListError when a new group is needed and the list
    // is full.
    TEventGroup *FindOrAdd(const std::string &Name);
    int IndexOf(const TEventGroup *Group) const;
    // Takes the group at Index out of the list and frees it; its events are
    // left without a group.
    void Delete(int Index);
    void Clear() { FItems.clear(); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TEventGroup *> FItems;
};

} // namespace corvale
