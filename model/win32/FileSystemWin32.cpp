// The document's files on Windows. Paths are 8-bit text in the system code
// page, as everywhere in the program, so the ANSI entry points are used.
#include "model/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace corvale {

namespace {

// Larger documents are refused before any allocation: the program is 32-bit,
// and a document of a million events is still far smaller.
constexpr LONGLONG MaxFileSize = LONGLONG(1) << 28;

std::string Reason(DWORD Err)
{
    char *text = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, Err, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string result = n && text ? std::string(text, n) : "System error " + std::to_string(Err);
    if (text)
        LocalFree(text);
    while (!result.empty() &&
           (result.back() == '\r' || result.back() == '\n' || result.back() == ' ' || result.back() == '.'))
        result.pop_back();
    return result;
}

class THandle {
public:
    explicit THandle(HANDLE H) : H(H) {}
    ~THandle()
    {
        if (H != INVALID_HANDLE_VALUE)
            CloseHandle(H);
    }
    THandle(const THandle &) = delete;
    THandle &operator=(const THandle &) = delete;
    HANDLE Get() const { return H; }
    bool Close()
    {
        bool ok = CloseHandle(H) != 0;
        H = INVALID_HANDLE_VALUE;
        return ok;
    }
    HANDLE Release()
    {
        HANDLE h = H;
        H = INVALID_HANDLE_VALUE;
        return h;
    }

private:
    HANDLE H;
};

// A file read from its start, a piece at a time.
class TWin32Reader : public IByteSource {
public:
    TWin32Reader(const std::string &Path, HANDLE H, std::uint64_t Size) : FPath(Path), FHandle(H), FSize(Size) {}
    std::uint64_t Size() const override { return FSize; }
    std::size_t Read(void *Dst, std::size_t Count) override
    {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(Count, 1u << 30));
        if (!::ReadFile(FHandle.Get(), Dst, want, &n, nullptr))
            throw EFileError("Cannot open file \"" + FPath + "\". " + Reason(GetLastError()));
        return n;
    }

private:
    std::string FPath;
    THandle FHandle;
    std::uint64_t FSize;
};

class TWin32FileSystem : public IFileSystem {
public:
    std::unique_ptr<IByteSource> OpenRead(const std::string &Path) override
    {
        THandle h(CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        LARGE_INTEGER size{};
        if (h.Get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(h.Get(), &size))
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(GetLastError()));
        if (size.QuadPart > MaxFileSize)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(ERROR_FILE_TOO_LARGE));
        return std::make_unique<TWin32Reader>(Path, h.Release(), static_cast<std::uint64_t>(size.QuadPart));
    }

    bool FileExists(const std::string &Path) override
    {
        DWORD attr = GetFileAttributesA(Path.c_str());
        return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

    std::vector<std::uint8_t> ReadAll(const std::string &Path) override
    {
        THandle h(CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        LARGE_INTEGER size{};
        if (h.Get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(h.Get(), &size))
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(GetLastError()));
        if (size.QuadPart > MaxFileSize)
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(ERROR_FILE_TOO_LARGE));
        std::vector<std::uint8_t> data;
        try {
            data.resize(static_cast<std::size_t>(size.QuadPart));
        } catch (const std::bad_alloc &) {
            throw EFileError("Cannot open file \"" + Path + "\". " + Reason(ERROR_NOT_ENOUGH_MEMORY));
        }
        std::size_t done = 0;
        while (done < data.size()) {
            DWORD n = 0;
            DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
            if (!::ReadFile(h.Get(), data.data() + done, want, &n, nullptr))
                throw EFileError("Cannot open file \"" + Path + "\". " + Reason(GetLastError()));
            if (n == 0)
                break;
            done += n;
        }
        data.resize(done);
        return data;
    }

    void WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data) override
    {
        // Windows will not replace a read-only file; checked first as well
        // because Wine run by the superuser would.
        if (IsReadOnly(Path))
            throw EFileError("Cannot create file \"" + Path + "\". " + Reason(ERROR_ACCESS_DENIED));
        // A file another process holds open without sharing cannot be
        // replaced; found out before anything is written, so that the user
        // is told why rather than only that access was denied.
        if (HeldByAnother(Path))
            throw EFileError("Cannot create file \"" + Path + "\". " + Reason(ERROR_SHARING_VIOLATION));
        const DWORD err = WriteWhole(Path, Data, FILE_ATTRIBUTE_NORMAL);
        if (err != ERROR_SUCCESS)
            throw EFileError("Cannot create file \"" + Path + "\". " + Reason(err));
    }

    bool CopyOver(const std::string &From, const std::string &To) override
    {
        // Windows refuses to copy over a read-only file; checked first as
        // well because Wine run by the superuser lets the copy through.
        if (IsReadOnly(To))
            return false;
        const DWORD attr = GetFileAttributesA(From.c_str());
        if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY))
            return false;
        std::vector<std::uint8_t> data;
        try {
            data = ReadAll(From);
        } catch (const EFileError &) {
            return false;
        }
        // Like the system's copy, the copy takes the source's attributes;
        // unlike it, the copy takes the target's place whole, so a copy that
        // fails half-way (a full disk) leaves the previous target as it was.
        return WriteWhole(To, data, attr & ~DWORD(FILE_ATTRIBUTE_NORMAL)) == ERROR_SUCCESS;
    }

    bool Rename(const std::string &From, const std::string &To) override
    {
        return MoveFileExA(From.c_str(), To.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }

    bool SetReadOnly(const std::string &Path, bool ReadOnly) override
    {
        DWORD attr = GetFileAttributesA(Path.c_str());
        if (attr == INVALID_FILE_ATTRIBUTES)
            return false;
        attr = ReadOnly ? (attr | FILE_ATTRIBUTE_READONLY) : (attr & ~DWORD(FILE_ATTRIBUTE_READONLY));
        if (attr == 0)
            attr = FILE_ATTRIBUTE_NORMAL;
        return SetFileAttributesA(Path.c_str(), attr) != 0;
    }

    bool IsReadOnly(const std::string &Path) override
    {
        DWORD attr = GetFileAttributesA(Path.c_str());
        return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY) != 0;
    }

