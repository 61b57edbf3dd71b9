#pragma once
// Compiled HTML Help through its one entry point. The help control is loaded
// at the first request that needs it.
#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace corvale {

// Commands of the help control (the system's values).
inline constexpr std::uint32_t hhDisplayTopic = 0x00;
inline constexpr std::uint32_t hhDisplayToc = 0x01;
inline constexpr std::uint32_t hhDisplayIndex = 0x02;     // Data: the keyword, a char pointer
inline constexpr std::uint32_t hhDisplayTextPopup = 0x0E; // Data: the popup description
inline constexpr std::uint32_t hhHelpContext = 0x0F;      // Data: the context number
inline constexpr std::uint32_t hhCloseAll = 0x12;

class IHtmlHelp {
public:
    virtual ~IHtmlHelp() = default;
    // Loads the help control when it is not loaded yet; true when its entry
    // point is there.
    virtual bool HtmlHelpAvailable() = 0;
    // Whether the control is loaded, without loading it.
    virtual bool HtmlHelpLoaded() = 0;
    // The control's HtmlHelp(Wnd, File, Command, Data); returns the help
    // window it opened, NoWindow when it opened none or the control is missing.
    virtual TWindowHandle CallHtmlHelp(TWindowHandle Wnd, const std::string &File, std::uint32_t Command,
                                       std::uintptr_t Data) = 0;
    // Closes every help window, then frees the control; nothing when it was
    // never loaded.
    virtual void UnloadHtmlHelp() = 0;
};

} // namespace corvale
