/*
 * Matches and orders texts without regard to ASCII case, and builds list operations on a few
 * primitives: the base class reaches its lines through Count, Get, GetObject, Delete and
 * InsertObject, so a derived list that supplies these gets moving, splitting and name lookup from
 * it. TStringList keeps pairs of text and pointer in a vector, and its indexed edits check the
 * index, notify, change, then notify again. Its binary search relies on the items staying in the
 * order Compare gives, so a sorted list refuses placement by index. Nested updates share one
 * counter, and the callbacks stay silent while it is above zero.
 */
#include "framework/logic/Strings.h"

#include <algorithm>

namespace corvale {

namespace {
unsigned char Lower(char c)
{
    auto u = static_cast<unsigned char>(c);
    // Only A to Z move, by 32: 'A' (65) becomes 'a' (97). The result is unsigned so that bytes
    // above 127 compare above ASCII even where char is signed.
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}
} // namespace

// Letters are folded down, so '_' (95) sorts before 'B', which compares as 98. When one text
// begins the other, the shorter comes first: "ab" against "ABC" gives -1.
int CompareTextNoCase(const std::string &a, const std::string &b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameTextNoCase(const std::string &a, const std::string &b) { return CompareTextNoCase(a, b) == 0; }

bool StartsWithNoCase(const std::string &text, const std::string &prefix)
{
    return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

// --- TStrings ---

void TStrings::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Put(int index, const std::string &text)
{
    // The object is read first because Delete takes it away together with the line; the insertion
    // then puts it back beside the new text.
    void *object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, text, object);
    EndUpdate();
}

int TStrings::AddObject(const std::string &text, void *object)
{
    int index = Count();
    InsertObject(index, text, object);
    return index;
}

int TStrings::IndexOf(const std::string &text) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (SameTextNoCase(Get(i), text))
            return i;
    return -1;
}

int TStrings::IndexOfObject(const void *object) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    // Both are fetched before the delete, which shifts the later lines down by one. `to` counts in
    // the shortened list and is also the final index: in a, b, c, moving 0 to 2 gives b, c, a.
    std::string text = Get(from);
    void *object = GetObject(from);
    BeginUpdate();
    Delete(from);
    InsertObject(to, text, object);
    EndUpdate();
}

void TStrings::Exchange(int a, int b)
{
    std::string ta = Get(a), tb = Get(b);
    void *oa = GetObject(a), *ob = GetObject(b);
    BeginUpdate();
    Put(a, tb);
    PutObject(a, ob);
    Put(b, ta);
    PutObject(b, oa);
    EndUpdate();
}

void TStrings::Assign(const TStrings &source)
{
    if (&source == this)
        return;
    // Copied first: the source may be a view of this list.
    std::vector<std::pair<std::string, void *>> copy;
    for (int i = 0, n = source.Count(); i < n; ++i)
        copy.emplace_back(source.Get(i), source.GetObject(i));
    BeginUpdate();
    Clear();
    for (auto &[text, object] : copy)
        AddObject(text, object);
    EndUpdate();
}

void TStrings::AddStrings(const TStrings &source)
{
    BeginUpdate();
    // The count is taken once, before anything is appended, so a list added to itself stops after
    // the number of lines it had at the start.
    for (int i = 0, n = source.Count(); i < n; ++i)
        AddObject(source.Get(i), source.GetObject(i));
    EndUpdate();
}

bool TStrings::Equals(const TStrings &other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0, n = Count(); i < n; ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

std::string TStrings::Text() const
{
    std::string text;
    for (int i = 0, n = Count(); i < n; ++i)
        text += Get(i) + "\r\n";
    return text;
}

std::vector<std::string> TStrings::Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0, n = Count(); i < n; ++i)
        lines.push_back(Get(i));
    return lines;
}

void TStrings::SetLines(const std::vector<std::string> &lines)
{
    BeginUpdate();
    Clear();
    for (const auto &line : lines)
        Add(line);
    EndUpdate();
}

void TStrings::SetText(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A CR directly followed by LF is one line end, while two ends in a row give an empty
        // line: a, CR, LF, LF, b becomes "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last line end is added here, so "a" with CR LF gives one line and empty
    // text gives none.
    if (start < text.size())
        lines.push_back(text.substr(start));
    SetLines(lines);
}

