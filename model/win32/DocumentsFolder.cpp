// The system's answers about folders, from Win32.
#include "model/DocumentsFolder.h"
#include "model/win32/Registry.h"

#include <windows.h>

#include <vector>

namespace corvale {

namespace {

class TWin32FolderSystem final : public IFolderSystem {
public:
    std::string ProgramFileName() const override
    {
        // GetModuleFileName truncates silently to the buffer: grow until the
        // name fits (long paths can exceed MAX_PATH).
        std::vector<char> buffer(MAX_PATH);
        for (;;) {
            const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
            if (n == 0)
                return {};
            if (n < buffer.size())
                return std::string(buffer.data(), n);
            if (buffer.size() >= 32768)
                return std::string(buffer.data(), n);
            buffer.resize(buffer.size() * 2);
        }
    }

    std::optional<TRegistryValue> ReadUserValue(const std::string &Key,
                                                const std::string &Name) const override
    {
        return ReadRegistryValue(HKEY_CURRENT_USER, Key, Name);
    }

    std::string Environment(const std::string &Name) const override
    {
        std::vector<char> buffer(256);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const DWORD n =
                GetEnvironmentVariableA(Name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
            if (n == 0)
                return {};
            if (n < buffer.size())
                return std::string(buffer.data(), n);
            buffer.resize(n + 1); // n counts the NUL when the buffer was too small
        }
        return {};
    }

    std::string ExpandStrings(const std::string &Text) const override
    {
        std::vector<char> buffer(Text.size() + 256);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const DWORD n =
                ExpandEnvironmentStringsA(Text.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
            if (n == 0)
                return Text;
            if (n <= buffer.size())
                return std::string(buffer.data()); // n counts the NUL
            buffer.resize(n + 1);                  // the ANSI form may need one byte more than it says
        }
        return Text;
    }

    bool FolderExists(const std::string &Path) const override
    {
        const DWORD attributes = GetFileAttributesA(Path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
};

} // namespace

const IFolderSystem &SystemFolders()
{
    static const TWin32FolderSystem system;
    return system;
}

} // namespace corvale
