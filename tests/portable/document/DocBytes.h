#pragma once
// Document files built byte by byte, independently of the writer, so that the
// tests state the layout rather than repeat the code under test.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace corvale::test {

using Bytes = std::vector<std::uint8_t>;

class DocBytes {
public:
    DocBytes &Raw(std::initializer_list<int> Values)
    {
        for (int v : Values)
            B.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    DocBytes &Tag(const char *T)
    {
        B.insert(B.end(), T, T + 4);
        return *this;
    }
    DocBytes &U8(int V) { return Raw({V}); }
    DocBytes &U16(int V) { return Raw({V & 0xFF, (V >> 8) & 0xFF}); }
    DocBytes &I32(std::int32_t V)
    {
        auto u = static_cast<std::uint32_t>(V);
        return Raw({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
    }
    DocBytes &Dbl(double V)
    {
        std::uint64_t u;
        std::memcpy(&u, &V, 8);
        for (int i = 0; i < 8; ++i)
            B.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    DocBytes &Str(const std::string &S)
    {
        I32(static_cast<std::int32_t>(S.size()));
        B.insert(B.end(), S.begin(), S.end());
        return *this;
    }
    DocBytes &Zeros(int N)
    {
        B.insert(B.end(), static_cast<std::size_t>(N), 0);
        return *this;
    }
    DocBytes &Append(const Bytes &More)
    {
        B.insert(B.end(), More.begin(), More.end());
        return *this;
    }
    Bytes Get() const { return B; }
    std::size_t Size() const { return B.size(); }

private:
    Bytes B;
};

// The fields of one event record, as they lie in the file.
struct RecordFields {
    double AlarmTime = 0;
    double EventDate = 45000;
    std::int32_t PredefIndex = -1;
    std::uint32_t DaysNotice = 0;
    int AlarmMinutes = 0;
    int Alarm = 0, AutoClear = 0, Cleared = 0, Recurring = 0;
    int FreqUnitCnt = 1, FreqFactor = 0, FixDay = 1, DayAdj = 0, DayKind = 0, DayOfMonth = 1, DeleteEvent = 0;
    int WeekDays[7] = {0, 0, 0, 0, 0, 0, 0};
    int PopupAlarmWindow = 0, RunAlarmShortcut = 0;
    int Group = -1;
    std::string Name = "E", Shortcut, Notes;
};

// A "cv20" event: the 48-byte record, then its strings.
inline DocBytes &EventV20(DocBytes &D, const RecordFields &F)
{
    D.Dbl(F.AlarmTime).Dbl(F.EventDate).I32(F.PredefIndex).I32(static_cast<std::int32_t>(F.DaysNotice));
    D.U16(F.AlarmMinutes)
        .Raw({F.Alarm, F.AutoClear, F.Cleared, F.Recurring, F.FreqUnitCnt, F.FreqFactor, F.FixDay, F.DayAdj,
              F.DayKind, F.DayOfMonth, F.DeleteEvent});
    for (int w : F.WeekDays)
        D.U8(w);
    D.Raw({F.PopupAlarmWindow, F.RunAlarmShortcut, F.Group, 0});
    if (F.PredefIndex < 0)
        D.Str(F.Name);
    return D.Str(F.Shortcut).Str(F.Notes);
}

// A "cv12" event: the 40-byte record (no alarm time), then its strings.
inline DocBytes &EventV12(DocBytes &D, const RecordFields &F)
{
    D.Dbl(F.EventDate).I32(F.PredefIndex).I32(static_cast<std::int32_t>(F.DaysNotice));
    D.U16(F.AlarmMinutes)
        .Raw({F.Alarm, F.AutoClear, F.Cleared, F.Recurring, F.FreqUnitCnt, F.FreqFactor, F.FixDay, F.DayAdj,
              F.DayKind, F.DayOfMonth, F.DeleteEvent});
    for (int w : F.WeekDays)
        D.U8(w);
    D.Raw({F.PopupAlarmWindow, F.RunAlarmShortcut, 0, 0});
    if (F.PredefIndex < 0)
        D.Str(F.Name);
    return D.Str(F.Shortcut).Str(F.Notes);
}

// The oldest version's built-in holiday: an 8-byte head and nothing more.
inline DocBytes &HolidayV10(DocBytes &D, int Index, int DaysNotice)
{
    return D.Raw({Index, 0xAA, 0xBB, 0xCC}).U16(DaysNotice).Raw({0xDD, 0xEE});
}

struct V10Fields {
    int DaysNotice = 0;
    std::string Name = "E";
    int Recurring = 0, FreqUnitCnt = 1, FreqFactor = 0, FixDay = 1, DayAdj = 0, DayOfMonth = 1, Kind = 0,
        DeleteEvent = 0;
    double EventDate = 45000;
};

// The oldest version's user event: head, name, then 16 bytes.
inline DocBytes &UserEventV10(DocBytes &D, const V10Fields &F)
{
    D.Raw({0xFF, 0, 0, 0}).U16(F.DaysNotice).Raw({0, 0}).Str(F.Name);
    D.Raw(
        {F.Recurring, F.FreqUnitCnt, F.FreqFactor, F.FixDay, F.DayAdj, F.DayOfMonth, F.Kind, F.DeleteEvent});
    return D.Dbl(F.EventDate);
}

} // namespace corvale::test
