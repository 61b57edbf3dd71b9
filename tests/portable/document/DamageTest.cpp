// A document file comes from outside: whatever its bytes, reading ends either
// as a document that keeps every rule, or as "damaged" with an empty
// document, never with a crash, a hang or an allocation sized by the file.
#include "DocHelpers.h"

#include <limits>

using namespace corvale;
using namespace corvale::test;

namespace {

// Adds two things to the in-memory fixture: a rich file from which the cuts and flips are made,
// and one judgement of a read result, so that accepted cases and flipped bytes are held to the
// same rules.
class DocumentDamage : public DocumentTest {
protected:
    // A document using every part of the format.
    Bytes RichDocument()
    {
        TCVStream doc;
        TEventGroup *g = doc.Groups->Add("Family");
        doc.Groups->Add("Work");
        AddEvent(doc, [](TCustomEvent &e) {
            e.PredefIndex = 40;
            e.Recurring = true;
        });
        AddEvent(doc, [&](TCustomEvent &e) {
            e.Name = "Weekly";
            e.Recurring = true;
            e.FreqFactor = 2;
            // Needed for the file to be readable at all: a recurring event with unit 2 and no
            // weekday is refused as damaged.
            e.SetWeekDay(3, true);
            e.Group = g;
            e.AlarmShortcut = "x";
        });
        AddEvent(doc, [](TCustomEvent &e) {
            e.Name = "Formulated";
            e.Recurring = true;
            e.FreqFactor = 1;
            e.FixDay = false;
            // 4 and 9 are the highest adjective and kind accepted when FixDay is off; 5 and 10 are
            // damage.
            e.DayAdj = 4;
            e.DayKind = 9;
            e.Notes = "notes";
        });
        // Accounts are stored only under a master password. Without this flag the two below would
        // be dropped and the file would end in a zero flag byte.
        doc.HasPassword = true;
        doc.PasswordHash.fill(0xAB);
        AddAccnt(doc, "1");
        AddAccnt(doc, "2");
        return Save(doc, "C:\\Docs\\rich.cvl");
    }

    // Reads Data; a damaged result must leave an empty document, a read
    // one must keep every rule and save again to the same bytes.
    bool ReadChecked(const Bytes &Data)
    {
        bool ok = false;
        auto doc = Read(Data, ok);
        if (!ok) {
            ExpectEmptyDocument(*doc);
            return false;
        }
        ExpectValidDocument(*doc);
        // The first save, not Data, is the yardstick, because an accepted file need not be what a
        // save writes: a password byte of 0x80 is read as true and written as 1.
        Bytes once = Save(*doc, "C:\\Docs\\once.cvl");
        auto again = Read(once, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Save(*again, "C:\\Docs\\twice.cvl"), once);
        return true;
    }
};

// One cv20 document with a single event, the event's fields changed by Edit.
Bytes OneEvent(void (*Edit)(RecordFields &))
{
    RecordFields f;
    // The frequency rules bind recurring events only, so the event recurs by default and Edit has
    // a rule to break. Edit runs afterwards and can clear the flag again.
    f.Recurring = 1;
    Edit(f);
    DocBytes d;
    // One group named G and one event, which makes 0 the only group number that can be named; 1 is
    // already too high.
    d.Tag("cv20").I32(1).Str("G").I32(1);
    return EventV20(d, f).U8(0).Get();
}

} // namespace

