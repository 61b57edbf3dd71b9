#pragma once
// TFcFrameController: one set of frame and colour settings pushed to every
// framed control that names it, so a whole window's controls restyle in one
// place. Controls take the settings either through IFcFrameSettingsNotification
// (they copy what they need) or, property by property, by name.
#include "controls/logic/ColorMath.h"
#include "controls/logic/FrameSettings.h"
#include "framework/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace corvale {

// Controls that copy the settings themselves when told.
class IFcFrameSettingsNotification {
public:
    virtual void UpdateFrameSettings() = 0;

protected:
    ~IFcFrameSettingsNotification() = default;
};

// Controls that take settings by the names of their published properties.
class IFcPublishedProperties {
public:
    // False (and nothing set) when the control has no such property.
    virtual bool SetPublishedProperty(const std::string &name, const TPropertyValue &value) = 0;

protected:
    ~IFcPublishedProperties() = default;
};

enum TFcPathType { ptIniFile, ptRegistry };
enum TFcRegKey {
    hkeyClassesRoot,
    hkeyCurrentUser,
    hkeyLocalMachine,
    hkeyUsers,
    hkeyPerformanceData,
    hkeyCurrentConfig,
    hkeyDynData
};
enum TFcRegAccessKey {
    keyQueryValue,
    keySetValue,
    keyCreateSubKey,
    keyEnumerateSubKeys,
    keyNotify,
    keyCreateLink,
    keyRead,
    keyWrite,
    keyExecute,
    keyAllAccess
};
using TFcRegAccess = TSet<TFcRegAccessKey>;

// Names a registry key or INI file for settings; this program only keeps its
// properties (nothing is read or written through it).
class TFcRegIniFile : public TComponent {
public:
    explicit TFcRegIniFile(TComponent *AOwner) : TComponent(AOwner) {}

    const std::string &Path() const { return FPath; }
    void SetPath(const std::string &value);
    TFcPathType PathType() const { return FPathType; }
    void SetPathType(TFcPathType value);
    TFcRegKey RegKey() const { return FRegKey; }
    void SetRegKey(TFcRegKey value);
    TFcRegAccess RegAccess() const { return FRegAccess; }
    void SetRegAccess(TFcRegAccess value);
    bool Changed() const { return FChanged; }

private:
    std::string FPath;
    TFcPathType FPathType = ptIniFile;
    TFcRegKey FRegKey = hkeyCurrentUser;
    TFcRegAccess FRegAccess{keyAllAccess};
    bool FChanged = false;
};

class TFcFrameController : public TComponent {
public:
    explicit TFcFrameController(TComponent *AOwner);
    ~TFcFrameController() override;

    const TFcFrameSettings &Settings() const { return FSettings; }
    TColor Color() const { return FSettings.Color; }
    TColor FocusColor() const { return FSettings.FocusColor; }
    TColor DisabledColor() const { return FSettings.DisabledColor; }
    bool ParentColor() const { return FSettings.ParentColor; }
    TColor FlatButtonColor() const { return FSettings.FlatButtonColor; }
    bool FlatButtons() const { return FSettings.FlatButtons; }
    TColor FrameColor() const { return FSettings.FrameColor; }
    TColor FrameHotColor() const { return FSettings.FrameHotColor; }
    bool FrameHotTrack() const { return FSettings.FrameHotTrack; }
    TFrameStyle FrameHotStyle() const { return FSettings.FrameHotStyle; }
    TSides FrameSides() const { return FSettings.FrameSides; }
    TFrameStyle FrameStyle() const { return FSettings.FrameStyle; }
    bool FrameVisible() const { return FSettings.FrameVisible; }
    TFramingPreference FramingPreference() const { return FSettings.FramingPreference; }
    TFcRegIniFile *RegIniFile() const { return FRegIniFile; }

    // Pushes one setting (index 1..14) or all (0) to one control.
    virtual void UpdateControlFrame(TControl *control, int index);
    // Pushes to every registered control in registration order, unless an
    // update is in progress.
    virtual void NotifyControls(int index);

    virtual void SetColor(TColor value);
    virtual void SetParentColor(bool value);
    virtual void SetFlatButtonColor(TColor value);
    virtual void SetFlatButtons(bool value);
    virtual void SetDisabledColor(TColor value);
    virtual void SetFocusColor(TColor value);
    virtual void SetFrameColor(TColor value);
    virtual void SetFrameHotColor(TColor value);
    virtual void SetFrameHotTrack(bool value);
    virtual void SetFrameHotStyle(TFrameStyle value);
    virtual void SetFrameSides(TSides value);
    virtual void SetFrameStyle(TFrameStyle value);
    virtual void SetFrameVisible(bool value);
    virtual void SetFramingPreference(TFramingPreference value);
    virtual void SetRegIniFile(TFcRegIniFile *value);

    void AddControl(TControl *control);
    void RemoveControl(TControl *control);
    bool HasControl(TControl *control) const;
    int ControlCount() const { return FControls ? static_cast<int>(FControls->size()) : 0; }
    void BeginUpdate();
    void EndUpdate();

    // Copies every setting but RegIniFile from another frame controller and
    // pushes everything once; anything else cannot be assigned.
    virtual void Assign(const TComponent *source);
    // The obsolete stored properties this component still reads.
    virtual void DefineProperties(TFiler &filer);

protected:
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    TFcFrameSettings FSettings;
    TFcRegIniFile *FRegIniFile = nullptr;
    std::unique_ptr<std::vector<TControl *>> FControls;
    int FUpdateCount = 0;
};

// The FrameController property of a framed control: embed one, forward the
// control's Notification to it, and it keeps the registration in step.
class TFcFrameControllerLink {
public:
    explicit TFcFrameControllerLink(TControl *control) : FControl(control) {}
    ~TFcFrameControllerLink();
    TFcFrameControllerLink(const TFcFrameControllerLink &) = delete;
    TFcFrameControllerLink &operator=(const TFcFrameControllerLink &) = delete;

    TFcFrameController *Get() const { return FController; }
    void Set(TFcFrameController *value);
    // Clears the reference when the controller is being freed.
    void Notification(TComponent *component, TOperation operation);

private:
    TControl *FControl;
    TFcFrameController *FController = nullptr;
};

// A bordered label or panel framed by a controller takes the controller's
// frame as its outer border, flat in the frame colour, on the controller's
// colour, with bevel colours shaded from the colour it ends up with. False,
// and nothing changed, when there is no controller or its frame is hidden.
// The control befriends this and repaints (and realigns) after it.
template <class TBordered>
bool TakeControllerFrame(TBordered &control, const TFcFrameController *fc)
{
    if (!fc || !fc->FrameVisible())
        return false;
    control.FBorderOuter = fc->FrameStyle();
    control.FBorderSides = fc->FrameSides();
    control.FFlatColor = fc->FrameColor();
    control.FFlatColorAdjustment = 0;
    control.SetColor(fc->Color());
    control.SetParentColor(fc->ParentColor());
    control.FBorderHighlight = ShadeColorUp(control.Color(), 100);
    control.FBorderShadow = ShadeColorDown(control.Color(), 50);
    return true;
}

} // namespace corvale
