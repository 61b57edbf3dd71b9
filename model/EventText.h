#pragma once
// The texts of an event (its name, alarm shortcut and notes). A large
// document holds hundreds of thousands of them, most short and most of the
// shortcuts and notes empty, and every byte of an event is paid for in fresh
// memory when a document is opened. So a text is a 32-bit handle, holds
// nothing while empty, and keeps its characters in shared blocks of many
// texts rather than a heap block each. It reads like a std::string for what
// the callers ask of an event's text: it converts to std::string and
// std::string_view, compares with and appends to strings, and is assigned
// from them.
#include "model/Packed.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace corvale {

class TTextStore;

class TEventText {
public:
    TEventText() noexcept = default;
    explicit TEventText(std::string_view S) { assign(S); }
    explicit TEventText(const std::string &S) { assign(S); }
    explicit TEventText(const char *S) { assign(std::string_view(S)); }
    TEventText(const TEventText &Other) { assign(Other.view()); }
    TEventText(TEventText &&Other) noexcept : FHandle(Other.TakeHandle()) {}
    ~TEventText() { clear(); }

    TEventText &operator=(const TEventText &Other)
    {
        if (this != &Other)
            assign(Other.view());
        return *this;
    }
    TEventText &operator=(TEventText &&Other) noexcept
    {
        if (this != &Other) {
            clear();
            FHandle = Other.TakeHandle();
        }
        return *this;
    }
    TEventText &operator=(std::string_view S)
    {
        assign(S);
        return *this;
    }
    TEventText &operator=(const std::string &S) { return *this = std::string_view(S); }
    TEventText &operator=(const char *S) { return *this = std::string_view(S); }

    // Copies the characters first, then lets the old ones go, so that a text
    // may be assigned a piece of itself. (An empty text, which most of a
    // document's shortcuts and notes are, is handled in line.)
    void assign(const char *Chars, std::size_t Count)
    {
        if (Count == 0)
            clear();
        else
            AssignChars(Chars, Count);
    }
    void assign(std::string_view S) { assign(S.data(), S.size()); }
    void clear() noexcept
    {
        if (FHandle)
            Release(TakeHandle());
    }

    bool empty() const noexcept { return FHandle == 0u; }
    std::size_t size() const noexcept { return view().size(); }
    std::size_t length() const noexcept { return size(); }
    // The characters, not followed by a terminator.
    const char *data() const noexcept { return view().data(); }
    std::string_view view() const noexcept
    {
        const std::uint32_t handle = FHandle;
        if (!handle)
            return {};
        // A count below 255 is one byte; a longer one follows a 255 in 4.
        const char *p = Blocks[handle >> kUnitBits] + (handle & kUnitMask) * kUnit;
        std::uint32_t n = static_cast<unsigned char>(*p++);
        if (n == kLongCount) {
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
        }
        return {p, n};
    }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    friend bool operator==(const TEventText &A, std::string_view B) noexcept { return A.view() == B; }
    friend bool operator==(const TEventText &A, const TEventText &B) noexcept { return A.view() == B.view(); }
    friend bool operator==(const TEventText &A, const char *B) noexcept { return A.view() == B; }
    friend bool operator==(const TEventText &A, const std::string &B) noexcept { return A.view() == B; }

    friend std::string operator+(const TEventText &A, std::string_view B) { return Join(A.view(), B); }
    friend std::string operator+(const TEventText &A, const std::string &B) { return Join(A.view(), B); }
    friend std::string operator+(const TEventText &A, const char *B) { return Join(A.view(), B); }
    friend std::string operator+(const TEventText &A, char B) { return Join(A.view(), std::string_view(&B, 1)); }
    friend std::string operator+(std::string_view A, const TEventText &B) { return Join(A, B.view()); }
    friend std::string operator+(const std::string &A, const TEventText &B) { return Join(A, B.view()); }
    friend std::string operator+(std::string &&A, const TEventText &B) { return std::move(A.append(B.view())); }
    friend std::string operator+(const char *A, const TEventText &B) { return Join(A, B.view()); }
    friend std::string operator+(char A, const TEventText &B) { return Join(std::string_view(&A, 1), B.view()); }

