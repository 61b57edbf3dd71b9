/*
 * Keeps what each tab shows together with the place layout last gave it, and the style choices
 * that the layout rules switch on. The list owns its records through unique pointers, so a
 * reference from Add or Items stays good while the list grows and ends when that record is
 * replaced or the list is cleared. Copying between lists goes through Assign, which makes new
 * records.
 */
#pragma once
// The tab records of a tab control and the enumerations its rules share.
// A descendant (the page control) fills the list; layout writes Rect and Row.
#include "base/Color.h"
#include "base/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace corvale {

enum TFcTabStyle { tsSingleSlant, tsDoubleSlant, tsCutCorner, tsRoundCorners, tsBackSlant };
enum TFcTabOrientation { toTop, toLeft, toBottom, toRight };
enum TFcTabSequence { tsStandard, tsReverse };
enum TFcHotTrackStyle { htsTab, htsText };
enum TFcHorizontalAlignment { haLeft, haCenter, haRight };
enum TFcVerticalAlignment { vaTop, vaCenter, vaBottom };
enum TFcImagePosition { ipLeft, ipTop, ipRight, ipBottom, ipBack, ipStretch };
enum TFcTextStyle { tsHotTrack, tsSelected, tsUnselected, tsDisabledHighlight, tsDisabledShadow };

class TFcTabData {
public:
    std::string Caption;
    TColor Color = clBtnFace;
    int DisabledIndex = -1;
    bool Enabled = true;
    std::string Hint;
    int ImageIndex = -1;
    TRect Rect;
    bool Visible = true;
    int Row = 0;

    // Copies what a tab is, not where layout put it.
    void Assign(const TFcTabData &source)
    {
        // Rect and Row stay as they were in the target, so layout has to run before they are read.
        Caption = source.Caption;
        ImageIndex = source.ImageIndex;
        DisabledIndex = source.DisabledIndex;
        Color = source.Color;
        Enabled = source.Enabled;
        Visible = source.Visible;
        Hint = source.Hint;
    }
};

class TFcTabDataList {
public:
    TFcTabDataList() = default;
    TFcTabDataList(const TFcTabDataList &) = delete;
    TFcTabDataList &operator=(const TFcTabDataList &) = delete;
    // Moving hands over the records themselves, so references to them stay good in the new list.
    TFcTabDataList(TFcTabDataList &&) = default;
    TFcTabDataList &operator=(TFcTabDataList &&) = default;

    int Count() const { return static_cast<int>(items_.size()); }
    // A bad index throws std::out_of_range; a negative one turns into a huge unsigned value and
    // throws too.
    TFcTabData &Items(int index) { return *items_.at(static_cast<std::size_t>(index)); }
    const TFcTabData &Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // Replaces (and frees) the record at index.
    void SetItems(int index, std::unique_ptr<TFcTabData> data)
    {
        items_.at(static_cast<std::size_t>(index)) = std::move(data);
    }
    TFcTabData &Add()
    {
        items_.push_back(std::make_unique<TFcTabData>());
        return *items_.back();
    }
    void Clear() { items_.clear(); }
    void Assign(const TFcTabDataList &source)
    {
        Clear();
        for (const auto &item : source.items_)
            Add().Assign(*item);
    }

private:
    std::vector<std::unique_ptr<TFcTabData>> items_;
};

} // namespace corvale
