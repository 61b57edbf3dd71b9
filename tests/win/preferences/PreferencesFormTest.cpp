// The preferences window: loading writes nothing, only changed pages are
// applied, the date format's sample and stored form, the hot-key clash, and
// deleting shortcuts.
#include "support/AppSettingsScope.h"
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"

#include "app/dialogs/PreferencesForm.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/KeyboardShortcut.h"
#include "model/Locale.h"
#include "model/MainData.h"

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PromptRecorder;

namespace {

class HostLog : public IPreferencesHost {
public:
    std::vector<std::string> Calls;
    void RefillEventList() override { Calls.push_back("refill"); }
    void SetMainFontSize(int Size) override { Calls.push_back("font " + std::to_string(Size)); }
    TColor EventListColor() override { return clWhite; }
    void SetEventListColor(TColor) override { Calls.push_back("event color"); }
    void RepaintEventList() override { Calls.push_back("repaint"); }
    void SetUserAccntListColor(TColor) override { Calls.push_back("account color"); }
    void SetIdleInterval(int Ms) override { Calls.push_back("idle " + std::to_string(Ms)); }
    void SetCountdownEndSound(const std::string &File) override { Calls.push_back("end sound " + File); }
};

class PreferencesFormTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        AppSettings.DateFormat = "yyyy-MM-dd";
        AppSettings.ActivateHotKey = "Ctrl+Shift+M";
        AppSettings.LogonHotKey = "Ctrl+Shift+L";
        PreviousList = KeyboardShortcutList;
        KeyboardShortcutList = &Shortcuts;
        Shortcuts.Add("Ctrl+Alt+1", "one");
        Shortcuts.Add("", "two");
        Shortcuts.Add("Ctrl+Alt+3", "three");
        SetFormatSettings(&EnglishFormatSettings());
        Clock.Set(46003.0); // 2025-12-12
        SetClock(&Clock);
    }
    void TearDown() override
    {
        SetClock(nullptr);
        SetFormatSettings(nullptr);
        KeyboardShortcutList = PreviousList;
        FrameworkTest::TearDown();
    }
    std::unique_ptr<TfmPreferences> Open()
    {
        auto form = std::make_unique<TfmPreferences>(nullptr, Host, TPreferencesSources{9, clWhite, clWhite, 120000});
        form->Show();
        Pump();
        return form;
    }

    corvale::test::AppSettingsScope Settings;
    TKeyboardShortcutList Shortcuts;
    TKeyboardShortcutList *PreviousList = nullptr;
    TFixedClock Clock;
    HostLog Host;
};

TEST_F(PreferencesFormTest, OpeningAndClosingWritesNothing)
{
    const TAppSettings before = AppSettings;
    const std::string list = Shortcuts.GetAsText();
    auto form = Open();
    EXPECT_FALSE(form->buApply->Enabled()) << "loading left no mark";
    EXPECT_EQ(form->cbDateFormat->ItemIndex(), 0);
    EXPECT_EQ(form->laSDFSample->Caption(), "2025-12-12");
    EXPECT_EQ(form->lvShortcuts->Items().Count(), 3);
    EXPECT_EQ(form->lvShortcuts->Items().Item(1)->Caption(), "None");
    form->buOK->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(AppSettings.DateFormat, before.DateFormat);
    EXPECT_EQ(AppSettings.LogonHotKey, before.LogonHotKey);
    EXPECT_EQ(Shortcuts.GetAsText(), list);
}

TEST_F(PreferencesFormTest, OnlyTheChangedPagesAreApplied)
{
    auto form = Open();
    form->cbDateFormat->SetItemIndex(9);
    form->cbDateFormat->OnChange(form->cbDateFormat);
    EXPECT_EQ(form->laSDFSample->Caption(), "Dec 12, 2025") << "\"m\" shown as months";
    EXPECT_TRUE(form->buApply->Enabled());
    form->buApply->Click();
    EXPECT_EQ(AppSettings.DateFormat, "MMM dd, yyyy");
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"refill", "font 9"}));
    EXPECT_FALSE(form->buApply->Enabled());

    // Only the sounds: nothing else is written.
    Host.Calls.clear();
    const std::string logon = AppSettings.LogonHotKey;
    form->edEndSound->SetText("C:\\end.wav");
    form->buOK->Click();
    EXPECT_EQ(AppSettings.CntDnEndSound, "C:\\end.wav");
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"end sound C:\\end.wav"}));
    EXPECT_EQ(AppSettings.LogonHotKey, logon);

    // Reopened: the same format item is selected again.
    auto again = Open();
    EXPECT_EQ(again->cbDateFormat->ItemIndex(), 9);
}

TEST_F(PreferencesFormTest, IdleMinutesCheckTheLockAndAClashingHotKeyIsRefused)
{
    AppSettings.LockOnIdle = false;
    auto form = Open();
    form->seIdleTime->SetValue(5);
    EXPECT_TRUE(form->ckLockOnIdle->Checked());
    form->hkAutoLogon->SetHotKey(TextToShortCut("Ctrl+Shift+M"));
    form->hkAutoLogon->OnChange(form->hkAutoLogon);
    EXPECT_EQ(form->hkAutoLogon->HotKey(), scNone) << "the activation key's";
    form->hkAutoLogon->SetHotKey(TextToShortCut("Ctrl+Alt+3"));
    form->hkAutoLogon->OnChange(form->hkAutoLogon);
    EXPECT_EQ(form->hkAutoLogon->HotKey(), scNone) << "a shortcut row's";
    form->hkAutoLogon->SetHotKey(TextToShortCut("Ctrl+Alt+9"));
    form->hkAutoLogon->OnChange(form->hkAutoLogon);
    form->buOK->Click();
    EXPECT_EQ(AppSettings.LogonHotKey, "Ctrl+Alt+9");
    EXPECT_TRUE(AppSettings.LockOnIdle);
    EXPECT_NE(std::find(Host.Calls.begin(), Host.Calls.end(), "idle 300000"), Host.Calls.end());
}

TEST_F(PreferencesFormTest, DeletingShortcutsAsksAndMarksThePage)
{
    PromptRecorder prompts;
    auto form = Open();
    TListItems &rows = form->lvShortcuts->Items();
    rows.Item(0)->SetSelected(true);
    EXPECT_TRUE(form->buModifyShortcut->Enabled());
    prompts.Answer(mrNo);
    form->buDeleteShortcuts->Click();
    EXPECT_EQ(rows.Count(), 3);
    rows.Item(2)->SetSelected(true);
    EXPECT_FALSE(form->buModifyShortcut->Enabled()) << "two rows";
    prompts.Answer(mrYes);
    form->buDeleteShortcuts->Click();
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Delete selected shortcut?", "Delete selected shortcuts?"}));
    EXPECT_EQ(rows.Count(), 1);
    form->buOK->Click();
    ASSERT_EQ(Shortcuts.Count(), 1);
    EXPECT_EQ(Shortcuts.GetItem(0)->Keys, "two");
    EXPECT_EQ(Shortcuts.GetItem(0)->HotKey, "") << "\"None\" stored empty";
}

} // namespace
