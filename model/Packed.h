#pragma once
// A value kept in bytes of two-byte alignment: the fields of a record held by
// the hundred thousand (an event) then lie without padding. It reads as the
// value and is assigned from one.
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace corvale {

template <class T> class TPacked {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 2 == 0);

public:
    // Every byte zero.
    constexpr TPacked() noexcept : FBytes{} {}
    constexpr TPacked(T Value) noexcept : FBytes(std::bit_cast<TBytes>(Value)) {}
    constexpr TPacked &operator=(T Value) noexcept
    {
        FBytes = std::bit_cast<TBytes>(Value);
        return *this;
    }
    constexpr operator T() const noexcept { return std::bit_cast<T>(FBytes); }
    constexpr TPacked &operator+=(T Step) noexcept { return *this = T(*this) + Step; }
    constexpr TPacked &operator-=(T Step) noexcept { return *this = T(*this) - Step; }

private:
    using TBytes = std::array<std::uint16_t, sizeof(T) / sizeof(std::uint16_t)>;
    TBytes FBytes;
};

} // namespace corvale
