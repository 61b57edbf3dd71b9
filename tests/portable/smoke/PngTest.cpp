// The screenshot writer must produce files that image viewers accept: check
// the published check values and the structure of what it writes.
#include "support/Png.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace corvale::test;

TEST(Png, ChecksumsMatchPublishedValues)
{
    const char *text = "123456789";
    auto *p = reinterpret_cast<const std::uint8_t *>(text);
    EXPECT_EQ(Crc32(p, 9), 0xCBF43926u);
    const char *wiki = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const std::uint8_t *>(wiki), 9), 0x11E60398u);
}

TEST(Png, StoredBlocksCarryEveryPixelAndValidCrcs)
{
    // Wide enough that the image data needs more than one stored block.
    const int w = 200, h = 100;
    std::vector<std::uint32_t> px(w * h);
    for (int i = 0; i < w * h; ++i)
        px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    auto png = EncodePng(w, h, px);
    ASSERT_GT(png.size(), 8u);
    ASSERT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    // Walk the chunks, checking every CRC, and inflate the stored blocks.
    std::size_t pos = 8;
    std::vector<std::uint8_t> zdata;
    auto be32 = [](const std::vector<std::uint8_t> &v, std::size_t at) {
        return (std::uint32_t(v[at]) << 24) | (v[at + 1] << 16) | (v[at + 2] << 8) | v[at + 3];
    };
    std::string last;
    while (pos + 12 <= png.size()) {
        std::uint32_t len = be32(png, pos);
        std::string type(reinterpret_cast<const char *>(&png[pos + 4]), 4);
        ASSERT_EQ(Crc32(&png[pos + 4], len + 4), be32(png, pos + 8 + len)) << type;
        if (type == "IDAT")
            zdata.insert(zdata.end(), png.begin() + pos + 8, png.begin() + pos + 8 + len);
        last = type;
        pos += 12 + len;
    }
    EXPECT_EQ(last, "IEND");
    EXPECT_EQ(pos, png.size());

    std::vector<std::uint8_t> raw;
    std::size_t z = 2;
    bool final = false;
    while (!final) {
        final = zdata[z] & 1;
        std::size_t n = zdata[z + 1] | (zdata[z + 2] << 8);
        std::size_t nn = zdata[z + 3] | (zdata[z + 4] << 8);
        ASSERT_EQ(n ^ 0xFFFF, nn);
        raw.insert(raw.end(), zdata.begin() + z + 5, zdata.begin() + z + 5 + n);
        z += 5 + n;
    }
    ASSERT_EQ(raw.size(), std::size_t(h) * (1 + 4 * w));
    EXPECT_EQ(Adler32(raw.data(), raw.size()), be32(zdata, z));
    // Pixel (7, 3) comes back as R, G, B, A.
    std::size_t at = 3 * (1 + 4 * w) + 1 + 7 * 4;
    std::uint32_t p = px[3 * w + 7];
    EXPECT_EQ(raw[at], std::uint8_t(p >> 16));
    EXPECT_EQ(raw[at + 1], std::uint8_t(p >> 8));
    EXPECT_EQ(raw[at + 2], std::uint8_t(p));
    EXPECT_EQ(raw[at + 3], 0xFF);
}
