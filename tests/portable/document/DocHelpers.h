#pragma once
// Shared by the document tests: building documents in memory, saving and
// reading them through the in-memory file system, and the rules every
// document read must keep.
#include "DocBytes.h"

#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace corvale::test {

// Every document test runs on a fixed day, in memory, with the tag a save writes.
class DocumentTest : public testing::Test {
protected:
    DocumentTest() : Clock(EncodeDate(2026, 12, 12) + 0.5), ClockScope(Clock), FsScope(Fs)
    {
        FileSignature = "cv20";
    }

    // A new event in the document's list, filled by Fill.
    static TCustomEvent &AddEvent(TCVStream &Doc, const std::function<void(TCustomEvent &)> &Fill)
    {
        auto e = std::make_unique<TCustomEvent>();
        e->PredefIndex = -1;
        e->EventDate = 45000;
        e->AlarmTime = 45000;
        e->FreqUnitCnt = 1;
        e->FixDay = true;
        e->DayOfMonth = 1;
        Fill(*e);
        TCustomEvent &ref = *e;
        Doc.Events->Add(e.release());
        if (ref.Group)
            ref.Group->Add(&ref);
        return ref;
    }

    static TCustomUserAccnt &AddAccnt(TCVStream &Doc, const std::string &Tag)
    {
        auto a = std::make_unique<TCustomUserAccnt>(45000.0);
        a->Desc = "D" + Tag;
        a->Link = "L" + Tag;
        a->LogonID = "I" + Tag;
        a->Password = "P" + Tag;
        a->Notes = "N" + Tag;
        a->Mask = "M" + Tag;
        a->OnOpenLink = 2;
        return Doc.UserAccnts->Add(std::move(a));
    }

    // Saves Doc as Name and returns the bytes written.
    Bytes Save(TCVStream &Doc, const std::string &Name = "C:\\Docs\\a.cvl")
    {
        Doc.FileName = Name;
        EXPECT_TRUE(Doc.SaveDocument());
        return Fs.Get(Name);
    }

    // Reads Data as a new document; Ok tells whether it was read.
    std::unique_ptr<TCVStream> Read(const Bytes &Data, bool &Ok, const std::string &Name = "C:\\Docs\\r.cvl")
    {
        Fs.Put(Name, Data);
        auto doc = std::make_unique<TCVStream>();
        doc->FileName = Name;
        Ok = doc->ReadDocument();
        return doc;
    }

    TFixedClock Clock;
    TScopedClock ClockScope;
    TMemoryFileSystem Fs;
    TFileSystemScope FsScope;
};

inline bool ValidDate(double D) { return std::isfinite(D) && D > kMinDateTime - 1 && D < kMaxDateTime + 1; }

// The rules every document read keeps, so that the routines that work on it
// later (next date, rollover, texts, groups) cannot run away.
inline void ExpectValidDocument(TCVStream &Doc)
{
    const int groups = Doc.Groups->Count();
    for (int i = 0; i < Doc.Events->Count(); ++i) {
        TCustomEvent &e = *Doc.Events->GetItem(i);
        ASSERT_TRUE(ValidDate(e.EventDate)) << i;
        ASSERT_TRUE(ValidDate(e.AlarmTime)) << i;
        ASSERT_LT(e.PredefIndex, 72) << i;
        if (e.Recurring) {
            ASSERT_GE(e.FreqUnitCnt, 1) << i;
            ASSERT_LE(e.FreqFactor, 3) << i;
        }
        if (e.PredefIndex < 0 && e.Recurring) {
            if (e.FreqFactor == 2) {
                bool any = false;
                for (int d = 1; d <= 7; ++d)
                    any = any || e.GetWeekDay(d);
                ASSERT_TRUE(any) << i;
            }
            if (!e.FixDay) {
                ASSERT_LE(e.DayAdj, 4) << i;
                ASSERT_LE(e.DayKind, 9) << i;
            }
        }
        // The routines that work on events later take it without a fault.
        ASSERT_NO_THROW(e.GetFrequencyStr()) << i;
        ASSERT_NO_THROW(e.GetDisplayName()) << i;
        ASSERT_NO_THROW(e.GetNextDate(Date())) << i;
        if (e.Group) {
            bool listed = false;
            for (int g = 0; g < groups && g < 128; ++g)
                listed = listed || Doc.Groups->GetItem(g) == e.Group;
            ASSERT_TRUE(listed) << i;
        }
    }
    for (std::size_t i = 0; i < Doc.UserAccnts->Count(); ++i)
        ASSERT_TRUE(ValidDate(Doc.UserAccnts->GetItem(i).LastUsed)) << i;
}

// An empty document, as after a failed read: no items, no password, no tag.
inline void ExpectEmptyDocument(const TCVStream &Doc)
{
    EXPECT_EQ(Doc.Groups->Count(), 0);
    EXPECT_EQ(Doc.Events->Count(), 0);
    EXPECT_EQ(Doc.UserAccnts->Count(), 0u);
    EXPECT_FALSE(Doc.HasPassword);
    EXPECT_EQ(Doc.PasswordHash, TPasswordDigest{});
    EXPECT_EQ(Doc.Signature, "");
    EXPECT_FALSE(Doc.Cipher->Initialized());
    EXPECT_EQ(Doc.Stream, nullptr);
}

// The rows of the account list view, in an order of their own.
class ViewRows : public IUserAccntSource {
public:
    std::vector<TCustomUserAccnt *> Rows;
    std::size_t AccntCount() const override { return Rows.size(); }
    TCustomUserAccnt &GetAccnt(std::size_t Index) override { return *Rows.at(Index); }
};

} // namespace corvale::test
