#include "base/Secret.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvale {

void CleanseBytes(void *Data, std::size_t Size)
{
    if (!Data || Size == 0)
        return;
    // base/ sits under every layer and links no library, so OpenSSL's
    // cleanse is not at hand here. The stores go through a volatile pointer,
    // and the empty assembler statement tells the compiler the memory is
    // read afterwards, so neither can be dropped as dead before a free.
    volatile unsigned char *Bytes = static_cast<volatile unsigned char *>(Data);
    for (std::size_t I = 0; I < Size; ++I)
        Bytes[I] = 0;
    __asm__ __volatile__("" : : "r"(Data) : "memory");
}

TSecret::TSecret(TSecret &&Other) noexcept
    : FData(std::exchange(Other.FData, nullptr)), FSize(std::exchange(Other.FSize, 0)),
      FCapacity(std::exchange(Other.FCapacity, 0))
{
}

TSecret &TSecret::operator=(TSecret &&Other) noexcept
{
    if (this != &Other) {
        Release();
        FData = std::exchange(Other.FData, nullptr);
        FSize = std::exchange(Other.FSize, 0);
        FCapacity = std::exchange(Other.FCapacity, 0);
    }
    return *this;
}

void TSecret::Release() noexcept
{
    if (FData) {
        CleanseBytes(FData, FCapacity + 1);
        delete[] FData;
    }
    FData = nullptr;
    FSize = FCapacity = 0;
}

void TSecret::Grow(std::size_t Capacity)
{
    if (FData && Capacity <= FCapacity)
        return;
    char *Bigger = new char[Capacity + 1]();
    if (FData) {
        std::memcpy(Bigger, FData, FSize);
        CleanseBytes(FData, FCapacity + 1);
        delete[] FData;
    }
    FData = Bigger;
    FCapacity = Capacity;
}

void TSecret::Reserve(std::size_t Size) { Grow(Size); }

void TSecret::Assign(std::string_view Text)
{
    // Text may point into this very buffer.
    if (FData && Text.data() >= FData && Text.data() <= FData + FSize) {
        const std::size_t Offset = static_cast<std::size_t>(Text.data() - FData);
        std::memmove(FData, FData + Offset, Text.size());
        Resize(Text.size());
        return;
    }
    if (FData)
        CleanseBytes(FData, FSize);
    FSize = 0;
    Grow(Text.size());
    if (!Text.empty())
        std::memcpy(FData, Text.data(), Text.size());
    FSize = Text.size();
    FData[FSize] = '\0';
}

TSecret &TSecret::Append(std::string_view Text)
{
    if (Text.empty())
        return *this;
    const std::size_t Needed = FSize + Text.size();
    if (Needed > FCapacity || !FData) {
        // Text may point into this very buffer, which Grow frees.
        const bool Inside = FData && Text.data() >= FData && Text.data() <= FData + FSize;
        const std::size_t Offset = Inside ? static_cast<std::size_t>(Text.data() - FData) : 0;
        Grow(std::max(Needed, FCapacity * 2));
        if (Inside)
            Text = std::string_view(FData + Offset, Text.size());
    }
    std::memmove(FData + FSize, Text.data(), Text.size());
    FSize = Needed;
    FData[FSize] = '\0';
    return *this;
}

void TSecret::Resize(std::size_t Size)
{
    if (Size > FSize) {
        Grow(Size);
        std::memset(FData + FSize, 0, Size - FSize + 1);
    } else if (FData) {
        CleanseBytes(FData + Size, FSize - Size);
    }
    FSize = Size;
    if (FData)
        FData[FSize] = '\0';
}

} // namespace corvale
