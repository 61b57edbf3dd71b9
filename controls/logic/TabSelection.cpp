#include "controls/logic/TabSelection.h"

#include "base/Text.h"

#include <algorithm>
#include <cctype>

namespace corvale {

namespace {

// Sets a flag for a scope, also when a handler throws.
class TFlagScope {
public:
    explicit TFlagScope(bool &flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = old_; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &flag_;
    bool old_;
};

} // namespace

bool TTabSelection::CanChange(ITabSelectionHost &host, int i)
{
    if (!L.ValidIndex(i))
        return false;
    const TFcTabData &t = L.Tabs.Items(i);
    if (!t.Visible || !(t.Enabled || host.Designing()))
        return false;
    return i == L.TabIndex || host.DoChanging(i);
}

void TTabSelection::SetTabIndex(ITabSelectionHost &host, int value)
{
    if (!L.ValidIndex(value)) {
        L.TabIndex = -1;
        host.Changed();
        return;
    }
    const int old = L.TabIndex;
    const bool allowed = value == old || SuppressChanging || CanChange(host, value);
    if (!allowed)
        return;
    L.TabIndex = value;
    const bool moved = L.KeepInView(value);
    if (value != old || moved) {
        host.Changed();
        if (value != old)
            host.Change();
    }
}

void TTabSelection::SelectWithoutAsking(ITabSelectionHost &host, int index)
{
    TFlagScope scope(SuppressChanging);
    SetTabIndex(host, index);
}

void TTabSelection::FixCurrentTab(ITabSelectionHost &host)
{
    const int count = L.Count();
    int c = L.FirstVisible() >= 0 && L.TabIndex >= 0 ? L.TabIndex : -1;
    // An index beyond a shrunken list starts the downward walk at the last tab
    // instead of asking about tabs that do not exist.
    if (c >= count)
        c = count;
    while (c >= 0 && c < count && !CanChange(host, c))
        ++c;
    if (c >= count) {
        c = std::min(L.TabIndex, count - 1);
        while (c >= 0 && !CanChange(host, c))
            --c;
    }
    if (c != L.TabIndex)
        SelectWithoutAsking(host, c);
}

bool TTabSelection::KeyDown(ITabSelectionHost &host, TTabKey key)
{
    const int count = L.Count();
    if (count == 0)
        return false;
    int found = -1;
    if (key == tkHome || key == tkEnd) {
        const bool fromLast = (key == tkEnd) != L.HomeStartsAtLast();
        const int step = fromLast ? -1 : 1;
        for (int c = fromLast ? count - 1 : 0; L.ValidIndex(c); c += step) {
            if (c == L.TabIndex || CanChange(host, c)) {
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
            if (c == L.TabIndex)
                break;
            if (CanChange(host, c)) {
                found = c;
                break;
            }
        }
    }
    if (found < 0 || found == L.TabIndex)
        return false;
    SelectWithoutAsking(host, found);
    if (L.TabIndex != found)
        return false;
    host.DoTabClick();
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
