// The spin edit's arrows under real mouse input, read from the screen: a
// click on one arrow leaves the other drawn, and both come back to their
// resting look once the pointer leaves, with the visual style and without,
// and with the common controls the program's manifest asks for (whose edit
// draws the style's border over its whole window as its state changes).
#include "support/win32/Painting.h"
#include "support/win32/RealInput.h"

#include "controls/FcEdit.h"
#include "controls/FcPanel.h"
#include "controls/FcSpinEdit.h"
#include "framework/Builder.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <optional>
#include <string>

using namespace corvale;

namespace {

// The common controls of version 6, as the program's manifest asks for
// them: the windows made while this lives are those.
class CommonControls6 {
public:
    CommonControls6()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        FPath = std::string(temp) + "corvale-cc6-" + std::to_string(GetCurrentProcessId()) + ".manifest";
        const std::string Xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
            "<dependency><dependentAssembly><assemblyIdentity type=\"win32\" "
            "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" processorArchitecture=\"*\" "
            "publicKeyToken=\"6595b64144ccf1df\" "
            "language=\"*\"/></dependentAssembly></dependency></assembly>";
        HANDLE File = CreateFileA(FPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD Written = 0;
        WriteFile(File, Xml.data(), static_cast<DWORD>(Xml.size()), &Written, nullptr);
        CloseHandle(File);
        ACTCTXA Context{};
        Context.cbSize = sizeof Context;
        Context.lpSource = FPath.c_str();
        FContext = CreateActCtxA(&Context);
        if (FContext != INVALID_HANDLE_VALUE)
            FActive = ActivateActCtx(FContext, &FCookie);
    }
    ~CommonControls6()
    {
        if (FActive)
            DeactivateActCtx(0, FCookie);
        if (FContext != INVALID_HANDLE_VALUE)
            ReleaseActCtx(FContext);
        DeleteFileA(FPath.c_str());
    }
    CommonControls6(const CommonControls6 &) = delete;
    CommonControls6 &operator=(const CommonControls6 &) = delete;
    bool Active() const { return FActive; }

private:
    std::string FPath;
    HANDLE FContext = INVALID_HANDLE_VALUE;
    ULONG_PTR FCookie = 0;
    bool FActive = false;
};

class SpinArrowsShown : public test::RealInputTest {
protected:
    void TearDown() override
    {
        ThemeServices().SetVisualStylesOff(true);
        test::RealInputTest::TearDown();
    }
    // A control's rectangle on the screen.
    static TRect OnScreen(TControl &Control)
    {
        const TPoint TopLeft = Control.ClientToScreen({0, 0});
        return Rect(TopLeft.X, TopLeft.Y, TopLeft.X + Control.Width(), TopLeft.Y + Control.Height());
    }
};

TEST_F(SpinArrowsShown, AClickOnOneArrowLeavesTheOtherDrawn)
{
    for (bool Styled : {true, false}) {
        SCOPED_TRACE(Styled ? "visual style" : "classic look");
        std::optional<test::ClassicLook> Classic;
        if (!Styled)
            Classic.emplace();
        ThemeServices().SetVisualStylesOff(!Styled);
        if (Styled && !ThemeServices().ThemesEnabled()) {
            ADD_FAILURE() << "no visual style active";
            continue;
        }
        const CommonControls6 Controls6;
        ASSERT_TRUE(Controls6.Active());
        // As the preferences place the idle minutes: on a group box, another
        // control holding the focus.
        TForm Form(nullptr);
        TFcEdit *Other = nullptr;
        TFcSpinEdit *Spin = nullptr;
        {
            TLoadingScope Loading(&Form);
            Form.SetBounds(100, 100, 320, 160);
            auto *Group = Place<TFcGroupBox>(&Form, Bounds(10, 10, 290, 100),
                                             [](TFcGroupBox &g) { g.SetCaption(" Locking Options "); });
            Other =
                Place<TFcEdit>(Group, Bounds(12, 22, 100, 23), [](TFcEdit &e) { e.SetFrameVisible(true); });
            Spin = Place<TFcSpinEdit>(Group, Bounds(126, 46, 50, 23), [](TFcSpinEdit &s) {
                s.SetFrameVisible(true);
                s.SetMin(1);
                s.SetMax(90);
                s.SetIntegersOnly(true);
                s.SetAllowKeyEdit(true);
            });
        }
        ShowInFront(Form);
        TFcSpinButtons &Buttons = *Spin->Buttons();
        const TPoint Away = Form.ClientToScreen({300, 140});
        struct Arrow {
            const char *Name;
            TFcSpinButton *Button, *Other;
            int Step;
        };
        for (const Arrow &A : {Arrow{"down", Buttons.DownLeftButton(), Buttons.UpRightButton(), -1},
                               Arrow{"up", Buttons.UpRightButton(), Buttons.DownLeftButton(), +1}}) {
            SCOPED_TRACE(std::string("a click on the ") + A.Name + " arrow");
            Other->SetFocus();
            Spin->SetValue(5);
            MoveTo(Away);
            WaitFor([] { return false; }, 200);
            const TRect Pressed = OnScreen(*A.Button), Left = OnScreen(*A.Other);
            const auto PressedAtRest = ScreenPixels(Pressed), OtherAtRest = ScreenPixels(Left);

            // As a hand comes to it: from above the edit, across the other arrow.
            MoveTo({Centre(Pressed).X, OnScreen(*Spin).Top - 15});
            Glide(Centre(Pressed), 12);
            Press();
            Release();
            EXPECT_TRUE(WaitFor([&] { return Spin->IntValue() == 5 + A.Step; })) << "one step";
            WaitFor([] { return false; }, 200);
            EXPECT_EQ(Differences(*OtherAtRest, *ScreenPixels(Left)), 0)
                << "the other arrow as it was, the pointer still on the clicked one";

            MoveTo(Away);
            WaitFor([] { return false; }, 200);
            EXPECT_EQ(Differences(*PressedAtRest, *ScreenPixels(Pressed)), 0)
                << "the clicked arrow back at rest";
            EXPECT_EQ(Differences(*OtherAtRest, *ScreenPixels(Left)), 0) << "the other arrow at rest";
        }
    }
}

} // namespace
