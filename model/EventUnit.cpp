#include "model/EventUnit.h"

#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/Holidays.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvale {

namespace {

const std::array<std::string, 4> kUnitWords = {"year", "month", "week", "day"};
const std::array<std::string, 5> kDayAdjWords = {"first", "second", "third", "fourth", "last"};
const std::array<std::string, 10> kDayKindWords = {"day",    "weekday", "weekend day", "Sunday",
                                                   "Monday", "Tuesday", "Wednesday",   "Thursday",
                                                   "Friday", "Saturday"};

template <std::size_t N>
const std::string &Word(const std::array<std::string, N> &Table, int Index, const char *What)
{
    if (Index < 0 || Index >= static_cast<int>(N))
        throw std::out_of_range(std::string(What) + " out of range (" + std::to_string(Index) + ")");
    return Table[Index];
}

bool IsWeekend(TDateTime Day)
{
    int w = DayOfWeek(Day);
    return w == 1 || w == 7;
}

// One step of a rule from day D, or nothing when the rule cannot step.
std::optional<TDateTime> StepRule(const TCustomEvent &E, TDateTime D)
{
    const int n = E.FreqUnitCnt;
    try {
        if (E.FixDay) {
            switch (E.FreqFactor) {
            case ffYear:
            case ffMonth: {
                TDateTime next = IncMonth(D, E.FreqFactor == ffYear ? 12 * n : n);
                TDateParts p = DecodeDate(next);
                if (p.Day < E.DayOfMonth && DaysInAMonth(p.Year, p.Month) >= E.DayOfMonth)
                    next = EncodeDate(p.Year, p.Month, E.DayOfMonth);
                return next;
            }
            case ffWeek: {
                int w = DayOfWeek(D);
                int w2 = E.NextWeekDay(w + 1);
                if (w == 0 || w2 == 0)
                    return std::nullopt;
                TDateTime next = D - w + w2;
                if (w2 <= w)
                    next += 7.0 * n;
                return next;
            }
            case ffDay:
                return D + n;
            default:
                return std::nullopt;
            }
        }
        if (E.DayKind > dkSaturday)
            return std::nullopt;
        TDateParts p = DecodeDate(D);
        if (p.Year == 0)
            return std::nullopt;
        int y = p.Year, m = p.Month;
        if (E.FreqFactor == ffYear) {
            y += n;
        } else {
            m += n;
            y += m / 12;
            m %= 12;
            if (m == 0) {
                m = 12;
                --y;
            }
        }
        return NthDayOfMonth(y, m, E.DayAdj + 1, E.DayKind);
    } catch (const EConvertError &) {
        return std::nullopt; // the step leaves the calendar
    }
}

// Names compared with ASCII letters folded to upper case, byte by byte.
int CompareNames(const std::string &A, const std::string &B)
{
    std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char a = A[i], b = B[i];
        if (a >= 'a' && a <= 'z')
            a -= 32;
        if (b >= 'a' && b <= 'z')
            b -= 32;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
}

// What the event order reads of an event.
struct TOrderKey {
    TDateTime Day;
    TDateTime Moment;
    TDateTime AlarmTime;
    bool Timed;
    bool Alarm;
    TCustomEvent *Event;
};

TOrderKey OrderKey(const TCustomEvent *E)
{
    return {E->GetDate(), E->EventDate, E->AlarmTime, E->HasTime(), E->Alarm, const_cast<TCustomEvent *>(E)};
}

// By day; on one day timed events first, by moment; then events without an
// alarm before those with one, which go by the time of day of their alarms.
int CompareKeys(const TOrderKey &A, const TOrderKey &B)
{
    if (A.Day != B.Day)
        return A.Day < B.Day ? -1 : 1;
    if (A.Timed && B.Timed) {
        if (int c = CompareDateTime(A.Moment, B.Moment))
            return c;
    } else if (A.Timed) {
        return -1;
    } else if (B.Timed) {
        return 1;
    }
    if (A.Alarm && B.Alarm)
        return CompareTime(A.AlarmTime, B.AlarmTime);
    if (A.Alarm)
        return 1;
    if (B.Alarm)
        return -1;
    return 0;
}

// The alarm lists alive now; there is one in the program.
std::vector<TAlarmList *> &LiveAlarmLists()
{
    static std::vector<TAlarmList *> lists;
    return lists;
}

// Inserts Event after every item that does not sort after it, so that items
// comparing equal stay in the order they were added; returns its index.
int InsertSorted(std::vector<TCustomEvent *> &Items, TCustomEvent *Event,
                 int (*Compare)(const TCustomEvent *, const TCustomEvent *))
{
    std::size_t i = 0;
    while (i < Items.size() && Compare(Items[i], Event) <= 0)
        ++i;
    Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(i), Event);
    return static_cast<int>(i);
}

} // namespace

