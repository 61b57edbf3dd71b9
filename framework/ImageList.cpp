#include "framework/ImageList.h"

#include "framework/Canvas.h"

#include <algorithm>

namespace corvale {

namespace {

// The header of a 32-bit top-down DIB: rows run top to bottom, as the image
// list keeps its pixels.
BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// A bitmap selected into its own memory device context; both are released
// together, with the context's original bitmap put back first.
struct TMemoryBitmap {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;

    TMemoryBitmap() = default;
    TMemoryBitmap(const TMemoryBitmap &) = delete;
    TMemoryBitmap &operator=(const TMemoryBitmap &) = delete;
    ~TMemoryBitmap()
    {
        if (dc) {
            if (old)
                SelectObject(dc, old);
            DeleteDC(dc);
        }
        if (bitmap)
            DeleteObject(bitmap);
    }

protected:
    // Takes `created` (which may be null) and selects it into a new context.
    void Select(HBITMAP created)
    {
        bitmap = created;
        dc = CreateCompatibleDC(nullptr);
        if (dc && bitmap)
            old = SelectObject(dc, bitmap);
    }
};

// A 32-bit top-down DIB section and its memory device context.
struct TDib : TMemoryBitmap {
    std::uint32_t *bits = nullptr;

    TDib(int w, int h)
    {
        BITMAPINFO bi = TopDown32(w, h);
        void *p = nullptr;
        Select(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0));
        bits = static_cast<std::uint32_t *>(p);
    }
    bool Ok() const { return dc && bitmap && bits; }
};

// A monochrome bitmap whose bit is 0 where `draw` is true; 1 elsewhere.
struct TMono : TMemoryBitmap {
    TMono(int w, int h, const std::vector<bool> &draw)
    {
        const int stride = ((w + 15) / 16) * 2; // rows are WORD-aligned
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * h, 0xFF);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (draw[static_cast<std::size_t>(y) * w + x])
                    rows[static_cast<std::size_t>(y) * stride + x / 8] &=
                        static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
        Select(CreateBitmap(w, h, 1, 1, rows.data()));
    }
    bool Ok() const { return dc && bitmap; }
};

// An image's transparency mask and colour bitmap, which drawing and the system
// image list both build; `opaqueBits` is ORed into every opaque pixel and
// transparent pixels are black.
struct TMaskedImage {
    TMono mask;
    TDib colour;

    TMaskedImage(int w, int h, const std::vector<std::uint32_t> &pixels,
                 const std::vector<std::uint8_t> &opaque, std::uint32_t opaqueBits)
        : mask(w, h, std::vector<bool>(opaque.begin(), opaque.end())), colour(w, h)
    {
        if (!Ok())
            return;
        for (std::size_t k = 0; k < pixels.size(); ++k)
            colour.bits[k] = opaque[k] ? (pixels[k] | opaqueBits) : 0;
        GdiFlush();
    }
    bool Ok() const { return mask.Ok() && colour.Ok(); }
    // Takes both bitmaps out of their memory devices, for a call that copies
    // them (an image list, an icon): they must not be selected meanwhile.
    void Deselect()
    {
        SelectObject(colour.dc, colour.old);
        SelectObject(mask.dc, mask.old);
        colour.old = nullptr;
        mask.old = nullptr;
    }
};

// Paints `colour` where the mask bit is 0 and leaves the rest (the classic
// brush-through-mask raster operation, P where S is 0, D where S is 1).
constexpr DWORD ROP_PSDPxax = 0x00B8074A;

void PaintThroughMask(HDC dc, int x, int y, int w, int h, const TMono &mask, TColor colour)
{
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(colour)));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, w, h, mask.dc, 0, 0, ROP_PSDPxax);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

bool IsLight(std::uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // The greyed look drops light pixels (highlights and white fills) and keeps
    // the outline and dark detail.
    return r * 30 + g * 59 + b * 11 >= 192 * 100;
}

} // namespace

