#pragma once
// The system's colour dialog, shown modally.
#include "platform/Handles.h"

#include <array>
#include <cstdint>
#include <optional>

namespace corvale {

// Options (the system's CC_ values).
inline constexpr std::uint32_t cdFullOpen = 0x02;
inline constexpr std::uint32_t cdPreventFullOpen = 0x04;
inline constexpr std::uint32_t cdShowHelp = 0x08;
inline constexpr std::uint32_t cdSolidColor = 0x80;
inline constexpr std::uint32_t cdAnyColor = 0x100;

// RGB values, red in the low byte.
using TCustomColors = std::array<std::int32_t, 16>;

struct TColorDialogRequest {
    TWindowHandle Owner = NoWindow;
    std::int32_t Color = 0;
    TCustomColors CustomColors{};
    std::uint32_t Options = cdFullOpen;
};

struct TColorDialogAnswer {
    std::int32_t Color = 0;
    TCustomColors CustomColors{}; // as the user left them
    friend bool operator==(const TColorDialogAnswer &, const TColorDialogAnswer &) = default;
};

class IColorDialog {
public:
    virtual ~IColorDialog() = default;
    // The chosen colour and custom colours, or nothing when cancelled.
    virtual std::optional<TColorDialogAnswer> ExecuteColorDialog(const TColorDialogRequest &Request) = 0;
};

} // namespace corvale
