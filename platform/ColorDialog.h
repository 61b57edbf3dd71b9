#pragma once
// The system's colour dialog, shown modally.
#include "base/Color.h"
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

// RGB values (the dialog knows no system colours).
using TCustomColors = std::array<TColor, 16>;

struct TColorDialogRequest {
    TWindowHandle Owner = NoWindow;
    TColor Color = 0; // a system colour is shown as its RGB value
    TCustomColors CustomColors{};
    std::uint32_t Options = cdFullOpen;
};

struct TColorDialogAnswer {
    TColor Color = 0;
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
