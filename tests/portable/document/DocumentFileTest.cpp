// The document file: the "cv20" layout written and read, byte for byte; the
// two older versions read with their mappings; round trips to the same bytes.
#include "DocHelpers.h"

#include "model/Holidays.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace corvale;
using namespace corvale::test;

namespace {

// Runs on the shared fixture as it is, with its fixed noon of 12 December 2026, memory file system
// and "cv20" tag; a name of its own keeps these tests apart in the results.
class DocumentFile : public DocumentTest {};

// 32 rising values, so a shifted or reversed digest cannot compare equal. Digest(7) is 7, 8 and so
// on up to 38; the cast wraps at 256.
TPasswordDigest Digest(int Seed)
{
    TPasswordDigest d;
    for (int i = 0; i < 32; ++i)
        d[i] = static_cast<std::uint8_t>(Seed + i);
    return d;
}

// The bytes of one account in file order: six counted strings, the last-used date, one byte. The
// defaults match what AddAccnt sets, 45000 and 2, so the same Tag given to both describes the same
// account.
DocBytes &AccntBytes(DocBytes &D, const std::string &Tag, double LastUsed = 45000, int OnOpenLink = 2)
{
    D.Str("D" + Tag).Str("L" + Tag).Str("I" + Tag).Str("P" + Tag).Str("N" + Tag).Str("M" + Tag);
    return D.Dbl(LastUsed).U8(OnOpenLink);
}

} // namespace

TEST_F(DocumentFile, EmptyDocumentIsThirteenBytes)
{
    TCVStream doc;
    Bytes b = Save(doc);
    // Four bytes each for the tag, the group count and the event count, and one for the password
    // flag: 4 + 4 + 4 + 1 = 13.
    EXPECT_EQ(b, DocBytes().Tag("cv20").I32(0).I32(0).U8(0).Get());
    EXPECT_EQ(doc.Signature, "cv20");

    bool ok = false;
    auto back = Read(b, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->Signature, "cv20");
    EXPECT_EQ(back->Events->Count(), 0);
    EXPECT_FALSE(back->HasPassword);
}

TEST_F(DocumentFile, SmallestUserEventTakesSixtyOneBytes)
{
    TCVStream doc;
    AddEvent(doc, [](TCustomEvent &e) { e.Name = "E"; });
    Bytes b = Save(doc);
    // 48 bytes of record, 4 + 1 for the name "E", and 4 each for the empty shortcut and notes: 61
    // on top of the 13.
    ASSERT_EQ(b.size(), 13u + 61u);
    RecordFields f;
    f.AlarmTime = 45000;
    DocBytes expected;
    expected.Tag("cv20").I32(0).I32(1);
    EventV20(expected, f).U8(0);
    EXPECT_EQ(b, expected.Get());
}

