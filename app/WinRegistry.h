/*
 * Implements the settings' registry interface over Win32 and owns the key it opens until the next
 * open, CloseKey or destruction.
 */
#pragma once
// The settings storage's registry on Win32: keys below the current user's
// hive, one open at a time.
#include "app/logic/Registry.h"

#include <windows.h>

namespace corvale {

class TWinRegistry : public IRegistry {
public:
    explicit TWinRegistry(HKEY Root = HKEY_CURRENT_USER) : FRoot(Root) {}
    ~TWinRegistry() override { CloseKey(); }
    // A copy would hold the same handle and close it a second time.
    TWinRegistry(const TWinRegistry &) = delete;
    TWinRegistry &operator=(const TWinRegistry &) = delete;

    bool OpenKeyReadOnly(const std::string &Path) override;
    bool OpenKey(const std::string &Path, bool CanCreate) override;
    void CloseKey() override;
    bool ValueExists(const std::string &Name) override;
    std::int32_t ReadInteger(const std::string &Name) override;
    std::string ReadString(const std::string &Name) override;
    void WriteInteger(const std::string &Name, std::int32_t Value) override;
    void WriteString(const std::string &Name, const std::string &Value) override;

private:
    // This class does not close the root, so one passed in stays the caller's to close.
    HKEY FRoot;
    HKEY FKey = nullptr;
    // Returns the open key or throws, with Name used only in the error's text.
    HKEY Current(const std::string &Name) const;
};

} // namespace corvale
