// The document's files on a POSIX system (the native builds and their tests).
// The read-only attribute of Windows is the absence of every write bit; it is
// checked by hand because the tests may run as the superuser, whom the kernel
// lets write anyway.
#include "model/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvale {

namespace {

// Gives the program its file operations through plain POSIX calls. WriteReplace and CopyOver both
// end in WriteWhole, which fills a temporary file and renames it over the target, so a reader
// finds the old contents or the new, not a mixture. Reading starts from a descriptor held by TFd
// and checked with fstat; ReadAll collects the bytes in a vector, while OpenRead hands the
// descriptor to a TPosixReader. The low-level helpers leave the cause of a failure in errno, which
// must be read before another call changes it.
constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// Larger documents are refused before any allocation: the program is 32-bit,
// and a document of a million events is still far smaller.
constexpr off_t MaxFileSize = off_t(1) << 28;

std::string Reason(int Err) { return std::strerror(Err); }

// Owns one descriptor, with -1 meaning none. Close and Release reset it to -1, so the destructor
// cannot close a number the system has since given to another file.
class TFd {
public:
    explicit TFd(int Fd) : Fd(Fd) {}
    ~TFd()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return Fd; }
    // Lets the caller see the result, which the destructor drops: a write error may surface only
    // at closing.
    int Close()
    {
        int rc = ::close(Fd);
        Fd = -1;
        return rc;
    }
    int Release()
    {
        int fd = Fd;
        Fd = -1;
        return fd;
    }

private:
    int Fd;
};