TEST_F(DocumentFile, EveryRecordFieldHasItsPlace)
{
    TCVStream doc;
    doc.Groups->Add("Home");
    TEventGroup *work = doc.Groups->Add("Work");
    AddEvent(doc, [&](TCustomEvent &e) {
        e.AlarmTime = 45001.75;
        e.EventDate = 45001.5;
        e.PredefIndex = -1;
        // The field in the file is 32 bits wide, so 65535 has to come out as FF FF 00 00; sign
        // extension would give four FF bytes.
        e.DaysNotice = 0xFFFF;
        e.AlarmMinutes = 0x1234;
        e.Alarm = true;
        e.AutoClear = false;
        e.Cleared = true;
        e.Recurring = true;
        e.FreqUnitCnt = 3;
        e.FreqFactor = 2;
        e.FixDay = true;
        // Written although FixDay is on and the adjective and kind have no effect then: a save
        // keeps unused fields too.
        e.DayAdj = 4;
        e.DayKind = 9;
        e.DayOfMonth = 31;
        e.DeleteEvent = true;
        e.SetWeekDay(2, true);
        e.SetWeekDay(7, true);
        e.PopupAlarmWindow = true;
        e.RunAlarmShortcut = false;
        e.Group = work;
        e.Name = "Weekly";
        e.AlarmShortcut = "C:\\x.url";
        e.Notes = "n";
    });
    // A built-in holiday stores no name: its index is sign-extended, its
    // name comes from the calendar.
    AddEvent(doc, [&](TCustomEvent &e) {
        e.PredefIndex = 71;
        e.Name = "never written";
        e.Recurring = true;
    });
    Bytes b = Save(doc);

    DocBytes expected;
    expected.Tag("cv20").I32(2).Str("Home").Str("Work").I32(2);
    RecordFields f;
    f.AlarmTime = 45001.75;
    f.EventDate = 45001.5;
    f.DaysNotice = 0xFFFF;
    f.AlarmMinutes = 0x1234;
    f.Alarm = 1, f.Cleared = 1, f.Recurring = 1, f.FreqUnitCnt = 3, f.FreqFactor = 2, f.FixDay = 1;
    f.DayAdj = 4, f.DayKind = 9, f.DayOfMonth = 31, f.DeleteEvent = 1;
    // Weekdays count from 1 in an event and from 0 in the record: day 2 is WeekDays[1] and day 7
    // is WeekDays[6].
    f.WeekDays[1] = 1, f.WeekDays[6] = 1;
    f.PopupAlarmWindow = 1;
    // Groups are stored by zero-based position, so "Work", the second, is 1.
    f.Group = 1;
    f.Name = "Weekly", f.Shortcut = "C:\\x.url", f.Notes = "n";
    EventV20(expected, f);
    RecordFields h;
    h.AlarmTime = 45000;
    // h keeps the default name "E", but EventV20 leaves the name out when the index is 0 or more.
    h.PredefIndex = 71;
    h.Recurring = 1;
    EventV20(expected, h).U8(0);
    EXPECT_EQ(b, expected.Get());
    EXPECT_EQ(work->Index, 1);
}