// ---- TCustomEvent ---------------------------------------------------------

TDateTime TCustomEvent::GetDate() const { return DateOf(EventDate); }

TDateTime TCustomEvent::GetTime() const { return TimeOf(EventDate); }

void TCustomEvent::SetTime(TDateTime Time) { EventDate = ComposeDateTime(EventDate, Time); }

bool TCustomEvent::HasTime() const { return TimeOf(EventDate) != 0; }

std::int32_t TCustomEvent::GetDaysLeft() const { return DayDifference(GetDate(), Date()); }

bool TCustomEvent::IsCurrentDay() const { return GetDate() == Date(); }

bool TCustomEvent::IsDueForNotice() const
{
    std::int32_t left = GetDaysLeft();
    return left <= DaysNotice && (left >= 0 || !Cleared);
}

bool TCustomEvent::IsPast() const { return Date() > EventDate || (HasTime() && Now() > EventDate); }

bool TCustomEvent::IsPastDue() const { return !Cleared && IsPast(); }

bool TCustomEvent::GetWeekDay(int Day) const { return Day >= 1 && Day <= 7 && WeekDays[Day - 1]; }

void TCustomEvent::SetWeekDay(int Day, bool Value)
{
    if (Day >= 1 && Day <= 7)
        WeekDays[Day - 1] = Value;
}

int TCustomEvent::NextWeekDay(int Day) const
{
    int start = Day >= 1 && Day <= 7 ? Day : 1;
    for (int k = 0; k < 7; ++k) {
        int d = (start - 1 + k) % 7 + 1;
        if (WeekDays[d - 1])
            return d;
    }
    return 0;
}

int TCustomEvent::GetGroupIndex() const { return Group ? Group->Index : -1; }

TDateTime TCustomEvent::GetNextDate(TDateTime From) const
{
    if (PredefIndex >= 0) {
        if (PredefIndex >= kHolidayCount)
            return EventDate;
        try {
            return GetHolidayDate(PredefIndex, From);
        } catch (const EConvertError &) {
            return EventDate;
        }
    }
    TDateTime d = GetDate();
    if (FreqUnitCnt >= 1) {
        if (FixDay && FreqFactor == ffDay) {
            // Every N days: the step count is known, no need to walk.
            if (d < From)
                d += FreqUnitCnt * std::ceil((From - d) / FreqUnitCnt);
        } else {
            while (d < From) {
                std::optional<TDateTime> next = StepRule(*this, d);
                if (!next || !(*next > d))
                    break;
                d = *next;
            }
        }
    }
    return ComposeDateTime(d, EventDate);
}

bool TCustomEvent::RollOver(TDateTime From)
{
    if (GetDate() >= From)
        return false;
    TDateTime next = GetNextDate(From);
    if (!(DateOf(next) > GetDate()))
        return false;
    EventDate = next;
    AlarmTime = ComposeDateTime(DateOf(next), AlarmTime);
    Cleared = AutoClear;
    return true;
}

