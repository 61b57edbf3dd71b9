#pragma once
// The main window built in the test process, as the program builds it: the
// settings defaults first, the current user's hive redirected to a scratch
// key (so that the settings it reads and writes are the test's), and the
// document it opens named by the older version's key, the one value the
// settings reader takes without the rest of the main key.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/ProgramPath.h"

#include "app/MainForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace corvale::test {

// The sample as the build wrote it beside the program under test
// (ProgramPath): only ever copied. A test that opened it would change what
// the user runs (a rollover saved, an event added).
inline std::string BuiltSamplePath()
{
    const std::string exe = ProgramPath();
    return exe.substr(0, exe.find_last_of('\\') + 1) + "Sample.cvl";
}

// A fresh copy of the sample, under the sample's own name, in a folder of
// this test process: the document a test opens, changes and saves. Each call
// copies again; the folder goes when the process ends.
inline std::string SamplePath()
{
    struct TFolder {
        std::string Path;
        TFolder()
        {
            char temp[MAX_PATH] = {};
            GetTempPathA(MAX_PATH, temp);
            Path = std::string(temp) + "corvale-sample-" + std::to_string(GetCurrentProcessId()) + "\\";
            CreateDirectoryA(Path.c_str(), nullptr);
        }
        ~TFolder()
        {
            WIN32_FIND_DATAA found{};
            HANDLE search = FindFirstFileA((Path + "*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    const std::string file = Path + found.cFileName;
                    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA(file.c_str());
                } while (FindNextFileA(search, &found));
                FindClose(search);
            }
            RemoveDirectoryA(Path.c_str());
        }
    };
    static TFolder folder;
    const std::string copy = folder.Path + "Sample.cvl";
    SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    CopyFileA(BuiltSamplePath().c_str(), copy.c_str(), FALSE);
    return copy;
}

// Starts the built program as a process of its own.
inline bool StartProgram(PROCESS_INFORMATION &Process)
{
    std::string commandLine = "\"" + ProgramPath() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    Process = {};
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &Process);
}

// The platform's files, with the writes counted.
class CountingFileSystem : public IFileSystem {
public:
    bool FileExists(const std::string &Path) override { return Real.FileExists(Path); }
    std::vector<std::uint8_t> ReadAll(const std::string &Path) override { return Real.ReadAll(Path); }
    void WriteReplace(const std::string &Path, std::span<const std::uint8_t> Data) override
    {
        ++Writes;
        Real.WriteReplace(Path, Data);
    }
    bool CopyOver(const std::string &From, const std::string &To) override
    {
        ++Copies;
        return Real.CopyOver(From, To);
    }
    bool Rename(const std::string &From, const std::string &To) override { return Real.Rename(From, To); }
    bool SetReadOnly(const std::string &Path, bool ReadOnly) override { return Real.SetReadOnly(Path, ReadOnly); }
    bool IsReadOnly(const std::string &Path) override { return Real.IsReadOnly(Path); }

    IFileSystem &Real = PlatformFileSystem();
    int Writes = 0;
    int Copies = 0;
};

// Runs Act on the window of class T once it is the active window: a modal
// window that the test's next call opens, scripted from inside its loop.
template <class T> void WhenActive(std::function<void(T &)> Act)
{
    static std::function<void(T &)> Pending;
    Pending = std::move(Act);
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR Id, DWORD) {
        auto *window = dynamic_cast<T *>(TWinControl::FindControl(GetActiveWindow()));
        if (!window)
            return;
        KillTimer(nullptr, Id);
        Pending(*window);
    });
}

class MainFormTest : public FrameworkTest {
protected:
    static constexpr const char *Scratch = "Software\\Corvale Tests\\MainFormHive";