TChangeLink::~TChangeLink()
{
    if (FImages)
        FImages->UnRegisterChanges(this);
}

TCustomImageList::TCustomImageList(TComponent *AOwner, int width, int height)
    : TComponent(AOwner), FWidth(std::max(width, 1)), FHeight(std::max(height, 1))
{
}

TCustomImageList::~TCustomImageList()
{
    // Links outlive the list in the controls that hold them.
    for (TChangeLink *link : FLinks)
        link->FImages = nullptr;
    FLinks.clear();
    if (FHandle)
        ImageList_Destroy(FHandle);
}

void TCustomImageList::SetSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    FImages.clear();
    Change();
}

int TCustomImageList::AddPixels(int stripWidth, int stripHeight, const std::vector<std::uint32_t> &pixels,
                                TColor maskColor)
{
    if (stripWidth <= 0 || stripHeight < FHeight ||
        pixels.size() < static_cast<std::size_t>(stripWidth) * static_cast<std::size_t>(stripHeight))
        return -1;
    const int count = stripWidth / FWidth;
    if (count == 0)
        return -1;
    const TColor m = ColorToRGB(maskColor);
    // TColor is $BBGGRR; the pixels are $RRGGBB.
    const std::uint32_t mask =
        static_cast<std::uint32_t>(GetRValue(m) << 16 | GetGValue(m) << 8 | GetBValue(m));
    const int first = Count();
    for (int i = 0; i < count; ++i) {
        TImage img;
        img.Colour.resize(static_cast<std::size_t>(FWidth) * FHeight);
        img.Opaque.resize(img.Colour.size());
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * stripWidth +
                                               static_cast<std::size_t>(i) * FWidth + x] &
                                        0xFFFFFFu;
                const std::size_t k = static_cast<std::size_t>(y) * FWidth + x;
                img.Colour[k] = p;
                img.Opaque[k] = maskColor != clNone && p == mask ? 0 : 1;
            }
        FImages.push_back(std::move(img));
    }
    Change();
    return first;
}

int TCustomImageList::AddMasked(HBITMAP strip, TColor maskColor)
{
    BITMAP bm{};
    if (!strip || !GetObject(strip, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return -1;
    const int w = bm.bmWidth, h = bm.bmHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    BITMAPINFO bi = TopDown32(w, h);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, strip, 0, static_cast<UINT>(h), pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != h)
        return -1;
    return AddPixels(w, h, pixels, maskColor);
}

int TCustomImageList::ResourceLoad(const char *name, TColor maskColor)
{
    HBITMAP bmp = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bmp)
        return -1;
    const int first = AddMasked(bmp, maskColor);
    DeleteObject(bmp);
    return first;
}

void TCustomImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FImages.erase(FImages.begin() + index);
    Change();
}

void TCustomImageList::Clear()
{
    if (FImages.empty())
        return;
    FImages.clear();
    Change();
}

void TCustomImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const
{
    if (!dc || index < 0 || index >= Count())
        return;
    const TImage &img = FImages[static_cast<std::size_t>(index)];
    const int w = FWidth, h = FHeight;
    const std::size_t n = img.Colour.size();
    if (enabled) {
        // AND the transparent-is-white mask, then OR the image with black where
        // transparent: the background shows through, the image goes on top.
        TMaskedImage image(w, h, img.Colour, img.Opaque, 0);
        if (!image.Ok())
            return;
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
        BitBlt(dc, x, y, w, h, image.mask.dc, 0, 0, SRCAND);
        BitBlt(dc, x, y, w, h, image.colour.dc, 0, 0, SRCPAINT);
        SetBkColor(dc, oldBk);
        SetTextColor(dc, oldText);
        return;
    }
    std::vector<bool> shape(n);
    for (std::size_t k = 0; k < n; ++k)
        shape[k] = img.Opaque[k] && !IsLight(img.Colour[k]);
    TMono mask(w, h, shape);
    if (!mask.Ok())
        return;
    PaintThroughMask(dc, x + 1, y + 1, w, h, mask, clBtnHighlight);
    PaintThroughMask(dc, x, y, w, h, mask, clBtnShadow);
}

