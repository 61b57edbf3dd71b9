#pragma once
// A shown-on-demand form with the platform recorder installed, for tests of
// controls placed on it: what the controls ask of the system (beeps, dialogs)
// is read from the recorder's log. The same form serves the tests that type
// into it with real input (TypingFixture.h).
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "framework/Form.h"

#include <memory>

namespace corvale::test {

// A form made for each test, 400 x 300 at (100, 100) and not yet shown, with
// the platform recorder installed around it, over any of the window fixtures.
template <class Fixture> class RecordedFormTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        InstallPlatform(&rec);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        form.reset();
        InstallPlatform(nullptr);
        Fixture::TearDown();
    }
    // The default beeps the controls sounded through the seam.
    int Beeps() const
    {
        int n = 0;
        for (const auto &s : rec.Log())
            n += s == "sound.beep 0";
        return n;
    }

    PlatformRecorder rec;
    std::unique_ptr<TForm> form;
};

class FormTest : public RecordedFormTest<FrameworkTest> {
protected:
    void Show()
    {
        form->Show();
        Pump();
    }
    static void Focus(TWinControl *c)
    {
        c->SetFocus();
        Pump();
    }
    // The whole window, frame and child windows included, as the screen shows
    // it; a window that is not shown or never painted fails.
    static std::unique_ptr<TBitmap> WindowPixels(TWinControl &c) { return ShownWholeWindow(c.Handle()); }
    static TColor Pixel(TBitmap &b, int x, int y) { return static_cast<TColor>(GetPixel(b.Canvas().Handle(), x, y)); }
};

} // namespace corvale::test
