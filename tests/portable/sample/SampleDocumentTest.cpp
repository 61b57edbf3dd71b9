// The sample document: it is written and read back like any document, holds
// an event of every kind, and its one account opens with the master password
// that the sample notice tells the user.
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "resources/sample/SampleDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace corvale;

namespace {

// The build gets this fixed day instead of the current one, so the tests can state expected dates
// as offsets from it.
const TDateTime Base = EncodeDate(2026, 1, 1);

std::vector<std::uint8_t> WriteSample(TMemoryFileSystem &Fs)
{
    // The scope directs the save into Fs, so the caller's file system holds the file after this
    // function returns.
    TFileSystemScope Scope(Fs);
    TCVStream Doc;
    BuildSampleDocument(Doc, Base);
    Doc.FileName = "Sample.cvl";
    // EXPECT, not ASSERT: a fatal assertion needs a function returning void.
    EXPECT_TRUE(Doc.SaveDocument());
    return Fs.Get("Sample.cvl");
}

// Each test starts from a document that was built, saved and read back, so the checks cover what
// survives the file format and not just what the builder set in memory.
class SampleDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bytes = WriteSample(Fs);
        // The scope inside WriteSample ended with that call, so reading needs its own over the
        // same Fs.
        TFileSystemScope Scope(Fs);
        Doc.FileName = "Sample.cvl";
        ASSERT_TRUE(Doc.ReadDocument());
    }

    int CountEvents(const std::function<bool(const TCustomEvent &)> &Pred) const
    {
        return static_cast<int>(
            std::count_if(Doc.Events->begin(), Doc.Events->end(), [&](TCustomEvent *E) { return Pred(*E); }));
    }

    TMemoryFileSystem Fs;
    // The file as first written, kept to compare with a second build.
    std::vector<std::uint8_t> Bytes;
    TCVStream Doc;
};

TEST_F(SampleDocument, HoldsAnEventOfEveryKind)
{
    struct Kind {
        const char *What;
        std::function<bool(const TCustomEvent &)> Is;
    };
    // The kinds overlap, and one event may satisfy several. FreqFactor 0, 1, 2 and 3 stand for
    // year, month, week and day.
    const Kind Kinds[] = {
        {"built-in holiday", [](auto &E) { return E.PredefIndex >= 0 && E.Recurring && E.FreqFactor == 0; }},
        {"yearly user event", [](auto &E) { return E.PredefIndex < 0 && E.Recurring && E.FreqFactor == 0; }},
        {"monthly, fixed day", [](auto &E) { return E.Recurring && E.FreqFactor == 1 && E.FixDay; }},
        {"monthly, formulated day", [](auto &E) { return E.Recurring && E.FreqFactor == 1 && !E.FixDay; }},
        {"weekly", [](auto &E) { return E.Recurring && E.FreqFactor == 2; }},
        {"every few days", [](auto &E) { return E.Recurring && E.FreqFactor == 3 && E.FreqUnitCnt > 1; }},
        {"every few months", [](auto &E) { return E.Recurring && E.FreqFactor == 1 && E.FreqUnitCnt > 1; }},
        {"once only, kept once passed", [](auto &E) { return !E.Recurring && !E.DeleteEvent && E.Cleared; }},
        {"with a time of day", [](auto &E) { return E.HasTime(); }},
        {"with an alarm window", [](auto &E) { return E.Alarm && E.PopupAlarmWindow; }},
        {"in a group", [](auto &E) { return E.Group != nullptr; }},
        {"without a group", [](auto &E) { return E.Group == nullptr; }},
    };
    for (const Kind &K : Kinds)
        EXPECT_GT(CountEvents(K.Is), 0) << K.What;
    EXPECT_EQ(Doc.Groups->Count(), 3);
}

TEST_F(SampleDocument, EveryEventKeepsTheModelsInvariants)
{
    for (TCustomEvent *E : *Doc.Events) {
        SCOPED_TRACE(E->GetName());
        EXPECT_GE(E->FreqUnitCnt, 1);
        // NextWeekDay gives 0 when it finds no chosen weekday, and a weekly event without one
        // could never move on.
        if (E->Recurring && E->FreqFactor == 2) {
            EXPECT_GE(E->NextWeekDay(1), 1);
        }
        if (E->Alarm) {
            // Only the days must agree; the alarm may have its own time.
            EXPECT_EQ(DateOf(E->AlarmTime), DateOf(E->EventDate));
        }
        if (E->PredefIndex >= 0) {
            EXPECT_TRUE(E->Recurring && E->FreqFactor == 0);
        }
        // Already on an occurrence: no rollover moves it before the base day.
        EXPECT_GE(DateOf(E->EventDate), Base);
    }
}

