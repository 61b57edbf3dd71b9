/*
 * Holds one set of frame settings and pushes it to the controls registered with it. A setting's
 * setter stores a changed value and calls NotifyControls with that setting's index, and
 * UpdateControlFrame then chooses how the control receives it. Between BeginUpdate and the
 * matching EndUpdate these pushes are held back, and the outermost EndUpdate sends everything
 * once. The controller does not own its controls: free notifications drop pointers on either side,
 * and TFcFrameControllerLink keeps a control's registration and notification in step.
 */
#include "controls/FcFrameController.h"

#include <algorithm>
#include <stdexcept>

namespace corvale {

// --- TFcRegIniFile -------------------------------------------------------

void TFcRegIniFile::SetPath(const std::string &value)
{
    // The changed flag is raised even when the same value is set again, unlike the controller's
    // setters below, which ignore an equal value.
    FPath = value;
    FChanged = true;
}

void TFcRegIniFile::SetPathType(TFcPathType value)
{
    FPathType = value;
    FChanged = true;
}

void TFcRegIniFile::SetRegKey(TFcRegKey value)
{
    FRegKey = value;
    FChanged = true;
}

void TFcRegIniFile::SetRegAccess(TFcRegAccess value)
{
    FRegAccess = value;
    FChanged = true;
}

// --- TFcFrameController --------------------------------------------------

TFcFrameController::TFcFrameController(TComponent *AOwner) : TComponent(AOwner) {}

TFcFrameController::~TFcFrameController()
{
    Destroying();
    // The controls hear of it through their free notifications and only
    // clear their references; nothing is pushed any more.
    FControls.reset();
}

void TFcFrameController::UpdateControlFrame(TControl *control, int index)
{
    if (!control)
        return;
    // This interface takes precedence: such a control is only told that something changed, without
    // the index, and has to fetch the settings itself. Other controls get name and value pairs,
    // and one with neither interface is passed over.
    if (auto *notified = dynamic_cast<IFcFrameSettingsNotification *>(control)) {
        notified->UpdateFrameSettings();
        return;
    }
    if (auto *published = dynamic_cast<IFcPublishedProperties *>(control))
        for (const auto &push : FramePropertyPushes(FSettings, index))
            published->SetPublishedProperty(push.Name, push.Value);
}

void TFcFrameController::NotifyControls(int index)
{
    if (FUpdateCount > 0 || !FControls || IsDestroying())
        return;
    // A control's handler may unregister or free controls while we walk.
    std::vector<TControl *> snapshot = *FControls;
    // The list is checked again before each push. With A, B and C registered, if A's update frees
    // B, B has left FControls but is still in the snapshot; HasControl compares addresses only, so
    // B is skipped without being touched and C is still served.
    for (TControl *c : snapshot)
        if (HasControl(c))
            UpdateControlFrame(c, index);
}

void TFcFrameController::SetColor(TColor value)
{
    if (value == FSettings.Color)
        return;
    // FocusColor follows Color until it is set on its own.
    if (FSettings.FocusColor == FSettings.Color)
        FSettings.FocusColor = value;
    FSettings.Color = value;
    FSettings.ParentColor = false;
    NotifyControls(fiColor);
}

void TFcFrameController::SetParentColor(bool value)
{
    if (value == FSettings.ParentColor)
        return;
    FSettings.ParentColor = value;
    NotifyControls(fiParentColor);
    // Controls that took their parent's colour need the controller's own colour again, so it is
    // pushed after the switch.
    if (!value)
        NotifyControls(fiColor);
}

void TFcFrameController::SetFlatButtonColor(TColor value)
{
    if (value == FSettings.FlatButtonColor)
        return;
    FSettings.FlatButtonColor = value;
    NotifyControls(fiFlatButtonColor);
}

void TFcFrameController::SetFlatButtons(bool value)
{
    if (value == FSettings.FlatButtons)
        return;
    FSettings.FlatButtons = value;
    NotifyControls(fiFlatButtons);
}

void TFcFrameController::SetDisabledColor(TColor value)
{
    if (value == FSettings.DisabledColor)
        return;
    FSettings.DisabledColor = value;
    NotifyControls(fiDisabledColor);
}

void TFcFrameController::SetFocusColor(TColor value)
{
    if (value == FSettings.FocusColor)
        return;
    FSettings.FocusColor = value;
    NotifyControls(fiFocusColor);
}

void TFcFrameController::SetFrameColor(TColor value)
{
    if (value == FSettings.FrameColor)
        return;
    FSettings.FrameColor = value;
    NotifyControls(fiFrameColor);
}

void TFcFrameController::SetFrameHotColor(TColor value)
{
    if (value == FSettings.FrameHotColor)
        return;
    FSettings.FrameHotColor = value;
    NotifyControls(fiFrameHotColor);
}

void TFcFrameController::SetFrameHotTrack(bool value)
{
    if (value == FSettings.FrameHotTrack)
        return;
    FSettings.FrameHotTrack = value;
    // Turning hot tracking on also shows the frame and selects all sides; turning it off undoes
    // neither. While this component or its owner is loading, the sides are left alone so that
    // stored ones are not overwritten.
    if (value) {
        SetFrameVisible(true);
        bool loading = IsLoading() || (Owner() && Owner()->IsLoading());
        if (!loading)
            FSettings.FrameSides = AllSides();
    }
    NotifyControls(fiFrameHotTrack);
}

void TFcFrameController::SetFrameHotStyle(TFrameStyle value)
{
    // A style outside fsNone to fsFlatBold is dropped silently and the old one stays.
    if (value == FSettings.FrameHotStyle || value > fsFlatBold || value < fsNone)
        return;
    FSettings.FrameHotStyle = value;
    NotifyControls(fiFrameHotStyle);
}

void TFcFrameController::SetFrameSides(TSides value)
{
    if (value == FSettings.FrameSides)
        return;
    FSettings.FrameSides = value;
    NotifyControls(fiFrameSides);
}

void TFcFrameController::SetFrameStyle(TFrameStyle value)
{
    if (value == FSettings.FrameStyle || value > fsFlatBold || value < fsNone)
        return;
    FSettings.FrameStyle = value;
    NotifyControls(fiFrameStyle);
}

void TFcFrameController::SetFrameVisible(bool value)
{
    if (value == FSettings.FrameVisible)
        return;
    FSettings.FrameVisible = value;
    NotifyControls(fiFrameVisible);
}

void TFcFrameController::SetFramingPreference(TFramingPreference value)
{
    if (value == FSettings.FramingPreference)
        return;
    FSettings.FramingPreference = value;
    NotifyControls(fiFramingPreference);
}

void TFcFrameController::SetRegIniFile(TFcRegIniFile *value)
{
    if (value == FRegIniFile)
        return;
    FRegIniFile = value;
    // The file component is only referenced; its free notification lets Notification clear the
    // pointer.
    if (value)
        value->FreeNotification(this);
}

void TFcFrameController::AddControl(TControl *control)
{
    if (!control)
        return;
    if (!FControls)
        FControls = std::make_unique<std::vector<TControl *>>();
    if (HasControl(control))
        return;
    FControls->push_back(control);
    // A new control receives all settings at once, even between BeginUpdate and EndUpdate, because
    // this call does not look at the update count. Adding it a second time pushes nothing.
    UpdateControlFrame(control, fiAll);
}

void TFcFrameController::RemoveControl(TControl *control)
{
    if (!FControls)
        return;
    std::erase(*FControls, control);
    // An emptied list is released, and AddControl makes a new one on demand, so the other methods
    // must allow for a null FControls.
    if (FControls->empty())
        FControls.reset();
}

bool TFcFrameController::HasControl(TControl *control) const
{
    return FControls && std::find(FControls->begin(), FControls->end(), control) != FControls->end();
}

void TFcFrameController::BeginUpdate() { ++FUpdateCount; }

void TFcFrameController::EndUpdate()
{
    --FUpdateCount;
    // After two BeginUpdate calls the first EndUpdate leaves 1 and pushes nothing; the second
    // reaches 0 and pushes. An unmatched call is reset to 0, so it cannot hide later updates.
    if (FUpdateCount < 1) {
        FUpdateCount = 0;
        NotifyControls(fiAll);
    }
}

void TFcFrameController::Assign(const TComponent *source)
{
    auto *other = dynamic_cast<const TFcFrameController *>(source);
    // Checked before BeginUpdate, so a wrong source leaves the update count untouched.
    if (!other)
        throw std::invalid_argument("Cannot assign to a frame controller");
    BeginUpdate();
    // The order matters because some setters change other settings. SetColor can move FocusColor
    // and clears ParentColor, so both are set after it; SetFrameHotTrack can change the sides and
    // visibility, so those follow it as well. The registered controls and the RegIniFile reference
    // are not copied.
    SetColor(other->Color());
    SetFocusColor(other->FocusColor());
    SetDisabledColor(other->DisabledColor());
    SetParentColor(other->ParentColor());
    SetFlatButtonColor(other->FlatButtonColor());
    SetFlatButtons(other->FlatButtons());
    SetFrameColor(other->FrameColor());
    SetFrameHotColor(other->FrameHotColor());
    SetFrameHotTrack(other->FrameHotTrack());
    SetFrameHotStyle(other->FrameHotStyle());
    SetFrameSides(other->FrameSides());
    SetFrameStyle(other->FrameStyle());
    SetFrameVisible(other->FrameVisible());
    SetFramingPreference(other->FramingPreference());
    EndUpdate();
}

void TFcFrameController::DefineProperties(TFiler &filer)
{
    // Fields are set directly: a layout being read pushes once, from Loaded.
    filer.DefineProperty("FrameFlat", [this](TReader &r) { ReadObsoleteFrameFlat(r, FSettings); });
    filer.DefineProperty("FrameFocusStyle",
                         [this](TReader &r) { ReadObsoleteFrameFocusStyle(r, FSettings); });
    filer.DefineProperty("FrameFlatStyle", TFcOldPropReader::ReadOldIdentProp);
}

void TFcFrameController::Loaded()
{
    TComponent::Loaded();
    // Sends everything, which also covers values that the readers in DefineProperties wrote
    // straight into FSettings.
    NotifyControls(fiAll);
}

void TFcFrameController::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FRegIniFile)
        FRegIniFile = nullptr;
    // Compared by address: a control being freed is no longer a TControl to
    // dynamic_cast by the time its free notification arrives.
    if (FControls) {
        std::erase_if(*FControls,
                      [component](TControl *c) { return static_cast<TComponent *>(c) == component; });
        if (FControls->empty())
            FControls.reset();
    }
}

// --- TFcFrameControllerLink ----------------------------------------------

TFcFrameControllerLink::~TFcFrameControllerLink()
{
    // If the controller was freed first, Notification has cleared the pointer, provided that the
    // owning control forwards its notifications to this link.
    if (FController) {
        FController->RemoveControl(FControl);
        FController->RemoveFreeNotification(FControl);
    }
}

void TFcFrameControllerLink::Set(TFcFrameController *value)
{
    if (value == FController)
        return;
    if (FController) {
        FController->RemoveControl(FControl);
        FController->RemoveFreeNotification(FControl);
    }
    // The new controller is stored before AddControl, which pushes at once: a control that fetches
    // its settings during that push can already find the new controller here.
    FController = value;
    if (value) {
        value->AddControl(FControl);
        value->FreeNotification(FControl);
    }
}

void TFcFrameControllerLink::Notification(TComponent *component, TOperation operation)
{
    // Only the pointer is cleared; the controller is going away, so there is nothing to unregister
    // from.
    if (operation == opRemove && component == FController)
        FController = nullptr;
}

} // namespace corvale
