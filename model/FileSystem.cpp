/*
 * Path helpers, the choice of the active file system, and a file system kept in a map, with faults
 * that can be set up. FileSystem() answers with the installed object or else the platform's. In
 * the in-memory one, writing and copying pass through one check that yields a reason for refusal,
 * and a change is made and logged only after the checks succeed. Paths are compared as exact text,
 * so two spellings of one path are two files.
 */
#include "model/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvale {

namespace {

// Null selects the platform's file system. The object is not owned, so whoever installs it must
// keep it alive until another is set.
IFileSystem *Installed = nullptr;

bool IsSeparator(char C) { return C == '\\' || C == '/'; }

// Index just after the last separator or colon: 3 for "C:\a", 2 for "C:a", 0 for a bare name, and
// the full length when the path ends in a separator.
std::size_t NameStart(const std::string &Path)
{
    std::size_t i = Path.size();
    while (i > 0 && !IsSeparator(Path[i - 1]) && Path[i - 1] != ':')
        --i;
    return i;
}

// Bytes held in memory, read as a file would be; reading fails with
// FailError once FailAt bytes were read.
class TMemorySource : public IByteSource {
public:
    explicit TMemorySource(std::vector<std::uint8_t> Bytes, std::size_t FailAt = SIZE_MAX,
                           std::string FailError = {})
        : FBytes(std::move(Bytes)), FFailAt(FailAt), FFailError(std::move(FailError))
    {
    }
    std::uint64_t Size() const override { return FBytes.size(); }
    std::size_t Read(void *Dst, std::size_t Count) override
    {
        // Tested before the end of the data: a FailAt equal to the size delivers every byte and
        // then throws where a plain source would return 0. A larger one never fails.
        if (FPos >= FFailAt)
            throw EFileError(FFailError);
        // FPos never passes the size and is below FFailAt here, so neither subtraction wraps. With
        // 10 bytes, FailAt 6 and reads of 4, the results are 4, then 2, then the error.
        const std::size_t n = std::min({Count, FBytes.size() - FPos, FFailAt - FPos});
        // An empty vector may give a null pointer, which memcpy does not accept even for zero
        // bytes.
        if (n)
            std::memcpy(Dst, FBytes.data() + FPos, n);
        FPos += n;
        return n;
    }

private:
    std::vector<std::uint8_t> FBytes;
    std::size_t FPos = 0;
    std::size_t FFailAt;
    std::string FFailError;
};

} // namespace

std::unique_ptr<IByteSource> IFileSystem::OpenRead(const std::string &Path)
{
    return std::make_unique<TMemorySource>(ReadAll(Path));
}

IFileSystem &FileSystem() { return Installed ? *Installed : PlatformFileSystem(); }

IFileSystem *SetFileSystem(IFileSystem *Fs)
{
    IFileSystem *previous = Installed;
    Installed = Fs;
    return previous;
}

std::string ChangeFileExt(const std::string &Path, const std::string &Ext)
{
    std::size_t start = NameStart(Path);
    std::size_t dot = Path.rfind('.');
    // A dot before the name belongs to a folder: "a.b/c" with ".x" becomes "a.b/c.x". Ext brings
    // its own dot.
    if (dot == std::string::npos || dot < start)
        return Path + Ext;
    return Path.substr(0, dot) + Ext;
}

std::string ExtractFileName(const std::string &Path) { return Path.substr(NameStart(Path)); }

std::string ExtractFilePath(const std::string &Path) { return Path.substr(0, NameStart(Path)); }

// Appending keeps the old extension, so "a.cvl" and "a.txt" get different temporary names.
std::string TemporaryFileName(const std::string &Path) { return Path + ".~tmp"; }

// ---- in memory

bool TMemoryFileSystem::FileExists(const std::string &Path) { return Files.count(Path) != 0; }

std::vector<std::uint8_t> TMemoryFileSystem::ReadAll(const std::string &Path)
{
    auto it = Files.find(Path);
    if (it == Files.end())
        throw EFileError("Cannot open file \"" + Path + "\". The system cannot find the file specified");
    if (FailOpen.count(Path) || Locked.count(Path))
        throw EFileError("Cannot open file \"" + Path + "\". " + SharingViolationReason);
    return it->second.Data;
}