    friend std::ostream &operator<<(std::ostream &Out, const TEventText &Text);

    // A text lies in a block of at most kBlock bytes, found by the handle's
    // upper bits, at a place counted in units of kUnit bytes by its lower
    // bits. Block 0 is never used, so that the handle 0 means empty.
    static constexpr unsigned kUnitBits = 14;
    static constexpr std::uint32_t kUnitMask = (1u << kUnitBits) - 1;
    static constexpr std::size_t kUnit = 4;
    static constexpr std::size_t kBlock = kUnit << kUnitBits;
    static constexpr std::size_t kMaxBlocks = std::size_t(1) << (32 - kUnitBits);
    static constexpr unsigned kLongCount = 255;

private:
    friend class TTextStore;
    friend class TEventTextMaker;
    // Every block in use (kMaxBlocks of them); a text too long to share one
    // has one of its own. Asked of the system at the first text: an array
    // here would be placed in initialised data and weigh a megabyte or two
    // of zeros in the program's file.
    inline static char **Blocks = nullptr;

    // A text needs no more than two bytes' alignment, so that an event's
    // fields lie without padding.
    TPacked<std::uint32_t> FHandle;

    std::uint32_t TakeHandle() noexcept
    {
        const std::uint32_t handle = FHandle;
        FHandle = 0;
        return handle;
    }

    static void Release(std::uint32_t Handle) noexcept;
    // assign for a Count above 0.
    void AssignChars(const char *Chars, std::size_t Count);
    static std::string Join(std::string_view A, std::string_view B)
    {
        std::string s;
        s.reserve(A.size() + B.size());
        s.append(A).append(B);
        return s;
    }
    // Writes a text's count and characters at To.
    static void Write(char *To, const char *Chars, std::size_t Count);
};

// Assigns many texts one after another, as a document's reader does: the
// short ones take their room from a stretch of a shared block that is set
// aside under one taking of the store's lock, rather than under the lock
// for each, and what is left of the stretch goes back when it ends.
class TEventTextMaker {
public:
    TEventTextMaker() = default;
    TEventTextMaker(const TEventTextMaker &) = delete;
    TEventTextMaker &operator=(const TEventTextMaker &) = delete;
    ~TEventTextMaker() { GiveBack(); }

    void Assign(TEventText &Text, std::string_view S)
    {
        const std::size_t room = ShortRoom(S.size());
        if (S.empty()) {
            Text.clear();
        } else if (S.size() < TEventText::kLongCount && room <= FEnd - FAt) {
            TEventText::Write(FBase + FAt, S.data(), S.size());
            const auto handle =
                static_cast<std::uint32_t>(FBlock << TEventText::kUnitBits | FAt / TEventText::kUnit);
            FAt += room;
            ++FUsed;
            Text.clear();
            Text.FHandle = handle;
        } else {
            AssignElsewhere(Text, S);
        }
    }

private:
    // The stretch: block FBlock (0 for none) at FBase, its bytes from FAt to
    // FEnd free; FCounted texts were counted in the block for it in advance,
    // FUsed of them taken.
    std::uint32_t FBlock = 0;
    char *FBase = nullptr;
    std::size_t FAt = 0, FEnd = 0, FCounted = 0, FUsed = 0;

    // The room of a text with a one-byte count (below 255): whole units.
    static constexpr std::size_t ShortRoom(std::size_t Count)
    {
        return (Count + TEventText::kUnit) / TEventText::kUnit * TEventText::kUnit;
    }
    // Assign for a text the stretch does not hold.
    void AssignElsewhere(TEventText &Text, std::string_view S);
    void GiveBack() noexcept;
};

} // namespace corvale
