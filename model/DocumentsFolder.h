#pragma once
// What the model asks of the system about folders: the program file, one value
// of the current user's registry, the environment and whether a folder exists.
// The Windows builds answer from the system (win32/), the native builds from a
// POSIX stand-in (posix/), and tests from a fake.
#include <optional>
#include <string>

namespace corvale {

enum class TRegistryValueKind {
    String,       // REG_SZ
    ExpandString, // REG_EXPAND_SZ: may hold %VARIABLE% references
    Other,        // any other type: numbers, binary data, lists
};

struct TRegistryValue {
    TRegistryValueKind Kind = TRegistryValueKind::Other;
    // The text up to its first NUL for the two string kinds; the raw bytes
    // otherwise.
    std::string Data;
    friend bool operator==(const TRegistryValue &, const TRegistryValue &) = default;
};

class IFolderSystem {
public:
    virtual ~IFolderSystem() = default;
    // The full path of the running program file.
    virtual std::string ProgramFileName() const = 0;
    // The value Name of the current user's key Key; none when the key does not
    // open or has no such value.
    virtual std::optional<TRegistryValue> ReadUserValue(const std::string &Key,
                                                        const std::string &Name) const = 0;
    // An environment variable; empty when it is not set.
    virtual std::string Environment(const std::string &Name) const = 0;
    // Text with its %VARIABLE% references replaced by their values.
    virtual std::string ExpandStrings(const std::string &Text) const = 0;
    virtual bool FolderExists(const std::string &Path) const = 0;
};

// The running system's answers.
const IFolderSystem &SystemFolders();

// The key under which the shell keeps the user's folders, and the value naming
// the documents folder.
inline constexpr const char *ShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char *PersonalValueName = "Personal";

} // namespace corvale
