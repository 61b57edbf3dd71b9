#pragma once
// The document's image in memory: little-endian numbers, one-byte Booleans,
// 8-byte dates and strings with a 32-bit byte count, written in one pass and
// read back with every read checked against the bytes that remain.
#include "base/ReadError.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

class TByteStream {
public:
    TByteStream() = default;
    explicit TByteStream(std::vector<std::uint8_t> Bytes) : Data(std::move(Bytes)) {}

    const std::vector<std::uint8_t> &Bytes() const { return Data; }
    std::vector<std::uint8_t> &Bytes() { return Data; }
    std::size_t Size() const { return Data.size(); }
    std::size_t Position() const { return Pos; }
    std::size_t Remaining() const { return Data.size() - Pos; }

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
    // Moves the read position (at most to the end).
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
    void ReadString(std::string &Into);
    // The next Count bytes, read in place (valid while the stream lives), for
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
    void Need(std::size_t Count) const
    {
        if (Count > Remaining())
            Overrun();
    }
    [[noreturn]] static void Overrun();
    // Count (at most 8) bytes, least significant first.
    std::uint64_t ReadLittleEndian(std::size_t Count) { return LittleEndian(Take(Count), Count); }
    std::vector<std::uint8_t> Data;
    std::size_t Pos = 0;
};

} // namespace corvale
