// The file-information window's texts, from a real file.
#include "support/win32/ControlFixture.h"

#include "app/dialogs/FileInfoForm.h"

#include <windows.h>

#include <string>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Fills the file-information window from a real file, and from names with no file behind them, and
// reads back its edits and labels. The fixture writes the file into a folder of its own under the
// temporary folder before each test and removes both afterwards. A form gets its name through
// SetFileName and the rest through separate setters, and its texts can be read without showing it.
// The last test checks the layout instead, comparing each caption with its label and with the
// value beside it.
class FileInfoFormTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        char Temp[MAX_PATH];
        GetTempPathA(MAX_PATH, Temp);
        // GetTempPathA returns a path that ends in a backslash, so the name is appended directly.
        Folder = std::string(Temp) + "corvale-fileinfo";
        CreateDirectoryA(Folder.c_str(), nullptr);
        Path = Folder + "\\Plans.cvl";
        HANDLE File = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // 1536 bytes are 1.5 times 1024, which has to appear as "1.50 KB".
        const std::string Data(1536, 'x');
        DWORD Written = 0;
        WriteFile(File, Data.data(), static_cast<DWORD>(Data.size()), &Written, nullptr);
        // This handle shares nothing, so it must be closed before a test can open the file with a
        // lock of its own.
        CloseHandle(File);
    }
    void TearDown() override
    {
        // The file goes first, because RemoveDirectoryA removes only an empty folder.
        DeleteFileA(Path.c_str());
        RemoveDirectoryA(Folder.c_str());
        FrameworkTest::TearDown();
    }

    std::string Folder, Path;
};

TEST_F(FileInfoFormTest, ShowsTheFileEvenWhileAnotherProgramHoldsItLocked)
{
    // Opened with no sharing: a reader that opened the file would fail.
    HANDLE Lock = CreateFileA(Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Without the lock the rest would pass and prove nothing, so the test stops here.
    ASSERT_NE(Lock, INVALID_HANDLE_VALUE);
    TfmFileInfo form(nullptr);
    form.SetFileName(Path);
    form.SetPendingChanges(true);
    form.SetEventCnt(12);
    form.SetUserAccntCnt(3);
    // The lock covers the setters only. That is enough, as they fill the labels without Show: the
    // next test reads them from a form it never shows.
    CloseHandle(Lock);
    form.Show();
    Pump();
    EXPECT_EQ(form.BoundsRect().Width(), 530);
    EXPECT_EQ(form.BoundsRect().Height(), 269);
    EXPECT_EQ(form.HelpContext(), 25);
    EXPECT_EQ(form.DocFileName, Path);
    EXPECT_EQ(form.edFileName->GetText(), "Plans.cvl");
    EXPECT_EQ(form.edFilePath->GetText(), Folder) << "without the trailing backslash";
    EXPECT_EQ(form.edFilePath->Hint(), Folder);
    EXPECT_TRUE(form.edFileName->ReadOnly());
    EXPECT_EQ(GetWindowLongA(form.edFileName->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(form.laFileSize->Caption(), "1.50 KB");
    EXPECT_NE(form.laLastSave->Caption(), "N/A");
    EXPECT_EQ(form.laPendingChanges->Caption(), "Yes");
    EXPECT_EQ(form.laEventCnt->Caption(), "12");
    EXPECT_EQ(form.laUserAccntCnt->Caption(), "3");
    EXPECT_EQ(form.buOK->ModalResult(), mrCancel);
}

TEST_F(FileInfoFormTest, UntitledOrUnwrittenDocumentsShowNotAvailable)
{
    // A bare name without a folder, and a full path in an existing folder where no such file was
    // made. Each gets a fresh form, so no text carries over from the other.
    for (const std::string &Name : {std::string("Untitled.cvl"), Folder + "\\NotYetSaved.cvl"}) {
        TfmFileInfo form(nullptr);
        form.SetFileName(Name);
        form.SetPendingChanges(false);
        EXPECT_EQ(form.laFileSize->Caption(), "N/A") << Name;
        EXPECT_EQ(form.laLastSave->Caption(), "N/A") << Name;
        EXPECT_EQ(form.laPendingChanges->Caption(), "No");
    }
    TfmFileInfo untitled(nullptr);
    untitled.SetFileName("Untitled.cvl");
    // A bare name has no folder part, so the path stays empty and no current folder is filled in.
    EXPECT_EQ(untitled.edFilePath->GetText(), "");
}

} // namespace

namespace {

// The captions are right-aligned against the values: measured in the real
// font, the longest one must still fit its label and end before the values.
TEST_F(FileInfoFormTest, EveryCaptionFitsBeforeItsValue)
{
    TfmFileInfo form(nullptr);
    form.SetFileName(Path);
    const std::pair<TLabel *, TControl *> Rows[] = {
        {form.laFileNameCaption, form.edFileName},       {form.laFilePathCaption, form.edFilePath},
        {form.laFileSizeCaption, form.laFileSize},       {form.laLastSaveCaption, form.laLastSave},
        {form.laPendingChangesCaption, form.laPendingChanges}, {form.laEventCntCaption, form.laEventCnt},
        {form.laUserAccntCntCaption, form.laUserAccntCnt}};
    for (const auto &[Caption, Value] : Rows) {
        EXPECT_GE(Caption->Left(), 0) << Caption->Caption();
        // The text is held to its label's width here and the label to the value's left edge next;
        // only together do they keep the text clear of the value.
        EXPECT_LE(Caption->TextSize().cx, Caption->Width()) << Caption->Caption();
        EXPECT_LT(Caption->Left() + Caption->Width(), Value->Left()) << Caption->Caption();
        EXPECT_LE(Value->Left() + Value->Width(), form.ClientWidth()) << Caption->Caption();
    }
}

} // namespace