std::string TStrings::Names(int index) const
{
    std::string line = Get(index);
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int index) const
{
    std::string line = Get(index);
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStrings::IndexOfName(const std::string &name) const
{
    for (int i = 0, n = Count(); i < n; ++i) {
        std::string line = Get(i);
        auto eq = line.find('=');
        if (eq != std::string::npos && SameTextNoCase(line.substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TStrings::Values(const std::string &name) const
{
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValue(const std::string &name, const std::string &value)
{
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
    } else if (i < 0) {
        Add(name + "=" + value);
    } else {
        // The whole line is written anew with the name as given here, so setting "SIZE" to 2 over
        // "size=1" leaves "SIZE=2".
        Put(i, name + "=" + value);
    }
}

void TStrings::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        SetUpdateState(false);
}

// --- TStringList ---

TStringList::TStringList(std::initializer_list<std::string> lines)
{
    for (const auto &line : lines)
        Add(line);
}

int TStringList::Compare(const std::string &a, const std::string &b) const
{
    return FCaseSensitive ? a.compare(b) : CompareTextNoCase(a, b);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(*this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(*this);
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

std::string TStringList::Get(int index) const
{
    CheckIndex(index, Count());
    return FItems[static_cast<std::size_t>(index)].first;
}

void *TStringList::GetObject(int index) const
{
    CheckIndex(index, Count());
    return FItems[static_cast<std::size_t>(index)].second;
}

void TStringList::Put(int index, const std::string &text)
{
    if (FSorted)
        throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index, Count());
    Changing();
    FItems[static_cast<std::size_t>(index)].first = text;
    Changed();
}

void TStringList::PutObject(int index, void *object)
{
    CheckIndex(index, Count());
    Changing();
    FItems[static_cast<std::size_t>(index)].second = object;
    Changed();
}

void TStringList::Clear()
{
    if (FItems.empty())
        return;
    Changing();
    FItems.clear();
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    Changing();
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::InsertObject(int index, const std::string &text, void *object)
{
    if (FSorted)
        throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index, Count() + 1);
    Changing();
    FItems.insert(FItems.begin() + index, {text, object});
    Changed();
}

// An unsorted list appends without looking at the duplicate rule. In a sorted one Find sets the
// index either way, to an equal line or to the place where the text goes. With dupIgnore the
// existing line keeps its own object and nothing is reported.
int TStringList::AddObject(const std::string &text, void *object)
{
    int index = Count();
    if (FSorted) {
        if (Find(text, index)) {
            if (FDuplicates == dupIgnore)
                return index;
            if (FDuplicates == dupError)
                throw EStringListError("String list does not allow duplicates");
        }
    }
    Changing();
    FItems.insert(FItems.begin() + index, {text, object});
    Changed();
    return index;
}

int TStringList::IndexOf(const std::string &text) const
{
    if (FSorted) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0, n = Count(); i < n; ++i)
        if (Compare(FItems[static_cast<std::size_t>(i)].first, text) == 0)
            return i;
    return -1;
}

// Narrows lo and hi until they cross; lo is then the answer. With dupAccept a match lets the
// search go on to the left: in a, b, b, b, c, looking for b tries 2, 0 and 1 and gives 1. With the
// other rules lo = mid ends the loop at the first hit, 2.
bool TStringList::Find(const std::string &text, int &index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = Compare(FItems[static_cast<std::size_t>(mid)].first, text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // The first of equal lines, unless duplicates are accepted.
                if (FDuplicates != dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void TStringList::Sort()
{
    Changing();
    // Stable, so lines that compare equal, such as "a" and "A" without case, keep their present
    // order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const auto &a, const auto &b) { return Compare(a.first, b.first) < 0; });
    Changed();
}

void TStringList::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    // The items are put in order before the flag turns Find on for lookups. Duplicates already in
    // the list stay.
    if (value)
        Sort();
    FSorted = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (FCaseSensitive == value)
        return;
    FCaseSensitive = value;
    // Exact comparison puts "B" before "a", the other rule after it, so the old order would
    // mislead the binary search.
    if (FSorted)
        Sort();
}

} // namespace corvale
