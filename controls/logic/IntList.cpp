/*
 * Keeps 32-bit integers in one vector and applies three optional rules to what is added: a range,
 * ascending order and the handling of repeats. Add finds the place and hands over to InsertItem,
 * which checks the range and drops ignored repeats; Insert takes the caller's index and ends there
 * too. While FSorted is set, Add and IndexOf rely on the binary search in Find, which needs the
 * vector to be ascending. TFcTabStopList wraps Put, Add, Delete and Insert so that its owner's
 * callback runs after them.
 */
#include "controls/logic/IntList.h"

#include <algorithm>
#include <cstdio>

namespace corvale {

namespace {
// The long long parameters make %lld match whatever integer type the caller passes. A pattern with
// one placeholder leaves b unused, and text beyond 159 characters is cut.
std::string Format(const char *pattern, long long a, long long b = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
} // namespace

std::int32_t TFcIntegerList::Items(int index) const
{
    CheckIndex(index);
    return FValues[static_cast<std::size_t>(index)];
}

void TFcIntegerList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
}

void TFcIntegerList::CheckRange(std::int32_t value) const
{
    // Equal bounds mean no range at all, so the initial 0 and 0 accept every value. Otherwise both
    // ends are inclusive.
    if (FMin != FMax && (value < FMin || value > FMax))
        throw EOutOfRange(Format("Value must be within %lld..%lld", FMin, FMax));
}

void TFcIntegerList::SetSorted(bool value)
{
    if (value == FSorted)
        return;
    // Sort does nothing once FSorted is set, so it has to run before the flag changes.
    if (value)
        Sort();
    FSorted = value;
}

// Beside the values on the moved bound's side, the other side is checked
// against the range that would result: moving one bound can bring a range into
// force where there was none, and a value may then lie outside its other end.
void TFcIntegerList::SetMin(std::int32_t value)
{
    if (value == FMin)
        return;
    // From 0 and 0, SetMin(3) pulls Max up to 3, and equal bounds still mean no range. SetMin(-5)
    // leaves Max at 0 and brings -5..0 into force, so a held 7 is refused by the second loop.
    const std::int32_t newMax = FMax < value ? value : FMax;
    for (std::int32_t v : FValues)
        if (v < value)
            throw EOutOfRange(Format("Unable to set new minimum value.\rList contains values below %lld", value));
    for (std::int32_t v : FValues)
        if (value != newMax && v > newMax)
            throw EOutOfRange(Format("Unable to set new maximum value.\rList contains values above %lld", newMax));
    // Assigned only after both loops have passed, so a refused call leaves both bounds as they
    // were.
    FMin = value;
    FMax = newMax;
}

void TFcIntegerList::SetMax(std::int32_t value)
{
    if (value == FMax)
        return;
    // The mirror of SetMin: a maximum below Min takes Min down with it.
    const std::int32_t newMin = FMin > value ? value : FMin;
    for (std::int32_t v : FValues)
        if (v > value)
            throw EOutOfRange(Format("Unable to set new maximum value.\rList contains values above %lld", value));
    for (std::int32_t v : FValues)
        if (newMin != value && v < newMin)
            throw EOutOfRange(Format("Unable to set new minimum value.\rList contains values below %lld", newMin));
    FMax = value;
    FMin = newMin;
}

bool TFcIntegerList::Find(std::int32_t value, int &index) const
{
    bool found = false;
    int l = 0, h = Count() - 1;
    while (l <= h) {
        const int m = static_cast<int>(static_cast<unsigned>(l + h) >> 1);
        const std::int32_t v = FValues[static_cast<std::size_t>(m)];
        if (v >= value) {
            h = m - 1;
            if (v == value) {
                found = true;
                // With repeats accepted, the search goes on to the left for the first equal value:
                // for 4 in 2, 4, 4, 6 it hits index 1, tries index 0 and ends with l = 1.
                // Otherwise one hit is enough, and l = m, now above h, ends the loop.
                if (FDuplicates != dupAccept)
                    l = m;
            }
        } else {
            l = m + 1;
        }
    }
    // Without a match, l is the position of the first larger value, or Count() if there is none: 5
    // in 2, 4, 4, 6 gives 3, and an empty list gives 0.
    index = l;
    return found;
}

void TFcIntegerList::Put(int index, std::int32_t value)
{
    CheckIndex(index);
    CheckRange(value);
    FValues[static_cast<std::size_t>(index)] = value;
}

void TFcIntegerList::Sort()
{
    if (!FSorted && Count() > 1)
        std::sort(FValues.begin(), FValues.end());
}

int TFcIntegerList::Add(std::int32_t value)
{
    int index = Count();
    // An unsorted list skips Find and appends at Count(). With dupAccept a repeat goes in front of
    // its equals in a sorted list.
    if (FSorted && Find(value, index)) {
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EListError("Duplicates not allowed");
    }
    // InsertItem may drop the value silently; an unchanged count is the sign of it.
    const int before = Count();
    InsertItem(index, value);
    // An ignored repeat of an unsorted list answers where the value already is,
    // not the index past the end that was never filled.
    if (Count() == before)
        return IndexOf(value);
    return index;
}

void TFcIntegerList::AddIntegers(const TFcIntegerList &list)
{
    // Iterates over a copy, because list may be this very object and Add would then grow the
    // vector being walked.
    for (std::int32_t v : std::vector<std::int32_t>(list.FValues))
        Add(v);
}

void TFcIntegerList::Assign(const TFcIntegerList &source)
{
    if (&source == this)
        return;
    Clear();
    // The values pass through Add, so this list's own range, order and repeat rule apply and the
    // result can differ from the source.
    AddIntegers(source);
}

void TFcIntegerList::Clear() { FValues.clear(); }

void TFcIntegerList::Delete(int index)
{
    CheckIndex(index);
    FValues.erase(FValues.begin() + index);
}

void TFcIntegerList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(FValues[static_cast<std::size_t>(index1)], FValues[static_cast<std::size_t>(index2)]);
}

