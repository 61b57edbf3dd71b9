#pragma once
// Pictures of any kind of graphic: TGraphic is what a picture can hold (a
// bitmap, an icon or an enhanced metafile), drawn at its own size or
// stretched into a rectangle; TPicture holds a copy of one and tells its
// owner whenever it is given another.
#include <windows.h>

#include "base/Geometry.h"

#include <functional>
#include <memory>

namespace corvale {

class TCanvas;

class TGraphic {
public:
    TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // At its own size, its top-left corner at (x, y).
    void Draw(TCanvas &canvas, int x, int y) const { StretchDraw(canvas, Bounds(x, y, Width(), Height())); }
    // Stretched or shrunk to fill the rectangle.
    virtual void StretchDraw(TCanvas &canvas, const TRect &dest) const = 0;
    // A copy of the same kind.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

// An icon, drawn through its mask.
class TIcon final : public TGraphic {
public:
    // Holds a copy of the icon; the caller keeps its own.
    explicit TIcon(HICON icon);
    ~TIcon() override;
    HICON Handle() const { return FHandle; }

    int Width() const override { return FSize.cx; }
    int Height() const override { return FSize.cy; }
    void StretchDraw(TCanvas &canvas, const TRect &dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    HICON FHandle = nullptr;
    TSize FSize;
};

// An enhanced metafile, played into the rectangle it is drawn in. Its size
// is its frame's, in screen pixels.
class TMetafile final : public TGraphic {
public:
    // Holds a copy of the metafile; the caller keeps its own.
    explicit TMetafile(HENHMETAFILE metafile);
    ~TMetafile() override;
    HENHMETAFILE Handle() const { return FHandle; }

    int Width() const override { return FSize.cx; }
    int Height() const override { return FSize.cy; }
    void StretchDraw(TCanvas &canvas, const TRect &dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    HENHMETAFILE FHandle = nullptr;
    TSize FSize;
};

// The width and height of an icon (a monochrome icon stacks its mask and its
// image in one bitmap).
TSize IconSize(HICON icon);

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;

    // The graphic held; none in an empty picture.
    const TGraphic *Graphic() const { return FGraphic.get(); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Holds a copy of the graphic, or of the other picture's (none when it is
    // empty); then OnChange.
    void Assign(const TGraphic &graphic);
    void Assign(const TPicture &source);

    std::function<void(TPicture *sender)> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};

} // namespace corvale