std::string TCustomEvent::GetName() const
{
    if (PredefIndex >= 0)
        return std::string(HolidayName(PredefIndex));
    return Name;
}

std::string TCustomEvent::GetDisplayName() const
{
    std::string name = GetName();
    std::size_t p = name.find('['), q = name.find(']');
    if (p != std::string::npos && q != std::string::npos && p < q) {
        // Any decimal number: the year is kept modulo 65536, which is all the
        // 16-bit age needs, so no length of digits can overflow.
        std::string text = name.substr(p + 1, q - p - 1);
        std::size_t i = 0;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        bool valid = i < text.size();
        std::uint32_t year = 0;
        for (; i < text.size() && valid; ++i) {
            if (text[i] < '0' || text[i] > '9')
                valid = false;
            else
                year = (year * 10 + static_cast<std::uint32_t>(text[i] - '0')) % 65536;
        }
        if (valid) {
            if (negative)
                year = (65536 - year) % 65536;
            std::uint32_t eventYear = static_cast<std::uint32_t>(YearOf(GetDate()));
            auto age = static_cast<std::uint16_t>(eventYear + 65536 - year);
            name.replace(p, q - p + 1, std::to_string(age) + OrdinalSuffix(age));
        }
    }
    if (HasTime())
        name += " at " + GetTimeStr();
    return name;
}

std::string TCustomEvent::GetDateStr() const { return FormatDateTime(AppSettings.DateFormat, GetDate()); }

std::string TCustomEvent::GetLongDateStr() const { return FormatLongDate(EventDate); }

std::string TCustomEvent::GetTimeStr() const { return FormatDateTime("h:nnam/pm", EventDate); }

std::string TCustomEvent::GetAlarmTimeStr() const { return FormatDateTime("h:nnam/pm", AlarmTime); }

std::string TCustomEvent::GetDaysLeftStr() const { return std::to_string(GetDaysLeft()); }

std::string TCustomEvent::GetDaysNoticeStr() const { return std::to_string(DaysNotice); }

std::string TCustomEvent::GetAlarmMinutesStr() const { return std::to_string(AlarmMinutes); }

std::string TCustomEvent::GetAutoClearStr() const { return AutoClear ? "Yes" : "No"; }

std::string TCustomEvent::GetDispositionStr() const
{
    return DeleteEvent ? "Delete once passed" : "Keep for future reference";
}

std::string TCustomEvent::GetFrequencyStr() const
{
    if (!Recurring)
        return "Once only";
    const std::string &unit = FreqUnitWord(FreqFactor);
    std::string s = "Every " + (FreqUnitCnt > 1 ? std::to_string(FreqUnitCnt) + " " + unit + "s" : unit);
    if (PredefIndex >= 0)
        return s;
    if (FreqFactor == ffWeek) {
        std::vector<std::string> days;
        for (int d = 2; d <= 7; ++d) // Monday to Saturday, then Sunday
            if (GetWeekDay(d))
                days.push_back(DayKindWord(dkSunday + d - 1));
        if (GetWeekDay(1))
            days.push_back(DayKindWord(dkSunday));
        if (!days.empty()) {
            s += " on ";
            for (std::size_t i = 0; i < days.size(); ++i) {
                if (i > 0)
                    s += i + 1 == days.size() ? " and " : ", ";
                s += days[i];
            }
        }
    } else if ((FreqFactor == ffYear || FreqFactor == ffMonth) && !FixDay) {
        s += " on the " + DayAdjWord(DayAdj) + " " + DayKindWord(DayKind) + " of the month";
    }
    return s;
}

TEventStatus GetEventStatus(const TCustomEvent &Event)
{
    if (Event.IsPast())
        return Event.Cleared ? esPastCleared : esPastDue;
    std::int32_t left = Event.GetDaysLeft();
    if (left == 0)
        return esCurrentDay;
    if (left > Event.DaysNotice)
        return esFuture;
    return esDueForNotice;
}

