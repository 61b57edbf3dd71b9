// The libraries the program loads only at their first call: each has its
// delay-load descriptor in the program file, and every function slot of its
// address table starts out holding the address of code in the program (the
// stub that loads the library and binds the slot), never nothing: a call
// through an empty slot jumps to address 0. Read from the file, so that every
// slot is checked, also those of functions no test reaches. The linker writes
// no delay-load directory, so the descriptors are found by their contents.
#include <windows.h>

#include "support/win32/ProgramPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

class TProgramImage {
public:
    explicit TProgramImage(const std::string &Path)
    {
        std::ifstream file(Path, std::ios::binary);
        FBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (FBytes.size() < 0x40)
            return;
        const std::uint32_t pe = Read32(0x3C);
        if (pe + 24 > FBytes.size() || Read32(pe) != 0x00004550)
            return;
        const std::uint16_t sections = Read16(pe + 6);
        const std::uint16_t optionalSize = Read16(pe + 20);
        const std::size_t optional = pe + 24;
        const std::uint16_t magic = Read16(optional);
        if (magic != 0x10B && magic != 0x20B)
            return;
        FWide = magic == 0x20B;
        FImageBase = FWide ? Read64(optional + 24) : Read32(optional + 28);
        for (std::size_t i = 0; i < sections; ++i) {
            const std::size_t header = optional + optionalSize + 40 * i;
            if (header + 40 > FBytes.size())
                return;
            FSections.push_back({Read32(header + 12), Read32(header + 8), Read32(header + 20),
                                 Read32(header + 16), Read32(header + 36)});
        }
        FValid = true;
    }

    bool Valid() const { return FValid; }
    bool Wide() const { return FWide; }

    struct TSlot {
        std::string Function;
        std::uint64_t Initial = 0;
    };
    struct TDelayed {
        std::string Library;
        std::vector<TSlot> Slots;
    };

    // Every delay-load descriptor: attributes 1 (addresses given as RVAs), the
    // library's name, its handle's, address table's and name table's places,
    // and no bound or unload table.
    std::vector<TDelayed> DelayLoaded() const
    {
        std::vector<TDelayed> found;
        for (const TSection &s : FSections) {
            for (std::size_t at = s.FileOffset;
                 at + 32 <= s.FileOffset + s.FileSize && at + 32 <= FBytes.size(); at += 4) {
                if (Read32(at) != 1 || Read32(at + 20) != 0 || Read32(at + 24) != 0 || Read32(at + 28) != 0)
                    continue;
                const std::uint32_t name = Read32(at + 4), handle = Read32(at + 8), iat = Read32(at + 12),
                                    names = Read32(at + 16);
                if (!name || !handle || !iat || !names)
                    continue;
                const std::optional<std::string> library = String(name);
                if (!library || library->size() < 5 ||
                    _stricmp(library->c_str() + library->size() - 4, ".dll"))
                    continue;
                found.push_back({*library, Slots(iat, names)});
            }
        }
        return found;
    }

    // Whether Address (as the program's preferred base places it) lies in an
    // executable section.
    bool InCode(std::uint64_t Address) const
    {
        if (Address < FImageBase)
            return false;
        const std::uint64_t rva = Address - FImageBase;
        for (const TSection &s : FSections)
            if ((s.Characteristics & IMAGE_SCN_MEM_EXECUTE) && rva >= s.Rva &&
                rva < s.Rva + std::max(s.VirtualSize, s.FileSize))
                return true;
        return false;
    }

private:
    struct TSection {
        std::uint32_t Rva, VirtualSize, FileOffset, FileSize, Characteristics;
    };

