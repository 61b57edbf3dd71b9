#pragma once
// The icon in the shell's notification area, described by a portable record
// that the Win32 side copies into the system's structure.
#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace corvale {

// Which fields of the record the shell takes (the system's values).
inline constexpr std::uint32_t nifMessage = 0x01;
inline constexpr std::uint32_t nifIcon = 0x02;
inline constexpr std::uint32_t nifTip = 0x04;
inline constexpr std::uint32_t nifInfo = 0x10;

// Balloon pictures.
inline constexpr std::uint32_t niifNone = 0;
inline constexpr std::uint32_t niifInfo = 1;
inline constexpr std::uint32_t niifWarning = 2;
inline constexpr std::uint32_t niifError = 3;

struct TNotifyIconRecord {
    // The shell's version-5 record, with the long tip and balloons; the first,
    // short record otherwise (a tip of 63 characters, no balloon).
    bool Version5 = true;
    TWindowHandle Wnd = NoWindow; // receives CallbackMessage
    std::uintptr_t Id = 0;
    std::uint32_t Flags = 0;
    std::uint32_t CallbackMessage = 0;
    TIconHandle Icon{};
    std::string Tip;       // the system keeps 127 characters (63 in the short record)
    std::string Info;      // balloon text, 255 characters kept
    std::string InfoTitle; // 63 characters kept
    std::uint32_t TimeoutMs = 0;
    std::uint32_t InfoFlags = niifNone;
};

class INotificationArea {
public:
    virtual ~INotificationArea() = default;
    // The major version of the shell library, 0 when it cannot tell; 5 and
    // later take the version-5 record.
    virtual std::uint32_t ShellMajorVersion() = 0;
    virtual bool AddIcon(const TNotifyIconRecord &Icon) = 0;
    // Also shows (nifInfo with a text) and hides (nifInfo, empty text) balloons.
    virtual bool ModifyIcon(const TNotifyIconRecord &Icon) = 0;
    virtual bool DeleteIcon(const TNotifyIconRecord &Icon) = 0;
};

} // namespace corvale