TEST_F(DocumentFile, PasswordSectionOnlyWithAPassword)
{
    {
        // With a master password and no accounts: the digest and a zero count.
        TCVStream doc;
        doc.HasPassword = true;
        doc.PasswordHash = Digest(7);
        Bytes b = Save(doc);
        DocBytes expected;
        expected.Tag("cv20").I32(0).I32(0).U8(1);
        for (int i = 0; i < 32; ++i)
            expected.U8(7 + i);
        expected.I32(0);
        EXPECT_EQ(b, expected.Get());
        bool ok = false;
        auto back = Read(b, ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(back->HasPassword);
        EXPECT_EQ(back->PasswordHash, Digest(7));
    }
    {
        // Without one, accounts held in memory are not stored.
        TCVStream doc;
        AddAccnt(doc, "x");
        EXPECT_EQ(Save(doc), DocBytes().Tag("cv20").I32(0).I32(0).U8(0).Get());
    }
}

TEST_F(DocumentFile, AccountsComeFromTheListViewOnceItHoldsThem)
{
    TCVStream doc;
    doc.HasPassword = true;
    doc.PasswordHash = Digest(1);
    TCustomUserAccnt &a = AddAccnt(doc, "a");
    TCustomUserAccnt &b = AddAccnt(doc, "b");
    // Both saves share everything up to the digest; the two copies below differ from the account
    // count on.
    DocBytes head;
    head.Tag("cv20").I32(0).I32(0).U8(1);
    for (int i = 0; i < 32; ++i)
        head.U8(1 + i);

    DocBytes fromList = head;
    fromList.I32(2);
    AccntBytes(fromList, "a");
    AccntBytes(fromList, "b");
    EXPECT_EQ(Save(doc), fromList.Get());

    ViewRows rows;
    // Rows in another order, with one repeated, give a count of 3 that the two-account list could
    // not produce. The view is written exactly as it stands, without sorting or removing
    // duplicates.
    rows.Rows = {&b, &a, &b};
    doc.AccntView = &rows;
    DocBytes fromView = head;
    fromView.I32(3);
    AccntBytes(fromView, "b");
    AccntBytes(fromView, "a");
    AccntBytes(fromView, "b");
    EXPECT_EQ(Save(doc), fromView.Get());
}

TEST_F(DocumentFile, RoundTripGivesTheSameBytes)
{
    TCVStream doc;
    TEventGroup *family = doc.Groups->Add("Family");
    TEventGroup *work = doc.Groups->Add("Work");
    doc.Groups->Add("Unused");
    // A built-in holiday, a yearly birthday, a formulated monthly meeting, a
    // weekly class, a daily timed alarm, and a once-only event to delete.
    AddEvent(doc, [](TCustomEvent &e) {
        e.PredefIndex = 22;
        e.Recurring = true;
        e.FreqUnitCnt = 4;
        e.DaysNotice = 14;
        e.Notes = "vote";
    });
    AddEvent(doc, [&](TCustomEvent &e) {
        e.Name = "Anna [1990]";
        e.Recurring = true;
        e.DayOfMonth = 29;
        e.EventDate = EncodeDate(2028, 2, 29);
        e.AlarmTime = e.EventDate;
        e.Group = family;
        e.AutoClear = true;
    });
    AddEvent(doc, [&](TCustomEvent &e) {
        e.Name = "Board";
        e.Recurring = true;
        e.FreqFactor = 1;
        e.FixDay = false;
        e.DayAdj = 4;
        e.DayKind = 1;
        // A date with a time is one double, whole days plus a fraction of a day: 9:30 adds about
        // 0.3958. The alarm half an hour earlier agrees with the 30 in AlarmMinutes.
        e.EventDate = EncodeDate(2026, 12, 31) + EncodeTime(9, 30, 0);
        e.AlarmTime = EncodeDate(2026, 12, 31) + EncodeTime(9, 0, 0);
        e.Alarm = true;
        e.PopupAlarmWindow = true;
        e.AlarmMinutes = 30;
        e.Group = work;
    });
    AddEvent(doc, [&](TCustomEvent &e) {
        e.Name = "Class";
        e.Recurring = true;
        e.FreqFactor = 2;
        e.FreqUnitCnt = 2;
        e.SetWeekDay(2, true);
        e.SetWeekDay(4, true);
        e.Group = work;
    });
    AddEvent(doc, [](TCustomEvent &e) {
        e.Name = "Pills";
        e.Recurring = true;
        e.FreqFactor = 3;
        e.EventDate = 45000 + EncodeTime(8, 0, 0);
        e.AlarmTime = e.EventDate;
        e.Alarm = true;
        e.RunAlarmShortcut = true;
        e.AlarmShortcut = "C:\\Sounds\\pills.wav";
    });
    AddEvent(doc, [](TCustomEvent &e) {
        // The length has to be given, since the text holds a zero byte: without the 14 the string
        // would end after 8 characters.
        e.Name = std::string("bytes \x01\xFF\0 kept", 14);
        e.DeleteEvent = true;
        e.Cleared = true;
        e.Notes = std::string(1000, 'n');
    });
    doc.HasPassword = true;
    doc.PasswordHash = Digest(40);
    AddAccnt(doc, "1");
    AddAccnt(doc, "2");
    AddAccnt(doc, "3");

    Bytes first = Save(doc);
    bool ok = false;
    auto back = Read(first, ok);
    ASSERT_TRUE(ok);
    ExpectValidDocument(*back);
    ASSERT_EQ(back->Events->Count(), 6);
    ASSERT_EQ(back->Groups->Count(), 3);
    EXPECT_EQ(back->UserAccnts->Count(), 3u);

    // Every field came back, and the events sit in their groups' lists.
    const TCustomEvent &board = *back->Events->GetItem(2);
    EXPECT_EQ(board.Name, "Board");
    EXPECT_EQ(board.DayAdj, 4);
    EXPECT_EQ(board.DayKind, 1);
    EXPECT_FALSE(board.FixDay);
    EXPECT_EQ(board.AlarmTime, EncodeDate(2026, 12, 31) + EncodeTime(9, 0, 0));
    // Compared as pointers: the event must refer to the very group object in the list it was read
    // with.
    EXPECT_EQ(board.Group, back->Groups->GetItem(1));
    EXPECT_EQ(back->Groups->GetItem(1)->Name, "Work");
    // Board and Class were put in Work, Anna in Family and nothing in Unused, so the counts 2, 1
    // and 0 show that reading fills the groups' lists as well as each event's Group.
    EXPECT_EQ(back->Groups->GetItem(1)->Count(), 2);
    EXPECT_EQ(back->Groups->GetItem(0)->Count(), 1);
    EXPECT_EQ(back->Groups->GetItem(2)->Count(), 0);
    EXPECT_EQ(back->Events->GetItem(0)->PredefIndex, 22);
    EXPECT_EQ(back->Events->GetItem(0)->Name, "");
    EXPECT_EQ(back->Events->GetItem(5)->Name, std::string("bytes \x01\xFF\0 kept", 14));
    EXPECT_EQ(back->UserAccnts->GetItem(1).Password, "P2");
    EXPECT_EQ(back->UserAccnts->GetItem(1).OnOpenLink, 2);

    Bytes second = Save(*back, "C:\\Docs\\b.cvl");
    EXPECT_EQ(first, second);
}

TEST_F(DocumentFile, GroupNumberBeyondTheGroupsReadIsDamage)
{
    DocBytes d;
    d.Tag("cv20").I32(3).Str("a").Str("b").Str("c").I32(1);
    RecordFields f;
    f.Group = 5;
    EventV20(d, f).U8(0);
    bool ok = true;
    auto doc = Read(d.Get(), ok);
    EXPECT_FALSE(ok);
    ExpectEmptyDocument(*doc);

    // The last group read is a valid reference; a negative number is none.
    for (int group : {2, -1, -128}) {
        DocBytes good;
        good.Tag("cv20").I32(3).Str("a").Str("b").Str("c").I32(1);
        // 2 is the last of the three groups. -128 is the lowest signed byte, stored as 0x80, and
        // must not be taken for group 128.
        f.Group = group;
        EventV20(good, f).U8(0);
        auto doc2 = Read(good.Get(), ok);
        ASSERT_TRUE(ok) << group;
        EXPECT_EQ(doc2->Events->GetItem(0)->Group, group >= 0 ? doc2->Groups->GetItem(group) : nullptr);
    }
}

TEST_F(DocumentFile, VersionTwelveIsMappedAndSavedAsCurrent)
{
    DocBytes d;
    // Version 12 has no group section, so the event count follows the tag directly, and no
    // password section follows the events.
    d.Tag("cv12").I32(3);
    RecordFields a;
    a.EventDate = 45100.25;
    a.DaysNotice = 0x00070003; // only the low 16 bits count
    a.AlarmMinutes = 15;
    a.Alarm = 1, a.Recurring = 1, a.FreqFactor = 1, a.FixDay = 0, a.DayAdj = 1;
    a.DayKind = 1; // version 12's Sunday
    a.Name = "Second Sunday", a.Shortcut = "s", a.Notes = "n";
    EventV12(d, a);
    RecordFields b;
    b.DayKind = 0; // "day" keeps its number
    b.Recurring = 1, b.FixDay = 0, b.DayAdj = 4;
    b.Name = "Last day";
    EventV12(d, b);
    RecordFields h;
    h.PredefIndex = 3;
    h.Recurring = 1;
    h.DayKind = 7; // version 12's Saturday
    EventV12(d, h);

    bool ok = false;
    auto doc = Read(d.Get(), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->Signature, "cv12");
    EXPECT_FALSE(doc->HasPassword);
    ASSERT_EQ(doc->Events->Count(), 3);
    const TCustomEvent &e = *doc->Events->GetItem(0);
    // The cv12 record holds no alarm time, so the event date stands in for it.
    EXPECT_EQ(e.AlarmTime, 45100.25);
    EXPECT_EQ(e.EventDate, 45100.25);
    EXPECT_EQ(e.DaysNotice, 3);
    EXPECT_EQ(e.AlarmMinutes, 15);
    EXPECT_TRUE(e.Alarm);
    // Weekday numbers move up by 2 in the current version, so Sunday goes from 1 to 3 and Saturday
    // from 7 to 9, while 0 stays 0.
    EXPECT_EQ(e.DayKind, 3);
    EXPECT_EQ(e.Name, "Second Sunday");
    EXPECT_EQ(e.AlarmShortcut, "s");
    EXPECT_EQ(e.Notes, "n");
    EXPECT_EQ(e.Group, nullptr);
    EXPECT_EQ(doc->Events->GetItem(1)->DayKind, 0);
    EXPECT_EQ(doc->Events->GetItem(2)->DayKind, 9);
    EXPECT_EQ(doc->Events->GetItem(2)->PredefIndex, 3);
    EXPECT_EQ(doc->Events->GetItem(2)->Name, "");

    Bytes saved = Save(*doc, "C:\\Docs\\r.cvl");
    EXPECT_EQ(doc->Signature, "cv20");
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), "cv20");
    auto again = Read(saved, ok);
    ASSERT_TRUE(ok);
    // The mapped value must be saved under the new tag. Were the tag still cv12, this read would
    // add 2 again and give 5.
    EXPECT_EQ(again->Events->GetItem(0)->DayKind, 3);
}

