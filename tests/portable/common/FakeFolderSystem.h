#pragma once
// A system of our own making for the folder routines: a program path, a few
// registry values, an environment and a set of existing folders.
#include "model/DocumentsFolder.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace corvale::test {

class TFakeFolderSystem : public IFolderSystem {
public:
    std::string Program;
    std::map<std::pair<std::string, std::string>, TRegistryValue> Registry; // (key, name) -> value
    std::map<std::string, std::string> Env;
    std::set<std::string> Folders;

    std::string ProgramFileName() const override { return Program; }

    std::optional<TRegistryValue> ReadUserValue(const std::string &Key,
                                                const std::string &Name) const override
    {
        const auto it = Registry.find({Key, Name});
        if (it == Registry.end())
            return std::nullopt;
        return it->second;
    }

    std::string Environment(const std::string &Name) const override
    {
        const auto it = Env.find(Name);
        return it == Env.end() ? "" : it->second;
    }

    // %NAME% becomes the variable's value; an unknown name stays as written,
    // as on Windows.
    std::string ExpandStrings(const std::string &Text) const override
    {
        std::string out;
        std::size_t pos = 0;
        while (pos < Text.size()) {
            const auto open = Text.find('%', pos);
            const auto close = open == std::string::npos ? open : Text.find('%', open + 1);
            if (close == std::string::npos) {
                out += Text.substr(pos);
                break;
            }
            out += Text.substr(pos, open - pos);
            const auto it = Env.find(Text.substr(open + 1, close - open - 1));
            out += it == Env.end() ? Text.substr(open, close - open + 1) : it->second;
            pos = close + 1;
        }
        return out;
    }

    bool FolderExists(const std::string &Path) const override { return Folders.count(Path) != 0; }
};

} // namespace corvale::test
