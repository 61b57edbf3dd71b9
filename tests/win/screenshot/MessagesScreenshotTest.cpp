// An information message with OK, a confirmation with Yes, No and Cancel, and
// the delay window as the screen shows them, side by side:
// screenshots/messages.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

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
        corvale::test::ShowInFront(*window);
        pictures.push_back(corvale::test::ShownPicture(*window));
        window->Hide();
    }
    auto sheet = corvale::test::SideBySide(pictures);
    std::string path = corvale::test::SaveBitmapPng(*sheet, "messages");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
