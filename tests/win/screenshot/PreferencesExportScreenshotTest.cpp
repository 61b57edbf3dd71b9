// Every page of the preferences and of the export wizard, each window's
// pages side by side: screenshots/preferences.png and export.png under the
// build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "app/dialogs/ExportForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "controls/FcListView.h"
#include "model/AppSettings.h"
#include "model/FileUnit.h"
#include "model/KeyboardShortcut.h"
#include "model/MainData.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

class NoHost : public IPreferencesHost {
public:
    void RefillEventList() override {}
    void SetMainFontSize(int) override {}
    TColor EventListColor() override { return clWindow; }
    void SetEventListColor(TColor) override {}
    void RepaintEventList() override {}
    void SetUserAccntListColor(TColor) override {}
    void SetIdleInterval(int) override {}
    void SetCountdownEndSound(const std::string &) override {}
};

class PageSheets : public FrameworkTest {
protected:
    // One snapshot per page, side by side.
    static std::unique_ptr<TBitmap> Pages(TForm &Form, TFcPageControl &Control, std::initializer_list<int> Indexes)
    {
    std::vector<std::unique_ptr<TBitmap>> shots;
    for (int index : Indexes) {
        Control.SetActivePageIndex(index);
        Pump();
        shots.push_back(SnapshotSideBySide({&Form}));
    }
    int width = 0, height = 0;
    for (const auto &shot : shots) {
        width += shot->Width();
        height = std::max(height, shot->Height());
    }
    auto sheet = std::make_unique<TBitmap>(width, height);
    int x = 0;
    for (const auto &shot : shots) {
        BitBlt(sheet->Canvas().Handle(), x, 0, shot->Width(), shot->Height(), shot->Canvas().Handle(), 0, 0, SRCCOPY);
        x += shot->Width();
    }
    GdiFlush();
    return sheet;
    }
};

} // namespace

TEST_F(PageSheets, ScreenshotsOfThePreferencesAndExportPages)
{
    InitAppSettings();
    TKeyboardShortcutList shortcuts;
    shortcuts.Add("Ctrl+Alt+S", "Kind regards,{ENTER}Ann");
    TKeyboardShortcutList *previous = KeyboardShortcutList;
    KeyboardShortcutList = &shortcuts;
    NoHost host;
    TfmPreferences preferences(nullptr, host, {9, clWindow, clWindow, 120000});
    preferences.Show();
    Pump();
    auto sheet = Pages(preferences, *preferences.PageControl, {0, 1, 2, 3, 4});
    std::string path = corvale::test::SaveBitmapPng(*sheet, "preferences");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
    preferences.Hide();
    KeyboardShortcutList = previous;

    TCVStream doc;
    doc.FileName = "C:\\Documents\\Corvale.cvl";
    TForm listHost(nullptr);
    TFcListView list(nullptr);
    list.SetParent(&listHost);
    TfmExport exportForm(nullptr);
    exportForm.SetListView(&list);
    exportForm.SetDocument(&doc);
    exportForm.SetExportKind(false);
    exportForm.Show();
    Pump();
    auto exportSheet = Pages(exportForm, *exportForm.PageControl, {0, 1, 4, 5});
    path = corvale::test::SaveBitmapPng(*exportSheet, "export");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