private:
    // An existing file that another handle holds open without sharing the
    // right to delete it, which replacing it needs.
    static bool HeldByAnother(const std::string &Path)
    {
        THandle h(CreateFileA(Path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return h.Get() == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
    }

    // Writes Data to a file beside Path, flushes it, then puts it in place of
    // Path in one step with the attributes Attributes (none: a plain file).
    // The system's error, or ERROR_SUCCESS; on an error nothing is left
    // beside Path and Path is as it was.
    static DWORD WriteWhole(const std::string &Path, std::span<const std::uint8_t> Data, DWORD Attributes)
    {
        // One name per target: what an interrupted save left there is
        // overwritten (made writable first, should it have been marked
        // read-only) rather than joined by another file.
        const std::string tmpName = TemporaryFileName(Path);
        const char *tmp = tmpName.c_str();
        SetFileAttributesA(tmp, FILE_ATTRIBUTE_NORMAL);
        DWORD err = ERROR_SUCCESS;
        {
            THandle h(
                CreateFileA(tmp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (h.Get() == INVALID_HANDLE_VALUE)
                err = GetLastError();
            std::size_t done = 0;
            while (err == ERROR_SUCCESS && done < Data.size()) {
                DWORD n = 0;
                DWORD want = static_cast<DWORD>(std::min<std::size_t>(Data.size() - done, 1u << 20));
                if (!WriteFile(h.Get(), Data.data() + done, want, &n, nullptr) || n == 0)
                    err = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
                done += n;
            }
            if (err == ERROR_SUCCESS && !FlushFileBuffers(h.Get()))
                err = GetLastError();
            if (h.Get() != INVALID_HANDLE_VALUE && !h.Close() && err == ERROR_SUCCESS)
                err = GetLastError();
        }
        if (err == ERROR_SUCCESS &&
            !MoveFileExA(tmp, Path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            err = GetLastError();
        if (err != ERROR_SUCCESS) {
            DeleteFileA(tmp);
            return err;
        }
        if (Attributes)
            SetFileAttributesA(Path.c_str(), Attributes);
        return ERROR_SUCCESS;
    }
};

} // namespace

IFileSystem &PlatformFileSystem()
{
    static TWin32FileSystem fs;
    return fs;
}

} // namespace corvale
