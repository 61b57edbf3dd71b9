// Every page of the preferences and of the export wizard as the screen shows
// them, each window's pages side by side: screenshots/preferences.png and
// export.png under the build directory. The pages are reached as the user
// reaches them: by the tabs of the preferences, and by Next in the export.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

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

void Save(const std::vector<std::unique_ptr<TBitmap>> &Pictures, const char *Name)
{
    auto sheet = corvale::test::SideBySide(Pictures);
    const std::string path = corvale::test::SaveBitmapPng(*sheet, Name);
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace

TEST_F(FrameworkTest, ScreenshotsOfThePreferencesAndExportPages)
{
    corvale::test::ClassicLook look;
    InitAppSettings();
    TKeyboardShortcutList shortcuts;
    shortcuts.Add("Ctrl+Alt+S", "Kind regards,{ENTER}Ann");
    TKeyboardShortcutList *previous = KeyboardShortcutList;
    KeyboardShortcutList = &shortcuts;
    NoHost host;
    {
        TfmPreferences preferences(nullptr, host, {9, clWindow, clWindow, 120000});
        corvale::test::ShowInFront(preferences);
        std::vector<std::unique_ptr<TBitmap>> pages;
        TFcPageControl &tabs = *preferences.PageControl;
        for (int index = 0; index < 5; ++index) {
            const TRect tab = tabs.TabRect(index);
            const LPARAM at = MAKELPARAM((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
            PostMessageA(tabs.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageA(tabs.Handle(), WM_LBUTTONUP, 0, at);
            Pump();
            EXPECT_EQ(tabs.ActivePageIndex(), index);
            pages.push_back(corvale::test::ShownPicture(preferences));
            EXPECT_TRUE(corvale::test::HasColours(*pages.back(), 16)) << index;
            EXPECT_TRUE(corvale::test::ShowsChrome(*pages.back(), preferences, preferences.Chrome)) << index;
        }
        Save(pages, "preferences");
    }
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
    corvale::test::ShowInFront(exportForm);
    std::vector<std::unique_ptr<TBitmap>> pages;
    for (int step = 0; step < 4; ++step) {
        if (step > 0)
            exportForm.buNext->Click();
        pages.push_back(corvale::test::ShownPicture(exportForm));
        EXPECT_TRUE(corvale::test::HasColours(*pages.back(), 16)) << step;
        EXPECT_TRUE(corvale::test::ShowsChrome(*pages.back(), exportForm, exportForm.Chrome)) << step;
    }
    EXPECT_EQ(exportForm.laTitle->Caption(), "Event Export Confirmation");
    Save(pages, "export");
    exportForm.Hide();
}
