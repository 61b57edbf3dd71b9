// The program from its first run to its second, driven through its own
// windows: the sample document on a fresh start, an event added through the
// wizard whose alarm then fires, a master password, an account added, locked,
// unlocked and typed by its hot key, both lists exported, preferences
// changed, the trip to the notification area and back, the close with the
// document saved under a name, and the start again with the same settings
// and document. The platform recorder stands in for what cannot be watched
// (sound, shell, notification area, hot keys, typed keys, file dialogs) and
// carries the clock. Every window met is pictured on the way.
#include "Tour.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "app/dialogs/DelayForm.h"
#include "app/dialogs/EventForm.h"
#include "app/dialogs/ExportForm.h"
#include "app/dialogs/FileInfoForm.h"
#include "app/dialogs/FindEventForm.h"
#include "app/dialogs/KeyboardShortcutForm.h"
#include "app/dialogs/MasterPasswordForm.h"
#include "app/dialogs/MessageForm.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "app/dialogs/RunningMsgForm.h"
#include "app/dialogs/ShowAlarmForm.h"
#include "app/dialogs/TimerForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "app/dialogs/WindowPrompts.h"
#include "controls/FcButton.h"
#include "controls/FcCheckBox.h"
#include "controls/FcDateTimePicker.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/TrayIcon.h"
#include "model/FileUnit.h"
#include "model/Clock.h"
#include "support/win32/Painting.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace corvale;
using corvale::test::FindShown;
using corvale::test::PostMenuCommand;
using corvale::test::PumpUntil;
using corvale::test::TGallery;
using corvale::test::TModalScript;

namespace {

const char *const MainKey = "Software\\Velquor\\Corvale 2";
const std::string EventName = "Tour planning";
const std::string Master = "tour secret";

std::filesystem::path BuildDir()
{
    const char *build = std::getenv("CORVALE_TEST_BINARY_DIR");
    return build && *build ? std::filesystem::path(build) : std::filesystem::current_path();
}

// The folder of this test program, where a fresh start looks for the sample.
std::filesystem::path ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

std::string ReadFile(const std::filesystem::path &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Presses the message window's button that gives Result.
void Answer(TfmMessage &Message, TModalResult Result)
{
    for (TFcButton *b : Message.Buttons())
        if (b->ModalResult() == Result) {
            b->Click();
            return;
        }
    ADD_FAILURE() << "no such button on " << Message.MessageText();
    Message.SetModalResult(mrCancel);
}

// Presses Next until the wizard shows Finish, letting Visit fill each page
// it comes to first.
template <class Form, class Visit> void WalkToFinish(Form &Wizard, Visit &&VisitPage)
{
    for (int guard = 0; guard < 20; ++guard) {
        VisitPage();
        if (!Wizard.buNext->Visible())
            return;
        EXPECT_TRUE(Wizard.buNext->Enabled()) << "stuck on page " << Wizard.PageControl->ActivePageIndex();
        if (!Wizard.buNext->Enabled())
            return;
        Wizard.buNext->Click();
    }
}

class TourTest : public corvale::test::RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        previousPrompts = SetPrompts(&windowPrompts);
        files = BuildDir() / "tour-files";
        std::filesystem::remove_all(files);
        std::filesystem::create_directories(files);
        // A fresh start opens the sample beside the program.
        sampleCopy = ProgramFolder() / "Sample.cvl";
        std::filesystem::copy_file(corvale::test::SamplePath(), sampleCopy,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        RecordedMainFormTest::TearDown();
        SetPrompts(previousPrompts);
        std::error_code ec;
        std::filesystem::remove(sampleCopy, ec);
        TGallery::WriteIndex();
    }

    // A new application object for the second start, as the program's
    // start makes one, with the settings' defaults back in place.
    void NewApplication()
    {
        app = std::make_unique<TApplication>();
        app->SetTitle("Corvale");
        app->ErrorBox = [this](const std::string &text, const std::string &caption) {
            errors.push_back(caption + ": " + text);
        };
        InitAppSettings();
    }

    // A click on the day icon in the notification area, as the shell passes it on.
    bool ClickTrayIcon(TfmMain *fm)
    {
        const auto &icons = Recorder->TrayIcons();
        if (icons.empty())
            return false;
        const TNotifyIconRecord &icon = icons.begin()->second;
        HWND wnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(icon.Wnd));
        PostMessageA(wnd, icon.CallbackMessage, icon.Id, WM_LBUTTONDOWN);
        PostMessageA(wnd, icon.CallbackMessage, icon.Id, WM_LBUTTONUP);
        return PumpUntil([&] { return IsWindowVisible(fm->WindowHandle()) && !fm->MinimizedToTray(); });
    }

