// Renders an information message with OK, a confirmation with Yes, No and
// Cancel, and the delay window side by side, and writes them as
// screenshots/messages.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "app/dialogs/DelayForm.h"
#include "app/dialogs/MessageForm.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

TEST_F(FrameworkTest, ScreenshotOfMessagesAndTheDelayWindow)
{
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

    const int gap = 10;
    TWinControl *windows[] = {&info, &confirm, &delay};
    int width = gap, height = 0;
    for (TWinControl *w : windows) {
        w->HandleNeeded();
        width += w->Width() + gap;
        height = std::max(height, w->Height());
    }
    TBitmap sheet(width, height + 2 * gap);
    sheet.Canvas().Brush().SetColor(0x808080);
    sheet.Canvas().FillRect(Rect(0, 0, sheet.Width(), sheet.Height()));
    int x = gap;
    for (TWinControl *w : windows) {
        auto shot = Snapshot(*w);
        BitBlt(sheet.Canvas().Handle(), x, gap, shot->Width(), shot->Height(), shot->Canvas().Handle(), 0, 0,
               SRCCOPY);
        x += w->Width() + gap;
    }
    GdiFlush();
    EXPECT_EQ(confirm.Buttons().size(), 3u);
    std::string path = corvale::test::SaveBitmapPng(sheet, "messages");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
