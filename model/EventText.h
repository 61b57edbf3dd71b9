#pragma once
// The texts of an event (its name, alarm shortcut and notes). A large
// document holds hundreds of thousands of them, most short and most of the
// shortcuts and notes empty, so a text is one pointer wide, holds nothing
// while empty, and keeps its characters in shared blocks of many texts
// rather than a heap block each. It reads like a std::string for what the
// callers ask of an event's text: it converts to std::string and
// std::string_view, compares with and appends to strings, and is assigned
// from them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace corvale {

class TEventText {
public:
    TEventText() noexcept = default;
    explicit TEventText(std::string_view S) { assign(S); }
    explicit TEventText(const std::string &S) { assign(S); }
    explicit TEventText(const char *S) { assign(std::string_view(S)); }
    TEventText(const TEventText &Other) { assign(Other.view()); }
    TEventText(TEventText &&Other) noexcept : FText(std::exchange(Other.FText, nullptr)) {}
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
            FText = std::exchange(Other.FText, nullptr);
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
    // may be assigned a piece of itself.
    void assign(const char *Chars, std::size_t Count);
    void assign(std::string_view S) { assign(S.data(), S.size()); }
    void clear() noexcept
    {
        if (FText)
            Release(std::exchange(FText, nullptr));
    }

    bool empty() const noexcept { return !FText; }
    std::size_t size() const noexcept
    {
        if (!FText)
            return 0;
        std::uint32_t n;
        std::memcpy(&n, FText - sizeof n, sizeof n);
        return n;
    }
    std::size_t length() const noexcept { return size(); }
    // Always terminated by a 0.
    const char *data() const noexcept { return FText ? FText : ""; }
    const char *c_str() const noexcept { return data(); }
    std::string_view view() const noexcept { return {data(), size()}; }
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

private:
    // The characters, followed by a 0 and preceded by their count (32 bits,
    // unaligned); none while the text is empty.
    char *FText = nullptr;

    static void Release(char *Text) noexcept;
    static std::string Join(std::string_view A, std::string_view B)
    {
        std::string s;
        s.reserve(A.size() + B.size());
        s.append(A).append(B);
        return s;
    }
};

} // namespace corvale
