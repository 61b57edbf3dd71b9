#pragma once
// TFcFramed<TBase>: the framed-control behaviour on any windowed control of
// the library. It paints the frame over the window's sunken edge in the
// non-client area (normal or hot), keeps the background in the colour of the
// control's state (DisabledColor, FocusColor, the normal Color), raises
// OnMouseEnter and OnMouseLeave, and links to a frame controller, which sets
// the frame properties by name. The rules are TFramedControlState
// (controls/logic/FramedControlLogic.h); this class only binds them to the window.
//
// How a framed control plugs in:
//   class TFcListView : public TFcFramed<TCustomListView> { ... };
// - TBase derives from TWinControl and has SetCtl3D(bool) (a sunken client
//   edge: the 2 pixels the frame is painted over);
// - pass a TFramedPolicy to the constructor where the control differs from the
//   edit (focus asked at paint time, FrameVisible not re-creating the window);
// - override FrameStateChanged to add to it (the spin edit's flat buttons),
//   PaintFrameExtras to paint more into the frame's device context;
// - call DefineFrameProperties from the control's DefineProperties and
//   FramedLoaded from its Loaded, and forward Notification.
#include "controls/FramePainters.h"
#include "controls/FcFrameController.h"
#include "controls/logic/FramedControlLogic.h"
#include "framework/Canvas.h"
#include "framework/ThemeServices.h"

#include <string>

