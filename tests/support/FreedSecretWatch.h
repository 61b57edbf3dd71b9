#pragma once
// Watches the memory the program gives back for secrets it should have
// cleansed first. A test program includes this header in exactly ONE of its
// sources: that replaces the global operator new and delete of the whole
// program, so every block freed while a TFreedSecretWatch lives is searched
// for the secrets it names before it goes back to the allocator.
//
//     TFreedSecretWatch Watch{"the master password", "an account's password"};
//     ... unlock, type, edit, lock ...
//     EXPECT_EQ(Watch.Findings(), std::vector<std::string>{});
//
// A TFreedBlockQuarantine keeps the blocks freed while it lives instead,
// filled with a pattern, so that a write to an object after it was freed
// shows as a changed block (and no new object takes its place meanwhile):
//
//     TFreedBlockQuarantine Quarantine;
//     ... what may free an object and then write to it ...
//     EXPECT_EQ(Quarantine.WrittenBlocks(), 0u);
//
// Only what goes through operator new is seen (strings, vectors, the
// program's own objects); the system's and OpenSSL's own heaps are not. A
// string that hands its buffer to another on the way out writes a zero over
// the first character, so a secret is searched for from its second one.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace corvale::test {

namespace freedwatch {

// Plain arrays: the watch must not allocate while it searches a block.
constexpr std::size_t MaxSecrets = 4, MaxSecretLength = 64, MaxFindings = 32;
struct TState {
    std::atomic<bool> Watching{false};
    char Secrets[MaxSecrets][MaxSecretLength] = {};
    std::size_t Lengths[MaxSecrets] = {};
    std::size_t SecretCount = 0;
    std::size_t FindingCount = 0;
    std::size_t FoundSecret[MaxFindings] = {};
    std::size_t FoundBlockSize[MaxFindings] = {};
    // The quarantine: the freed blocks kept, each filled with the pattern.
    std::atomic<bool> Keeping{false};
    static constexpr std::size_t MaxKept = 65536;
    void *Kept[MaxKept] = {};
    std::size_t KeptCount = 0;
};
constexpr unsigned char FreedPattern = 0xDB;
inline TState State;

// A size header in front of each block, keeping the default alignment.
constexpr std::size_t Header = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                                : sizeof(std::size_t);

inline void *Allocate(std::size_t Size) noexcept
{
    auto *Base = static_cast<unsigned char *>(std::malloc(Size + Header));
    if (!Base)
        return nullptr;
    std::memcpy(Base, &Size, sizeof Size);
    return Base + Header;
}

inline bool Holds(const unsigned char *Block, std::size_t Size, const char *Secret, std::size_t Length)
{
    if (Length == 0 || Length > Size)
        return false;
    for (std::size_t I = 0; I + Length <= Size; ++I)
        if (Block[I] == static_cast<unsigned char>(Secret[0]) && std::memcmp(Block + I, Secret, Length) == 0)
            return true;
    return false;
}

inline void Free(void *Pointer) noexcept
{
    if (!Pointer)
        return;
    auto *Base = static_cast<unsigned char *>(Pointer) - Header;
    std::size_t Size = 0;
    std::memcpy(&Size, Base, sizeof Size);
    if (State.Watching.load()) {
        for (std::size_t S = 0; S < State.SecretCount; ++S)
            if (Holds(static_cast<unsigned char *>(Pointer), Size, State.Secrets[S] + 1, State.Lengths[S] - 1) &&
                State.FindingCount < MaxFindings) {
                State.FoundSecret[State.FindingCount] = S;
                State.FoundBlockSize[State.FindingCount] = Size;
                ++State.FindingCount;
            }
    }
    if (State.Keeping.load() && State.KeptCount < TState::MaxKept) {
        std::memset(Pointer, FreedPattern, Size);
        State.Kept[State.KeptCount++] = Base;
        return;
    }
    std::free(Base);
}

} // namespace freedwatch

