/*
 * Gives a test a form that lives on a recording platform: SetUp installs the recorder before it
 * makes the form, TearDown undoes both in reverse order, and the helpers drive the form or count
 * entries in the recorder's log.
 */
#pragma once
// A form with the platform recorder installed, for the combo box tests.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "framework/Form.h"

#include <memory>

namespace corvale::test {

class ComboFixture : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        InstallPlatform(&rec);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        // The form goes first, so whatever its destruction asks of the platform still reaches the
        // recorder.
        form.reset();
        InstallPlatform(nullptr);
        FrameworkTest::TearDown();
    }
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

} // namespace corvale::test
