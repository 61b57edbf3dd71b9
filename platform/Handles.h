#pragma once
// System handles as the portable code sees them: opaque, pointer-sized, and
// distinct types so that a window is never passed where an icon is expected.
// Only the Win32 implementations turn them into HWND and HICON.
#include <cstdint>

namespace corvale {

enum class TWindowHandle : std::uintptr_t {};
enum class TIconHandle : std::uintptr_t {};

inline constexpr TWindowHandle NoWindow{};

constexpr std::uintptr_t HandleValue(TWindowHandle Wnd) { return static_cast<std::uintptr_t>(Wnd); }
constexpr std::uintptr_t HandleValue(TIconHandle Icon) { return static_cast<std::uintptr_t>(Icon); }

} // namespace corvale
