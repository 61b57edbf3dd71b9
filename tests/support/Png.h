#pragma once
// A minimal PNG writer for screenshots of test windows: 8-bit RGBA, stored
// (uncompressed) deflate blocks, so it needs no library.
#include <cstdint>
#include <string>
#include <vector>

namespace corvale::test {

// pixels: width * height values 0xAARRGGBB, top row first.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t> &pixels);
bool WritePng(const std::string &path, int width, int height, const std::vector<std::uint32_t> &pixels);

std::uint32_t Crc32(const std::uint8_t *data, std::size_t size);
std::uint32_t Adler32(const std::uint8_t *data, std::size_t size);

} // namespace corvale::test