void TCustomImageList::Draw(TCanvas &canvas, int x, int y, int index, bool enabled) const
{
    Draw(canvas.Handle(), x, y, index, enabled);
}

HIMAGELIST TCustomImageList::Handle() const
{
    if (FHandle && !FHandleStale)
        return FHandle;
    if (FHandle)
        ImageList_Destroy(FHandle);
    FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | ILC_MASK, Count(), 4);
    FHandleStale = false;
    if (!FHandle)
        return nullptr;
    if (FImages.empty() || FWidth <= 0 || FHeight <= 0)
        return FHandle;
    // One strip of every image side by side, added at once: the system list
    // cuts it into images of its width. (A bitmap pair for each image cost
    // some 7 ms for the menus' images under Wine.)
    const std::size_t w = static_cast<std::size_t>(FWidth);
    const std::size_t h = static_cast<std::size_t>(FHeight);
    const std::size_t stripWidth = w * FImages.size();
    std::vector<std::uint32_t> pixels(stripWidth * h, 0);
    std::vector<std::uint8_t> opaque(stripWidth * h, 0);
    for (std::size_t i = 0; i < FImages.size(); ++i) {
        const TImage &img = FImages[i];
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                const std::size_t from = y * w + x;
                const std::size_t to = y * stripWidth + i * w + x;
                if (from < img.Colour.size())
                    pixels[to] = img.Colour[from];
                if (from < img.Opaque.size())
                    opaque[to] = img.Opaque[from];
            }
    }
    TMaskedImage strip(static_cast<int>(stripWidth), FHeight, pixels, opaque, 0xFF000000u);
    if (!strip.Ok())
        return FHandle;
    strip.Deselect();
    ImageList_Add(FHandle, strip.colour.bitmap, strip.mask.bitmap);
    return FHandle;
}

HICON TCustomImageList::GetIcon(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // Made from the one image, the way the system list would hold it: the
    // whole system list for one icon (the notification area's day of the
    // month, one of 93) would cost a bitmap pair for every image.
    const TImage &img = FImages[static_cast<std::size_t>(index)];
    TMaskedImage image(FWidth, FHeight, img.Colour, img.Opaque, 0xFF000000u);
    if (!image.Ok())
        return nullptr;
    image.Deselect();
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = image.mask.bitmap;
    info.hbmColor = image.colour.bitmap;
    return CreateIconIndirect(&info);
}

void TCustomImageList::RegisterChanges(TChangeLink *link)
{
    if (!link || link->FImages == this)
        return;
    if (link->FImages)
        link->FImages->UnRegisterChanges(link);
    link->FImages = this;
    FLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink *link)
{
    if (!link)
        return;
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), link), FLinks.end());
    if (link->FImages == this)
        link->FImages = nullptr;
}

void TCustomImageList::Change()
{
    FHandleStale = true;
    // A handler may unregister its own or another link: walk a copy and skip
    // links that left meanwhile.
    const std::vector<TChangeLink *> links = FLinks;
    for (TChangeLink *link : links) {
        if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end())
            continue;
        if (link->OnChange)
            link->OnChange();
    }
    Fire(OnChange, this);
}

bool SetLinkedImages(TCustomImageList *&images, TCustomImageList *value, TChangeLink &link,
                     TComponent *listener)
{
    if (value == images)
        return false;
    if (images) {
        images->UnRegisterChanges(&link);
        images->RemoveFreeNotification(listener);
    }
    images = value;
    if (value) {
        value->RegisterChanges(&link);
        value->FreeNotification(listener);
    }
    return true;
}

} // namespace corvale
