#pragma once
// TSecret: plain text that must not outlive its use (a master password, a
// deciphered account field, a keyboard string built for typing). Its one
// buffer is cleansed whenever the text is replaced and when it is destroyed,
// and it is never copied behind the caller's back: there is no copy
// constructor and no conversion to std::string. A move hands the buffer
// over. Reading goes through View() or c_str(); whoever turns that into a
// std::string makes a copy this type cannot wipe.
#include <cstddef>
#include <string_view>

namespace corvale {

// Overwrites Size bytes at Data with zeros in a way the compiler may not
// drop as a dead store before the memory is freed.
void CleanseBytes(void *Data, std::size_t Size);

class TSecret {
public:
    TSecret() noexcept = default;
    explicit TSecret(std::string_view Text) { Assign(Text); }
    TSecret(const TSecret &) = delete;
    TSecret &operator=(const TSecret &) = delete;
    TSecret(TSecret &&Other) noexcept;
    TSecret &operator=(TSecret &&Other) noexcept;
    ~TSecret() { Release(); }

    // Replaces the text; the old one is cleansed first.
    void Assign(std::string_view Text);
    TSecret &operator=(std::string_view Text)
    {
        Assign(Text);
        return *this;
    }
    TSecret &Append(std::string_view Text);
    TSecret &Append(char C) { return Append(std::string_view(&C, 1)); }
    TSecret &operator+=(std::string_view Text) { return Append(Text); }
    TSecret &operator+=(char C) { return Append(C); }
    // Cleanses the text and gives the buffer back.
    void Clear() { Release(); }
    // Room for Size characters (and the terminator) without moving the text
    // again; a move to a larger buffer cleanses the old one.
    void Reserve(std::size_t Size);
    // Sets the length: new characters are zeros, cut ones are cleansed. For
    // reading a text straight into the buffer through Data().
    void Resize(std::size_t Size);
    // An explicit copy, for the rare place that needs two.
    TSecret Copy() const { return TSecret(View()); }

    std::string_view View() const { return {Data(), FSize}; }
    const char *Data() const { return FData ? FData : ""; }
    char *Data() { return FData; }
    // Always terminated, also when empty.
    const char *c_str() const { return Data(); }
    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }

    friend bool operator==(const TSecret &A, const TSecret &B) { return A.View() == B.View(); }
    friend bool operator==(const TSecret &A, std::string_view B) { return A.View() == B; }

private:
    void Release() noexcept;
    void Grow(std::size_t Capacity);

    char *FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0; // characters, not counting the terminator
};

} // namespace corvale
