#pragma once
// A list's items as the list box's rules read them: plain texts.
#include "controls/logic/ListBoxLogic.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace corvale::test {

struct Items : IListItems {
    std::vector<std::string> texts;
    Items(std::initializer_list<std::string> t) : texts(t) {}
    int ItemCount() const override { return static_cast<int>(texts.size()); }
    std::string ItemText(int i) const override { return texts.at(static_cast<std::size_t>(i)); }
};

} // namespace corvale::test
