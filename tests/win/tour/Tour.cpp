/*
 * Turns a menu item into the posted command a click would give, pumps messages until a condition
 * holds, answers modal windows, and keeps pictures with their captions. A test queues steps on a
 * TModalScript and then posts a command; a thread timer calls TakeStep from whatever message loop
 * is running, so steps are taken while the program is inside a modal loop as well. The timer finds
 * the script through one static pointer, which the constructor sets and the destructor clears.
 * Keep and WriteIndex share the captions file on disk and hold nothing in memory between calls.
 */
#include "Tour.h"

#include "framework/Form.h"
#include "support/win32/Painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <typeinfo>
#include <vector>

namespace corvale::test {

namespace {

// Cuts the text at the tab before the shortcut: "Exit\tAlt+F4" gives "Exit". Without a tab, find
// returns npos and substr keeps the whole text.
std::string MenuText(HMENU Menu, int Position)
{
    char text[256] = {};
    GetMenuStringA(Menu, static_cast<UINT>(Position), text, sizeof text, MF_BYPOSITION);
    std::string s = text;
    return s.substr(0, s.find('\t'));
}

// Depth first through the bar: the entry captioned Caption inside a menu
// whose own entry is captioned Parent.
UINT FindCommand(HMENU Menu, const std::string &MenuCaption, const std::string &Parent, const std::string &Caption)
{
    // For a null menu GetMenuItemCount gives -1, so the loop does not run and the result is 0,
    // which also stands for "not found".
    for (int i = 0, n = GetMenuItemCount(Menu); i < n; ++i) {
        const std::string text = MenuText(Menu, i);
        if (HMENU sub = GetSubMenu(Menu, i)) {
            if (UINT id = FindCommand(sub, text, Parent, Caption))
                return id;
        } else if (text == Caption && MenuCaption == Parent) {
            return GetMenuItemID(Menu, i);
        }
    }
    return 0;
}

std::filesystem::path ShotsDir()
{
    const char *build = std::getenv("CORVALE_TEST_BINARY_DIR");
    return std::filesystem::path(build && *build ? build : ".") / "screenshots";
}

std::filesystem::path CaptionsFile() { return ShotsDir() / "tour" / "captions.txt"; }

// "file<TAB>caption" lines, so that a run of some of the tour's tests keeps
// the captions of the others' pictures.
std::map<std::string, std::string> ReadCaptions()
{
    // A file that is not there yet gives an empty map. Lines without a tab are skipped, and of two
    // lines for one file the later wins.
    std::map<std::string, std::string> captions;
    std::ifstream in(CaptionsFile());
    for (std::string line; std::getline(in, line);)
        if (std::size_t tab = line.find('\t'); tab != std::string::npos)
            captions[line.substr(0, tab)] = line.substr(tab + 1);
    return captions;
}

std::string Html(const std::string &Text)
{
    std::string out;
    for (char c : Text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The fixture's pump, reached from outside a test.
struct TPumping : FrameworkTest {
    using FrameworkTest::Pump;
};

BOOL CALLBACK NoteWindow(HWND Wnd, LPARAM Data)
{
    reinterpret_cast<std::vector<HWND> *>(Data)->push_back(Wnd);
    return TRUE;
}

} // namespace

UINT MenuCommandId(HWND Wnd, const TMenuItem &Item)
{
    // An item without a parent gets an empty parent caption, which matches the "" FindCommand
    // starts with for the bar itself.
    const std::string parent = Item.Parent() ? Item.Parent()->Caption() : std::string();
    return FindCommand(GetMenu(Wnd), "", parent, Item.Caption());
}

bool PostMenuCommand(TCustomForm &Form, const TMenuItem &Item)
{
    const UINT id = MenuCommandId(Form.WindowHandle(), Item);
    EXPECT_NE(id, 0u) << "no menu entry " << Item.Caption();
    // Posted, not sent: the call returns before the command runs, so a modal window it opens has
    // its loop inside the caller's next pump.
    return id && PostMessageA(Form.WindowHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

TWinControl *FindShownWindow(const std::function<bool(TWinControl &)> &Is)
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), NoteWindow, reinterpret_cast<LPARAM>(&windows));
    // The active window first: of two matching windows, the one in front.
    HWND active = GetActiveWindow();
    std::stable_partition(windows.begin(), windows.end(), [&](HWND w) { return w == active; });
    for (HWND w : windows) {
        // A modal window disables the others, so passing over disabled windows leaves the one that
        // can be answered.
        if (!IsWindowVisible(w) || !IsWindowEnabled(w))
            continue;
        if (TWinControl *control = TWinControl::FindControl(w); control && Is(*control))
            return control;
    }
    return nullptr;
}

bool PumpUntil(const std::function<bool()> &Done, DWORD TimeoutMs)
{
    // The wait stands in the loop's last clause, so the first check comes without delay. It ends
    // after 20 ms even without messages, so that Done is asked again.
    for (DWORD start = GetTickCount();; MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT)) {
        TPumping::Pump();
        if (Done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        if (GetTickCount() - start > TimeoutMs)
            return false;
    }
}

TModalScript::TModalScript()
{
    Current = this;
    FWaitingSince = GetTickCount();
    // Without a window, the timer's messages reach Tick through DispatchMessage in any loop of
    // this thread, nested ones included.
    FTimer = SetTimer(nullptr, 0, 100, Tick);
}

TModalScript::~TModalScript()
{
    KillTimer(nullptr, FTimer);
    if (Current == this)
        Current = nullptr;
}

bool TModalScript::Run(DWORD TimeoutMs)
{
    // Steps may have been queued long before; their wait counts from here.
    FWaitingSince = GetTickCount();
    const bool done = PumpUntil([this] { return Done(); }, TimeoutMs);
    EXPECT_TRUE(done) << "a window never came: " << (FSteps.empty() ? "" : FSteps.front().Name);
    // Steps left after a time-out must not answer the windows of a later part.
    FSteps.clear();
    return done;
}

void CALLBACK TModalScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (Current)
        Current->TakeStep();
}

void TModalScript::TakeStep()
{
    if (!FSteps.empty())
        if (TWinControl *window = FindShownWindow(FSteps.front().Is)) {
            // Moved out before the pop, because Act may run a nested loop whose ticks change
            // FSteps while this step is still at work.
            TStep step = std::move(FSteps.front());
            FSteps.pop_front();
            FWaitingSince = GetTickCount();
            step.Act(*window);
            return;
        }
    auto *modal = dynamic_cast<TCustomForm *>(TWinControl::FindControl(GetActiveWindow()));
    if (modal && !modal->FormState().Contains(fsModal))
        modal = nullptr;
    if ((FSteps.empty() && !modal) || GetTickCount() - FWaitingSince < 10000) {
        // While there is nothing to wait for, the start of the wait moves along, so a modal window
        // that turns up later still gets its full ten seconds.
        if (FSteps.empty() && !modal)
            FWaitingSince = GetTickCount();
        return;
    }
    if (FSteps.empty()) {
        // With no steps left, modal cannot be null here, since that case has returned above.
        ADD_FAILURE() << "a modal window nobody answers: " << typeid(*modal).name();
    } else {
        ADD_FAILURE() << "no window for the step " << FSteps.front().Name;
        FSteps.pop_front();
    }
    FWaitingSince = GetTickCount();
    if (modal)
        modal->SetModalResult(mrCancel);
}

std::string WindowText(HWND Wnd)
{
    char text[512] = {};
    GetWindowTextA(Wnd, text, sizeof text);
    return text;
}

std::string TGallery::Keep(const TBitmap &Picture, HWND Wnd, const std::string &Name,
                           const std::string &Caption)
{
    const std::string path = SaveBitmapPng(Picture, "tour/" + Name);
    EXPECT_FALSE(path.empty()) << Name;
    // Reads, changes and rewrites the whole file, so a picture taken again replaces its old
    // caption and the others stay.
    auto captions = ReadCaptions();
    captions[Name + ".png"] = Caption.empty() ? WindowText(Wnd) : Caption;
    std::ofstream out(CaptionsFile(), std::ios::trunc);
    for (const auto &[file, caption] : captions)
        out << file << '\t' << caption << '\n';
    return path;
}

void TGallery::WriteIndex()
{
    const std::filesystem::path dir = ShotsDir();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return;
    std::vector<std::filesystem::path> pictures;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (entry.path().extension() == ".png")
            pictures.push_back(std::filesystem::relative(entry.path(), dir, ec));
    // A directory is listed in no fixed order; sorting keeps the page the same from run to run.
    std::sort(pictures.begin(), pictures.end());
    const auto captions = ReadCaptions();
    std::ofstream out(dir / "index.html", std::ios::trunc);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"windows-1252\"><title>Corvale windows</title>\n"
           "<style>body{font-family:sans-serif;background:#ddd}figure{display:inline-block;vertical-align:top;"
           "margin:8px;padding:8px;background:#fff}figcaption{margin-top:4px}</style></head><body>\n"
           "<h1>Corvale windows</h1>\n";
    for (const auto &picture : pictures) {
        const std::string file = picture.generic_string();
        std::string caption = picture.stem().string();
        if (picture.parent_path() == "tour") {
            if (auto it = captions.find(picture.filename().string()); it != captions.end() && !it->second.empty())
                caption = it->second;
        }
        out << "<figure><img src=\"" << Html(file) << "\" alt=\"" << Html(caption) << "\"><figcaption>"
            << Html(caption) << " <small>(" << Html(file) << ")</small></figcaption></figure>\n";
    }
    out << "</body></html>\n";
}

} // namespace corvale::test