    std::uint16_t Read16(std::size_t At) const
    {
        std::uint16_t v = 0;
        if (At + 2 <= FBytes.size())
            std::memcpy(&v, &FBytes[At], 2);
        return v;
    }
    std::uint32_t Read32(std::size_t At) const
    {
        std::uint32_t v = 0;
        if (At + 4 <= FBytes.size())
            std::memcpy(&v, &FBytes[At], 4);
        return v;
    }
    std::uint64_t Read64(std::size_t At) const
    {
        std::uint64_t v = 0;
        if (At + 8 <= FBytes.size())
            std::memcpy(&v, &FBytes[At], 8);
        return v;
    }
    std::uint64_t ReadPointer(std::size_t At) const { return FWide ? Read64(At) : Read32(At); }

    std::optional<std::size_t> Offset(std::uint64_t Rva) const
    {
        for (const TSection &s : FSections)
            if (Rva >= s.Rva && Rva < s.Rva + s.FileSize)
                return s.FileOffset + (Rva - s.Rva);
        return std::nullopt;
    }
    std::optional<std::string> String(std::uint64_t Rva) const
    {
        const std::optional<std::size_t> at = Offset(Rva);
        if (!at)
            return std::nullopt;
        std::string text;
        for (std::size_t i = *at; i < FBytes.size() && FBytes[i]; ++i)
            text += static_cast<char>(FBytes[i]);
        return text;
    }

    // The address table's slots as the file holds them, each named by the
    // name table's entry beside it (which ends the tables with 0).
    std::vector<TSlot> Slots(std::uint32_t Iat, std::uint32_t Names) const
    {
        std::vector<TSlot> slots;
        const std::size_t width = FWide ? 8 : 4;
        for (std::size_t i = 0;; ++i) {
            const std::optional<std::size_t> name = Offset(Names + i * width);
            const std::optional<std::size_t> slot = Offset(Iat + i * width);
            if (!name || !slot)
                break;
            const std::uint64_t entry = ReadPointer(*name);
            if (!entry)
                break;
            const std::uint64_t ordinalFlag = FWide ? 0x8000000000000000ULL : 0x80000000ULL;
            std::string function = (entry & ordinalFlag) ? "#" + std::to_string(entry & 0xFFFF)
                                                         : String(entry + 2).value_or("?");
            slots.push_back({function, ReadPointer(*slot)});
        }
        return slots;
    }

    std::vector<std::uint8_t> FBytes;
    std::vector<TSection> FSections;
    std::uint64_t FImageBase = 0;
    bool FWide = false;
    bool FValid = false;
};

} // namespace

TEST(DelayImports, EverySlotStartsAtTheCodeThatBindsIt)
{
    const std::string exe = corvale::test::ProgramPath();
    const TProgramImage image(exe);
    ASSERT_TRUE(image.Valid()) << exe;
    const std::vector<TProgramImage::TDelayed> delayed = image.DelayLoaded();

    // Each library the build delay-loads, with a function the program calls
    // into it.
    const struct {
        const char *Library;
        const char *Function;
    } Expected[] = {
        {"shell32.dll", "Shell_NotifyIconA"}, {"comdlg32.dll", "GetOpenFileNameA"},
        {"winmm.dll", "PlaySoundA"},          {"ws2_32.dll", "WSAStartup"},
        {"msimg32.dll", "TransparentBlt"},
    };
    for (const auto &E : Expected) {
        SCOPED_TRACE(E.Library);
        const TProgramImage::TDelayed *library = nullptr;
        for (const TProgramImage::TDelayed &d : delayed)
            if (_stricmp(d.Library.c_str(), E.Library) == 0)
                library = &d;
        ASSERT_NE(library, nullptr) << "not delay-loaded by " << exe;
        bool named = false;
        std::string outside;
        for (const TProgramImage::TSlot &slot : library->Slots) {
            named = named || slot.Function == E.Function;
            if (!image.InCode(slot.Initial)) {
                char at[32];
                std::snprintf(at, sizeof at, "0x%llx", static_cast<unsigned long long>(slot.Initial));
                outside += " " + slot.Function + " (" + at + ")";
            }
        }
        EXPECT_TRUE(named) << E.Function;
        EXPECT_EQ(outside, "") << "slots starting outside the program's code";
    }
}
