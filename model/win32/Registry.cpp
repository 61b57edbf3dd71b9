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
    DWORD size = 0;
    LONG rc = RegQueryValueExA(key, Name.c_str(), nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<char> data;
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        data.assign(size + 1, '\0');
        DWORD got = size;
        rc = RegQueryValueExA(key, Name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(data.data()), &got);
        if (rc == ERROR_SUCCESS) {
            size = got;
            break;
        }
        if (rc != ERROR_MORE_DATA)
            return std::nullopt;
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
