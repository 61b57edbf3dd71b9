#pragma once
#include "platform/Handles.h"

#include <string>

namespace corvale {

// The system's own message box, for the few messages that are not the
// program's windows.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // Shows Text under Caption with an OK button and no icon, over Owner
    // (NoWindow for none), and returns once it is closed.
    virtual void ShowMessageBox(TWindowHandle Owner, const std::string &Caption, const std::string &Text) = 0;
};

} // namespace corvale
