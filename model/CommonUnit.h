#pragma once
// Small routines that many windows share: the program and documents folders,
// the password generator's pool and draw, comma-separated quoting and the
// conversion of a shortcut value to a hot key.
#include "base/ShortCuts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvale {

class IFolderSystem;

// The folder of the program file, with a trailing backslash.
std::string GetAppDir();
std::string GetAppDir(const IFolderSystem &System);

// The user's documents folder: the shell's "Personal" folder from the registry
// when it is a text value; otherwise the home folder (HOMEDRIVE + HOMEPATH)
// with "\My Documents" or "\Documents" when either exists, else the home folder
// itself. Never fails; the folder may not exist.
std::string GetDocumentsDir();
std::string GetDocumentsDir(const IFolderSystem &System);

// The sets whose flag is on, joined in the order upper, lower, digits, special.
std::string BuildCharSet(const std::string &Upper, const std::string &Lower, const std::string &Digits,
                         const std::string &Special, bool IsUpper, bool IsLower, bool IsDigit,
                         bool IsSpecial);

// Fills a buffer with random bytes; false when no random bytes can be had.
using TRandomBytes = std::function<bool(unsigned char *, std::size_t)>;

// Length characters, each drawn uniformly from every position of Chars (a
// character that occurs twice is twice as likely). An empty pool gives an
// empty password. Draws from OpenSSL's cryptographic generator; throws
// std::runtime_error when that generator cannot deliver.
std::string GeneratePassword(std::uint8_t Length, const std::string &Chars);
std::string GeneratePassword(std::uint8_t Length, const std::string &Chars, const TRandomBytes &Random);

// Seeds the password generator once at start, so that a slow first seeding
// does not fall on the first password. The program calls it once its window
// is painted: a call for random numbers before that seeds the generator
// itself.
void SeedRandomGenerator();

// Text as one comma-separated field: between double quotes, inner quotes doubled.
std::string QuoteCsv(std::string_view Text);

// A shortcut value (base/ShortCuts.h) as the virtual key and the hot-key
// modifiers of the window system (Alt 1, Ctrl 2, Shift 4).
void ShortCutToHotKey(TShortCut ShortCut, std::uint16_t &Key, std::uint32_t &Modifiers);

} // namespace corvale
