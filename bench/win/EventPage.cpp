// Opening a document of many events in the real main window and filling its
// events page, up to and including the first paint of the list. The
// documents are written by the program's own save into a scratch folder
// first: one-off, yearly, monthly and weekly events, some timed, some with
// alarms, some cleared, two in three in a group, spread from a month before
// the (fixed) day to eleven months after it, so that every row state and
// colour occurs. Run under Wine: winbench_EventPage.
//
//   ReadDocument   the file read from the disk into a document (the model alone)
//   OpenDocument   File Open as the window does it: read, put in force, the
//                  filter reset, rollover and the list filled, then painted
//   FillEventList  the full list emptied and filled again from the open
//                  document (what a change of filter or of day costs), then
//                  painted
#include "app/EventPage.h"
#include "app/MainForm.h"
#include "app/logic/DocumentCommands.h"
#include "controls/FcListView.h"
#include "framework/Application.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/FileUnit.h"
#include "model/Prompts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace corvale;

namespace {

const TDateTime Today = EncodeDate(2026, 12, 12);

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// No question may come up while timing: each one is counted and answered as
// if closed.
struct CountingPrompts : IPrompts {
    int Asked = 0;
    std::int32_t MessageDialog(const std::string &Msg, TMessageKind, TMessageButtons, std::int32_t,
                               TPromptOwner) override
    {
        if (Asked++ == 0)
            std::fprintf(stderr, "unexpected question: %s\n", Msg.c_str());
        return mrCancel;
    }
    void ShowDelay(TPromptOwner, std::int32_t) override {}
};

std::string ScratchFolder()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string dir = std::string(temp) + "corvale-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

void AddEvents(TCVStream &Doc, int Count)
{
    for (int g = 0; g < 20; ++g)
        Doc.Groups->FindOrAdd("Group " + std::to_string(g));
    for (int i = 0; i < Count; ++i) {
        auto e = std::make_unique<TCustomEvent>();
        e->PredefIndex = -1;
        e->Name = "Event number " + std::to_string(i);
        // A month back to eleven months ahead, in order.
        const TDateTime day = Today - 30 + static_cast<double>(i) * 365 / Count;
        e->EventDate = day + (i % 3 == 0 ? 0.375 + (i % 40) / 96.0 : 0.0);
        e->AlarmTime = e->EventDate;
        e->DaysNotice = static_cast<std::uint16_t>(i % 15);
        // Once, then every year on its date, every month on its day and
        // every week on its weekday.
        const std::uint8_t units[] = {ffYear, ffMonth, ffWeek};
        if (i % 4 != 0) {
            e->Recurring = true;
            e->FreqFactor = units[i % 4 - 1];
            e->FreqUnitCnt = 1;
            e->FixDay = e->FreqFactor != ffWeek;
            e->DayOfMonth = static_cast<std::uint8_t>(e->FixDay ? DayOf(day) : 0);
            if (e->FreqFactor == ffWeek)
                e->SetWeekDay(DayOfWeek(day), true);
        }
        e->Alarm = i % 5 == 0;
        e->AlarmMinutes = e->Alarm ? 15 : 0;
        e->Cleared = i % 11 == 0;
        e->AutoClear = i % 13 == 0;
        e->Notes = i % 4 == 0 ? "A line or two of notes about the event." : "";
        if (i % 3 != 0)
            e->Group = Doc.Groups->GetItem(i % 20);
        Doc.Events->Add(e.release());
    }
    // In the events' order, and so into their groups in that order too.
    Doc.Events->Sort();
    for (TCustomEvent *e : *Doc.Events)
        if (e->Group)
            e->Group->Add(e);
}

// The document of Count events, written once per run.
const std::string &DocumentOf(int Count)
{
    static std::map<int, std::string> made;
    auto it = made.find(Count);
    if (it != made.end())
        return it->second;
    TCVStream doc;
    AddEvents(doc, Count);
    doc.FileName = ScratchFolder() + "events-" + std::to_string(Count) + ".cvl";
    if (!doc.SaveDocument())
        std::fprintf(stderr, "could not write %s\n", doc.FileName.c_str());
    return made.emplace(Count, doc.FileName).first->second;
}

// The main window as the program builds it, its settings kept under a
// scratch key of the current user so that the run leaves nothing behind.
struct MainWindow {
    static constexpr const char *Scratch = "Software\\Corvale Bench\\Hive";
    TFixedClock Clock{Today + 0.4};
    TScopedClock UseClock{Clock};
    CountingPrompts Prompts;
    IPrompts *PreviousPrompts = SetPrompts(&Prompts);
    HKEY Hive = nullptr;
    std::unique_ptr<TApplication> App;
    TfmMain *Form = nullptr;

    MainWindow()
    {
        InitAppSettings();
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch);
        RegCreateKeyExA(HKEY_CURRENT_USER, Scratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Hive, nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, Hive);
        App = std::make_unique<TApplication>();
        Form = App->CreateForm<TfmMain>();
        // The start-up (tray icon, opening the last document, the timer) is
        // not wanted: the benchmark opens its own documents.
        App->OnIdle = {};
        Form->SetBounds(0, 0, 640, 480);
        Form->Show();
        Pump();
    }
    ~MainWindow()
    {
        App.reset();
        Pump();
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(Hive);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Corvale Bench");
        SetPrompts(PreviousPrompts);
    }
    TFcListView &List() { return *Form->EventPage().lvEvents; }
    void Paint()
    {
        UpdateWindow(List().Handle());
        GdiFlush();
    }
};

void Report(benchmark::State &State, const MainWindow &W, int Rows)
{
    State.counters["rows"] = Rows;
    if (W.Prompts.Asked)
        State.SkipWithError("a question came up");
}

void BM_ReadDocument(benchmark::State &State)
{
    TFixedClock clock{Today + 0.4};
    TScopedClock useClock{clock};
    const std::string &path = DocumentOf(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        auto doc = std::make_unique<TCVStream>();
        doc->FileName = path;
        if (!doc->LoadDocument())
            State.SkipWithError("the document did not open");
        State.PauseTiming(); // not the freeing of the events
        doc.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_OpenDocument(benchmark::State &State)
{
    const std::string &path = DocumentOf(static_cast<int>(State.range(0)));
    MainWindow w;
    int rows = 0;
    for (auto _ : State) {
        if (!w.Form->Documents().OpenDocument(path))
            State.SkipWithError("the document did not open");
        w.Paint();
        State.PauseTiming();
        rows = w.List().Items().Count();
        // The next open frees this document: free it now, untimed.
        w.Form->NewDocument();
        Pump();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
    Report(State, w, rows);
}

void BM_FillEventList(benchmark::State &State)
{
    const std::string &path = DocumentOf(static_cast<int>(State.range(0)));
    MainWindow w;
    if (!w.Form->Documents().OpenDocument(path))
        State.SkipWithError("the document did not open");
    Pump();
    for (auto _ : State) {
        w.Form->FillEventList();
        w.Paint();
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
    Report(State, w, w.List().Items().Count());
}

} // namespace

BENCHMARK(BM_ReadDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillEventList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
