/*
 * Decides which tab is current and when the host hears about it. CanChange asks for consent and
 * Select writes L.TabIndex. The keyboard walk and FixCurrentTab ask first and then call Select
 * with ask false, so the host is not asked twice about the same move. A Freed answer or a false
 * result ends the call before L or the host is used again.
 */
#include "controls/logic/TabSelection.h"

#include "base/Text.h"

#include <algorithm>
#include <cctype>

namespace corvale {

TTabConsent TTabSelection::CanChange(ITabSelectionHost &host, int i)
{
    if (!L.ValidIndex(i))
        return TTabConsent::Refused;
    const TFcTabData &t = L.Tabs.Items(i);
    if (!t.Visible || !(t.Enabled || host.Designing()))
        return TTabConsent::Refused;
    // The current tab needs no second consent, but this test comes after the visibility and
    // enabled tests, so FixCurrentTab gets Refused for a current tab that has been hidden.
    if (i == L.TabIndex)
        return TTabConsent::Given;
    bool allow = true;
    if (!host.DoChanging(i, allow))
        return TTabConsent::Freed;
    return allow ? TTabConsent::Given : TTabConsent::Refused;
}

bool TTabSelection::Select(ITabSelectionHost &host, int value, bool ask)
{
    if (!L.ValidIndex(value)) {
        L.TabIndex = -1;
        host.Changed();
        return true;
    }
    const int old = L.TabIndex;
    if (value != old && ask) {
        const TTabConsent consent = CanChange(host, value);
        // A refusal returns true: the index stays put, but the control is still alive.
        if (consent != TTabConsent::Given)
            return consent != TTabConsent::Freed;
    }
    L.TabIndex = value;
    const bool moved = L.KeepInView(value);
    if (value != old || moved) {
        // Changed runs before Change because the OnChange handler may free the control. Writing
        // the same index again can still move the view, which calls Changed but not Change.
        host.Changed();
        if (value != old)
            return host.Change();
    }
    return true;
}

bool TTabSelection::FixCurrentTab(ITabSelectionHost &host)
{
    const int count = L.Count();
    int c = L.FirstVisible() >= 0 && L.TabIndex >= 0 ? L.TabIndex : -1;
    // An index beyond a shrunken list starts the downward walk at the last tab
    // instead of asking about tabs that do not exist.
    if (c >= count)
        c = count;
    TTabConsent consent = TTabConsent::Refused;
    while (c >= 0 && c < count && (consent = CanChange(host, c)) == TTabConsent::Refused)
        ++c;
    if (consent == TTabConsent::Freed)
        return false;
    if (c >= count) {
        // No tab from the current one onwards consented, so walk back. If the tabs before it
        // refuse too, c ends at -1 and Select clears the selection.
        c = std::min(L.TabIndex, count - 1);
        while (c >= 0 && (consent = CanChange(host, c)) == TTabConsent::Refused)
            --c;
        if (consent == TTabConsent::Freed)
            return false;
    }
    return c == L.TabIndex || Select(host, c, false);
}

bool TTabSelection::KeyDown(ITabSelectionHost &host, TTabKey key, bool &alive)
{
    alive = true;
    const int count = L.Count();
    if (count == 0)
        return false;
    int found = -1;
    TTabConsent consent = TTabConsent::Refused;
    if (key == tkHome || key == tkEnd) {
        const bool fromLast = (key == tkEnd) != L.HomeStartsAtLast();
        const int step = fromLast ? -1 : 1;
        for (int c = fromLast ? count - 1 : 0; L.ValidIndex(c); c += step) {
            consent = CanChange(host, c);
            if (consent != TTabConsent::Refused) {
                found = c;
                break;
            }
        }
    } else {
        const int step = L.KeyGoesForward(key) ? 1 : -1;
        int c = L.TabIndex;
        for (int tries = 0; tries < count; ++tries) {
            c += step;
            if (c >= count)
                c = 0;
            else if (c < 0)
                c = count - 1;
            // Back at the start after wrapping round, so no other tab consented. With no current
            // tab (-1), a forward step asks tab 0 first and a backward step asks the last tab.
            if (c == L.TabIndex)
                break;
            consent = CanChange(host, c);
            if (consent != TTabConsent::Refused) {
                found = c;
                break;
            }
        }
    }
    if (consent == TTabConsent::Freed) {
        alive = false;
        return false;
    }
    if (found < 0 || found == L.TabIndex)
        return false;
    if (!Select(host, found, false)) {
        alive = false;
        return false;
    }
    // An OnChange handler may have selected another tab meanwhile; then no tab click follows.
    if (L.TabIndex != found)
        return false;
    alive = host.DoTabClick();
    return true;
}

int TTabSelection::AcceleratorTab(char ch) const
{
    const int wanted = std::toupper(static_cast<unsigned char>(ch));
    for (int i = 0; i < L.Count(); ++i) {
        const TFcTabData &t = L.Tabs.Items(i);
        const char a = AcceleratorChar(t.Caption);
        if (a != 0 && t.Enabled && t.Visible && std::toupper(static_cast<unsigned char>(a)) == wanted)
            return i;
    }
    return -1;
}

} // namespace corvale
