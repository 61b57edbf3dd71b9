#include "controls/FcVersionInfo.h"

#include "base/Versions.h"

#include <windows.h>

#include <cstring>

namespace corvale {

std::string ProgramFileName()
{
    // Paths longer than MAX_PATH are legal; grow until the name fits.
    std::vector<char> buf(MAX_PATH + 1);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return {};
        if (n < buf.size() - 1)
            return std::string(buf.data(), n);
        if (buf.size() > 32768)
            return std::string(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

namespace {

// A string value: VerQueryValue gives a length in characters that may or may
// not count the terminator, so the text stops at the first NUL inside it.
std::string QueryString(const std::vector<char> &block, const std::string &path)
{
    void *p = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), path.c_str(), &p, &len) || p == nullptr)
        return {};
    const char *text = static_cast<const char *>(p);
    const char *end = block.data() + block.size();
    if (text < block.data() || text >= end)
        return {};
    std::size_t limit = std::min<std::size_t>(len, static_cast<std::size_t>(end - text));
    std::size_t n = 0;
    while (n < limit && text[n] != '\0')
        ++n;
    return std::string(text, n);
}

} // namespace

TVersionInfoData ReadFileVersionInfo(const std::string &path)
{
    const std::string file = path.empty() ? ProgramFileName() : path;
    TVersionInfoData data;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    data.HasVersionInfo = size > 0;
    if (!data.HasVersionInfo) {
        data.Values.assign(VersionKeys.size(), VersionValueNotAvailable);
        return data;
    }
    std::vector<char> block(size);
    data.Values.assign(VersionKeys.size(), std::string());
    if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data()))
        return data;
    void *p = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &p, &len) || p == nullptr || len < 4)
        return data;
    WORD pair[2];
    std::memcpy(pair, p, sizeof pair);
    for (std::size_t i = 0; i < VersionKeys.size(); ++i)
        data.Values[i] = QueryString(block, VersionQueryPath(pair[0], pair[1], VersionKeys[i]));
    return data;
}

TFcVersionInfo::TFcVersionInfo(TComponent *AOwner) : TComponent(AOwner)
{
    if (!IsDesigning())
        ReadVersionInfo();
}

void TFcVersionInfo::SetFilePath(const std::string &value)
{
    if (value == FFilePath)
        return;
    FFilePath = value;
    if (!IsDesigning() && !IsLoading())
        ReadVersionInfo();
}

std::string TFcVersionInfo::GetVersionString(int index) const { return VersionString(FData.Values, index); }

void TFcVersionInfo::ReadVersionInfo()
{
    FData = ReadFileVersionInfo(FFilePath);
    FDataPath = FFilePath;
}

void TFcVersionInfo::Loaded()
{
    TComponent::Loaded();
    // The constructor has read the file already; a path given while loading
    // was not read yet.
    if (FDataPath != FFilePath)
        ReadVersionInfo();
}

} // namespace corvale