TEST_F(DocumentFile, OldestVersionIsMapped)
{
    DocBytes d;
    d.I32(5);
    // HolidayV10 puts nonzero filler around the index and the notice, so a reader that took in too
    // many bytes would show it: index 22 would become 0xCCBBAA16.
    HolidayV10(d, 22, 7);
    HolidayV10(d, 0, 0);
    V10Fields weekly;
    weekly.Name = "Gym";
    weekly.Recurring = 1;
    weekly.FreqFactor = 2;
    weekly.EventDate = EncodeDate(2026, 12, 9); // a Wednesday
    weekly.DaysNotice = 2;
    UserEventV10(d, weekly);
    V10Fields anyDay;
    anyDay.Name = "Any day";
    anyDay.Recurring = 1;
    anyDay.FixDay = 0;
    anyDay.FreqFactor = 1;
    anyDay.Kind = 6; // any day
    UserEventV10(d, anyDay);
    V10Fields sunday = anyDay;
    sunday.Name = "Sunday";
    sunday.Kind = 0;
    sunday.DeleteEvent = 1;
    UserEventV10(d, sunday);

    bool ok = false;
    auto doc = Read(d.Get(), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->Signature, "cv10");
    ASSERT_EQ(doc->Events->Count(), 5);
    // The fixed clock makes Date() the same day for the reader and for the expected holiday dates
    // below.
    const double today = Date();
    for (int i = 0; i < 5; ++i) {
        const TCustomEvent &e = *doc->Events->GetItem(i);
        EXPECT_TRUE(e.AutoClear) << i;
        EXPECT_TRUE(e.Cleared) << i;
        EXPECT_EQ(e.AlarmTime, e.EventDate) << i;
        EXPECT_EQ(e.AlarmShortcut, "") << i;
        EXPECT_EQ(e.Notes, "") << i;
    }
    const TCustomEvent &election = *doc->Events->GetItem(0);
    EXPECT_EQ(election.PredefIndex, 22);
    EXPECT_EQ(election.DaysNotice, 7);
    EXPECT_EQ(election.EventDate, GetHolidayDate(22, today));
    EXPECT_TRUE(election.Recurring);
    // The oldest holiday head holds no frequency, so the reader supplies it: every 4 years for
    // index 22, every year for index 0.
    EXPECT_EQ(election.FreqUnitCnt, 4);
    EXPECT_EQ(election.FreqFactor, 0);
    EXPECT_EQ(doc->Events->GetItem(1)->FreqUnitCnt, 1);
    EXPECT_EQ(doc->Events->GetItem(1)->EventDate, GetHolidayDate(0, today));

    const TCustomEvent &gym = *doc->Events->GetItem(2);
    EXPECT_EQ(gym.Name, "Gym");
    EXPECT_EQ(gym.DaysNotice, 2);
    EXPECT_EQ(gym.EventDate, EncodeDate(2026, 12, 9));
    // No weekday is stored in this version; it comes from the date. Days count from Sunday as 1,
    // so a Wednesday sets day 4 and no other.
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(gym.GetWeekDay(day), day == 4) << day;
    // Kind 6, any day, becomes 0, and kind 0, Sunday, becomes 3.
    EXPECT_EQ(doc->Events->GetItem(3)->DayKind, 0);
    EXPECT_EQ(doc->Events->GetItem(4)->DayKind, 3);
    EXPECT_TRUE(doc->Events->GetItem(4)->DeleteEvent);
    ExpectValidDocument(*doc);
}

