#include "model/EventText.h"

#include "model/SpinLock.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <type_traits>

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

// The blocks of every event text. Texts up to kSharedMax bytes (count and
// characters) share blocks, handed out in order, so that a document's texts
// lie together in the order they were read; a shared block counts the texts
// in it still in use, and the last one to go gives it back (or, in the block
// being filled, starts it over). A longer text, and with AddressSanitizer
// every text, so that a use after free is still caught, takes a heap block
// of its own. A block number no longer in use waits in a list of free ones,
// kept in the table itself.
class TTextStore {
public:
    static constexpr std::size_t kSharedMax = 2048;
    // The count of texts in use, at the start of each shared block; texts
    // start after it, so that a text at place 0 is one with its own block.
    static constexpr std::size_t kHead = 8;

    static constexpr bool Shared(std::size_t Size) { return CORVALE_TEXT_BLOCKS && Size <= kSharedMax; }

    // A handle for Size bytes, and where they go.
    std::uint32_t Allocate(std::size_t Size, char *&At)
    {
        TSpinLock lock(FBusy);
        if (!Shared(Size)) {
            const std::uint32_t b = TakeNumber();
            try {
                At = static_cast<char *>(::operator new(Size));
            } catch (...) {
                PutNumber(b);
                throw;
            }
            Blocks()[b] = At;
            return b << TEventText::kUnitBits;
        }
        if (!FCurrent || TEventText::kBlock - FUsed < Size)
            NewCurrent();
        At = Blocks()[FCurrent] + FUsed;
        const auto place = static_cast<std::uint32_t>(FUsed / TEventText::kUnit);
        FUsed += (Size + TEventText::kUnit - 1) / TEventText::kUnit * TEventText::kUnit;
        ++Live(Blocks()[FCurrent]);
        return FCurrent << TEventText::kUnitBits | place;
    }

    // A stretch of the block being filled for many short texts, at least
    // Min bytes: what is left of the block, or of a new one. Its texts are
    // counted in the block in advance, one more than it can hold, so that the
    // block stays while the stretch is out even when every text taken from
    // it has gone again.
    void TakeStretch(std::size_t Min, std::uint32_t &Block, char *&Base, std::size_t &At, std::size_t &End,
                     std::size_t &Counted)
    {
        TSpinLock lock(FBusy);
        if (!FCurrent || TEventText::kBlock - FUsed < Min)
            NewCurrent();
        Block = FCurrent;
        Base = Blocks()[FCurrent];
        At = FUsed;
        End = TEventText::kBlock;
        Counted = (End - At) / TEventText::kUnit + 1;
        Live(Base) += Counted;
        FUsed = End;
    }

    // The stretch back, with Used of its texts taken and its bytes from At
    // to End not used.
    void GiveBackStretch(std::uint32_t Block, std::size_t At, std::size_t End, std::size_t Counted,
                         std::size_t Used) noexcept
    {
        TSpinLock lock(FBusy);
        if (Block == FCurrent && FUsed == End)
            FUsed = At;
        if ((Live(Blocks()[Block]) -= Counted - Used) != 0)
            return;
        if (Block == FCurrent)
            FUsed = kHead;
        else
            FreeBlock(Block);
    }

    void Release(std::uint32_t Handle) noexcept
    {
        const std::uint32_t b = Handle >> TEventText::kUnitBits;
        TSpinLock lock(FBusy);
        if ((Handle & TEventText::kUnitMask) == 0) {
            ::operator delete(Blocks()[b]);
            PutNumber(b);
            return;
        }
        if (--Live(Blocks()[b]) != 0)
            return;
        if (b == FCurrent)
            FUsed = kHead;
        else
            FreeBlock(b);
    }

private:
    std::atomic_flag FBusy = ATOMIC_FLAG_INIT;
    std::uint32_t FCurrent = 0; // the shared block being filled, 0 for none
    std::size_t FUsed = 0;
    std::uint32_t FNextNew = 1; // the lowest number never used
    std::uint32_t FFirstFree = 0; // a number given back, 0 for none

    static char **Blocks() { return TEventText::Blocks; }

