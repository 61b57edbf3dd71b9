#pragma once
// Pop-up menus behind their seam: each one shown is recorded with its point,
// and the item "clicked" is the one set as the answer (none by default).
#include "framework/Menu.h"

#include <utility>
#include <vector>

namespace corvale::test {

struct RecordingPresenter : IMenuPresenter {
    std::vector<std::pair<TPopupMenu *, TPoint>> calls;
    TMenuItem *answer = nullptr;
    TMenuItem *Present(TPopupMenu &menu, TPoint screen) override
    {
        calls.emplace_back(&menu, screen);
        return answer;
    }
};

} // namespace corvale::test
