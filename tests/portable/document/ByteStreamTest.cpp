// The primitives of the document image: the byte layout of each kind of value,
// and reads that stop at the end of the bytes instead of running past them.
#include "model/CVStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

using namespace corvale;

using Bytes = std::vector<std::uint8_t>;

TEST(ByteStream, WritesLittleEndianValues)
{
    TByteStream s;
    s.WriteInt32(-2);
    s.WriteUInt16(0x1234);
    s.WriteBool(true);
    s.WriteInt8(-1);
    s.WriteDouble(1.0);
    s.WriteString("ab");
    s.WriteString("");
    // In the image -2 is FE FF FF FF and 0x1234 is 34 12. The double 1.0 has the bits
    // 3FF0000000000000, hence six zero bytes before F0 3F. A string is a 32-bit count and then its
    // characters with no terminator, so "" takes four zero bytes.
    EXPECT_EQ(s.Bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 1, 0xFF, 0,   0, 0, 0, 0,
                                0,    0xF0, 0x3F, 2,    0,    0,    0, 'a',  'b', 0, 0, 0, 0}));

    TByteStream r(s.Bytes());
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadUInt16(), 0x1234);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadInt8(), -1);
    EXPECT_EQ(r.ReadDouble(), 1.0);
    EXPECT_EQ(r.ReadString(), "ab");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteStream, AnyNonZeroByteIsTrue)
{
    TByteStream r(Bytes{0, 1, 2, 0xFF});
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
}

TEST(ByteStream, ShortReadsThrowAndConsumeNothing)
{
    // The lambdas capture nothing, so they convert to plain function pointers. In "count beyond
    // the bytes", 3 items of 4 bytes need 12 and only 8 follow. In "count overflowing", 0x7FFFFFFF
    // * 48 kept in 32 bits would be -48 and slip through a size test, so the product must not
    // wrap.
    struct Case {
        const char *what;
        Bytes bytes;
        void (*read)(TByteStream &);
    } cases[] = {
        {"byte", {}, [](TByteStream &s) { s.ReadUInt8(); }},
        {"16-bit", {1}, [](TByteStream &s) { s.ReadUInt16(); }},
        {"32-bit", {1, 2, 3}, [](TByteStream &s) { s.ReadInt32(); }},
        {"double", {1, 2, 3, 4, 5, 6, 7}, [](TByteStream &s) { s.ReadDouble(); }},
        {"string count", {1, 0}, [](TByteStream &s) { s.ReadString(); }},
        {"string one byte short", {3, 0, 0, 0, 'a', 'b'}, [](TByteStream &s) { s.ReadString(); }},
        {"negative string count", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](TByteStream &s) { s.ReadString(); }},
        {"huge string count", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](TByteStream &s) { s.ReadString(); }},
        {"skip", {1, 2}, [](TByteStream &s) { s.Skip(3); }},
        {"bytes",
         {1, 2},
         [](TByteStream &s) {
             std::uint8_t b[3];
             s.ReadBytes(b, 3);
         }},
        {"count beyond the bytes",
         {3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
         [](TByteStream &s) { s.ReadCount(4); }},
        {"count overflowing", {0xFF, 0xFF, 0xFF, 0x7F}, [](TByteStream &s) { s.ReadCount(48); }},
    };
    for (auto &c : cases) {
        TByteStream s(c.bytes);
        EXPECT_THROW(c.read(s), EReadError) << c.what;
        // Strings and counts first read a 4-byte number, so after a failure the position has to
        // stand before that number again, not behind it.
        EXPECT_EQ(s.Position(), 0u) << c.what;
    }
}

