#pragma once
// TImage: a windowless control that shows a picture, a bitmap or an icon,
// at its top-left corner, centred, or stretched over the whole control.
#include "framework/Bitmap.h"
#include "framework/GraphicControl.h"

namespace corvale {

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent *AOwner);
    ~TImage() override;

    // The bitmap shown when no icon is set; paint into it, then Invalidate.
    TBitmap &Picture() { return FPicture; }
    // Shows a copy of the icon (none shows the bitmap again); the caller keeps its own.
    void SetIcon(HICON icon);
    HICON Icon() const { return FIcon; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    // The picture's size: the icon's or the bitmap's.
    TSize PictureSize() const;

protected:
    void Paint() override;

private:
    TBitmap FPicture;
    HICON FIcon = nullptr;
    TSize FIconSize;
    bool FStretch = false;
    bool FCenter = false;
};

} // namespace corvale
