#include "model/CommonUnit.h"

#include "model/DocumentsFolder.h"
#include "model/FileSystem.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace corvale {

std::string GetAppDir() { return GetAppDir(SystemFolders()); }

std::string GetAppDir(const IFolderSystem &System) { return ExtractFilePath(System.ProgramFileName()); }

std::string GetDocumentsDir() { return GetDocumentsDir(SystemFolders()); }

std::string GetDocumentsDir(const IFolderSystem &System)
{
    // Only a text value names a folder; a value of another type (left there by
    // some other program) must not stop the start, so it counts as missing.
    if (const auto value = System.ReadUserValue(ShellFoldersKey, PersonalValueName)) {
        if (value->Kind == TRegistryValueKind::String)
            return value->Data;
        if (value->Kind == TRegistryValueKind::ExpandString)
            return System.ExpandStrings(value->Data);
    }
    const std::string home = System.Environment("HOMEDRIVE") + System.Environment("HOMEPATH");
    if (System.FolderExists(home + "\\My Documents"))
        return home + "\\My Documents";
    if (System.FolderExists(home + "\\Documents"))
        return home + "\\Documents";
    return home;
}

std::string BuildCharSet(const std::string &Upper, const std::string &Lower, const std::string &Digits,
                         const std::string &Special, bool IsUpper, bool IsLower, bool IsDigit, bool IsSpecial)
{
    std::string result;
    if (IsUpper)
        result += Upper;
    if (IsLower)
        result += Lower;
    if (IsDigit)
        result += Digits;
    if (IsSpecial)
        result += Special;
    return result;
}

std::string GeneratePassword(std::uint8_t Length, const std::string &Chars)
{
    return GeneratePassword(Length, Chars, [](unsigned char *buffer, std::size_t size) {
        return RAND_bytes(buffer, static_cast<int>(size)) == 1;
    });
}

std::string GeneratePassword(std::uint8_t Length, const std::string &Chars, const TRandomBytes &Random)
{
    std::string result;
    const std::uint64_t n = Chars.size();
    if (n == 0)
        return result;
    // 2^64 mod n: the draws below it are dropped, so that the draws kept are a
    // whole number of runs through the pool and every position is as likely.
    const std::uint64_t rejectBelow = (0 - n) % n;
    result.reserve(Length);
    for (unsigned i = 0; i < Length; ++i) {
        std::uint64_t draw;
        do {
            unsigned char bytes[8];
            if (!Random(bytes, sizeof bytes))
                throw std::runtime_error("No random numbers are available to generate a password.");
            draw = 0;
            for (unsigned char b : bytes)
                draw = (draw << 8) | b;
        } while (draw < rejectBelow);
        result += Chars[static_cast<std::size_t>(draw % n)];
    }
    return result;
}

void SeedRandomGenerator()
{
    // A failure here is not reported: a generator that cannot be seeded makes
    // GeneratePassword fail later, in front of a window that can say so.
    unsigned char discard[1];
    RAND_bytes(discard, sizeof discard);
}

std::string QuoteCsv(std::string_view Text)
{
    std::string result;
    result.reserve(Text.size() + 2);
    result += '"';
    for (char c : Text) {
        if (c == '"')
            result += '"';
        result += c;
    }
    result += '"';
    return result;
}

void ShortCutToHotKey(TShortCut ShortCut, std::uint16_t &Key, std::uint32_t &Modifiers)
{
    constexpr std::uint32_t modAlt = 1, modControl = 2, modShift = 4;
    Key = ShortCutKey(ShortCut);
    Modifiers = 0;
    if (ShortCut & scShift)
        Modifiers |= modShift;
    if (ShortCut & scAlt)
        Modifiers |= modAlt;
    if (ShortCut & scCtrl)
        Modifiers |= modControl;
}

} // namespace corvale