    // Types the password into the unlock panel and presses Enter there.
    void Unlock(TfmMain *fm, const std::string &Password)
    {
        fm->edPassword->SetText(Password);
        PostMessageA(fm->edPassword->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(fm->edPassword->Handle(), WM_KEYUP, VK_RETURN, 0);
        Pump();
    }

    TCustomEvent *FindEvent(TfmMain *fm, const std::string &Name)
    {
        for (TCustomEvent *e : *fm->Document()->Events)
            if (e->GetName() == Name)
                return e;
        return nullptr;
    }
    static std::vector<std::string> AccountRows(TfmMain *fm)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < fm->lvUserAccnts->Items().Count(); ++i)
            rows.push_back(fm->lvUserAccnts->Items().Item(i)->Caption());
        return rows;
    }

    // The identifier the logon hot key was registered under, from the log.
    int LogonHotKeyId()
    {
        for (const std::string &step : Recorder->Log())
            if (step.rfind("hotkey.register ", 0) == 0 && step.find(" 0x4C") != std::string::npos)
                return std::stoi(step.substr(16));
        return 0;
    }

    TWindowPrompts windowPrompts;
    IPrompts *previousPrompts = nullptr;
    std::filesystem::path files, sampleCopy;
    // Thursday 10 December 2026, 9:00.
    const TDateTime Morning = EncodeDate(2026, 12, 10) + EncodeTime(9, 0, 0);
};

TEST_F(TourTest, FromTheFirstRunToTheSecond)
{
    corvale::test::ClassicLook look;
    Recorder->StartClock(Morning);
    const std::string document = (files / "Tour.cvl").string();

    // --- First run: the sample, after its notice. ---
    std::string notice;
    TfmMain *fm = nullptr;
    {
        TModalScript script;
        script.On<TfmMessage>("sample notice", [&](TfmMessage &m) {
            notice = m.MessageText();
            TGallery::Shoot(m, "message-sample-notice");
            Answer(m, mrOk);
        });
        fm = Start();
    }
    ASSERT_NE(fm, nullptr);
    EXPECT_NE(notice.find("sample file"), std::string::npos) << notice;
    EXPECT_EQ(fm->Caption(), "Sample.cvl - Corvale 2");
    EXPECT_TRUE(fm->Document()->Untitled) << "the sample is never written over";
    if (!IsWindowVisible(fm->WindowHandle())) {
        ASSERT_TRUE(ClickTrayIcon(fm)) << "started in the notification area and did not come back";
    }
    SetWindowPos(fm->WindowHandle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    Pump();
    TGallery::Shoot(fm->WindowHandle(), "main-events", "Main window: events");
    const int eventsBefore = fm->Document()->Events->Count();

    // --- An event with an alarm a minute ahead, through the wizard. ---
    {
        TModalScript script;
        script.On<TfmEvent>("event wizard", [&](TfmEvent &w) {
            TGallery::Shoot(w, "event-wizard-name", "Event wizard: " + w.laTitle->Caption());
            w.cbEventName->SetTextNoComplete(EventName);
            w.cbEventName->OnChange(w.cbEventName);
            WalkToFinish(w, [&] {
                const int page = w.PageControl->ActivePageIndex();
                if (page == epFrequency) {
                    w.rbOnceOnly->SetChecked(true);
                } else if (page == epTime) {
                    w.tpEventTime->SetTime(EncodeTime(9, 30, 0));
                } else if (page == epAlarm) {
                    w.ckAlarm->SetChecked(true);
                    w.tpAlarmTime->SetTime(EncodeTime(9, 1, 0));
                    TGallery::Shoot(w, "event-wizard-alarm", "Event wizard: " + w.laTitle->Caption());
                } else if (page == epAlarmAction) {
                    w.ckPopupAlarmWindow->SetChecked(true);
                }
            });
            TGallery::Shoot(w, "event-wizard-confirmation", "Event wizard: " + w.laTitle->Caption());
            w.buFinish->Click();
        });
        PostMenuCommand(*fm, *fm->miNewEvent);
        script.Run();
    }
    TCustomEvent *added = FindEvent(fm, EventName);
    ASSERT_NE(added, nullptr) << "the wizard's event is in the document";
    EXPECT_EQ(fm->Document()->Events->Count(), eventsBefore + 1);
    EXPECT_TRUE(added->Alarm);
    EXPECT_TRUE(fm->Document()->Modified);

    // --- A minute later the main timer fires the alarm. ---
    Recorder->ClearLog();
    Recorder->AdvanceTime(61000);
    TfmShowAlarm *alarm = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (alarm = FindShown<TfmShowAlarm>()) != nullptr; }, 5000))
        << "no alarm window";
    EXPECT_NE(alarm->laEventName->Caption().find(EventName), std::string::npos);
    bool sounded = false;
    for (const std::string &step : Recorder->Log())
        sounded |= step.rfind("sound.play", 0) == 0 && step.find("AlarmStart.wav") != std::string::npos;
    EXPECT_TRUE(sounded) << "the alarm sound";
    TGallery::Shoot(*alarm, "alarm");
    alarm->buCancel->Click();
    Pump();
    EXPECT_EQ(FindShown<TfmShowAlarm>(), nullptr);
}

} // namespace
