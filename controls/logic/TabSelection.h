#pragma once
// Which tab is current and which events a change fires: writing TabIndex, the
// consent rule (CanChange), moving the selection off a tab that can no longer
// be current, the keyboard walk and accelerators. The control implements the
// host; tests use a recording fake.
//
// A handler may free the control, and these rules and their layout with it:
// every host call that runs a handler answers whether the control lived
// through it, and after a "no" the rules return at once, touching nothing.
#include "controls/logic/TabLayout.h"

namespace corvale {

class ITabSelectionHost {
public:
    virtual ~ITabSelectionHost() = default;
    // OnChanging (the page control also switches its page here): `allow`
    // carries the consent; false when the handler freed the control.
    virtual bool DoChanging(int newIndex, bool &allow) = 0;
    // OnChange; false when the handler freed the control.
    virtual bool Change() = 0;
    // Repaint, and the scroller and close button with it.
    virtual void Changed() = 0;
    // OnTabClick; false when the handler freed the control.
    virtual bool DoTabClick() = 0;
    virtual bool Designing() const { return false; }
};

// What asking whether a tab may become current came to.
enum class TTabConsent { Refused, Given, Freed };

class TTabSelection {
public:
    explicit TTabSelection(TTabLayout &layout) : L(layout) {}

    // Whether tab i may become current; asks DoChanging for another tab.
    TTabConsent CanChange(ITabSelectionHost &host, int i);
    // The TabIndex writer outside loading; false when a handler freed the control.
    bool SetTabIndex(ITabSelectionHost &host, int value) { return Select(host, value, true); }
    // After layout: a current tab that can no longer be current gives way to
    // the next one that can (or the previous one, at the end of the list);
    // false when a handler freed the control.
    bool FixCurrentTab(ITabSelectionHost &host);
    // Home, End and the arrows: whether a key made another tab current (and
    // OnTabClick ran); `alive` goes false when a handler freed the control.
    bool KeyDown(ITabSelectionHost &host, TTabKey key, bool &alive);
    // The first enabled, visible tab whose caption has ch as its accelerator.
    int AcceleratorTab(char ch) const;

private:
    // Makes a tab current, asking for consent or not (the control moving the
    // selection itself, consent already asked); false when a handler freed the control.
    bool Select(ITabSelectionHost &host, int value, bool ask);
    TTabLayout &L;
};

} // namespace corvale