const std::string &FreqUnitWord(int FreqFactor) { return Word(kUnitWords, FreqFactor, "Frequency unit"); }
const std::string &DayAdjWord(int DayAdj) { return Word(kDayAdjWords, DayAdj, "Day adjective"); }
const std::string &DayKindWord(int DayKind) { return Word(kDayKindWords, DayKind, "Day kind"); }

const char *OrdinalSuffix(unsigned Number)
{
    unsigned tens = Number % 100;
    if (tens >= 11 && tens <= 13)
        return "th";
    switch (Number % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

// ---- free routines ----------------------------------------------------------

TDateTime NthDayOfMonth(int Year, int Month, int N, int Kind)
{
    if (Kind < dkDay || Kind > dkSaturday)
        throw std::out_of_range("Day kind out of range (" + std::to_string(Kind) + ")");
    if (N < 1)
        N = 1;
    const TDateTime first = EncodeDate(Year, Month, 1);
    const int length = DaysInAMonth(Year, Month);
    if (Kind >= dkSunday) {
        int target = Kind - dkSunday + 1;
        int day = 1 + (target - DayOfWeek(first) + 7) % 7 + 7 * (std::min(N, 5) - 1);
        if (day > length)
            day -= 7;
        return first + day - 1;
    }
    auto skip = [Kind](TDateTime d) {
        return (Kind == dkWeekday && IsWeekend(d)) || (Kind == dkWeekendDay && !IsWeekend(d));
    };
    if (N >= 5) {
        TDateTime d = first + length - 1;
        while (skip(d))
            d -= 1;
        return d;
    }
    TDateTime d = first - 1;
    for (int i = 0; i < N; ++i) {
        d += 1;
        while (skip(d))
            d += 1;
    }
    return d;
}

TDateTime NextNthDayOfMonth(int Month, int N, int Kind, TDateTime From)
{
    int year = YearOf(From);
    TDateTime d = NthDayOfMonth(year, Month, N, Kind);
    return d < From ? NthDayOfMonth(year + 1, Month, N, Kind) : d;
}

int CompareEvents(const TCustomEvent *A, const TCustomEvent *B)
{
    return CompareKeys(OrderKey(A), OrderKey(B));
}

int CompareAlarms(const TCustomEvent *A, const TCustomEvent *B)
{
    return CompareDateTime(A->AlarmTime, B->AlarmTime);
}

// ---- lists ----------------------------------------------------------------

TCustomEvent *TCustomEventList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

int TCustomEventList::Add(TCustomEvent *Event)
{
    FItems.push_back(Event);
    return Count() - 1;
}

void TCustomEventList::Insert(int Index, TCustomEvent *Event)
{
    if (Index < 0 || Index > Count())
        ListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Event);
}

int TCustomEventList::AddSorted(TCustomEvent *Event) { return InsertSorted(FItems, Event, CompareEvents); }

int TCustomEventList::IndexOf(const TCustomEvent *Event) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Event);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TCustomEventList::Clear() { FItems.clear(); }

int TCustomEventList::Remove(const TCustomEvent *Event)
{
    int i = IndexOf(Event);
    if (i >= 0)
        RemoveAt(i);
    return i;
}

void TCustomEventList::RemoveAt(int Index) { FItems.erase(FItems.begin() + Index); }

TAlarmList::TAlarmList() { LiveAlarmLists().push_back(this); }