namespace corvale {

template <class TBase> class TFcFramed : public TBase, public IFcPublishedProperties {
public:
    explicit TFcFramed(TComponent *AOwner, TFramedPolicy policy = {})
        : TBase(AOwner), FFrame(policy), FControllerLink(this)
    {
        FFrame.NormalColor = this->Color();
        FFrame.Props.Color = this->Color();
    }

    const TFramedControlState &FrameState() const { return FFrame; }

    TColor DisabledColor() const { return FFrame.Props.DisabledColor; }
    void SetDisabledColor(TColor v) { Apply(FFrame.SetDisabledColor(v, this->Enabled())); }
    TColor FocusColor() const { return FFrame.Props.FocusColor; }
    void SetFocusColor(TColor v) { Apply(FFrame.SetFocusColor(v, this->Focused())); }
    TColor FrameColor() const { return FFrame.Props.FrameColor; }
    void SetFrameColor(TColor v) { Apply(FFrame.SetFrameColor(v)); }
    TColor FrameHotColor() const { return FFrame.Props.FrameHotColor; }
    void SetFrameHotColor(TColor v) { Apply(FFrame.SetFrameHotColor(v)); }
    TFrameStyle FrameHotStyle() const { return FFrame.Props.FrameHotStyle; }
    void SetFrameHotStyle(TFrameStyle v) { Apply(FFrame.SetFrameHotStyle(v)); }
    bool FrameHotTrack() const { return FFrame.Props.FrameHotTrack; }
    void SetFrameHotTrack(bool v) { Apply(FFrame.SetFrameHotTrack(v, this->IsLoading())); }
    TSides FrameSides() const { return FFrame.Props.FrameSides; }
    void SetFrameSides(TSides v) { Apply(FFrame.SetFrameSides(v)); }
    TFrameStyle FrameStyle() const { return FFrame.Props.FrameStyle; }
    virtual void SetFrameStyle(TFrameStyle v) { Apply(FFrame.SetFrameStyle(v)); }
    bool FrameVisible() const { return FFrame.Props.FrameVisible; }
    virtual void SetFrameVisible(bool v) { Apply(FFrame.SetFrameVisible(v)); }
    TFramingPreference FramingPreference() const { return FFrame.Props.FramingPreference; }
    void SetFramingPreference(TFramingPreference v) { Apply(FFrame.SetFramingPreference(v)); }
    TFcFrameController *FrameController() const { return FControllerLink.Get(); }
    void SetFrameController(TFcFrameController *value)
    {
        FControllerLink.Set(value);
        FFrame.HasController = value != nullptr;
    }
    // Whether a saved layout holds a frame property now.
    bool IsFrameStored(TFrameSettingIndex index) const { return FFrame.IsStored(index, this->Enabled()); }
    bool ThemedFraming() const { return FFrame.ThemedFraming(ThemeServices().ThemesEnabled()); }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The frame controller sets the settings by the published names.
    bool SetPublishedProperty(const std::string &name, const TPropertyValue &value) override
    {
        auto asInt = [&] { return std::get<int>(value); };
        if (name == "Color")
            this->SetColor(asInt());
        else if (name == "FocusColor")
            SetFocusColor(asInt());
        else if (name == "DisabledColor")
            SetDisabledColor(asInt());
        else if (name == "ParentColor")
            this->SetParentColor(asInt() != 0);
        else if (name == "FrameColor")
            SetFrameColor(asInt());
        else if (name == "FrameHotColor")
            SetFrameHotColor(asInt());
        else if (name == "FrameHotTrack")
            SetFrameHotTrack(asInt() != 0);
        else if (name == "FrameHotStyle")
            SetFrameHotStyle(static_cast<TFrameStyle>(asInt()));
        else if (name == "FrameSides")
            SetFrameSides(SidesFromText(std::get<std::string>(value)));
        else if (name == "FrameStyle")
            SetFrameStyle(static_cast<TFrameStyle>(asInt()));
        else if (name == "FrameVisible")
            SetFrameVisible(asInt() != 0);
        else if (name == "FramingPreference")
            SetFramingPreference(static_cast<TFramingPreference>(asInt()));
        else
            return false;
        return true;
    }

    // Sets Color from the state (not while the layout loads).
    virtual void ApplyStateColor()
    {
        if (this->IsLoading())
            return;
        // Writing the colour it has already would cut the control off its
        // parent's colour.
        const TColor color = FFrame.StateColor(this->Enabled(), this->Focused());
        if (color == this->Color())
            return;
        FFrame.ColorUpdating = true;
        this->SetColor(color);
        FFrame.ColorUpdating = false;
    }

    // Repaints the non-client frame at once; without a window there is nothing
    // to repaint (and no window is made for it while a form is being built).
    virtual void RedrawFrame()
    {
        if (!this->HandleAllocated())
            return;
        RedrawWindow(this->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }

    void DefineFrameProperties(TFiler &filer) { FFrame.DefineProperties(filer); }

protected:
    // Repaints the client area and the frame at once for a hot-look change,
    // the whole control or only `strip` (client coordinates; it may reach
    // into the non-client area, where an edit's drop button sits).
    void RedrawHotLook(const TRect *strip)
    {
        if (!this->HandleAllocated())
            return;
        constexpr UINT flags = RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW | RDW_FRAME;
        if (!strip) {
            RedrawWindow(this->WindowHandle(), nullptr, nullptr, flags);
            return;
        }
        RECT r{strip->Left, strip->Top, strip->Right, strip->Bottom};
        RedrawWindow(this->WindowHandle(), &r, nullptr, flags);
    }

    virtual void FrameStateChanged(bool viaMouse, bool inFrame)
    {
        if (FFrame.FrameStateChanged(viaMouse, inFrame) & frRedrawFrame)
            RedrawFrame();
        ApplyStateColor();
    }
    virtual void MouseEnter() { Fire(OnMouseEnter, this); }
    virtual void MouseLeave() { Fire(OnMouseLeave, this); }
    // More painting into the window's device context after the frame.
    virtual void PaintFrameExtras(TCanvas &) {}

    void Loaded() override
    {
        TBase::Loaded();
        FramedLoaded();
    }
    void FramedLoaded()
    {
        ApplyStateColor();
        FrameStateChanged(false, false);
    }
    void Notification(TComponent *component, TOperation operation) override
    {
        TBase::Notification(component, operation);
        FControllerLink.Notification(component, operation);
        if (!FControllerLink.Get())
            FFrame.HasController = false;
    }

    void WndProc(TMessage &m) override
    {
        switch (m.Msg) {
        case CM_ENTER:
            FrameStateChanged(false, true);
            TBase::WndProc(m);
            return;
        case CM_EXIT:
            // OnExit may free the control.
            if (Survives(this, [&] { TBase::WndProc(m); }))
                FrameStateChanged(false, false);
            return;
        case CM_MOUSEENTER:
            if (!Survives(this, [&] { TBase::WndProc(m); }))
                return;
            if (!this->IsDesigning()) {
                FrameStateChanged(true, true);
                MouseEnter();
            }
            return;
        case CM_MOUSELEAVE:
            if (!Survives(this, [&] { TBase::WndProc(m); }))
                return;
            FrameStateChanged(true, false);
            MouseLeave();
            return;
        case CM_ENABLEDCHANGED:
            TBase::WndProc(m);
            if (FFrame.Policy.RecordsFocus && this->HandleAllocated())
                SendMessageA(this->WindowHandle(), WM_NCPAINT, 1, 0);
            ApplyStateColor();
            return;
        case CM_COLORCHANGED:
            if (!FFrame.ColorUpdating) {
                FFrame.ColorChanged(this->Color());
                if (FFrame.OwnFrame(ThemeServices().ThemesEnabled()))
                    RedrawFrame();
            }
            TBase::WndProc(m);
            return;
        case WM_NCPAINT:
            TBase::WndProc(m);
            PaintFrame();
            m.Result = 0;
            return;
        case WM_SIZE:
            TBase::WndProc(m);
            if (FFrame.OwnFrame(ThemeServices().ThemesEnabled()))
                RedrawFrame();
            return;
        default:
            TBase::WndProc(m);
        }
    }

    void PaintFrame()
    {
        HWND wnd = this->WindowHandle();
        if (!wnd)
            return;
        HDC dc = GetWindowDC(wnd);
        {
            TCanvas canvas;
            canvas.SetHandle(dc);
            if (FFrame.OwnFrame(ThemeServices().ThemesEnabled())) {
                bool focused = this->Focused();
                PaintControlFrame(canvas, this->Width(), this->Height(), FFrame.PaintStyle(focused),
                                  this->Color(), FFrame.PaintColor(focused), FFrame.Props.FrameSides);
            }
            PaintFrameExtras(canvas);
            canvas.SetHandle(nullptr);
        }
        ReleaseDC(wnd, dc);
    }

    void Apply(unsigned request)
    {
        if (request & frSetCtl3D)
            this->SetCtl3D(true);
        if ((request & frRecreate) && this->HandleAllocated())
            this->RecreateWnd();
        if (request & frRedrawFrame)
            RedrawFrame();
        if (request & frInvalidate)
            this->Invalidate();
        if (request & frApplyColor)
            ApplyStateColor();
    }

    static TSides SidesFromText(const std::string &text)
    {
        TSides sides;
        const char *names[] = {"sdLeft", "sdTop", "sdRight", "sdBottom"};
        for (int i = 0; i < 4; ++i)
            if (text.find(names[i]) != std::string::npos)
                sides.Include(static_cast<TSide>(i));
        return sides;
    }

    TFramedControlState FFrame;

private:
    TFcFrameControllerLink FControllerLink;
};

// The face of a flat drop button while hot, without visual styles: a raised
// one-pixel bevel (sunken while pressed) when the face is clBtnFace, else a
// frame in shades of the face colour; the inside filled with the face colour.
inline TRect PaintFlatButtonFace(TCanvas &canvas, const TRect &r, TColor face, bool pressed)
{
    TRect inside = face == clBtnFace ? DrawBevel(canvas, r, pressed ? clBtnShadow : clBtnHighlight,
                                                 pressed ? clBtnHighlight : clBtnShadow, 1, AllSides())
                                     : PaintColorFrame(canvas, r, face, pressed ? fsStatus : fsPopup, AllSides());
    canvas.Brush().SetColor(face);
    canvas.FillRect(inside);
    return inside;
}

} // namespace corvale
