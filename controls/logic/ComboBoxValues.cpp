/*
 * Resolves an item's value through a chain of fallbacks and searches by running that chain for
 * each item, so both directions agree.
 */
#include "controls/logic/ComboBoxValues.h"

namespace corvale {

std::string ComboItemValue(const TStrings &items, const TStrings &values, int index)
{
    if (index < 0)
        return {};
    if (index < values.Count() && !values.Get(index).empty())
        return values.Get(index);
    if (index < items.Count())
        return items.Get(index);
    return {};
}

int ComboIndexOfValue(const TStrings &items, const TStrings &values, const std::string &value)
{
    // The search ends at the last item, so a surplus value line is not found, and duplicates give
    // the lowest index.
    for (int i = 0, n = items.Count(); i < n; ++i)
        if (ComboItemValue(items, values, i) == value)
            return i;
    return -1;
}

std::string ComboValueAt(const TStrings &values, int index, const std::string &text)
{
    if (index >= 0 && index < values.Count() && !values.Get(index).empty())
        return values.Get(index);
    return text;
}

} // namespace corvale
