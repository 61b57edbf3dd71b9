/*
 * Implements IRegistry on nested maps, so tests can seed, alter and inspect stored values
 * directly. One key is open at a time: an open call selects it, and the value calls then act on it
 * or throw ERegistryError when none is open. A typed read also throws when the value is missing or
 * of the other type, which is how tests provoke a broken reading.
 */
#pragma once
// An in-memory registry for the settings storage's tests: keys of typed
// values, with a log of the values read so that a test sees where the
// reading stopped.
#include "app/logic/Registry.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace corvale::test {

class TMemoryRegistry : public IRegistry {
public:
    using TValue = std::variant<std::int32_t, std::string>;
    std::map<std::string, std::map<std::string, TValue>> Keys;
    std::vector<std::string> Reads;
    // Keys that refuse to be opened for writing.
    std::vector<std::string> Locked;

    bool OpenKeyReadOnly(const std::string &Path) override
    {
        // Closing first means that a failed open leaves no key open, not the previous one.
        CloseKey();
        if (!Keys.count(Path))
            return false;
        FOpen = Path;
        return true;
    }
    bool OpenKey(const std::string &Path, bool CanCreate) override
    {
        CloseKey();
        for (const std::string &L : Locked)
            if (L == Path)
                return false;
        if (!Keys.count(Path) && !CanCreate)
            return false;
        // Indexing creates a missing key empty and leaves an existing key's values alone.
        Keys[Path];
        FOpen = Path;
        return true;
    }
    void CloseKey() override { FOpen.clear(); }
    bool ValueExists(const std::string &Name) override { return Current().count(Name) != 0; }
    std::int32_t ReadInteger(const std::string &Name) override { return Read<std::int32_t>(Name); }
    std::string ReadString(const std::string &Name) override { return Read<std::string>(Name); }
    void WriteInteger(const std::string &Name, std::int32_t Value) override { Current()[Name] = Value; }
    void WriteString(const std::string &Name, const std::string &Value) override { Current()[Name] = Value; }

private:
    std::string FOpen;

    std::map<std::string, TValue> &Current()
    {
        // The empty path stands for "no key open".
        if (FOpen.empty())
            throw ERegistryError("no key open");
        return Keys[FOpen];
    }
    template <class T> T Read(const std::string &Name)
    {
        auto &Values = Current();
        auto It = Values.find(Name);
        if (It == Values.end() || !std::holds_alternative<T>(It->second))
            throw ERegistryError("Invalid data type for '" + Name + "'");
        // Logged after the check, so a failed read leaves no entry.
        Reads.push_back(Name);
        return std::get<T>(It->second);
    }
};

} // namespace corvale::test