std::unique_ptr<IByteSource> TMemoryFileSystem::OpenRead(const std::string &Path)
{
    auto fail = FailReadAt.find(Path);
    if (fail == FailReadAt.end())
        return IFileSystem::OpenRead(Path);
    // ReadAll still applies its checks at opening; only later reads meet the device error.
    return std::make_unique<TMemorySource>(ReadAll(Path), fail->second,
                                           "Cannot open file \"" + Path + "\". " + DeviceErrorReason);
}

std::size_t TMemoryFileSystem::Used() const
{
    std::size_t used = 0;
    for (const auto &[path, file] : Files)
        used += file.Data.size();
    return used;
}

bool TMemoryFileSystem::InReadOnlyFolder(const std::string &Path) const
{
    // Only the immediate folder counts, written with its final separator: "d/" covers "d/a" but
    // not "d/e/a".
    return ReadOnlyFolders.count(ExtractFilePath(Path)) != 0;
}

const char *TMemoryFileSystem::CannotWrite(const std::string &Path, std::size_t Size) const
{
    auto it = Files.find(Path);
    if (it != Files.end() && it->second.ReadOnly)
        return AccessDeniedReason;
    if (Locked.count(Path))
        return SharingViolationReason;
    // The replacement is a new file beside the target.
    if (InReadOnlyFolder(Path))
        return AccessDeniedReason;
    // Used() still includes the file being replaced: with Capacity 100, putting 50 bytes over a
    // lone file of 60 is refused, as 110 exceeds 100.
    if (Capacity && Used() + Size > Capacity)
        return DiskFullReason;
    return nullptr;
}

void TMemoryFileSystem::WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data)
{
    const char *reason = FailReplace.count(Path) ? AccessDeniedReason : CannotWrite(Path, Data.size());
    if (reason)
        throw EFileError("Cannot create file \"" + Path + "\". " + reason);
    Files[Path] = TFile{std::vector<std::uint8_t>(Data.begin(), Data.end()), false};
    Log.push_back("replace " + Path);
}

bool TMemoryFileSystem::CopyOver(const std::string &From, const std::string &To)
{
    auto from = Files.find(From);
    // The missing-file test must come first, since the size check dereferences the iterator.
    if (from == Files.end() || FailCopyTo.count(To) || Locked.count(From) ||
        CannotWrite(To, from->second.Data.size()))
        return false;
    // Like the platform's copy, the copy takes the source's attributes.
    Files[To] = from->second;
    Log.push_back("copy " + From + " " + To);
    return true;
}

bool TMemoryFileSystem::Rename(const std::string &From, const std::string &To)
{
    auto from = Files.find(From);
    if (from == Files.end() || Files.count(To) || FailRename.count(From) || Locked.count(From) ||
        InReadOnlyFolder(From) || InReadOnlyFolder(To))
        return false;
    // The content is moved out before the erase destroys its entry; the read-only attribute
    // travels with it.
    TFile file = std::move(from->second);
    Files.erase(from);
    Files[To] = std::move(file);
    Log.push_back("rename " + From + " " + To);
    return true;
}

bool TMemoryFileSystem::SetReadOnly(const std::string &Path, bool ReadOnly)
{
    auto it = Files.find(Path);
    if (it == Files.end())
        return false;
    it->second.ReadOnly = ReadOnly;
    Log.push_back("readonly " + Path + (ReadOnly ? " 1" : " 0"));
    return true;
}

bool TMemoryFileSystem::IsReadOnly(const std::string &Path)
{
    auto it = Files.find(Path);
    return it != Files.end() && it->second.ReadOnly;
}

void TMemoryFileSystem::Put(const std::string &Path, std::vector<std::uint8_t> Data, bool ReadOnly)
{
    // Bypasses the capacity and fault checks and leaves no log entry.
    Files[Path] = TFile{std::move(Data), ReadOnly};
}

std::vector<std::uint8_t> TMemoryFileSystem::Get(const std::string &Path) const
{
    auto it = Files.find(Path);
    // Ignores locks and set-up faults; a missing file and an empty one look the same here.
    return it == Files.end() ? std::vector<std::uint8_t>{} : it->second.Data;
}

} // namespace corvale
