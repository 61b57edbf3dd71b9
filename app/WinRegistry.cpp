/*
 * Reads and writes named registry values through a single open key handle below the root. A
 * successful OpenKey or OpenKeyReadOnly must come first, because each value method fetches the
 * handle through Current, which throws when no key is open. Opening reports failure by its result,
 * while failed reads and writes throw ERegistryError with the value's name.
 */
#include "app/WinRegistry.h"

#include "model/win32/Registry.h"

namespace corvale {

namespace {

[[noreturn]] void Fail(const char *What, const std::string &Name)
{
    throw ERegistryError(std::string(What) + " '" + Name + "'");
}

} // namespace

bool TWinRegistry::OpenKeyReadOnly(const std::string &Path)
{
    // The earlier key is let go first, so a failed open leaves no key open rather than the old
    // one.
    CloseKey();
    if (RegOpenKeyExA(FRoot, Path.c_str(), 0, KEY_READ, &FKey) != ERROR_SUCCESS)
        FKey = nullptr;
    return FKey != nullptr;
}

bool TWinRegistry::OpenKey(const std::string &Path, bool CanCreate)
{
    CloseKey();
    // With CanCreate a missing key is created; without it a missing key makes the result false.
    LONG Result = CanCreate ? RegCreateKeyExA(FRoot, Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_READ | KEY_WRITE, nullptr, &FKey, nullptr)
                            : RegOpenKeyExA(FRoot, Path.c_str(), 0, KEY_READ | KEY_WRITE, &FKey);
    // Current and CloseKey take any non-null FKey for an open key, so a failure must leave it
    // null.
    if (Result != ERROR_SUCCESS)
        FKey = nullptr;
    return FKey != nullptr;
}

void TWinRegistry::CloseKey()
{
    if (FKey) {
        RegCloseKey(FKey);
        FKey = nullptr;
    }
}

HKEY TWinRegistry::Current(const std::string &Name) const
{
    if (!FKey)
        Fail("No registry key is open for", Name);
    return FKey;
}

bool TWinRegistry::ValueExists(const std::string &Name)
{
    // Only the result code is wanted, so no type or buffer is passed. With no key open this throws
    // instead of returning false.
    return RegQueryValueExA(Current(Name), Name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::int32_t TWinRegistry::ReadInteger(const std::string &Name)
{
    DWORD Type = 0;
    DWORD Value = 0;
    DWORD Size = sizeof Value;
    // Size goes in as 4, the room in Value, and comes back as the stored length. A missing value,
    // another type or another length all end in the same error.
    if (RegQueryValueExA(Current(Name), Name.c_str(), nullptr, &Type, reinterpret_cast<BYTE *>(&Value), &Size) !=
            ERROR_SUCCESS ||
        Type != REG_DWORD || Size != sizeof Value)
        Fail("Invalid data type for", Name);
    return static_cast<std::int32_t>(Value);
}

std::string TWinRegistry::ReadString(const std::string &Name)
{
    const auto Value = QueryRegistryValue(Current(Name), Name);
    if (!Value || Value->Kind == TRegistryValueKind::Other)
        Fail("Invalid data type for", Name);
    return Value->Data;
}

void TWinRegistry::WriteInteger(const std::string &Name, std::int32_t Value)
{
    const DWORD Data = static_cast<DWORD>(Value);
    if (RegSetValueExA(Current(Name), Name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE *>(&Data),
                       sizeof Data) != ERROR_SUCCESS)
        Fail("Failed to set data for", Name);
}

void TWinRegistry::WriteString(const std::string &Name, const std::string &Value)
{
    // The size counts the terminating zero, which REG_SZ data should include: "abc" is written as
    // 4 bytes.
    if (RegSetValueExA(Current(Name), Name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(Value.c_str()),
                       static_cast<DWORD>(Value.size() + 1)) != ERROR_SUCCESS)
        Fail("Failed to set data for", Name);
}

} // namespace corvale
