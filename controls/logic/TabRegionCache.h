#pragma once
// A small most-recently-used cache of tab regions keyed by the tab's client
// rectangle. The cache owns every region handed to Add (also one it does not
// keep) and deletes each through the deleter it was made with, so a region
// leaves the cache only by being deleted, never by being leaked.
#include "base/Geometry.h"

#include <functional>
#include <list>

namespace corvale {

using TRegionHandle = void *;

class TFcTabRegionCache {
public:
    explicit TFcTabRegionCache(std::function<void(TRegionHandle)> deleteRegion, int capacity = 1);
    TFcTabRegionCache(const TFcTabRegionCache &) = delete;
    TFcTabRegionCache &operator=(const TFcTabRegionCache &) = delete;
    ~TFcTabRegionCache();

    // The region cached for exactly this rectangle, or nullptr. Callers never
    // delete it; it stays valid until the next Add, Clear or Capacity write.
    TRegionHandle Find(const TRect &rect) const;
    // Takes ownership of region. A rectangle already cached moves to the front
    // and the region passed in is deleted; otherwise a new entry goes to the
    // front and, beyond the capacity, the oldest entry is deleted.
    void Add(const TRect &rect, TRegionHandle region);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return capacity_; }
    // -1 (keep every region) or 1 and more; anything else throws.
    void SetCapacity(int value);

private:
    struct TItem {
        TRect Rect{-1, -1, -1, -1};
        TRegionHandle Region = nullptr;
    };
    void Free(TItem &item);
    std::function<void(TRegionHandle)> delete_;
    std::list<TItem> items_;
    int capacity_ = 1;
};

} // namespace corvale