TAlarmList::~TAlarmList()
{
    auto &lists = LiveAlarmLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

int TAlarmList::AddSorted(TCustomEvent *Event) { return InsertSorted(FItems, Event, CompareAlarms); }

void TAlarmList::ForgetEverywhere(const TCustomEvent *Event)
{
    for (TAlarmList *list : LiveAlarmLists())
        list->Remove(Event);
}

TEventGroup::~TEventGroup()
{
    for (TCustomEvent *e : FItems)
        if (e->Group == this)
            e->Group = nullptr;
}

TEventList::~TEventList() { TEventList::Clear(); }

void TEventList::FreeEvents(const std::vector<TCustomEvent *> &Doomed)
{
    if (Doomed.empty())
        return;
    // The list, the groups and the alarm lists each drop the doomed events in
    // one pass, so freeing many events costs no more than walking the lists.
    std::vector<const TCustomEvent *> doomed(Doomed.begin(), Doomed.end());
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    auto isDoomed = [&doomed](const TCustomEvent *e) {
        return std::binary_search(doomed.begin(), doomed.end(), e);
    };
    std::vector<TEventGroup *> groups;
    for (TCustomEvent *e : Doomed)
        if (e->Group && (groups.empty() || groups.back() != e->Group))
            groups.push_back(e->Group);
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    for (TEventGroup *g : groups)
        std::erase_if(ItemsOf(*g), isDoomed);
    for (TAlarmList *a : LiveAlarmLists())
        std::erase_if(ItemsOf(*a), isDoomed);
    if (doomed.size() == FItems.size())
        FItems.clear();
    else
        std::erase_if(FItems, isDoomed);
    for (const TCustomEvent *e : doomed)
        delete e;
}

void TEventList::Clear()
{
    const std::vector<TCustomEvent *> items = FItems;
    FreeEvents(items);
}

void TEventList::Delete(int Index)
{
    TCustomEvent *e = GetItem(Index);
    if (e->Group)
        e->Group->Remove(e);
    TAlarmList::ForgetEverywhere(e);
    RemoveAt(Index);
    delete e;
}

void TEventList::Sort()
{
    // Keys copied beside each event, so that a large list sorts without
    // chasing a pointer per comparison; the order is CompareEvents' own.
    std::vector<TOrderKey> keys;
    keys.reserve(FItems.size());
    for (TCustomEvent *e : FItems)
        keys.push_back(OrderKey(e));
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TOrderKey &a, const TOrderKey &b) { return CompareKeys(a, b) < 0; });
    for (std::size_t i = 0; i < keys.size(); ++i)
        FItems[i] = keys[i].Event;
}

bool TEventList::RollOverEvents(bool IncludeTimed)
{
    const TDateTime now = Now();
    const TDateTime today = DateOf(now);
    bool changed = false;
    std::vector<TCustomEvent *> deleted;
    for (TCustomEvent *e : FItems) {
        bool passed = e->GetDate() < today || (IncludeTimed && e->HasTime() && e->EventDate < now);
        if (!passed || !e->Cleared)
            continue;
        if (e->Recurring) {
            if (e->RollOver(e->AutoClear ? today : e->GetDate() + 1))
                changed = true;
        } else if (e->DeleteEvent) {
            deleted.push_back(e);
            changed = true;
        }
    }
    FreeEvents(deleted);
    if (changed)
        Sort();
    return changed;
}

// ---- groups -----------------------------------------------------------------

TEventGroupList::~TEventGroupList()
{
    for (TEventGroup *g : FItems)
        delete g;
}

TEventGroup *TEventGroupList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

TEventGroup *TEventGroupList::Add(const std::string &Name)
{
    FItems.push_back(new TEventGroup(Name));
    return FItems.back();
}

TEventGroup *TEventGroupList::FindOrAdd(const std::string &Name)
{
    std::size_t i = 0;
    for (; i < FItems.size(); ++i) {
        int c = CompareNames(FItems[i]->Name, Name);
        if (c == 0)
            return FItems[i];
        if (c > 0)
            break;
    }
    if (Count() >= kMaxGroups)
        throw EListError("A document holds at most " + std::to_string(kMaxGroups) + " groups");
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(i), new TEventGroup(Name));
    return FItems[i];
}

void TEventGroupList::Delete(int Index)
{
    TEventGroup *g = GetItem(Index);
    FItems.erase(FItems.begin() + Index);
    delete g;
}

int TEventGroupList::IndexOf(const TEventGroup *Group) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Group);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

} // namespace corvale
