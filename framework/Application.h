#pragma once
// TApplication: the program's message loop. Run shows the main form and
// dispatches messages until Terminate; modal forms run nested loops through
// HandleMessage, so the idle handler and the message filter run inside them
// too. An exception that escapes a handler ends up in HandleException, which
// shows it in an error box (a seam that tests replace), and the loop goes on.
#include "framework/Component.h"
#include "framework/Control.h"
#include "framework/Messages.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace corvale {

class TControl;
class TWinControl;
class TCustomForm;

using TIdleEvent = TEvent<void(TObject *Sender, bool &Done)>;
using TMessageEvent = TEvent<void(MSG &Msg, bool &Handled)>;
using TExceptionEvent = TEvent<void(TObject *Sender, const std::string &Message)>;
// The application's help hook: a help command (HELP_CONTEXT with a topic,
// ...) and its pointer-sized argument; clears CallHelp when it has shown the
// help itself, and returns whether it did.
using THelpEvent = TEvent<bool(std::uint16_t Command, std::uintptr_t Data, bool &CallHelp)>;
// Shows an error: the text and the box's caption.
using TErrorBox = std::function<void(const std::string &text, const std::string &caption)>;

class TApplication : public TComponent {
public:
    // The newest instance becomes the global Application until it is destroyed.
    TApplication();
    ~TApplication() override;

    // The title; the program's file name without extension while empty.
    std::string Title() const;
    void SetTitle(const std::string &value) { FTitle = value; }

    TCustomForm *MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm *form) { FMainForm = form; }
    // Creates a form owned by the application; the first one becomes the main form.
    template <class T, class... Args> T *CreateForm(Args &&...args)
    {
        T *form = new T(this, std::forward<Args>(args)...);
        if (!FMainForm)
            FMainForm = form;
        return form;
    }

    // Shows the main form (unless ShowMainForm is off: the program then shows
    // it itself, at its first idle moment) and dispatches messages until Terminate.
    void Run();
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }

    // The program as a whole: minimising and restoring its main window, and
    // bringing its active window to the front.
    void Minimize();
    void Restore();
    void BringToFront();
    bool Minimized() const { return FMinimized; }
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    // Help: every request goes to OnHelp, the hook the help unit installs.
    const std::string &HelpFile() const { return FHelpFile; }
    void SetHelpFile(const std::string &value) { FHelpFile = value; }
    bool HelpCommand(std::uint16_t command, std::uintptr_t data);
    // HELP_CONTEXT with a topic; nothing for topic 0.
    bool HelpContext(THelpContext context);
    // F1: the topic of the focused control, else of the nearest parent with
    // one, else of its form.
    bool HelpForControl(TControl *focused);
    THelpEvent OnHelp;
    // Dispatches every waiting message, then returns.
    void ProcessMessages();
    // Dispatches one message, or runs the idle handler and waits when there is none.
    void HandleMessage();
    // Ends Run and every modal loop.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    int ModalLevel() const { return FModalLevel; }
    // The form of the innermost modal loop, or none: a window opened now is
    // owned by it, so that a dialog opened from a dialog stays above it.
    TCustomForm *ModalForm() const;

    TIdleEvent OnIdle;
    // Every message taken from the queue, before it is dispatched (a
    // character in UTF-16, as it was taken).
    TMessageEvent OnMessage;
    TExceptionEvent OnException;
    // How an exception is shown; defaults to a message box with a stop icon,
    // an OK button and the title as caption.
    TErrorBox ErrorBox;

    void HandleException(TObject *sender, const std::string &message);
    void ShowException(const std::string &message);

    // The control under the mouse pointer, told of enter and leave.
    TControl *MouseControl() const { return FMouseControl; }
    // The hint unit's view of mouse movement.
    std::function<void(TControl *, TMessage &)> OnHintMouseMessage;

    // Bookkeeping the controls report (not for general use).
    void MouseMoved(TControl *control, TMessage &message);
    void MouseLeftWindow(TWinControl *control);
    void ControlDestroyed(TControl *control);
    void ControlRemoved(TControl *control);
    void FormDestroyed(TCustomForm *form);
    // Frees a component at the next message that its own loop level handles.
    void ReleaseComponent(TComponent *component);
    // A component waiting for release was freed some other way.
    void ReleasedDestroyed(TComponent *component);
    // The main form's window was minimised or restored.
    void MainFormSized(WPARAM kind);
    void EnterModalLoop(TCustomForm *form = nullptr)
    {
        ++FModalLevel;
        FModalForms.push_back(form);
    }
    void LeaveModalLoop()
    {
        --FModalLevel;
        if (!FModalForms.empty())
            FModalForms.pop_back();
    }

private:
    bool ProcessMessage(MSG &msg);
    bool IsKeyMsg(MSG &msg);
    bool IsShortCutOrHelpKey(TWinControl *control, const MSG &msg);
    void Idle();
    void FreeReleased();
    void SetMouseControl(TControl *control);

    struct TReleased {
        TComponent *Component;
        int Level;
    };

    TApplication *FPrevious = nullptr;
    std::string FTitle;
    TCustomForm *FMainForm = nullptr;
    TControl *FMouseControl = nullptr;
    std::vector<TReleased> FReleased;
    std::vector<TCustomForm *> FModalForms;
    bool FTerminated = false;
    bool FShowMainForm = true;
    bool FMinimized = false;
    std::string FHelpFile;
    int FModalLevel = 0;
};

extern TApplication *Application;

// The silent abort: a handler throws it to veto what it was asked about;
// it ends the handler like any error but shows no error box.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] inline void Abort() { throw EAbort(); }

// Runs a handler raised by `sender` so that no exception leaves it (the error
// goes to the application's HandleException, with the sender while it still
// lives; a silent abort goes nowhere); returns whether the sender lived
// through the handler.
bool RunHandler(TObject *sender, const std::function<void()> &handler);

} // namespace corvale