// Searches every block freed while it lives for the given secrets.
class TFreedSecretWatch {
public:
    TFreedSecretWatch(std::initializer_list<std::string_view> Secrets)
    {
        freedwatch::TState &S = freedwatch::State;
        S.SecretCount = 0;
        S.FindingCount = 0;
        for (std::string_view Secret : Secrets)
            if (S.SecretCount < freedwatch::MaxSecrets && Secret.size() > 8 &&
                Secret.size() < freedwatch::MaxSecretLength) {
                std::memcpy(S.Secrets[S.SecretCount], Secret.data(), Secret.size());
                S.Lengths[S.SecretCount++] = Secret.size();
            }
        S.Watching = true;
    }
    ~TFreedSecretWatch() { freedwatch::State.Watching = false; }
    TFreedSecretWatch(const TFreedSecretWatch &) = delete;
    TFreedSecretWatch &operator=(const TFreedSecretWatch &) = delete;

    // One line per freed block that still held a secret ("secret 1 in a
    // freed block of 32 bytes", counting the secrets as named from 0); empty
    // when there was none. The lines never hold a secret themselves, so they
    // are not found again when they are freed.
    std::vector<std::string> Findings() const
    {
        freedwatch::TState &S = freedwatch::State;
        const bool Was = S.Watching.exchange(false);
        std::vector<std::string> Lines;
        for (std::size_t I = 0; I < S.FindingCount; ++I)
            Lines.push_back("secret " + std::to_string(S.FoundSecret[I]) + " in a freed block of " +
                            std::to_string(S.FoundBlockSize[I]) + " bytes");
        S.Watching = Was;
        return Lines;
    }
    // Forgets what was found so far.
    void Reset() { freedwatch::State.FindingCount = 0; }
};

// Keeps every block freed while it lives (up to 65536 of them), filled with
// a pattern, and gives them back when it goes.
class TFreedBlockQuarantine {
public:
    TFreedBlockQuarantine()
    {
        freedwatch::State.KeptCount = 0;
        freedwatch::State.Keeping = true;
    }
    ~TFreedBlockQuarantine()
    {
        freedwatch::TState &S = freedwatch::State;
        S.Keeping = false;
        for (std::size_t I = 0; I < S.KeptCount; ++I)
            std::free(S.Kept[I]);
        S.KeptCount = 0;
    }
    TFreedBlockQuarantine(const TFreedBlockQuarantine &) = delete;
    TFreedBlockQuarantine &operator=(const TFreedBlockQuarantine &) = delete;

    // How many blocks were freed meanwhile, and how many of them something
    // wrote to after they were freed.
    std::size_t KeptBlocks() const { return freedwatch::State.KeptCount; }
    std::size_t WrittenBlocks() const
    {
        const freedwatch::TState &S = freedwatch::State;
        std::size_t Written = 0;
        for (std::size_t I = 0; I < S.KeptCount; ++I) {
            const auto *Base = static_cast<const unsigned char *>(S.Kept[I]);
            std::size_t Size = 0;
            std::memcpy(&Size, Base, sizeof Size);
            const unsigned char *Block = Base + freedwatch::Header;
            for (std::size_t B = 0; B < Size; ++B)
                if (Block[B] != freedwatch::FreedPattern) {
                    ++Written;
                    break;
                }
        }
        return Written;
    }
};

} // namespace corvale::test

void *operator new(std::size_t Size)
{
    if (void *P = corvale::test::freedwatch::Allocate(Size))
        return P;
    throw std::bad_alloc();
}
void *operator new[](std::size_t Size)
{
    if (void *P = corvale::test::freedwatch::Allocate(Size))
        return P;
    throw std::bad_alloc();
}
void *operator new(std::size_t Size, const std::nothrow_t &) noexcept
{
    return corvale::test::freedwatch::Allocate(Size);
}
void *operator new[](std::size_t Size, const std::nothrow_t &) noexcept
{
    return corvale::test::freedwatch::Allocate(Size);
}
void operator delete(void *P) noexcept { corvale::test::freedwatch::Free(P); }
void operator delete[](void *P) noexcept { corvale::test::freedwatch::Free(P); }
void operator delete(void *P, std::size_t) noexcept { corvale::test::freedwatch::Free(P); }
void operator delete[](void *P, std::size_t) noexcept { corvale::test::freedwatch::Free(P); }
void operator delete(void *P, const std::nothrow_t &) noexcept { corvale::test::freedwatch::Free(P); }
void operator delete[](void *P, const std::nothrow_t &) noexcept { corvale::test::freedwatch::Free(P); }
