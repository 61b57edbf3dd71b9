// The document reader on any bytes: it must end, without a fault, either as
// damaged (an empty document) or as a document that saves to bytes which read
// back and save again to the very same bytes. What the program does with the
// events of a document it opened (their texts and states, the next dates, the
// rollover with its re-sort and deletions) must not fault either, and a
// rolled-over document still saves and reads back.
//
// The mutator knows the file's layout (DocumentShape.h): most changes are made
// to the tag, the counts, the records' fields and the strings, the rest to the
// raw bytes.
#include "DocumentShape.h"

#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"
#include "model/Holidays.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

using namespace corvale;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *Data, std::size_t Size, std::size_t MaxSize);

namespace {

const TDateTime Today = EncodeDate(2026, 12, 12);

std::vector<std::uint8_t> SaveAs(TCVStream &Doc, TMemoryFileSystem &Fs, const char *Name)
{
    Doc.FileName = Name;
    if (!Doc.SaveDocument())
        std::abort();
    return Fs.Get(Name);
}

bool ReadAs(TCVStream &Doc, const char *Name)
{
    Doc.FileName = Name;
    return Doc.ReadDocument();
}

// The texts and states the event page and the alarm window show.
void ShowEvents(const TEventList &Events)
{
    for (TCustomEvent *e : Events) {
        e->GetFrequencyStr();
        e->GetDisplayName();
        e->GetDateStr();
        e->GetLongDateStr();
        e->GetTimeStr();
        e->GetAlarmTimeStr();
        e->GetDaysLeftStr();
        GetEventStatus(*e);
        e->IsDueForNotice();
        e->GetNextDate(Today);
    }
}

void CheckOrder(const TEventList &Events)
{
    const TCustomEvent *previous = nullptr;
    for (const TCustomEvent *e : Events) {
        if (previous && CompareEvents(previous, e) > 0)
            std::abort();
        previous = e;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static TFixedClock clock(Today + 0.5);
    static TScopedClock clockScope(clock);
    FileSignature = "cv20";
    AppSettings.DateFormat = "m/d/yyyy";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    TMemoryFileSystem fs;
    TFileSystemScope fsScope(fs);
    fs.Put("in.cvl", std::vector<std::uint8_t>(Data, Data + Size));

    TCVStream doc;
    if (!ReadAs(doc, "in.cvl")) {
        if (doc.Events->Count() != 0 || doc.Groups->Count() != 0 || doc.UserAccnts->Count() != 0 ||
            doc.HasPassword)
            std::abort();
        return 0;
    }
    ShowEvents(*doc.Events);
    std::vector<std::uint8_t> once = SaveAs(doc, fs, "once.cvl");
    TCVStream again;
    if (!ReadAs(again, "once.cvl"))
        std::abort();
    if (SaveAs(again, fs, "twice.cvl") != once)
        std::abort();

    // As the main window does after opening: sort, then roll the passed
    // events on (deleting those that go once passed), in either mode.
    again.Events->Sort();
    CheckOrder(*again.Events);
    again.Events->RollOverEvents(Size % 2 == 0);
    CheckOrder(*again.Events);
    ShowEvents(*again.Events);
    SaveAs(again, fs, "rolled.cvl");
    TCVStream rolled;
    if (!ReadAs(rolled, "rolled.cvl") || rolled.Events->Count() != again.Events->Count())
        std::abort();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *Data, std::size_t Size, std::size_t MaxSize,
                                               unsigned int Seed)
{
    std::mt19937 rng(Seed);
    // A share of plain byte changes keeps what the layout does not foresee.
    if (rng() % 5 == 0)
        return LLVMFuzzerMutate(Data, Size, MaxSize);
    fuzz::TDocumentShape shape = fuzz::TDocumentShape::Parse(Data, Size);
    auto mutateBytes = [](const std::string &S, std::size_t Max) {
        std::string buffer = S;
        buffer.resize(std::max(Max, S.size()) + 1);
        std::size_t n = LLVMFuzzerMutate(reinterpret_cast<std::uint8_t *>(buffer.data()), S.size(), buffer.size());
        buffer.resize(n);
        return buffer;
    };
    const int changes = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < changes; ++i)
        shape.MutateOnce(rng, mutateBytes);
    fuzz::TBytes bytes = shape.Bytes();
    if (bytes.size() > MaxSize)
        return LLVMFuzzerMutate(Data, Size, MaxSize);
    if (!bytes.empty())
        std::memcpy(Data, bytes.data(), bytes.size());
    return bytes.size();
}