int TFcIntegerList::IndexOf(std::int32_t value) const
{
    if (FSorted) {
        int index = 0;
        return Find(value, index) ? index : -1;
    }
    auto it = std::find(FValues.begin(), FValues.end(), value);
    return it == FValues.end() ? -1 : static_cast<int>(it - FValues.begin());
}

void TFcIntegerList::Insert(int index, std::int32_t value)
{
    if (FSorted)
        throw EListError("Operation not allowed on sorted list");
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count())
        ListIndexError(index);
    InsertItem(index, value);
}

void TFcIntegerList::InsertItem(int index, std::int32_t value)
{
    CheckRange(value);
    if (FDuplicates == dupIgnore && std::find(FValues.begin(), FValues.end(), value) != FValues.end())
        return;
    FValues.insert(FValues.begin() + index, value);
}

void TFcIntegerList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    const std::int32_t v = FValues[static_cast<std::size_t>(curIndex)];
    // newIndex is the position in the finished list: with 10, 20, 30, 40, Move(0, 2) erases to 20,
    // 30, 40 and inserts to 20, 30, 10, 40.
    FValues.erase(FValues.begin() + curIndex);
    FValues.insert(FValues.begin() + newIndex, v);
}

void TFcIntegerList::DefineProperties(TFiler &filer)
{
    // The readers store straight into the fields, so loading one bound neither moves the other nor
    // checks the held values, as SetMin and SetMax would.
    filer.DefineProperty(
        "Min", [this](TReader &r) { FMin = r.ReadInteger(); }, [this](TWriter &w) { w.WriteInteger(FMin); },
        FMin != 0);
    filer.DefineProperty(
        "Max", [this](TReader &r) { FMax = r.ReadInteger(); }, [this](TWriter &w) { w.WriteInteger(FMax); },
        FMax != 0);
    // There is no ancestor to differ from: a list with values is written.
    filer.DefineProperty(
        "Integers",
        [this](TReader &r) {
            // The stored values replace those held. Add is virtual, so a tab stop list runs its
            // callback for each value read.
            Clear();
            while (!r.EndOfValues())
                Add(r.ReadInteger());
        },
        [this](TWriter &w) {
            for (std::int32_t v : FValues)
                w.WriteInteger(v);
        },
        !FValues.empty());
}

// --- TFcTabStopList ---

TFcTabStopList::TFcTabStopList(std::function<void()> changed) : FChanged(std::move(changed))
{
    // The list is still empty, so neither call can be refused. Together they leave -2147483648 as
    // the one value outside the range.
    SetMin(-2147483647);
    SetMax(2147483647);
}

void TFcTabStopList::Changed()
{
    if (FChanged)
        FChanged();
}

void TFcTabStopList::Put(int index, std::int32_t value)
{
    // The base call comes first: if it throws, the callback does not run.
    TFcIntegerList::Put(index, value);
    Changed();
}

int TFcTabStopList::Add(std::int32_t value)
{
    // The base Add goes through InsertItem, not Insert, so the callback runs once, even when a
    // repeat was ignored.
    int index = TFcIntegerList::Add(value);
    Changed();
    return index;
}

void TFcTabStopList::Delete(int index)
{
    TFcIntegerList::Delete(index);
    Changed();
}

void TFcTabStopList::Insert(int index, std::int32_t value)
{
    TFcIntegerList::Insert(index, value);
    Changed();
}

} // namespace corvale
