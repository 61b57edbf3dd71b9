#pragma once
// Which tab is current and which events a change fires: writing TabIndex, the
// consent rule (CanChange), moving the selection off a tab that can no longer
// be current, the keyboard walk and accelerators. The control implements the
// host; tests use a recording fake.
#include "controls/logic/TabLayout.h"

namespace corvale {

class ITabSelectionHost {
public:
    virtual ~ITabSelectionHost() = default;
    // OnChanging (the page control also switches its page here); returns the consent.
    virtual bool DoChanging(int newIndex) = 0;
    // OnChange.
    virtual void Change() = 0;
    // Repaint, and the scroller and close button with it.
    virtual void Changed() = 0;
    virtual void DoTabClick() = 0;
    virtual bool Designing() const { return false; }
};

class TTabSelection {
public:
    explicit TTabSelection(TTabLayout &layout) : L(layout) {}

    // Whether tab i may become current; asks DoChanging for another tab.
    bool CanChange(ITabSelectionHost &host, int i);
    // The TabIndex writer outside loading.
    void SetTabIndex(ITabSelectionHost &host, int value);
    // After layout: a current tab that can no longer be current gives way to
    // the next one that can (or the previous one, at the end of the list).
    void FixCurrentTab(ITabSelectionHost &host);
    // Home, End and the arrows; true when a key made another tab current.
    bool KeyDown(ITabSelectionHost &host, TTabKey key);
    // The first enabled, visible tab whose caption has ch as its accelerator.
    int AcceleratorTab(char ch) const;

    // Set while the control itself moves the selection (consent already asked).
    bool SuppressChanging = false;

private:
    void SelectWithoutAsking(ITabSelectionHost &host, int index);
    TTabLayout &L;
};

} // namespace corvale
