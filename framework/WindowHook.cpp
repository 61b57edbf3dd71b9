/*
 * Puts a caller's procedure in front of a window's own by swapping the window procedure, with a
 * locked, process-wide table from window to hook as the shared state. HookWindow fills the table
 * first; from then on messages reach HookedWndProc, which looks the hook up and hands them to its
 * procedure. That procedure can pass a message down through CallOwnWndProc, which reads the same
 * table.
 */
#include "framework/WindowHook.h"

#include <mutex>
#include <unordered_map>

namespace corvale {

namespace {

struct THook {
    WNDPROC Own = nullptr;
    TWindowHookProc Proc = nullptr;
    void *Owner = nullptr;
};

class THooks {
public:
    bool Add(HWND Wnd, const THook &Hook)
    {
        std::lock_guard<std::mutex> guard(FLock);
        return FMap.emplace(Wnd, Hook).second;
    }
    // Copies the entry out, so that window procedures run with the lock free: they may come back
    // into this table, and the mutex is not recursive.
    bool Find(HWND Wnd, THook &Hook)
    {
        std::lock_guard<std::mutex> guard(FLock);
        auto it = FMap.find(Wnd);
        if (it == FMap.end())
            return false;
        Hook = it->second;
        return true;
    }
    // The owner lets go: the entry stays, passing messages on, while the
    // window still runs through it.
    void Release(HWND Wnd, const void *Owner)
    {
        std::lock_guard<std::mutex> guard(FLock);
        auto it = FMap.find(Wnd);
        if (it != FMap.end() && it->second.Owner == Owner) {
            // Without a Proc, HookedWndProc goes straight to Own, which therefore has to stay in
            // the entry.
            it->second.Proc = nullptr;
            it->second.Owner = nullptr;
        }
    }
    void Remove(HWND Wnd)
    {
        std::lock_guard<std::mutex> guard(FLock);
        FMap.erase(Wnd);
    }

private:
    std::mutex FLock;
    std::unordered_map<HWND, THook> FMap;
};

THooks &Hooks()
{
    static THooks hooks;
    return hooks;
}

// The entry is removed only after the message is handled, because CallOwnWndProc still needs it
// during WM_NCDESTROY.
LRESULT CALLBACK HookedWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    THook hook;
    LRESULT result;
    if (!Hooks().Find(wnd, hook))
        result = DefWindowProcW(wnd, msg, wParam, lParam);
    else if (hook.Proc)
        result = hook.Proc(hook.Owner, wnd, msg, wParam, lParam);
    else
        result = CallWindowProcW(hook.Own, wnd, msg, wParam, lParam);
    // The handle may name another window from now on.
    if (msg == WM_NCDESTROY)
        Hooks().Remove(wnd);
    return result;
}

} // namespace

bool HookWindow(HWND Wnd, TWindowHookProc Proc, void *Owner)
{
    if (!Wnd)
        return false;
    const THook hook{reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Wnd, GWLP_WNDPROC)), Proc, Owner};
    // Listed before it is put on: the first message may come at once. A
    // window hooked already is listed already.
    if (!hook.Own || !Hooks().Add(Wnd, hook))
        return false;
    // The call returns the previous procedure, known to be non-null here, so zero means failure
    // and the entry is taken back.
    if (!SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookedWndProc))) {
        Hooks().Remove(Wnd);
        return false;
    }
    return true;
}

void UnhookWindow(HWND Wnd, const void *Owner)
{
    THook hook;
    if (!Wnd || !Hooks().Find(Wnd, hook) || hook.Owner != Owner)
        return;
    // Restoring while another procedure sits in front would cut that one out of the chain.
    if (GetWindowLongPtrW(Wnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&HookedWndProc)) {
        SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.Own));
        Hooks().Remove(Wnd);
    } else {
        Hooks().Release(Wnd, Owner);
    }
}

LRESULT CallOwnWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    THook hook;
    if (!Hooks().Find(Wnd, hook))
        return DefWindowProcW(Wnd, Msg, WParam, LParam);
    return CallWindowProcW(hook.Own, Wnd, Msg, WParam, LParam);
}

} // namespace corvale
