/*
 * Keeps region handles by rectangle in a list with the latest added or re-added in front, and
 * drops entries from the back once the capacity is exceeded. The cache owns what it holds and
 * releases it through the injected deleter.
 */
#include "controls/logic/TabRegionCache.h"

#include <stdexcept>

namespace corvale {

TFcTabRegionCache::TFcTabRegionCache(std::function<void(TRegionHandle)> deleteRegion, int capacity)
    : delete_(std::move(deleteRegion))
{
    SetCapacity(capacity);
}

TFcTabRegionCache::~TFcTabRegionCache() { Clear(); }

void TFcTabRegionCache::Free(TItem &item)
{
    if (item.Region && delete_)
        delete_(item.Region);
    item.Region = nullptr;
}

// Does not reorder the list, so a lookup won't save an entry from eviction. The handle stays owned
// by the cache.
TRegionHandle TFcTabRegionCache::Find(const TRect &rect) const
{
    for (const TItem &item : items_)
        if (item.Rect == rect)
            return item.Region;
    return nullptr;
}

void TFcTabRegionCache::Add(const TRect &rect, TRegionHandle region)
{
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->Rect == rect) {
            items_.splice(items_.begin(), items_, it);
            // The stored region wins; a different handle passed for the same rectangle is deleted,
            // so the caller must not use it afterwards.
            if (region && region != items_.front().Region && delete_)
                delete_(region);
            return;
        }
    }
    items_.push_front(TItem{rect, region});
    if (capacity_ != -1 && Count() > capacity_) {
        Free(items_.back());
        items_.pop_back();
    }
}

void TFcTabRegionCache::Clear()
{
    for (TItem &item : items_)
        Free(item);
    items_.clear();
}

void TFcTabRegionCache::SetCapacity(int value)
{
    if (value < -1 || value == 0)
        throw std::runtime_error("Capacity must be -1 (to cache all regions) or > 0");
    if (value == capacity_)
        return;
    capacity_ = value;
    if (capacity_ == -1)
        return;
    while (Count() > capacity_) {
        Free(items_.back());
        items_.pop_back();
    }
}

} // namespace corvale