// Written once on a fixed day, opened on any later one: after the rollover
// that opening runs, nothing is past due, every recurring event lies ahead,
// and the once-only event stays where it was, whatever the day.
TEST_F(SampleDocument, OnAnyDayItShowsTheComingEventsAndNonePastDue)
{
    const TDateTime Days[] = {
        Base,                                           // the day it was written
        EncodeDate(2026, 1, 7) + EncodeTime(23, 0, 0),  // after the parcel's day
        EncodeDate(2026, 6, 15) + EncodeTime(20, 0, 0), // a Monday, after the gym
        EncodeDate(2027, 3, 1) + EncodeTime(9, 0, 0),
        EncodeDate(2028, 2, 29) + EncodeTime(12, 0, 0),
        EncodeDate(2035, 12, 31) + EncodeTime(18, 0, 0),
    };
    for (const TDateTime Moment : Days) {
        SCOPED_TRACE(std::to_string(Moment));
        // Clock is declared before Use, so it outlives the scope that refers to it.
        TFixedClock Clock(Moment);
        TScopedClock Use(Clock);
        // A fresh document for each moment: the rollover changes the events, so a shared one would
        // start from the previous moment's dates instead of those in the file.
        TCVStream Opened;
        {
            TFileSystemScope Scope(Fs);
            Opened.FileName = "Sample.cvl";
            ASSERT_TRUE(Opened.ReadDocument());
        }
        Opened.Events->RollOverEvents(false);
        // Doc is not rolled over in this test, so its count is that of the file as written.
        EXPECT_EQ(Opened.Events->Count(), Doc.Events->Count()) << "no event deleted";
        for (const TCustomEvent *E : *Opened.Events) {
            SCOPED_TRACE(E->GetName());
            EXPECT_FALSE(E->IsPastDue());
            if (E->Recurring) {
                // Whole days are compared because Moment carries a time: an event without a time
                // on that same day is smaller than Moment, yet not behind it.
                EXPECT_GE(DateOf(E->EventDate), DateOf(Moment)) << "on or after the day";
            } else {
                // Base + 6 is 7 January 2026. The first moment lies before that day and the later
                // ones reach or pass it, so the date is checked both ahead and behind.
                EXPECT_EQ(E->EventDate, Base + 6) << "a once-only event keeps its day";
            }
            if (E->Alarm) {
                EXPECT_EQ(DateOf(E->AlarmTime), DateOf(E->EventDate));
            }
        }
    }
}

TEST_F(SampleDocument, AccountOpensWithTheNoticesPassword)
{
    ASSERT_TRUE(Doc.HasPassword);
    EXPECT_TRUE(SameDigest(Doc.PasswordHash, HashPassword(SampleMasterPassword)));
    // Fatal, because GetItem(0) below needs an account to be there.
    ASSERT_EQ(Doc.UserAccnts->Count(), 1u);

    // The key must be derived before Decrypt, which reads the account through this cipher.
    Doc.Cipher->KeyFromPassword(SampleMasterPassword);
    TUserAccntRec Rec;
    Doc.UserAccnts->GetItem(0).Decrypt(*Doc.Cipher, Rec, true);
    EXPECT_EQ(Rec.Desc, "Sample Web Mail");
    EXPECT_EQ(Rec.LogonID, "sample.user");
    EXPECT_EQ(Rec.Mask, "{ID}{TAB}{PASSWORD}{ENTER}");
    // Checks only that a password came out, so its text can change in the sample without touching
    // this test.
    EXPECT_FALSE(Rec.Password.Empty());
}

TEST_F(SampleDocument, EveryBuildWritesTheSameBytes)
{
    // A separate file system keeps the second build apart from the first. Both use the same Base,
    // so a random or clock-dependent value that reached the file would show up as a difference in
    // the bytes.
    TMemoryFileSystem Other;
    EXPECT_EQ(WriteSample(Other), Bytes);
}

} // namespace
