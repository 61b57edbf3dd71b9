// An information message with OK, a confirmation with Yes, No and Cancel, and
// the delay window as the screen shows them, side by side:
// screenshots/messages.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include "app/dialogs/DelayForm.h"
#include "app/dialogs/MessageForm.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

TEST_F(FrameworkTest, ScreenshotOfMessagesAndTheDelayWindow)
{
    corvale::test::ClassicLook look;
    TfmMessage info(nullptr, nullptr);
    info.SetMessageText("The document was saved.\r\nA recovery copy of the previous file was kept.");
    info.SetDialogKind(TMessageKind::mtInformation);
    info.CreateButtons(mbOKOnly);
    TfmMessage confirm(nullptr, nullptr);
    confirm.SetMessageText("Save the changes to Sample.cvl?");
    confirm.SetDialogKind(TMessageKind::mtConfirmation);
    confirm.CreateButtons(mbYesNoCancel);
    TfmDelay delay(nullptr, nullptr);
    delay.SetDelaySeconds(5);
    delay.ProgressBar->SetPartsComplete(2);
    EXPECT_EQ(confirm.Buttons().size(), 3u);

    std::vector<std::unique_ptr<TBitmap>> pictures;
    for (TForm *window : std::initializer_list<TForm *>{&info, &confirm, &delay}) {
        pictures.push_back(corvale::test::ShownPicture(*window));
        EXPECT_TRUE(corvale::test::HasColours(*pictures.back(), 4)) << window->Caption();
        window->Hide();
    }
    EXPECT_TRUE(corvale::test::ShowsChrome(*pictures[0], info, info.Chrome)) << "the information";
    EXPECT_TRUE(corvale::test::ShowsChrome(*pictures[1], confirm, confirm.Chrome)) << "the confirmation";
    auto sheet = corvale::test::SideBySide(pictures);
    std::string path = corvale::test::SaveBitmapPng(*sheet, "messages");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