TEST_F(DocumentFile, UnknownTagIsTheOldestVersionWithThatManyEvents)
{
    bool ok = true;
    // "abcd" counts 1684234849 events, and no bytes follow.
    auto doc = Read(DocBytes().Tag("abcd").Get(), ok);
    EXPECT_FALSE(ok);
    ExpectEmptyDocument(*doc);

    // A tag that happens to be a small count reads that many events.
    doc = Read(HolidayV10(DocBytes().I32(1), 5, 0).Get(), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc->Signature, "cv10");
    EXPECT_EQ(doc->Events->Count(), 1);

    // Fewer than four bytes hold no tag at all.
    for (const Bytes &b : {Bytes{}, Bytes{'c', 'v', '2'}}) {
        doc = Read(b, ok);
        EXPECT_FALSE(ok) << b.size();
    }
}

// The reader takes its events' memory many blocks at a time and gives back
// what it did not use, also when a damaged file stops it half way: no event
// it made may share memory with another event, read or made later.
TEST_F(DocumentFile, EventsReadEachHaveMemoryOfTheirOwn)
{
    TCVStream doc;
    for (int i = 0; i < 100; ++i)
        AddEvent(doc, [i](TCustomEvent &e) { e.Name = "E" + std::to_string(i); });
    const Bytes full = Save(doc);
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2));

    // first stays alive while the others are read, and second joins it, so the addresses gathered
    // below belong to living events; a freed one could rightly be used again.
    bool ok = false;
    auto first = Read(full, ok);
    ASSERT_TRUE(ok);
    auto damaged = Read(cut, ok);
    ASSERT_FALSE(ok);
    auto second = Read(full, ok);
    ASSERT_TRUE(ok);
    std::vector<std::unique_ptr<TCustomEvent>> made;
    // These are allocated one at a time after the reads, so they may be given memory the reader
    // returned; they must not land inside an event still in use.
    for (int i = 0; i < 40; ++i)
        made.push_back(std::make_unique<TCustomEvent>());

    std::vector<std::uintptr_t> starts;
    for (const TCVStream *d : {first.get(), second.get()})
        for (int i = 0; i < d->Events->Count(); ++i) {
            // Names are checked as well, since events sharing memory could overwrite each other's
            // fields.
            EXPECT_EQ(d->Events->GetItem(i)->Name, "E" + std::to_string(i));
            // Kept as integers, because ordering pointers to unrelated objects with < has no
            // guaranteed result.
            starts.push_back(reinterpret_cast<std::uintptr_t>(d->Events->GetItem(i)));
        }
    for (const auto &e : made)
        starts.push_back(reinterpret_cast<std::uintptr_t>(e.get()));
    // 100 from each of the two documents and 40 made singly.
    ASSERT_EQ(starts.size(), 240u);
    std::sort(starts.begin(), starts.end());
    // After sorting, checking neighbours is enough: if each start lies at least one object size
    // above the one before, no two events overlap.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], sizeof(TCustomEvent)) << i;
}