TEST_F(DocumentDamage, EachFaultIsDamage)
{
    // constexpr matters: OneEvent takes a plain function pointer, so its lambdas may capture
    // nothing, and a constexpr value can be read inside them without a capture.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Some of the short files miss by very little. Two events in 60 bytes: a record of zeros is a
    // holiday of 48 + 4 + 4 = 56 bytes, which leaves 4 for the second. An account needs at least
    // six counts, a double and a byte, 24 + 8 + 1 = 33, and gets 32.
    struct Case {
        const char *what;
        Bytes bytes;
    } cases[] = {
        {"negative string count", DocBytes().Tag("cv20").I32(1).I32(-1).Get()},
        {"string count past the end",
         DocBytes().Tag("cv20").I32(1).I32(5).Raw({'a', 'b'}).I32(0).U8(0).Get()},
        {"huge string count", DocBytes().Tag("cv20").I32(1).I32(0x7FFFFFFF).Get()},
        {"more events than bytes", DocBytes().Tag("cv20").I32(0).I32(2).Zeros(60).Get()},
        {"huge event count", DocBytes().Tag("cv20").I32(0).I32(0x7FFFFFFF).U8(0).Get()},
        {"more groups than bytes", DocBytes().Tag("cv20").I32(1000).Str("").Get()},
        {"more accounts than bytes",
         DocBytes().Tag("cv20").I32(0).I32(0).U8(1).Zeros(32).I32(1).Zeros(32).Get()},
        {"digest cut short", DocBytes().Tag("cv20").I32(0).I32(0).U8(1).Zeros(31).Get()},
        {"no password byte", DocBytes().Tag("cv20").I32(0).I32(0).Get()},
        {"unknown unit", OneEvent([](RecordFields &f) { f.FreqFactor = 4; })},
        {"unit count 0", OneEvent([](RecordFields &f) { f.FreqUnitCnt = 0; })},
        {"negative unit count", OneEvent([](RecordFields &f) { f.FreqUnitCnt = 0x80; })},
        {"weekly without weekday", OneEvent([](RecordFields &f) { f.FreqFactor = 2; })},
        {"day kind out of range", OneEvent([](RecordFields &f) {
             // Day kind and adjective count only while FixDay is off; with it on, even 200 is
             // accepted, so the fault would go unseen.
             f.FixDay = 0;
             f.DayKind = 10;
         })},
        {"day adjective out of range", OneEvent([](RecordFields &f) {
             f.FixDay = 0;
             f.DayAdj = 5;
         })},
        {"recurring holiday with an unknown unit", OneEvent([](RecordFields &f) {
             f.PredefIndex = 5;
             f.FreqFactor = 7;
         })},
        {"holiday 72", OneEvent([](RecordFields &f) { f.PredefIndex = 72; })},
        {"holiday 127", OneEvent([](RecordFields &f) { f.PredefIndex = 0x7F; })},
        {"event date not a number", OneEvent([](RecordFields &f) { f.EventDate = nan; })},
        {"alarm time infinite", OneEvent([](RecordFields &f) { f.AlarmTime = inf; })},
        {"date before year 1", OneEvent([](RecordFields &f) { f.EventDate = kMinDateTime - 1; })},
        {"date after year 9999", OneEvent([](RecordFields &f) { f.EventDate = kMaxDateTime + 1; })},
        {"group 1 of 1", OneEvent([](RecordFields &f) { f.Group = 1; })},
        {"group 127 of 1", OneEvent([](RecordFields &f) { f.Group = 127; })},
        {"account date not a number", DocBytes()
                                          .Tag("cv20")
                                          .I32(0)
                                          .I32(0)
                                          .U8(1)
                                          .Zeros(32)
                                          .I32(1)
                                          .Str("")
                                          .Str("")
                                          .Str("")
                                          .Str("")
                                          .Str("")
                                          .Str("")
                                          .Dbl(nan)
                                          .U8(0)
                                          .Get()},
        {"cv12 event cut short", DocBytes().Tag("cv12").I32(1).Zeros(40).Get()},
        {"cv12 day kind beyond Saturday",
         [] {
             DocBytes d;
             RecordFields f;
             // Version 12 numbers the weekdays 1 to 7 and they are read as 3 to 9; 8 would become
             // 10, one past the highest kind.
             f.Recurring = 1, f.FixDay = 0, f.DayKind = 8;
             return EventV12(d.Tag("cv12").I32(1), f).Get();
         }()},
        {"oldest: holiday 72", HolidayV10(DocBytes().I32(1), 72, 0).Get()},
        {"oldest: date not a number",
         [&] {
             V10Fields f;
             f.EventDate = nan;
             // There is no tag: the oldest layout starts straight with its event count, here 1.
             DocBytes d;
             return UserEventV10(d.I32(1), f).Get();
         }()},
        {"oldest: weekly with an impossible date",
         [&] {
             V10Fields f;
             f.Recurring = 1;
             f.FreqFactor = 2;
             // A finite number, so a test for NaN and infinity lets it pass. The weekday of a
             // weekly event in this version is derived from its date, so the range has to be
             // settled before that step.
             f.EventDate = 1e300;
             DocBytes d;
             return UserEventV10(d.I32(1), f).Get();
         }()},
        {"oldest: kind beyond any day",
         [] {
             V10Fields f;
             f.Recurring = 1;
             f.FixDay = 0;
             f.Kind = 7;
             DocBytes d;
             return UserEventV10(d.I32(1), f).Get();
         }()},
        {"oldest: name count past the end",
         DocBytes().I32(1).Raw({0xFF, 0, 0, 0, 0, 0, 0, 0}).I32(100).Get()},
    };
    for (const auto &c : cases) {
        bool ok = true;
        auto doc = Read(c.bytes, ok);
        EXPECT_FALSE(ok) << c.what;
        ExpectEmptyDocument(*doc);
    }
}

