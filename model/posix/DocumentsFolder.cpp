// A stand-in for the native builds, which have no registry: the environment
// and the file system answer as on Windows, so the fallback rule runs.
#include "model/DocumentsFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace corvale {

namespace {

class TPosixFolderSystem final : public IFolderSystem {
public:
    std::string ProgramFileName() const override
    {
        std::vector<char> buffer(4096);
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
            return {};
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }

    std::optional<TRegistryValue> ReadUserValue(const std::string &, const std::string &) const override
    {
        return std::nullopt;
    }

    std::string Environment(const std::string &Name) const override
    {
        const char *value = std::getenv(Name.c_str());
        return value ? value : "";
    }

    // Never reached here (no registry value is ever found), so no expansion.
    std::string ExpandStrings(const std::string &Text) const override { return Text; }

    bool FolderExists(const std::string &Path) const override
    {
        struct stat st;
        return stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
};

} // namespace

const IFolderSystem &SystemFolders()
{
    static const TPosixFolderSystem system;
    return system;
}

} // namespace corvale
