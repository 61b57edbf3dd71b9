#pragma once
// Image lists: strips of equal images (16 x 16 by default) with a mask colour,
// drawn in their own colours or in the greyed look of a disabled command. The
// controls that show them hold a change link and hear when the list changes
// or goes away.
#include "base/Color.h"
#include "framework/Component.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace corvale {

class TCanvas;
class TCustomImageList;

// A control's subscription to a list's changes. Freeing the link unsubscribes;
// freeing the list clears the link's Images.
class TChangeLink {
public:
    TChangeLink() = default;
    TChangeLink(const TChangeLink &) = delete;
    TChangeLink &operator=(const TChangeLink &) = delete;
    ~TChangeLink();

    TCustomImageList *Images() const { return FImages; }
    // Called when the images change.
    std::function<void()> OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList *FImages = nullptr;
};

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent *AOwner, int width = 16, int height = 16);
    ~TCustomImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Changing the size clears the list.
    void SetSize(int width, int height);
    int Count() const { return static_cast<int>(FImages.size()); }

    // Appends the images of a strip, Width pixels each (a partial image at the
    // end is dropped); pixels of the mask colour are transparent. Pixels are
    // $AARRGGBB rows top to bottom, as a DIB holds them. Returns the index of
    // the first image added, or -1 when none fits.
    int AddPixels(int stripWidth, int stripHeight, const std::vector<std::uint32_t> &pixels,
                  TColor maskColor);
    int AddMasked(HBITMAP strip, TColor maskColor);
    // Loads a bitmap resource of the program and adds it as a masked strip.
    int ResourceLoad(const char *name, TColor maskColor);
    void Delete(int index);
    void Clear();

    // Draws image `index` with its top-left corner at (x, y). The disabled look
    // draws the image's dark pixels embossed, in the highlight colour one pixel
    // down and right and the shadow colour over it. An index outside the list
    // draws nothing.
    void Draw(HDC dc, int x, int y, int index, bool enabled = true) const;
    void Draw(TCanvas &canvas, int x, int y, int index, bool enabled = true) const;

    // A system image list with the same images, for the platform's controls.
    HIMAGELIST Handle() const;
    // An icon of one image (the caller destroys it), or none.
    HICON GetIcon(int index) const;

    void RegisterChanges(TChangeLink *link);
    void UnRegisterChanges(TChangeLink *link);
    TNotifyEvent OnChange;

protected:
    void Change();

private:
    struct TImage {
        // $00RRGGBB pixels, Width x Height, and whether each one is opaque.
        std::vector<std::uint32_t> Colour;
        std::vector<std::uint8_t> Opaque;
    };
    int FWidth;
    int FHeight;
    std::vector<TImage> FImages;
    std::vector<TChangeLink *> FLinks;
    mutable HIMAGELIST FHandle = nullptr;
    mutable bool FHandleStale = true;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
};

// Points a control's Images property at `value`, moving the control's change
// link and its free notification from the old list to the new one, so the
// control both hears of changes and loses the list when it is freed. False
// (and nothing done) when the property already names `value`.
bool SetLinkedImages(TCustomImageList *&images, TCustomImageList *value, TChangeLink &link,
                     TComponent *listener);

} // namespace corvale
