#include "model/CVStream.h"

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
    if (S.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EWriteError("string too long for the document");
    WriteInt32(static_cast<std::int32_t>(S.size()));
    WriteBytes(S.data(), S.size());
}

void TByteStream::Overrun() { throw EReadError("read past the end of the document"); }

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
    if (Position > Data.size())
        throw EReadError("read past the end of the document");
    Pos = Position;
}

std::string TByteStream::ReadString()
{
    std::string s;
    ReadString(s);
    return s;
}

void TByteStream::ReadString(std::string &Into)
{
    std::size_t start = Pos;
    std::int32_t count = ReadInt32();
    if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
        Pos = start;
        throw EReadError("string count beyond the document");
    }
    Into.assign(reinterpret_cast<const char *>(Data.data() + Pos), static_cast<std::size_t>(count));
    Pos += static_cast<std::size_t>(count);
}

std::size_t TByteStream::ReadCount(std::size_t MinItemSize)
{
    std::size_t start = Pos;
    std::int32_t count = ReadInt32();
    if (count <= 0)
        return 0;
    if (MinItemSize > 0 && static_cast<std::size_t>(count) > Remaining() / MinItemSize) {
        Pos = start;
        throw EReadError("item count beyond the document");
    }
    return static_cast<std::size_t>(count);
}

} // namespace corvale