// Loops because write may take fewer bytes than asked: of 100000 it might accept 60000, leaving
// 40000 for the next turn. On false, part of the data may already be written.
bool WriteAll(int Fd, const std::uint8_t *Data, std::size_t Size)
{
    while (Size > 0) {
        ssize_t n = ::write(Fd, Data, Size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data += n;
        Size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Appends to Out until read returns 0. The limit is tested on the bytes that arrive, so a file
// that grows after its fstat is still refused; exactly Limit bytes pass.
bool ReadAllFd(int Fd, std::vector<std::uint8_t> &Out, std::size_t Limit)
{
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(Fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (Out.size() + static_cast<std::size_t>(n) > Limit) {
            errno = EFBIG;
            return false;
        }
        Out.insert(Out.end(), buf, buf + n);
    }
}

// Flushing a file does not flush the folder entry that names it, so a crash could undo a rename
// without this. Best effort: failures are not reported.
void SyncFolderOf(const std::string &Path)
{
    std::string dir = ExtractFilePath(Path);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes a temporary file beside Path, flushes it, then renames it over Path.
void WriteWhole(const std::string &Path, std::span<const std::uint8_t> Data, mode_t Mode)
{
    // One name per target: what an interrupted save left there goes first.
    const std::string tmp = TemporaryFileName(Path);
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT)
        throw EFileError("Cannot create file \"" + Path + "\". " + Reason(errno));
    // O_EXCL makes creation fail if the name has reappeared since the unlink. Mode 0600 keeps
    // other users out until fchmod sets the final mode, which umask does not cut down as it would
    // a mode given to open.
    int raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (raw < 0)
        throw EFileError("Cannot create file \"" + Path + "\". " + Reason(errno));
    TFd fd(raw);
    bool ok = ::fchmod(fd.Get(), Mode) == 0 && WriteAll(fd.Get(), Data.data(), Data.size()) &&
              ::fsync(fd.Get()) == 0;
    // Saved now, since close and unlink below can change errno.
    int err = errno;
    if (fd.Close() != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), Path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        throw EFileError("Cannot create file \"" + Path + "\". " + Reason(err));
    }
    SyncFolderOf(Path);
}

// A file read from its start, a piece at a time.
class TPosixReader : public IByteSource {
public:
    TPosixReader(const std::string &Path, int Fd, std::uint64_t Size) : FPath(Path), FFd(Fd), FSize(Size) {}
    std::uint64_t Size() const override { return FSize; }
    // May return fewer bytes than Count; 0 for a nonzero Count means the end of the file.
    std::size_t Read(void *Dst, std::size_t Count) override
    {
        for (;;) {
            const ssize_t n = ::read(FFd.Get(), Dst, Count);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw EFileError("Cannot open file \"" + FPath + "\". " + Reason(errno));
        }
    }

private:
    std::string FPath;
    TFd FFd;
    std::uint64_t FSize;
};

class TPosixFileSystem : public IFileSystem {
public:
    std::unique_ptr<IByteSource> OpenRead(const std::string &Path) override
    {
        TFd fd(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat st;
        if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(errno));
        // A folder can be opened for reading, so the open alone does not rule it out.
        if (!S_ISREG(st.st_mode))
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(EISDIR));
        if (st.st_size > MaxFileSize)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(EFBIG));
        ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        return std::make_unique<TPosixReader>(Path, fd.Release(), static_cast<std::uint64_t>(st.st_size));
    }

    bool FileExists(const std::string &Path) override
    {
        struct stat st;
        return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    std::vector<std::uint8_t> ReadAll(const std::string &Path) override
    {
        TFd fd(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
        std::vector<std::uint8_t> data;
        struct stat st;
        if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(errno));
        if (!S_ISREG(st.st_mode))
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(EISDIR));
        if (st.st_size > MaxFileSize)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(EFBIG));
        bool ok = false;
        try {
            data.reserve(static_cast<std::size_t>(st.st_size));
            ok = ReadAllFd(fd.Get(), data, static_cast<std::size_t>(MaxFileSize));
        } catch (const std::bad_alloc &) {
            // Running out of memory is reported by the same throw as a failed read.
            errno = ENOMEM;
        }
        if (!ok)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(errno));
        return data;
    }

    void WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data) override
    {
        // umask can be read only by setting it, so it is put back at once. A mask of 022 turns
        // 0666 into 0644 for a new file.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode_t mode = 0666 & ~mask;
        struct stat st;
        if (::stat(Path.c_str(), &st) == 0) {
            // Windows will not replace a read-only file; neither do we.
            if ((st.st_mode & WriteBits) == 0)
                throw EFileError("Cannot create file \"" + Path + "\". " + Reason(EACCES));
            // The rename brings in a new file, so the old one's permission bits must be carried
            // over.
            mode = st.st_mode & 07777;
        }
        WriteWhole(Path, Data, mode);
    }

    bool CopyOver(const std::string &From, const std::string &To) override
    {
        struct stat st;
        // A missing target is no obstacle. The fstat below refills st from the source, whose mode
        // WriteWhole then receives.
        if (::stat(To.c_str(), &st) == 0 && (st.st_mode & WriteBits) == 0)
            return false;
        TFd in(::open(From.c_str(), O_RDONLY | O_CLOEXEC));
        if (in.Get() < 0 || ::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        std::vector<std::uint8_t> data;
        try {
            if (!ReadAllFd(in.Get(), data, static_cast<std::size_t>(MaxFileSize)))
                return false;
        } catch (const std::bad_alloc &) {
            return false;
        }
        // Like the platform copy of Windows, the copy takes the source's
        // attributes; it is put in place whole, so a failed copy leaves no
        // partial file behind.
        try {
            WriteWhole(To, data, st.st_mode & 07777);
        } catch (const EFileError &) {
            return false;
        }
        return true;
    }

    bool Rename(const std::string &From, const std::string &To) override
    {
        struct stat st;
        // rename would silently replace an existing target. lstat also counts a symbolic link that
        // leads nowhere.
        if (::lstat(To.c_str(), &st) == 0)
            return false;
        if (::rename(From.c_str(), To.c_str()) != 0)
            return false;
        SyncFolderOf(To);
        return true;
    }

    bool SetReadOnly(const std::string &Path, bool ReadOnly) override
    {
        struct stat st;
        if (::stat(Path.c_str(), &st) != 0)
            return false;
        mode_t mode = st.st_mode & 07777;
        // Setting clears all three write bits, but clearing gives back only the owner's: 0664
        // becomes 0444, then 0644.
        mode = ReadOnly ? (mode & ~WriteBits) : (mode | S_IWUSR);
        return ::chmod(Path.c_str(), mode) == 0;
    }

    bool IsReadOnly(const std::string &Path) override
    {
        struct stat st;
        return ::stat(Path.c_str(), &st) == 0 && (st.st_mode & WriteBits) == 0;
    }
};

} // namespace

IFileSystem &PlatformFileSystem()
{
    static TPosixFileSystem fs;
    return fs;
}

} // namespace corvale
