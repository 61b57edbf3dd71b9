/*
 * Appends little-endian values to a byte vector and reads them back, either from that vector or
 * from a source through a sliding window. Data holds the window, Base is its offset in the source
 * and Pos the next unread byte within it. When the window is too short for a read, Refill slides
 * it forward, so a pointer into Data must not be kept past the next read.
 */
#include "model/CVStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace corvale {

void TByteStream::WriteBytes(const void *Src, std::size_t Count)
{
    auto *p = static_cast<const std::uint8_t *>(Src);
    Data.insert(Data.end(), p, p + Count);
}

void TByteStream::WriteUInt16(std::uint16_t V)
{
    Data.push_back(static_cast<std::uint8_t>(V));
    Data.push_back(static_cast<std::uint8_t>(V >> 8));
}

void TByteStream::WriteUInt32(std::uint32_t V)
{
    for (int i = 0; i < 4; ++i)
        Data.push_back(static_cast<std::uint8_t>(V >> (8 * i)));
}

void TByteStream::WriteDouble(double V)
{
    auto bits = std::bit_cast<std::uint64_t>(V);
    for (int i = 0; i < 8; ++i)
        Data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void TByteStream::WriteString(std::string_view S)
{
    // The size is tested before the count is written, so a refused string leaves nothing behind in
    // the stream.
    if (S.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EWriteError("string too long for the document");
    WriteInt32(static_cast<std::int32_t>(S.size()));
    WriteBytes(S.data(), S.size());
}

// A piece of a source is read at a time: large enough that few reads are
// made, small enough to stay in the processor's cache while it is decoded.
constexpr std::size_t PieceSize = 64 * 1024;

TByteStream::TByteStream(std::unique_ptr<IByteSource> AsSource) : Source(std::move(AsSource))
{
    // Data stays empty, so the first read that needs bytes goes to Refill.
    Total = static_cast<std::size_t>(Source->Size());
}

void TByteStream::Overrun() { throw EReadError("read past the end of the document"); }

void TByteStream::Refill(std::size_t Count)
{
    // Without a source all the bytes are already in hand, so a shortage means the end of the data.
    // Throwing before the window moves leaves the position as it was.
    if (!Source || Count > Remaining())
        Overrun();
    // What is left of the piece goes to the front, then the piece is filled
    // up from the source (only as far as it goes).
    const std::size_t kept = Data.size() - Pos;
    if (kept)
        std::memmove(Data.data(), Data.data() + Pos, kept);
    // With 65536 bytes in hand, Pos at 65530 and Count 8, six bytes are kept and Base grows by
    // 65530, so Position() does not change.
    Base += Pos;
    Pos = 0;
    const std::size_t want = std::min(std::max(Count, PieceSize), Total - Base);
    Data.resize(want);
    std::size_t have = kept;
    while (have < want) {
        const std::size_t n = Source->Read(Data.data() + have, want - have);
        if (n == 0)
            break;
        have += n;
    }
    Data.resize(have);
    if (have < want) // the source ended early: it was cut while being read
        Total = Base + have;
    if (Count > have)
        Overrun();
}

void TByteStream::ReadBytes(void *Dst, std::size_t Count)
{
    Need(Count);
    if (Count)
        std::memcpy(Dst, Data.data() + Pos, Count);
    Pos += Count;
}

void TByteStream::Skip(std::size_t Count)
{
    Need(Count);
    Pos += Count;
}

void TByteStream::Seek(std::size_t Position)
{
    // Testing against Base first keeps the unsigned subtraction from wrapping.
    if (Position < Base || Position - Base > Data.size())
        throw EReadError("read past the end of the document");
    Pos = Position - Base;
}

std::string TByteStream::ReadString()
{
    std::string s;
    ReadString(s);
    return s;
}

std::string_view TByteStream::TakeLongString()
{
    const std::size_t start = Position();
    const std::int32_t count = ReadInt32();
    if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
        // Refill keeps everything from the read position on, so start still lies within the window
        // even if reading the count moved it.
        Seek(start);
        throw EReadError("string count beyond the document");
    }
    const std::uint8_t *p = Take(static_cast<std::size_t>(count));
    return {reinterpret_cast<const char *>(p), static_cast<std::size_t>(count)};
}

std::size_t TByteStream::ReadCount(std::size_t MinItemSize)
{
    const std::size_t start = Position();
    std::int32_t count = ReadInt32();
    if (count <= 0)
        return 0;
    // Dividing avoids an overflow in count times MinItemSize: with 100 bytes left and items of at
    // least 12, a count of 8 passes and 9 throws.
    if (MinItemSize > 0 && static_cast<std::size_t>(count) > Remaining() / MinItemSize) {
        Seek(start);
        throw EReadError("item count beyond the document");
    }
    return static_cast<std::size_t>(count);
}

} // namespace corvale
