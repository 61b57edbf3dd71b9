#pragma once
// The registry as the settings storage sees it: one key open at a time under
// the current user's hive, typed values, and an error for a value that is
// missing or of another type. The Win32 implementation is app/WinRegistry;
// tests use an in-memory one.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace corvale {

class ERegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IRegistry {
public:
    virtual ~IRegistry() = default;

    // Opens Path (below the current user's hive) for reading; false when it
    // does not exist. Any key open before is closed.
    virtual bool OpenKeyReadOnly(const std::string &Path) = 0;
    // Opens Path for writing, creating it when CanCreate; false when that fails.
    virtual bool OpenKey(const std::string &Path, bool CanCreate) = 0;
    virtual void CloseKey() = 0;

    virtual bool ValueExists(const std::string &Name) = 0;
    // Raise ERegistryError when the value is missing or of another type.
    virtual std::int32_t ReadInteger(const std::string &Name) = 0;
    virtual std::string ReadString(const std::string &Name) = 0;
    // Raise ERegistryError when the write fails.
    virtual void WriteInteger(const std::string &Name, std::int32_t Value) = 0;
    virtual void WriteString(const std::string &Name, const std::string &Value) = 0;

    // A Boolean is an integer; anything but 0 reads as true.
    bool ReadBool(const std::string &Name) { return ReadInteger(Name) != 0; }
    void WriteBool(const std::string &Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
};

} // namespace corvale