TEST(ByteStream, CountsOfZeroOrLessReadNothing)
{
    for (std::int32_t n : {0, -1, INT32_MIN}) {
        TByteStream w;
        w.WriteInt32(n);
        TByteStream r(w.Bytes());
        EXPECT_EQ(r.ReadCount(48), 0u) << n;
        EXPECT_EQ(r.Remaining(), 0u);
    }
    // Exactly enough bytes for the items is accepted.
    TByteStream r(Bytes{2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(r.ReadCount(4), 2u);
}

TEST(ByteStream, DoublesKeepEveryBit)
{
    for (double d : {0.0, -0.0, 45000.75, -693593.0, 2958465.9999, std::nan("")}) {
        TByteStream w;
        w.WriteDouble(d);
        TByteStream r(w.Bytes());
        double back = r.ReadDouble();
        // Compared as bytes because == calls 0.0 and -0.0 equal and a NaN unequal even to itself.
        EXPECT_EQ(std::memcmp(&back, &d, 8), 0) << d;
    }
}

namespace {

// A source that hands out at most Step bytes per read, of which it may hold
// fewer than it announces (a file cut while it is read), or fail at Fail.
class TTrickle : public IByteSource {
public:
    TTrickle(Bytes Data, std::size_t Step, std::size_t Announced = SIZE_MAX, std::size_t Fail = SIZE_MAX)
        : FData(std::move(Data)), FStep(Step), FSize(Announced == SIZE_MAX ? FData.size() : Announced), FFail(Fail)
    {
    }
    std::uint64_t Size() const override { return FSize; }
    std::size_t Read(void *Dst, std::size_t Count) override
    {
        // The test looks at where a read starts, so a read that begins just below FFail can still
        // run past it, by at most FStep - 1 bytes.
        if (FPos >= FFail)
            throw std::runtime_error("the disk failed");
        // Once the data is used up this is 0, which is how a source that announced more shows its
        // end. FPos never exceeds the data's size, so the subtraction cannot wrap.
        const std::size_t n = std::min({Count, FStep, FData.size() - FPos});
        std::memcpy(Dst, FData.data() + FPos, n);
        FPos += n;
        return n;
    }

private:
    // Must stay declared before FSize: members are initialised in declaration order, and FSize
    // asks FData, not the moved-from Data, for its length.
    Bytes FData;
    std::size_t FStep, FSize, FFail;
    std::size_t FPos = 0;
};

// Records take 16 to 55 bytes, since the text length cycles through 0 to 39, so values fall across
// piece borders at many offsets. The whole comes to 306505 bytes.
Bytes Mixed()
{
    TByteStream w;
    for (int i = 0; i < 3000; ++i) {
        w.WriteInt32(i);
        w.WriteString(std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26));
        w.WriteDouble(i * 0.5);
    }
    w.WriteString(std::string(200000, 'x')); // longer than any piece
    w.WriteUInt8(7);
    return w.Bytes();
}

} // namespace

TEST(ByteStream, ReadFromASourceAPieceAtATimeAsFromMemory)
{
    const Bytes data = Mixed();
    // A step of 1 splits every number. A piece of 7 holds the first integer and three of the four
    // bytes of the count after it. The last step can deliver everything at once.
    for (std::size_t step : {std::size_t(1), std::size_t(7), std::size_t(4096), data.size()}) {
        TByteStream r(std::make_unique<TTrickle>(data, step));
        EXPECT_EQ(r.Size(), data.size());
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(r.ReadInt32(), i) << step;
            ASSERT_EQ(r.ReadString(), std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26)) << step;
            ASSERT_EQ(r.ReadDouble(), i * 0.5) << step;
        }
        EXPECT_EQ(r.ReadString(), std::string(200000, 'x')) << step;
        EXPECT_EQ(r.Remaining(), 1u);
        EXPECT_EQ(r.ReadUInt8(), 7);
        EXPECT_THROW(r.ReadUInt8(), EReadError);
    }
}

TEST(ByteStream, ASourceCutShortOrFailingEndsTheReading)
{
    const Bytes data = Mixed();
    {
        // Announced whole, cut after half: the reads end with EReadError.
        TByteStream r(std::make_unique<TTrickle>(Bytes(data.begin(), data.begin() + data.size() / 2), 1000,
                                                 data.size()));
        EXPECT_THROW(
            for (;;) {
                r.ReadInt32();
                r.ReadString();
                r.ReadDouble();
            },
            EReadError);
    }
    {
        // A string count the source cannot meet allocates nothing and throws.
        TByteStream r(std::make_unique<TTrickle>(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 1));
        EXPECT_THROW(r.ReadString(), EReadError);
        EXPECT_EQ(r.Position(), 0u);
    }
    {
        // The source's own error reaches the reader as it is.
        TByteStream r(std::make_unique<TTrickle>(data, 100, SIZE_MAX, 70000));
        // ReadInt32 takes any four bytes as valid, so no value in the data can end this loop
        // early, and 70000 lies well within the 306505 bytes: the source's failure comes first.
        EXPECT_THROW(
            for (;;) r.ReadInt32(), std::runtime_error);
    }
}

TEST(ByteStream, SeekGoesBackWithinThePieceRead)
{
    // TTrickle moves forward only, so going back to 0 has to be served from bytes the stream still
    // holds; a step of 8 lets the whole data arrive as one piece.
    TByteStream r(std::make_unique<TTrickle>(Bytes{1, 0, 0, 0, 2, 0, 0, 0}, 8));
    EXPECT_EQ(r.ReadInt32(), 1);
    r.Seek(0);
    EXPECT_EQ(r.ReadInt32(), 1);
    EXPECT_EQ(r.ReadInt32(), 2);
}
