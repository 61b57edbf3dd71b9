// Opening and saving a large document: 100,000 events in 100 groups and 1,000
// accounts. In memory (the format's own cost) and on the disk (with the
// recovery copy, the flush and the replace; timed by the wall clock). Opening
// is also taken apart into the phases the main window goes through: reading
// the file a piece at a time, rolling the events over to today (with the
// re-sort), and freeing the document again.
#include "model/Clock.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace corvale;

namespace {

constexpr int EventCount = 100000;
constexpr int AccntCount = 1000;

void Fill(TCVStream &Doc)
{
    for (int g = 0; g < 100; ++g)
        Doc.Groups->Add("Group " + std::to_string(g));
    for (int i = 0; i < EventCount; ++i) {
        auto e = std::make_unique<TCustomEvent>();
        e->PredefIndex = i % 50 == 0 ? static_cast<std::int8_t>(i % 72) : -1;
        e->EventDate = 45000 + i % 3650;
        e->AlarmTime = e->EventDate + 0.375;
        e->Recurring = i % 3 != 0;
        e->FreqUnitCnt = 1;
        e->FreqFactor = static_cast<std::uint8_t>(i % 4);
        e->FixDay = true;
        e->DayOfMonth = static_cast<std::uint8_t>(1 + i % 28);
        e->SetWeekDay(1 + i % 7, true);
        e->DaysNotice = 7;
        e->Cleared = i % 5 != 0;
        e->AutoClear = i % 3 != 0;
        e->DeleteEvent = !e->Recurring && i % 2 == 0;
        e->Name = "Event number " + std::to_string(i);
        e->Notes = i % 4 == 0 ? "Some notes about the event, a line or two long." : "";
        e->Group = i % 2 ? Doc.Groups->GetItem(i % 100) : nullptr;
        TCustomEvent *p = e.get();
        Doc.Events->Add(e.release());
        if (p->Group)
            p->Group->Add(p);
    }
    Doc.HasPassword = true;
    Doc.PasswordHash.fill(0x5A);
    for (int i = 0; i < AccntCount; ++i) {
        auto a = std::make_unique<TCustomUserAccnt>(45000.0);
        // Base64 texts of typical lengths.
        a->Desc = "RGVzY3JpcHRpb24gb2YgYW4gYWNjb3VudA==";
        a->Link = "aHR0cHM6Ly93d3cuZXhhbXBsZS5jb20vbG9naW4=";
        a->LogonID = "dXNlckBleGFtcGxlLmNvbQ==";
        a->Password = "cGFzc3dvcmQxMjM0NTY=";
        a->Notes = i % 3 ? "" : "Tm90ZXMgb24gdGhlIGFjY291bnQ=";
        a->Mask = "e0lEfXtUQUJ9e1BBU1NXT1JEfQ==";
        Doc.UserAccnts->Add(std::move(a));
    }
}

struct Setup {
    TFixedClock Clock{EncodeDate(2026, 12, 12)};
    TScopedClock ClockScope{Clock};
};

void BM_SaveInMemory(benchmark::State &State)
{
    Setup setup;
    TMemoryFileSystem fs;
    TFileSystemScope scope(fs);
    TCVStream doc;
    Fill(doc);
    doc.FileName = "big.cvl";
    for (auto _ : State) {
        if (!doc.SaveDocument())
            State.SkipWithError("save failed");
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs.Get("big.cvl").size()));
    State.counters["file_bytes"] = static_cast<double>(fs.Get("big.cvl").size());
}

void BM_OpenInMemory(benchmark::State &State)
{
    Setup setup;
    TMemoryFileSystem fs;
    TFileSystemScope scope(fs);
    {
        TCVStream doc;
        Fill(doc);
        doc.FileName = "big.cvl";
        doc.SaveDocument();
    }
    for (auto _ : State) {
        TCVStream doc;
        doc.FileName = "big.cvl";
        if (!doc.LoadDocument())
            State.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.Events->Count());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(fs.Get("big.cvl").size()));
}

std::string DiskPath(const char *Name)
{
    auto dir = std::filesystem::temp_directory_path() / "corvale-bench";
    std::filesystem::create_directories(dir);
    return (dir / Name).string();
}

void BM_SaveToDisk(benchmark::State &State)
{
    Setup setup;
    TCVStream doc;
    Fill(doc);
    doc.FileName = DiskPath("big.cvl");
    for (auto _ : State) {
        if (!doc.SaveDocument())
            State.SkipWithError("save failed");
    }
    State.SetBytesProcessed(State.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(doc.FileName)));
}

void BM_OpenFromDisk(benchmark::State &State)
{
    Setup setup;
    std::string name = DiskPath("open.cvl");
    {
        TCVStream doc;
        Fill(doc);
        doc.FileName = name;
        doc.SaveDocument();
    }
    for (auto _ : State) {
        TCVStream doc;
        doc.FileName = name;
        if (!doc.LoadDocument())
            State.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.Events->Count());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(name)));
}

// The document on the disk, made once.
const std::string &SavedOnDisk()
{
    static const std::string name = [] {
        Setup setup;
        const std::string path = DiskPath("phases.cvl");
        TCVStream doc;
        Fill(doc);
        doc.FileName = path;
        doc.SaveDocument();
        return path;
    }();
    return name;
}

// Reading alone: the file a piece at a time, the records and strings decoded
// into events; the freeing is left out of the time.
void BM_ReadFromDisk(benchmark::State &State)
{
    Setup setup;
    const std::string &name = SavedOnDisk();
    for (auto _ : State) {
        auto doc = std::make_unique<TCVStream>();
        doc->FileName = name;
        if (!doc->ReadDocument())
            State.SkipWithError("read failed");
        State.PauseTiming();
        doc.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * EventCount);
}

// Rolling the events of a document just read over to a day six years later,
// as opening it after a long time does: every recurring event moves, the
// events that go once passed are deleted, and the list is sorted again.
void BM_RollOverAfterReading(benchmark::State &State)
{
    Setup setup;
    TFixedClock later(EncodeDate(2032, 12, 12) + 0.5);
    const std::string &name = SavedOnDisk();
    for (auto _ : State) {
        State.PauseTiming();
        auto doc = std::make_unique<TCVStream>();
        doc->FileName = name;
        doc->ReadDocument();
        TScopedClock use(later);
        State.ResumeTiming();
        benchmark::DoNotOptimize(doc->Events->RollOverEvents(false));
        State.PauseTiming();
        doc.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * EventCount);
}

// Freeing a document of 100,000 events in 100 groups.
void BM_FreeDocument(benchmark::State &State)
{
    Setup setup;
    const std::string &name = SavedOnDisk();
    for (auto _ : State) {
        State.PauseTiming();
        auto doc = std::make_unique<TCVStream>();
        doc->FileName = name;
        doc->ReadDocument();
        State.ResumeTiming();
        doc.reset();
    }
    State.SetItemsProcessed(State.iterations() * EventCount);
}

} // namespace

BENCHMARK(BM_ReadFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RollOverAfterReading)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
