// Filling the report list view with events through the wrapper, with rows
// custom drawn in their state's colour, up to and including the first paint
// of the shown list. Run under Wine: winbench_ListView.
#include "controls/FcListView.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "framework/Form.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace corvale;

namespace {

// Stands in for an event: a row's data pointer leads to one of these, and status indexes the five
// colours below, so it must stay within 0 to 4.
struct FakeEvent {
    int status;
};

// Takes what is queued and returns once the queue is empty, where a GetMessage loop would wait and
// stall the run.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void BM_FillEventList(benchmark::State &state)
{
    // The benchmark library may call this function several times, for each size and while settling
    // the iteration count; being static, the application is made on the first call only.
    static auto app = std::make_unique<TApplication>();
    const int n = static_cast<int>(state.range(0));
    // Sized once and never grown, because the rows keep pointers to its elements.
    std::vector<FakeEvent> events(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        events[static_cast<std::size_t>(i)].status = i % 5;
    const TColor colours[] = {clGray, 0x0000C0, 0xA65300, clRed, clBlack};

    TForm form(nullptr);
    form.SetBounds(0, 0, 420, 300);
    auto *lv = Place<TFcListView>(&form, Bounds(0, 0, 400, 260), [](TFcListView &l) {
        l.SetViewStyle(vsReport);
        l.SetRowSelect(true);
        l.SetMultiSelect(true);
        l.SetReadOnly(true);
        l.SetFillLastColumn(false);
        l.SetFrameVisible(true);
        l.SetFrameSides(TSides{sdTop});
        l.SetHeaderSortDisplayMode(hsdmNone);
        l.Columns().Add("    Date", 93);
        l.Columns().Add("Event", 144);
        l.Columns().Add("Days Left", 60, lcaCenter);
        l.Columns().Add("Alarm", 60, lcaCenter);
    });
    // Runs as rows are drawn and follows Data() unchecked, so a row needs its SetData before it
    // can be painted. An event with i = 7 has status 2 and comes out bold in the third colour.
    lv->OnCustomDrawItem = [&](TObject *, TListItem *item, TCustomDrawState, bool &) {
        const auto *e = static_cast<const FakeEvent *>(item->Data());
        TCanvas &c = static_cast<TCustomListView *>(lv)->Canvas();
        c.Font().SetColor(colours[e->status]);
        if (e->status == 2)
            c.Font().SetStyle({fsBold});
    };
    form.Show();
    Pump();

    for (auto _ : state) {
        lv->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TListItem *item = lv->Items().Add();
            item->SetData(&events[static_cast<std::size_t>(i)]);
            // Days run from 10 to 29 and then repeat: i = 25 gives 2026-12-15.
            item->SetCaption("2026-12-" + std::to_string(10 + i % 20));
            item->SetSubItems({"Event number " + std::to_string(i), std::to_string(i % 60), i % 3 ? "" : "09:30"});
        }
        if (n > 0) {
            lv->Items()[0]->SetSelected(true);
            lv->Items()[0]->SetFocused(true);
        }
        lv->EndUpdate();
        // The first paint.
        UpdateWindow(lv->Handle());
        // GDI may batch drawing calls; flushing keeps their cost inside the timed part.
        GdiFlush();
        state.PauseTiming();
        // Emptied untimed, so that each iteration fills an empty list instead of adding n more
        // rows to the last one.
        lv->Items().Clear();
        Pump();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_FillEventList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);


// The common control alone, for comparison: callback rows inserted straight
// into a list view of the system's with painting off.
namespace {
// Times the insertions and the switching of redraw, but forces no paint before the clock pauses,
// unlike the benchmark above.
void BM_PlainControlInsert(benchmark::State &state)
{
    static auto app = std::make_unique<TApplication>();
    const int n = static_cast<int>(state.range(0));
    TForm form(nullptr);
    form.SetBounds(0, 0, 420, 300);
    form.Show();
    Pump();
    HWND wnd = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 260,
                               form.Handle(), nullptr, nullptr, nullptr);
    for (auto _ : state) {
        SendMessageA(wnd, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < n; ++i) {
            LVITEMA it{};
            it.mask = LVIF_TEXT | LVIF_PARAM;
            it.iItem = i;
            // The control stores no text and asks its parent for it when needed, so no string is
            // built here.
            it.pszText = LPSTR_TEXTCALLBACKA;
            SendMessageA(wnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
        }
        SendMessageA(wnd, WM_SETREDRAW, TRUE, 0);
        state.PauseTiming();
        SendMessageA(wnd, LVM_DELETEALLITEMS, 0, 0);
        state.ResumeTiming();
    }
    DestroyWindow(wnd);
}
} // namespace

BENCHMARK(BM_PlainControlInsert)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