    // A new shared block to fill; the one filled so far is given back if no
    // text is left in it.
    void NewCurrent()
    {
        const std::uint32_t b = TakeNumber();
        char *block;
        try {
            block = static_cast<char *>(::operator new(TEventText::kBlock));
        } catch (...) {
            PutNumber(b);
            throw;
        }
        Blocks()[b] = block;
        Live(block) = 0;
        if (FCurrent && Live(Blocks()[FCurrent]) == 0)
            FreeBlock(FCurrent);
        FCurrent = b;
        FUsed = kHead;
    }
    static std::size_t &Live(char *Block) { return *reinterpret_cast<std::size_t *>(Block); }

    void FreeBlock(std::uint32_t B) noexcept
    {
        ::operator delete(Blocks()[B]);
        PutNumber(B);
    }
    // A free number's entry holds the next free one, shifted and marked by
    // its lowest bit.
    std::uint32_t TakeNumber()
    {
        if (!TEventText::Blocks) {
            // Zeroed pages the system gives as they are first touched.
            TEventText::Blocks = static_cast<char **>(std::calloc(TEventText::kMaxBlocks, sizeof(char *)));
            if (!TEventText::Blocks)
                throw std::bad_alloc();
        }
        if (FFirstFree) {
            const std::uint32_t b = FFirstFree;
            FFirstFree = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Blocks()[b]) >> 1);
            return b;
        }
        if (FNextNew >= TEventText::kMaxBlocks)
            throw std::bad_alloc();
        return FNextNew++;
    }
    void PutNumber(std::uint32_t B) noexcept
    {
        Blocks()[B] = reinterpret_cast<char *>(std::uintptr_t(FFirstFree) << 1 | 1);
        FFirstFree = B;
    }
};

namespace {

// Built before any code runs and with nothing to do at its end: texts may
// outlive every other static object.
constinit TTextStore TheTextStore;
static_assert(std::is_trivially_destructible_v<TTextStore>);

TTextStore &TextStore() { return TheTextStore; }

} // namespace

void TEventText::AssignChars(const char *Chars, std::size_t Count)
{
    if (Count > std::numeric_limits<std::uint32_t>::max() - 8)
        throw std::length_error("text too long for an event");
    const std::size_t head = Count < kLongCount ? 1 : 1 + sizeof(std::uint32_t);
    char *p;
    const std::uint32_t handle = TextStore().Allocate(head + Count, p);
    Write(p, Chars, Count);
    clear();
    FHandle = handle;
}

void TEventText::Write(char *To, const char *Chars, std::size_t Count)
{
    if (Count < kLongCount) {
        *To++ = static_cast<char>(Count);
    } else {
        const auto n = static_cast<std::uint32_t>(Count);
        *To++ = static_cast<char>(kLongCount);
        std::memcpy(To, &n, sizeof n);
        To += sizeof n;
    }
    if (Count >= 8 && Count <= 16) {
        // Most texts (a document's names) are this short: two overlapping
        // words rather than a call to the general copy.
        std::uint64_t first, last;
        std::memcpy(&first, Chars, 8);
        std::memcpy(&last, Chars + Count - 8, 8);
        std::memcpy(To, &first, 8);
        std::memcpy(To + Count - 8, &last, 8);
    } else {
        std::memcpy(To, Chars, Count);
    }
}

void TEventTextMaker::AssignElsewhere(TEventText &Text, std::string_view S)
{
    // A text with a one-byte count that the stretch has no room for starts
    // a new stretch; a longer one is placed as any text is.
    const std::size_t room = ShortRoom(S.size());
    if (S.size() >= TEventText::kLongCount || !TTextStore::Shared(room)) {
        Text.assign(S);
        return;
    }
    GiveBack();
    TextStore().TakeStretch(room, FBlock, FBase, FAt, FEnd, FCounted);
    FUsed = 0;
    Assign(Text, S);
}

void TEventTextMaker::GiveBack() noexcept
{
    if (FBlock)
        TextStore().GiveBackStretch(FBlock, FAt, FEnd, FCounted, FUsed);
    FBlock = 0;
    FAt = FEnd = 0;
}

void TEventText::Release(std::uint32_t Handle) noexcept { TextStore().Release(Handle); }

std::ostream &operator<<(std::ostream &Out, const TEventText &Text) { return Out << Text.view(); }

} // namespace corvale
