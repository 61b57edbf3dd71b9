#include "model/win32/Registry.h"

#include <vector>

namespace corvale {

namespace {

struct TKeyCloser {
    HKEY Key;
    ~TKeyCloser() { RegCloseKey(Key); }
};

} // namespace

std::optional<TRegistryValue> ReadRegistryValue(HKEY Root, const std::string &Key, const std::string &Name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(Root, Key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    TKeyCloser closer{key};
    return QueryRegistryValue(key, Name);
}

std::optional<TRegistryValue> QueryRegistryValue(HKEY key, const std::string &Name)
{
    DWORD type = 0;
    // Most values fit a small buffer: read in one question, not a question
    // of the size first. A longer one reports its size and is read again
    // (and again, should it grow meanwhile).
    DWORD size = 256;
    std::vector<char> data;
    LONG rc = ERROR_MORE_DATA;
    for (int attempt = 0; attempt < 4 && rc == ERROR_MORE_DATA; ++attempt) {
        data.assign(size + 1, '\0');
        DWORD got = size;
        rc = RegQueryValueExA(key, Name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(data.data()), &got);
        size = got;
    }
    if (rc != ERROR_SUCCESS)
        return std::nullopt;

    TRegistryValue value;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        value.Kind = type == REG_SZ ? TRegistryValueKind::String : TRegistryValueKind::ExpandString;
        std::size_t length = 0;
        while (length < size && data[length] != '\0')
            ++length;
        value.Data.assign(data.data(), length);
    } else {
        value.Kind = TRegistryValueKind::Other;
        value.Data.assign(data.data(), size);
    }
    return value;
}

} // namespace corvale