    void SetUp() override
    {
        FrameworkTest::SetUp();
        if (UseRecorder)
            Recorder = std::make_unique<PlatformRecorder>();
        InitAppSettings();
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Scratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Hive,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, Hive), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        app.reset();
        Pump();
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(Hive);
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch);
        FrameworkTest::TearDown();
        Recorder.reset();
    }

    // The document the next start opens, through the older version's key.
    void StoreDocumentName(const std::string &FileName)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Velquor\\Corvale", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "FileName", 0, REG_SZ, reinterpret_cast<const BYTE *>(FileName.c_str()),
                       static_cast<DWORD>(FileName.size() + 1));
        RegCloseKey(key);
    }

    // Saves a document named FileName in the temporary folder with the
    // master password Master, names it for the next start and returns its
    // path; Fill adds the accounts, the document's cipher keyed meanwhile.
    std::string WriteMasterPasswordDocument(const char *FileName, std::string_view Master,
                                            const std::function<void(TCVStream &)> &Fill)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        const std::string path = std::string(temp) + FileName;
        TCVStream doc;
        doc.FileName = path;
        doc.StoreMasterPasswordHash(HashPassword(Master));
        doc.Cipher->KeyFromPassword(Master);
        Fill(doc);
        EXPECT_TRUE(doc.SaveDocument()) << path;
        StoreDocumentName(path);
        return path;
    }

    // A value the program wrote below the main key, or nothing.
    static std::string ReadStoredString(const char *Key, const char *Name)
    {
        char buffer[MAX_PATH] = {};
        DWORD size = sizeof buffer;
        if (RegGetValueA(HKEY_CURRENT_USER, Key, Name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
            ERROR_SUCCESS)
            return {};
        return buffer;
    }
    static bool StoredIntegerExists(const char *Key, const char *Name)
    {
        DWORD value = 0, size = sizeof value;
        return RegGetValueA(HKEY_CURRENT_USER, Key, Name, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
               ERROR_SUCCESS;
    }

    // Builds the window and runs its first idle moment; a welcome window
    // shown meanwhile goes to AnswerWelcome (closed when there is none).
    template <class T = TfmMain> T *Start()
    {
        Current = this;
        const UINT_PTR watch = SetTimer(nullptr, 0, 100, WatchForWelcome);
        auto *form = app->CreateForm<T>();
        bool done = true;
        if (app->OnIdle) {
            const TIdleEvent idle = app->OnIdle;
            idle(app.get(), done);
        }
        KillTimer(nullptr, watch);
        Pump();
        return form;
    }

    // Starts on the sample document beside the program, the window shown.
    TfmMain *StartOnSample()
    {
        AppSettings.StartupMode = 2;
        Sample = SamplePath();
        StoreDocumentName(Sample);
        return Start();
    }
    // Starts on the sample in the notification area, the window not shown.
    TfmMain *StartInTheTrayOnSample()
    {
        AppSettings.StartupMode = 1;
        Sample = SamplePath();
        StoreDocumentName(Sample);
        return Start();
    }
    // The copy of the sample that StartOnSample or StartInTheTrayOnSample opened.
    std::string Sample;

    static void CALLBACK WatchForWelcome(HWND, UINT, UINT_PTR, DWORD)
    {
        // An answer that waits for messages (a picture taken once the window
        // is on the screen) lets this timer fire inside it: one answer at a time.
        static bool answering = false;
        HWND wnd = FindWindowA(nullptr, "Welcome to Corvale");
        auto *welcome = dynamic_cast<TfmWelcome *>(TWinControl::FindControl(wnd));
        if (!welcome || !IsWindowVisible(wnd) || !Current || answering)
            return;
        answering = true;
        if (Current->AnswerWelcome)
            Current->AnswerWelcome(*welcome);
        else
            welcome->Close();
        answering = false;
    }
    static inline MainFormTest *Current = nullptr;
    std::function<void(TfmWelcome &)> AnswerWelcome;

    HKEY Hive = nullptr;
    // Set by fixtures whose tests talk to the platform recorder instead of
    // the system.
    bool UseRecorder = false;
    std::unique_ptr<PlatformRecorder> Recorder;
};

// The system's notification area, help and hot keys are slow to answer
// under Wine and shared with other programs: tests that need none of them
// for real talk to the platform recorder.
class RecordedMainFormTest : public MainFormTest {
protected:
    void SetUp() override
    {
        UseRecorder = true;
        MainFormTest::SetUp();
    }
};

} // namespace corvale::test
