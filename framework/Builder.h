#pragma once
// Windows are built in code, one builder per window: a form's builder places
// its controls one statement each, in creation order (which is also the
// keyboard order), while the form is loading, so that alignment and parent
// colours settle once at the end:
//
//     TLoadingScope loading(this);
//     pnTitle = Place<TFcPanel>(this, Bounds(0, 0, 400, 40), [&](TFcPanel &p) {
//         p.SetAlign(alTop);
//         p.OnMouseDown = Method(this, &TfmAbout::TitleMouseDown);
//     });
//     btOk = Place<TFcButton>(pnFooter, Bounds(310, 8, 75, 25), [&](TFcButton &b) {
//         b.SetCaption("OK");
//         b.SetModalResult(mrOk);
//     });
#include "framework/Form.h"

#include <utility>

namespace corvale {

// Sets the loading flag over a component tree for the lifetime of the scope;
// Loaded runs on every component when it ends.
class TLoadingScope {
public:
    explicit TLoadingScope(TComponent *root) : FRoot(root) { FRoot->BeginLoading(); }
    ~TLoadingScope() { FRoot->EndLoading(); }
    TLoadingScope(const TLoadingScope &) = delete;
    TLoadingScope &operator=(const TLoadingScope &) = delete;

private:
    TComponent *FRoot;
};

// The owner of controls placed on `parent`: the form that holds it, else the
// parent itself.
inline TComponent *PlacementOwner(TWinControl *parent)
{
    if (TCustomForm *form = GetParentForm(parent))
        return form;
    return parent;
}

// Creates a control on `parent` with the given bounds and lets `setup` set
// the rest of its properties.
template <class T, class Setup> T *Place(TWinControl *parent, const TRect &bounds, Setup &&setup)
{
    T *control = new T(PlacementOwner(parent));
    control->SetParent(parent);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    std::forward<Setup>(setup)(*control);
    return control;
}

template <class T> T *Place(TWinControl *parent, const TRect &bounds)
{
    return Place<T>(parent, bounds, [](T &) {});
}

} // namespace corvale
