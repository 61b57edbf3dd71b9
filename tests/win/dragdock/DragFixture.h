#pragma once
// Drags driven by real mouse input: a drag left running by a failed case is
// called off, and whether the drag's capture window holds the mouse.
#include "support/win32/RealInput.h"

#include "framework/Builder.h"
#include "framework/DragDrop.h"

#include <string>

namespace corvale::test {

class DragTest : public RealInputTest {
protected:
    void TearDown() override
    {
        CancelDrag();
        RealInputTest::TearDown();
    }

    // Frees what was released, as the message loop does between messages.
    void FreeReleased()
    {
        PostMessageA(nullptr, WM_NULL, 0, 0);
        app->HandleMessage();
        Pump();
    }

    // The drag's capture window holds the mouse.
    static bool DragHoldsMouse()
    {
        HWND captured = GetCapture();
        TWinControl *holder = TWinControl::FindControl(captured);
        char cls[64] = {};
        GetClassNameA(captured, cls, sizeof cls);
        return captured && holder && std::string(cls) == "CorvaleDragCapture";
    }
};

} // namespace corvale::test
