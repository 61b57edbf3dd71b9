#include "model/EventText.h"

#include <atomic>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define CORVALE_TEXT_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVALE_TEXT_BLOCKS 0
#endif
#endif
#ifndef CORVALE_TEXT_BLOCKS
#define CORVALE_TEXT_BLOCKS 1
#endif

namespace corvale {

namespace {

using TCount = std::uint32_t;

// Texts shorter than 4096 characters share blocks; longer ones (and, with
// AddressSanitizer, every text, so that a use after free is still caught)
// take a heap block of their own.
constexpr bool Shared(std::size_t Count) { return CORVALE_TEXT_BLOCKS && Count < 4096; }

// Blocks of many short texts, handed out in order. Each block is aligned to
// its size, so that a text finds its block from its own address, and counts
// the texts in it still in use: the last one to go frees the block (or, in
// the block being filled, starts it over). A document's texts therefore lie
// together in the order they were read, with 4 bytes of count and one of
// terminator each, and go back to the system with the document.
class TTextBlocks {
public:
    static constexpr std::size_t kBlock = 64 * 1024;
    // The count of texts in use, at the start of each block.
    static constexpr std::size_t kHead = 8;

    char *Allocate(std::size_t Size)
    {
        TLock lock(FBusy);
        if (!FCurrent || kBlock - FUsed < Size) {
            char *block = static_cast<char *>(::operator new(kBlock, std::align_val_t(kBlock)));
            Live(block) = 0;
            if (FCurrent && Live(FCurrent) == 0)
                FreeBlock(FCurrent);
            FCurrent = block;
            FUsed = kHead;
        }
        char *p = FCurrent + FUsed;
        FUsed += Size;
        ++Live(FCurrent);
        return p;
    }

    void Release(char *P) noexcept
    {
        char *block = reinterpret_cast<char *>(reinterpret_cast<std::uintptr_t>(P) & ~(kBlock - 1));
        TLock lock(FBusy);
        if (--Live(block) != 0)
            return;
        if (block == FCurrent)
            FUsed = kHead;
        else
            FreeBlock(block);
    }

private:
    class TLock {
    public:
        explicit TLock(std::atomic_flag &Flag) : FFlag(Flag)
        {
            while (FFlag.test_and_set(std::memory_order_acquire))
                ;
        }
        ~TLock() { FFlag.clear(std::memory_order_release); }

    private:
        std::atomic_flag &FFlag;
    };

    std::atomic_flag FBusy = ATOMIC_FLAG_INIT;
    char *FCurrent = nullptr;
    std::size_t FUsed = 0;

    static std::size_t &Live(char *Block) { return *reinterpret_cast<std::size_t *>(Block); }
    static void FreeBlock(char *Block) noexcept { ::operator delete(Block, std::align_val_t(kBlock)); }
};

// Never destroyed: texts may outlive every other static object.
TTextBlocks &TextBlocks()
{
    static TTextBlocks *blocks = new TTextBlocks;
    return *blocks;
}

} // namespace

void TEventText::assign(const char *Chars, std::size_t Count)
{
    if (Count == 0) {
        clear();
        return;
    }
    if (Count > std::numeric_limits<TCount>::max() - 16)
        throw std::length_error("text too long for an event");
    // Count, characters and terminator, in whole counts, so that every
    // block text's count lies aligned.
    const std::size_t size = (sizeof(TCount) + Count + 1 + sizeof(TCount) - 1) / sizeof(TCount) * sizeof(TCount);
    char *p = Shared(Count) ? TextBlocks().Allocate(size) : static_cast<char *>(::operator new(size));
    const auto n = static_cast<TCount>(Count);
    std::memcpy(p, &n, sizeof n);
    std::memcpy(p + sizeof n, Chars, Count);
    p[sizeof n + Count] = 0;
    clear();
    FText = p + sizeof n;
}

void TEventText::Release(char *Text) noexcept
{
    char *start = Text - sizeof(TCount);
    TCount n;
    std::memcpy(&n, start, sizeof n);
    if (Shared(n))
        TextBlocks().Release(start);
    else
        ::operator delete(start);
}

std::ostream &operator<<(std::ostream &Out, const TEventText &Text) { return Out << Text.view(); }

} // namespace corvale
