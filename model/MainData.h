#pragma once
// The data module: the objects the windows share for the whole run. Its model
// side owns the keyboard-shortcut list; the windows add the shared image list.
#include "model/KeyboardShortcut.h"

#include <memory>

namespace corvale {

// The list of the one data module that exists; null before it is created and
// after it is destroyed.
extern TKeyboardShortcutList *KeyboardShortcutList;

class TdmMain {
public:
    TdmMain() { DataModuleCreate(); }
    virtual ~TdmMain() { DataModuleDestroy(); }
    TdmMain(const TdmMain &) = delete;
    TdmMain &operator=(const TdmMain &) = delete;

protected:
    void DataModuleCreate();
    void DataModuleDestroy();

private:
    std::unique_ptr<TKeyboardShortcutList> FKeyboardShortcutList;
};

} // namespace corvale
