// Saving under the faults of a real disk, through the system's own files: the
// table of support/SaveFaults.h, each case in a folder of its own in the
// temporary folder. The locks are other handles that share nothing; the
// read-only recovery copy is its attribute. A volume that fills up and a
// folder in which nothing can be created are set up on the Unix side of Wine
// (a small tmpfs mounted on the folder; the folder made unwritable and, since
// these tests run as the superuser, immutable): where that cannot be done (no
// Wine, no right to mount), those cases are skipped and say why.
#include "support/PromptRecorder.h"
#include "support/SaveFaults.h"

#include "model/AppSettings.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace corvale;
using namespace corvale::test;

namespace {

// ---- the Unix side of Wine

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

std::string UnixPath(const std::string &Path)
{
    using TGetUnixName = char *(CDECL *)(const WCHAR *);
    auto get = reinterpret_cast<TGetUnixName>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!get)
        return {};
    std::wstring wide(Path.begin(), Path.end());
    char *unix = get(wide.c_str());
    if (!unix)
        return {};
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::string TempFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = temp;
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// Runs a shell command on the Unix side; true when it ends with status 0.
// Wine gives no handle to wait on for a Unix program, so the shell leaves
// the status in a file, which is waited for (bounded).
bool Shell(const std::string &Command)
{
    static int count = 0;
    const std::string status =
        TempFolder() + "\\corvale-shell-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count++);
    const std::string unixStatus = UnixPath(status);
    if (unixStatus.empty())
        return false;
    std::string line = "/bin/sh -c \"(" + Command + ") >/dev/null 2>&1; echo $? >'" + unixStatus + ".part'; mv '" +
                       unixStatus + ".part' '" + unixStatus + "'\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    for (HANDLE h : {pi.hThread, pi.hProcess})
        if (h)
            CloseHandle(h);
    std::string result;
    for (int waited = 0; waited < 30000 && result.empty(); waited += 10) {
        Sleep(10);
        HANDLE h = CreateFileA(status.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        char buffer[16] = {};
        DWORD n = 0;
        ReadFile(h, buffer, sizeof buffer - 1, &n, nullptr);
        CloseHandle(h);
        result.assign(buffer, n);
    }
    DeleteFileA(status.c_str());
    return result.rfind("0\n", 0) == 0;
}

std::string Quoted(const std::string &UnixPath) { return "'" + UnixPath + "'"; }

// ---- plain file access, apart from the code under test

std::vector<std::uint8_t> Contents(const std::string &Path)
{
    std::vector<std::uint8_t> data;
    HANDLE h = CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return data;
    std::uint8_t buffer[65536];
    DWORD n = 0;
    while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0)
        data.insert(data.end(), buffer, buffer + n);
    CloseHandle(h);
    return data;
}

bool Write(const std::string &Path, const std::vector<std::uint8_t> &Data)
{
    HANDLE h = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    const bool ok = WriteFile(h, Data.data(), static_cast<DWORD>(Data.size()), &n, nullptr) && n == Data.size();
    return CloseHandle(h) && ok;
}

std::vector<std::string> Names(const std::string &Folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((Folder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

// The system's wording of an error, as the file system reports it.
std::string SystemReason(unsigned Code)
{
    if (!Code)
        return {};
    char *text = nullptr;
    const DWORD n =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, Code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string result = n && text ? std::string(text, n) : std::string();
    if (text)
        LocalFree(text);
    while (!result.empty() && std::string("\r\n .").find(result.back()) != std::string::npos)
        result.pop_back();
    return result;
}

// A handle that shares nothing, as another program holding the file open.
HANDLE HoldOpen(const std::string &Path)
{
    return CreateFileA(Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

const char FolderPrefix[] = "corvale-savefaults-";

// Takes back what a run that ended half-way left: a mount, an immutable or
// unwritable folder.
void Release(const std::string &UnixFolder)
{
    const std::string q = Quoted(UnixFolder);
    Shell("umount -l " + q + " 2>/dev/null; chattr -i " + q + " 2>/dev/null; chmod u+w " + q + " 2>/dev/null; true");
}

void RemoveFolder(const std::string &Folder)
{
    for (const std::string &name : Names(Folder)) {
        const std::string path = Folder + "\\" + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(Folder.c_str());
}

class SaveFaultsOnDisk : public testing::TestWithParam<TSaveFaultCase> {
protected:
    static void SetUpTestSuite()
    {
        // Leftovers of an earlier run that was cut short.
        const std::string temp = TempFolder();
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((temp + "\\" + FolderPrefix + "*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE)
            return;
        do {
            const std::string folder = temp + "\\" + found.cFileName;
            if (UnderWine())
                Release(UnixPath(folder));
            RemoveFolder(folder);
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }

    void SetUp() override
    {
        static int counter = 0;
        FileSignature = "cv20";
        Folder = TempFolder() + "\\" + FolderPrefix + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(counter++);
        ASSERT_TRUE(CreateDirectoryA(Folder.c_str(), nullptr)) << Folder;
        Doc = Folder + "\\a.cvl";
        Rec = Folder + "\\a.~cvl";
        Unix = UnderWine() ? UnixPath(Folder) : std::string();
    }

    void TearDown() override
    {
        Lift();
        for (HANDLE h : Held)
            CloseHandle(h);
        Held.clear();
        if (!Unix.empty())
            Release(Unix);
        RemoveFolder(Folder);
    }

    // A small volume on the folder: Pages of 4 KB in all.
    bool MountSmallVolume(int Pages)
    {
        Mounted = !Unix.empty() && Shell("mount -t tmpfs -o size=" + std::to_string(4 * Pages) + "k tmpfs " +
                                         Quoted(Unix));
        return Mounted;
    }

    // Nothing can be created in the folder any more, by anyone.
    bool FreezeFolder()
    {
        if (Unix.empty())
            return false;
        Frozen = true;
        Shell("chmod a-w " + Quoted(Unix) + "; chattr +i " + Quoted(Unix) + " 2>/dev/null; true");
        const std::string probe = Folder + "\\probe";
        HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return true;
        CloseHandle(h);
        DeleteFileA(probe.c_str());
        return false;
    }

    // Takes the fault away: the handles closed, the folder writable, the
    // volume large enough.
    void Lift()
    {
        for (HANDLE h : Held)
            CloseHandle(h);
        Held.clear();
        if (Frozen)
            Shell("chattr -i " + Quoted(Unix) + " 2>/dev/null; chmod u+w " + Quoted(Unix));
        Frozen = false;
        if (Mounted)
            Shell("mount -o remount,size=4m " + Quoted(Unix));
        SetFileAttributesA(Rec.c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    std::string Folder, Doc, Rec, Unix;
    bool Mounted = false, Frozen = false;
    std::vector<HANDLE> Held;
    TSaveFaultDocuments Files;
    PromptRecorder Prompts;
};

} // namespace

TEST_P(SaveFaultsOnDisk, DocumentIsOldOrNewAndTheUserIsTold)
{
    const TSaveFaultCase &c = GetParam();
    if (c.Fault == TSaveFault::DiskFull || c.Fault == TSaveFault::DiskFullBeforeCopy) {
        // Room for the two files and, in the first case, for a copy of one.
        if (!MountSmallVolume(c.Fault == TSaveFault::DiskFull ? 16 : 2))
            GTEST_SKIP() << "no small volume can be mounted here (needs Wine and the right to mount)";
    }
    ASSERT_TRUE(Write(Doc, Files.Previous));
    ASSERT_TRUE(Write(Rec, Files.Before));
    switch (c.Fault) {
    case TSaveFault::ReadOnlyFolder:
        if (!FreezeFolder())
            GTEST_SKIP() << "the folder cannot be made unwritable here (needs Wine)";
        break;
    case TSaveFault::LockedDocument:
        Held.push_back(HoldOpen(Doc));
        break;
    case TSaveFault::LockedRecovery:
        Held.push_back(HoldOpen(Rec));
        break;
    case TSaveFault::ReadOnlyRecovery:
        ASSERT_TRUE(SetFileAttributesA(Rec.c_str(), FILE_ATTRIBUTE_READONLY));
        break;
    default:
        break;
    }
    for (HANDLE h : Held)
        ASSERT_NE(h, INVALID_HANDLE_VALUE);

    auto doc = TSaveFaultDocuments::NewDocument();
    doc->FileName = Doc;
    EXPECT_EQ(doc->SaveDocument(), c.Saved);
    EXPECT_EQ(doc->Modified, !c.Saved);
    EXPECT_EQ(Prompts.Records(), ExpectedSaveFaultPrompts(c, Doc, SystemReason(c.ReasonCode)));

    Lift();
    EXPECT_EQ(Contents(Doc), c.NewDocument ? Files.New : Files.Previous);
    EXPECT_EQ(Contents(Rec), c.NewRecovery ? Files.Previous : Files.Before);
    EXPECT_EQ(Names(Folder), (std::vector<std::string>{"a.cvl", "a.~cvl"}));

    // Once the fault is gone, the next save goes through.
    Prompts.Clear();
    EXPECT_TRUE(doc->SaveDocument());
    EXPECT_EQ(Contents(Doc), Files.New);
    EXPECT_TRUE(Prompts.Records().empty());
    EXPECT_EQ(Names(Folder), (std::vector<std::string>{"a.cvl", "a.~cvl"}));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFaultsOnDisk, testing::ValuesIn(SaveFaultCases));
