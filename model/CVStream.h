#pragma once
// The document's image: little-endian numbers, one-byte Booleans, 8-byte
// dates and strings with a 32-bit byte count, written in one pass and read
// back with every read checked against the bytes that remain. A stream is
// read either from bytes in memory or from a source (a file) a piece at a
// time, so that opening a large document neither copies it whole first nor
// touches more fresh memory than one piece of it.
#include "base/ReadError.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

// Something cannot be written in the document's format.
class EWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes read in order, such as an open file.
class IByteSource {
public:
    virtual ~IByteSource() = default;
    // The bytes the source holds in all.
    virtual std::uint64_t Size() const = 0;
    // Up to Count bytes into Dst; how many were read, 0 at the end. Throws
    // (the source's own error) when they cannot be read.
    virtual std::size_t Read(void *Dst, std::size_t Count) = 0;
};

class TByteStream {
public:
    TByteStream() = default;
    explicit TByteStream(std::vector<std::uint8_t> Bytes) : Data(std::move(Bytes)), Total(Data.size()) {}
    // Reads Source from its start, a piece at a time.
    explicit TByteStream(std::unique_ptr<IByteSource> Source);

    // The bytes written (a stream read from a source holds only a piece).
    const std::vector<std::uint8_t> &Bytes() const { return Data; }
    std::vector<std::uint8_t> &Bytes() { return Data; }
    std::size_t Size() const { return Source ? Total : Data.size(); }
    std::size_t Position() const { return Base + Pos; }
    std::size_t Remaining() const { return Size() - Position(); }

    // Writing appends at the end.
    void WriteBytes(const void *Src, std::size_t Count);
    void WriteUInt8(std::uint8_t V) { Data.push_back(V); }
    void WriteInt8(std::int8_t V) { Data.push_back(static_cast<std::uint8_t>(V)); }
    void WriteBool(bool V) { Data.push_back(V ? 1 : 0); }
    void WriteUInt16(std::uint16_t V);
    void WriteInt32(std::int32_t V) { WriteUInt32(static_cast<std::uint32_t>(V)); }
    void WriteUInt32(std::uint32_t V);
    void WriteDouble(double V);
    // A 32-bit count, then the bytes. Throws EWriteError beyond 2^31 - 1 bytes.
    void WriteString(std::string_view S);
    void Reserve(std::size_t Count) { Data.reserve(Count); }

    // Reading moves forward from the current position; each read throws
    // EReadError when fewer bytes remain than it needs, and then nothing is
    // consumed. The fixed-size reads are inline: a document is read a field
    // at a time, hundreds of thousands of fields.
    void ReadBytes(void *Dst, std::size_t Count);
    void Skip(std::size_t Count);
    // Moves the read position (at most to the end; from a source, only back
    // within the piece last read).
    void Seek(std::size_t Position);
    std::uint8_t ReadUInt8()
    {
        Need(1);
        return Data[Pos++];
    }
    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadUInt8()); }
    bool ReadBool() { return ReadUInt8() != 0; }
    std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadLittleEndian(2)); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadLittleEndian(4)); }
    double ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }
    // A string: a negative count, or one beyond the remaining bytes, throws
    // before anything is allocated. The second form reads into Into, reusing
    // its storage.
    std::string ReadString();
    void ReadString(std::string &Into) { Into.assign(TakeString()); }
    // A string read in place: valid until the next read. Most strings of a
    // document are short and the piece in hand holds them: those are read
    // here, the rest out of line.
    std::string_view TakeString()
    {
        if (Data.size() - Pos >= 4) {
            const auto count = static_cast<std::int32_t>(LittleEndian(Data.data() + Pos, 4));
            if (count >= 0 && static_cast<std::size_t>(count) <= Data.size() - Pos - 4) {
                const char *p = reinterpret_cast<const char *>(Data.data() + Pos + 4);
                Pos += 4 + static_cast<std::size_t>(count);
                return {p, static_cast<std::size_t>(count)};
            }
        }
        return TakeLongString();
    }
    // The next Count bytes, read in place (valid until the next read), for
    // decoding a fixed-size record with one check of its length.
    const std::uint8_t *Take(std::size_t Count)
    {
        Need(Count);
        const std::uint8_t *p = Data.data() + Pos;
        Pos += Count;
        return p;
    }
    // Count (at most 8) bytes at P, least significant first.
    static std::uint64_t LittleEndian(const std::uint8_t *P, std::size_t Count)
    {
        if constexpr (std::endian::native == std::endian::little) {
            if (Count == 8 || Count == 4 || Count == 2) { // one load each
                std::uint64_t v = 0;
                std::memcpy(&v, P, Count);
                return v;
            }
        }
        std::uint64_t v = 0;
        for (std::size_t i = Count; i-- > 0;)
            v = (v << 8) | P[i];
        return v;
    }
    // An item count: 0 or less reads no items; a count of items that cannot
    // all fit in the remaining bytes (each at least MinItemSize) throws.
    std::size_t ReadCount(std::size_t MinItemSize);

private:
    // Makes sure that Count bytes are in hand from Pos on.
    void Need(std::size_t Count)
    {
        if (Count > Data.size() - Pos)
            Refill(Count);
    }
    // Takes the next piece from the source, keeping the bytes not read yet;
    // throws EReadError when Count bytes cannot be had.
    void Refill(std::size_t Count);
    std::string_view TakeLongString();
    [[noreturn]] static void Overrun();
    // Count (at most 8) bytes, least significant first.
    std::uint64_t ReadLittleEndian(std::size_t Count) { return LittleEndian(Take(Count), Count); }
    // The bytes in hand: all of them, or from a source the piece last read,
    // which starts at Base in the source.
    std::vector<std::uint8_t> Data;
    std::size_t Pos = 0;
    std::unique_ptr<IByteSource> Source;
    std::size_t Base = 0;
    std::size_t Total = 0;
};

} // namespace corvale