TEST_F(DocumentDamage, UnusedFieldsAndOddButHarmlessValuesAreAccepted)
{
    struct Case {
        const char *what;
        Bytes bytes;
    } cases[] = {
        // The recurrence rule of a once-only event is never followed.
        {"once-only event with no rule", OneEvent([](RecordFields &f) {
             f.Recurring = 0;
             f.FreqUnitCnt = 0;
             f.FreqFactor = 9;
             f.FixDay = 0;
             f.DayKind = 200;
         })},
        // A simple date ignores the day kind and adjective.
        {"simple date with any day kind", OneEvent([](RecordFields &f) { f.DayKind = 200, f.DayAdj = 200; })},
        {"holiday 71", OneEvent([](RecordFields &f) { f.PredefIndex = 71; })},
        {"any negative holiday index is a user event",
         OneEvent([](RecordFields &f) { f.PredefIndex = -100; })},
        {"first and last days of the calendar", OneEvent([](RecordFields &f) {
             // ValidDate leaves one day open beyond each limit for the time of day, so half a day
             // below the first and 0.99 above the last still pass.
             f.EventDate = kMinDateTime - 0.5;
             f.AlarmTime = kMaxDateTime + 0.99;
         })},
        {"negative counts read nothing", DocBytes().Tag("cv20").I32(-5).I32(INT32_MIN).U8(0).Get()},
        {"bytes after the end", DocBytes().Tag("cv20").I32(0).I32(0).U8(0).Raw({1, 2, 3}).Get()},
        {"password byte other than 1", DocBytes().Tag("cv20").I32(0).I32(0).U8(0x80).Zeros(32).I32(0).Get()},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(ReadChecked(c.bytes)) << c.what;
}

TEST_F(DocumentDamage, GroupsPastWhatEventsCanNameAreReadAll)
{
    // The signed byte of an event names groups 0 to 127; more groups may
    // still be listed, and the last one an event can name is 127.
    DocBytes d;
    d.Tag("cv20").I32(200);
    for (int i = 0; i < 200; ++i)
        d.Str("g" + std::to_string(i));
    RecordFields f;
    f.Group = 127;
    EventV20(d.I32(1), f).U8(0);
    EXPECT_TRUE(ReadChecked(d.Get()));
    bool ok = false;
    auto doc = Read(d.Get(), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(doc->Groups->Count(), 200);
    // Groups are counted from 0, so number 127 is the 128th of the 200. A number of 128 would be
    // -128 in a signed byte and name no group.
    EXPECT_EQ(doc->Events->GetItem(0)->Group, doc->Groups->GetItem(127));
}

TEST_F(DocumentDamage, EveryCutIsDamage)
{
    Bytes whole = RichDocument();
    // If the whole file were refused, the cuts below could be refused for the same reason and
    // would prove nothing.
    ASSERT_TRUE(ReadChecked(whole));
    // The last byte belongs to the last account, so every shorter file
    // misses something.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        bool ok = true;
        auto doc = Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), ok);
        EXPECT_FALSE(ok) << "cut at " << n;
        ExpectEmptyDocument(*doc);
    }
}

TEST_F(DocumentDamage, FlippedBytesEndDamagedOrValid)
{
    Bytes whole = RichDocument();
    int damaged = 0, valid = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // 0x01 and 0x10 change a byte by 1 or 16, 0x80 turns the sign of a signed byte, and 0xFF
        // inverts it, which makes a flag of 1 into 0xFE.
        for (std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
            Bytes b = whole;
            b[i] ^= mask;
            (ReadChecked(b) ? valid : damaged)++;
            // The checks inside ReadChecked record failures without telling the caller, so they
            // are picked up here; the first bad byte is named and ends the run, instead of
            // repeating the failure for later bytes.
            if (HasFailure()) {
                ADD_FAILURE() << "byte " << i << " xor " << int(mask);
                return;
            }
        }
    }
    // Both outcomes occur: text and flag bytes are free, counts and rules not.
    EXPECT_GT(damaged, 0);
    EXPECT_GT(valid, 0);
}
