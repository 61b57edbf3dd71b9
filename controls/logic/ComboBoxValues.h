#pragma once
// The combo box's second list: Values gives each item a value (the item's own
// text where the value line is missing or empty), and the control's Value is
// found by it.
#include "framework/logic/Strings.h"

namespace corvale {

// Values[i] when present and not empty, else Items[i], else empty.
std::string ComboItemValue(const TStrings &items, const TStrings &values, int index);
// The first index whose value is `value` exactly (case counts); -1 when none.
int ComboIndexOfValue(const TStrings &items, const TStrings &values, const std::string &value);
// The control's Value: the value line at `index` when it is present and not
// empty, else the text. `index` is where the text stands among the items
// (edit styles) or the selected item (list styles).
std::string ComboValueAt(const TStrings &values, int index, const std::string &text);

} // namespace corvale
