#pragma once
// HAVAL with five passes and a 256-bit digest, as the account key derivation
// uses it. The published algorithm pads a message with the byte $01; the keys
// of every document ever written were derived with $80 in that place, so that
// is the default here. The other padding byte exists only to check the
// algorithm against the published test values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvale {

using THavalDigest = std::array<std::uint8_t, 32>;

inline constexpr std::uint8_t HavalDocumentPadByte = 0x80;
inline constexpr std::uint8_t HavalPublishedPadByte = 0x01;

// The digest of Size bytes at Data; every intermediate copy of the message is
// wiped before returning.
THavalDigest Haval256Pass5(const void *Data, std::size_t Size, std::uint8_t PadByte);

inline THavalDigest Haval256Pass5(std::string_view Text, std::uint8_t PadByte = HavalDocumentPadByte)
{
    return Haval256Pass5(Text.data(), Text.size(), PadByte);
}

} // namespace corvale
