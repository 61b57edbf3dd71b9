#pragma once
// Actions: one command (caption, checked and enabled state, image, hint and
// what it does) shared by several controls. A control links to its action
// through an action link; the action pushes its changes to every link, and a
// control whose own state changes (a tool button going down) pushes it back.
#include "base/ShortCuts.h"
#include "framework/Component.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvale {

class TBasicAction;
class TControl;

// The client side of an action. A control derives its own link and overrides
// the setters for the properties it shows; the Is...Linked rules say when an
// action's change still applies to the control.
class TActionLink {
public:
    TActionLink() = default;
    TActionLink(const TActionLink &) = delete;
    TActionLink &operator=(const TActionLink &) = delete;
    virtual ~TActionLink();

    TBasicAction *Action() const { return FAction; }
    void SetAction(TBasicAction *value);
    // Runs the action; false when there is none or it did nothing.
    bool Execute(TComponent *target = nullptr);

    virtual bool IsCaptionLinked() const { return FAction != nullptr; }
    virtual bool IsCheckedLinked() const { return FAction != nullptr; }
    virtual bool IsEnabledLinked() const { return FAction != nullptr; }
    virtual bool IsHintLinked() const { return FAction != nullptr; }
    virtual bool IsImageIndexLinked() const { return FAction != nullptr; }
    virtual bool IsVisibleLinked() const { return FAction != nullptr; }
    virtual bool IsOnExecuteLinked() const { return FAction != nullptr; }

    // Called by the action for each change.
    virtual void SetCaption(const std::string &value) {}
    virtual void SetChecked(bool value) {}
    virtual void SetEnabled(bool value) {}
    virtual void SetHint(const std::string &value) {}
    virtual void SetImageIndex(int value) {}
    virtual void SetVisible(bool value) {}
    // The action changed as a whole (assigned, or several properties at once).
    virtual void Change() {}

private:
    friend class TBasicAction;
    TBasicAction *FAction = nullptr;
};

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent *AOwner);
    ~TBasicAction() override;

    // Fires OnExecute; returns whether there was a handler.
    virtual bool Execute();
    TNotifyEvent OnExecute;
    // Set while OnExecute runs, so that a control can tell who asked.
    TComponent *ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent *value) { FActionComponent = value; }

    int ClientCount() const { return static_cast<int>(FClients.size()); }

protected:
    friend class TActionLink;
    // Every link in turn; a link may leave while being told.
    template <class F> void ForEachLink(F f)
    {
        const std::vector<TActionLink *> links = FClients;
        for (TActionLink *link : links)
            if (std::find(FClients.begin(), FClients.end(), link) != FClients.end())
                f(*link);
    }
    void Change();

private:
    std::vector<TActionLink *> FClients;
    TComponent *FActionComponent = nullptr;
};

class TCustomAction : public TBasicAction {
public:
    explicit TCustomAction(TComponent *AOwner) : TBasicAction(AOwner) {}

    const std::string &Caption() const { return FCaption; }
    void SetCaption(const std::string &value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    const std::string &Hint() const { return FHint; }
    void SetHint(const std::string &value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The key that runs the action while its form is active.
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value) { FShortCut = value; }

    // A disabled action does nothing.
    bool Execute() override;

private:
    // Tells the links that show the property, then stores the value.
    template <class T, class Arg>
    void SetLinked(T &field, const T &value, bool (TActionLink::*linked)() const,
                   void (TActionLink::*set)(Arg));

    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    std::string FHint;
    int FImageIndex = -1;
    bool FVisible = true;
    TShortCut FShortCut = scNone;
};

class TAction : public TCustomAction {
public:
    using TCustomAction::TCustomAction;
};

// The one link every control uses. A property of the action reaches the
// control only while the control still shows the action's old value, so a
// control that went its own way keeps its value; a change as a whole goes to
// the control's ActionChange.
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl &client) : FClient(client) {}

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsVisibleLinked() const override;

    void SetCaption(const std::string &value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetHint(const std::string &value) override;
    void SetImageIndex(int value) override;
    void SetVisible(bool value) override;
    void Change() override;

private:
    const TCustomAction *Custom() const { return dynamic_cast<const TCustomAction *>(Action()); }

    TControl &FClient;
};

} // namespace corvale
