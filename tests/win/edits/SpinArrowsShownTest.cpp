// The spin edit's arrows under real mouse input, read from the screen: a
// click on one arrow leaves the other drawn, and both come back to their
// resting look once the pointer leaves straight for the desktop, with the
// visual style and without, and with the common controls the program's
// manifest asks for (whose edit draws the style's border over its whole
// window as its state changes).
#include "support/win32/Painting.h"
#include "support/win32/RealInput.h"

#include "controls/FcEdit.h"
#include "controls/FcPanel.h"
#include "controls/FcSpinEdit.h"
#include "framework/Builder.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <algorithm>
#include <memory>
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
    static TRect Common(const TRect &A, const TRect &B)
    {
        return Rect(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                    std::min(A.Bottom, B.Bottom));
    }
    // What the screen shows there once it has stopped changing (bounded).
    static std::unique_ptr<TBitmap> Steady(const TRect &Where)
    {
        auto Shot = ScreenPixels(Where);
        for (int I = 0; I < 20; ++I) {
            WaitFor([] { return false; }, 100);
            auto Next = ScreenPixels(Where);
            if (Differences(*Shot, *Next) == 0)
                break;
            Shot = std::move(Next);
        }
        return Shot;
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
        // Off every window of the test: the pointer leaves the buttons
        // straight for the desktop.
        const TPoint Away = {Form.Left() - 40, Form.Top() - 40};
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
            // Each arrow where the edit shows it: inside the edit's client
            // area (the edit's border, which changes with its focus, runs
            // along the buttons' edge).
            const TRect Client = ClientOnScreen(*Spin);
            const TRect Pressed = Common(ClientOnScreen(*A.Button), Client);
            const TRect Left = Common(ClientOnScreen(*A.Other), Client);
            const auto PressedAtRest = Steady(Pressed), OtherAtRest = Steady(Left);

            // As a hand comes to it: from above the edit, across the other arrow.
            MoveTo({Centre(Pressed).X, Client.Top - 15});
            Glide(Centre(Pressed), 12);
            Press();
            Release();
            EXPECT_TRUE(WaitFor([&] { return Spin->IntValue() == 5 + A.Step; })) << "one step";
            // The pointer still on the clicked arrow: the other one is drawn
            // as it was (waited for, bounded: X events arrive late).
            auto atRest = [&](const TRect &Where, const TBitmap &Rest) {
                return WaitFor([&] { return Differences(Rest, *ScreenPixels(Where)) == 0; }, 2000);
            };
            EXPECT_TRUE(atRest(Left, *OtherAtRest))
                << "the other arrow as it was, the pointer on the clicked one";

            MoveTo(Away);
            EXPECT_TRUE(atRest(Pressed, *PressedAtRest)) << "the clicked arrow back at rest";
            EXPECT_TRUE(atRest(Left, *OtherAtRest)) << "the other arrow at rest";
        }
    }
}

} // namespace
