#pragma once
// The few things the document needs from the file system, behind one seam:
// the platform's files natively and on Windows, an in-memory volume in tests.
#include "model/CVStream.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvale {

// A file could not be opened, created or written; the text names the file and
// the system's reason, ready to be shown to the user.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // An existing file (not a folder).
    virtual bool FileExists(const std::string &Path) = 0;
    // The whole content. Throws EFileError ("Cannot open file ...") when the
    // file cannot be opened or read.
    virtual std::vector<std::uint8_t> ReadAll(const std::string &Path) = 0;
    // The file opened for reading it from its start, a piece at a time; its
    // reads throw EFileError. Throws EFileError as ReadAll does when the file
    // cannot be opened. (By default, a copy of what ReadAll gives.)
    virtual std::unique_ptr<IByteSource> OpenRead(const std::string &Path);
    // Writes Data to a new file beside Path, flushes it to the disk, then puts
    // it in place of Path in one step. Throws EFileError ("Cannot create file
    // ...") on any failure, and then Path is as it was before the call.
    virtual void WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data) = 0;
    // Copies From over To (replacing it). Fails when To is read-only.
    virtual bool CopyOver(const std::string &From, const std::string &To) = 0;
    // Renames From as To. Fails when To already exists.
    virtual bool Rename(const std::string &From, const std::string &To) = 0;
    // Sets or clears the read-only attribute.
    virtual bool SetReadOnly(const std::string &Path, bool ReadOnly) = 0;
    virtual bool IsReadOnly(const std::string &Path) = 0;
};

// The file system the model uses: the platform's, unless a test installed
// another one. SetFileSystem returns the previous one; nullptr restores the
// platform's.
IFileSystem &FileSystem();
IFileSystem *SetFileSystem(IFileSystem *Fs);
// The platform's implementation (posix/ or win32/).
IFileSystem &PlatformFileSystem();

// Installs a file system for the life of a scope.
class TFileSystemScope {
public:
    explicit TFileSystemScope(IFileSystem &Fs) : Previous(SetFileSystem(&Fs)) {}
    ~TFileSystemScope() { SetFileSystem(Previous); }
    TFileSystemScope(const TFileSystemScope &) = delete;
    TFileSystemScope &operator=(const TFileSystemScope &) = delete;

private:
    IFileSystem *Previous;
};

// Path texts, with both "\" and "/" as folder separators.
// Replaces the extension (from the last "." of the name part) or appends it.
std::string ChangeFileExt(const std::string &Path, const std::string &Ext);
// The name part after the last separator.
std::string ExtractFileName(const std::string &Path);
// The folder part up to and including the last separator ("" when none).
std::string ExtractFilePath(const std::string &Path);
// The file a replacement of Path is written to before it takes Path's place:
// always the same name beside Path, so that one left behind by a save that
// was cut short (a crash, a power loss) is reused by the next save of Path
// instead of piling up in the user's folder.
std::string TemporaryFileName(const std::string &Path);

// The system's reasons for the failures the document meets, as Windows words
// them (the in-memory file system gives the same texts).
inline constexpr const char *AccessDeniedReason = "Access is denied";
inline constexpr const char *DiskFullReason = "There is not enough space on the disk";
inline constexpr const char *DeviceErrorReason = "The request could not be performed because of an I/O device error";
inline constexpr const char *SharingViolationReason =
    "The process cannot access the file because it is being used by another process";

// Files held in memory, for tests, the fuzz target and the benchmarks. The
// faults a disk has (a full disk, a folder without the right to create files,
// a file another process holds open without sharing it) can be set up, and
// each operation can be made to fail for a given path.
class TMemoryFileSystem : public IFileSystem {
public:
    struct TFile {
        std::vector<std::uint8_t> Data;
        bool ReadOnly = false;
    };
    std::map<std::string, TFile> Files;

    // The bytes the volume holds in all; 0 for no limit. A file being
    // replaced holds its space until its replacement is written whole.
    std::size_t Capacity = 0;
    // Folders (as ExtractFilePath gives them) in which no file can be
    // created, renamed or removed; their files can still be read.
    std::set<std::string> ReadOnlyFolders;
    // Files another process holds open without sharing: they can be neither
    // read nor replaced, renamed or copied.
    std::set<std::string> Locked;

    // Paths for which the operation fails (the path read, the target replaced,
    // the copy's target, the rename's source).
    std::set<std::string> FailOpen;
    std::set<std::string> FailReplace;
    std::set<std::string> FailCopyTo;
    std::set<std::string> FailRename;
    // Files whose reading fails once that many bytes were read (a disk error
    // in the middle of the file).
    std::map<std::string, std::size_t> FailReadAt;
    // Every operation that changed something, in order ("replace a.cvl",
    // "copy a.cvl a.~cvl", "rename a b", "readonly a 1").
    std::vector<std::string> Log;

    bool FileExists(const std::string &Path) override;
    std::vector<std::uint8_t> ReadAll(const std::string &Path) override;
    std::unique_ptr<IByteSource> OpenRead(const std::string &Path) override;
    void WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data) override;
    bool CopyOver(const std::string &From, const std::string &To) override;
    bool Rename(const std::string &From, const std::string &To) override;
    bool SetReadOnly(const std::string &Path, bool ReadOnly) override;
    bool IsReadOnly(const std::string &Path) override;

    void Put(const std::string &Path, std::vector<std::uint8_t> Data, bool ReadOnly = false);
    // The content of a file, or an empty vector when it does not exist.
    std::vector<std::uint8_t> Get(const std::string &Path) const;

private:
    std::size_t Used() const;
    bool InReadOnlyFolder(const std::string &Path) const;
    // Why Data cannot be written whole in place of Path, or null when it can.
    const char *CannotWrite(const std::string &Path, std::size_t Size) const;
};

} // namespace corvale
