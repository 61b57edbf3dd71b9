#pragma once
// A GDI object (region, font, pen, brush, bitmap) owned by one scope: deleted
// when the owner goes away or takes another handle, never copied.
#include <windows.h>

#include <utility>

namespace corvale {

template <class H> class TGdiHandle {
public:
    TGdiHandle() = default;
    explicit TGdiHandle(H handle) : handle_(handle) {}
    TGdiHandle(const TGdiHandle &) = delete;
    TGdiHandle &operator=(const TGdiHandle &) = delete;
    TGdiHandle(TGdiHandle &&other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    TGdiHandle &operator=(TGdiHandle &&other) noexcept
    {
        Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~TGdiHandle() { Reset(); }

    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(H handle = nullptr)
    {
        if (handle_ && handle_ != handle)
            DeleteObject(handle_);
        handle_ = handle;
    }
    // Gives the handle up to a new owner.
    H Release() { return std::exchange(handle_, nullptr); }

private:
    H handle_ = nullptr;
};

using TRegion = TGdiHandle<HRGN>;
using TFontHandle = TGdiHandle<HFONT>;

} // namespace corvale
