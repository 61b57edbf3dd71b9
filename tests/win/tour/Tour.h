#pragma once
// What the tour drives the program with: its menu commands posted as the
// menu bar posts them, answers for the modal windows it opens (given from a
// thread timer, which keeps firing inside their message loops), and the
// pictures of every window it meets, listed on an index page.
#include "win/mainform/MainFormFixture.h"

#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "framework/Menu.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <type_traits>

namespace corvale::test {

// The system menu entry of one of the main menu's commands, found by its
// caption and its parent's caption as the bar shows them; 0 when the bar
// does not show it.
UINT MenuCommandId(HWND Wnd, const TMenuItem &Item);
// Posts the command as a click on its menu entry does.
bool PostMenuCommand(TCustomForm &Form, const TMenuItem &Item);

// A shown, enabled top-level window of this thread that is a T (the modal
// window on top, not one it disabled), or none.
TWinControl *FindShownWindow(const std::function<bool(TWinControl &)> &Is);
template <class T> T *FindShown()
{
    return static_cast<T *>(FindShownWindow([](TWinControl &w) { return dynamic_cast<T *>(&w) != nullptr; }));
}

// Pumps until Done, at most TimeoutMs; false on time-out.
bool PumpUntil(const std::function<bool()> &Done, DWORD TimeoutMs = 5000);

// Answers for the windows the program opens, in order: each step waits
// until a window of its kind is shown, then acts on it (typing, pressing
// its buttons, opening the next window). A step is taken off before it acts,
// so that a window its action opens is answered by the next step from the
// nested message loop. A step that waits too long, or a modal window that no
// step answers, fails the test and the modal window in front is cancelled,
// so that the tour goes on instead of waiting for ever.
class TModalScript {
public:
    TModalScript();
    ~TModalScript();
    TModalScript(const TModalScript &) = delete;
    TModalScript &operator=(const TModalScript &) = delete;

    template <class T> TModalScript &On(const std::string &Name, std::function<void(T &)> Act)
    {
        FSteps.push_back({Name, [](TWinControl &w) { return dynamic_cast<T *>(&w) != nullptr; },
                          [Act](TWinControl &w) { Act(static_cast<T &>(w)); }});
        return *this;
    }
    bool Done() const { return FSteps.empty(); }
    // Pumps until every step has been taken (false on time-out).
    bool Run(DWORD TimeoutMs = 15000);

private:
    struct TStep {
        std::string Name;
        std::function<bool(TWinControl &)> Is;
        std::function<void(TWinControl &)> Act;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void TakeStep();

    std::deque<TStep> FSteps;
    UINT_PTR FTimer = 0;
    DWORD FWaitingSince = 0;
    static inline TModalScript *Current = nullptr;
};

// The pictures of the program's windows under screenshots/tour/, each with
// the caption it is listed under on screenshots/index.html.
class TGallery {
public:
    // Writes the window's picture as tour/<Name>.png; the caption is the
    // window's own text, or Caption when given. The picture must show the
    // window: the dialogs' chrome where the window has it, the main window's
    // status bar.
    template <class TWindow>
    static std::string Shoot(TWindow &Window, const std::string &Name, const std::string &Caption = {})
    {
        auto Picture = ShownWindowImage(Window.Handle());
        EXPECT_TRUE(HasColours(*Picture, 3)) << Name;
        if constexpr (requires { Window.Chrome; }) {
            EXPECT_TRUE(ShowsChrome(*Picture, Window, Window.Chrome)) << Name;
        }
        if constexpr (std::is_base_of_v<TfmMain, TWindow>) {
            EXPECT_TRUE(ShowsMainWindow(*Picture, Window)) << Name;
        }
        return Keep(*Picture, Window.Handle(), Name, Caption);
    }
    // Writes Picture, the picture of Wnd, as Shoot does.
    static std::string Keep(const TBitmap &Picture, HWND Wnd, const std::string &Name,
                            const std::string &Caption = {});
    // Writes screenshots/index.html: every picture under screenshots/, the
    // tour's with their windows' captions.
    static void WriteIndex();
};

// The caption of a top-level window.
std::string WindowText(HWND Wnd);

} // namespace corvale::test
