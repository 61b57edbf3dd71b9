#pragma once
// The error of a list asked for an item it does not have, or refusing an
// operation; the document's lists and the controls' lists raise the same one.
#include <stdexcept>
#include <string>

namespace corvale {

class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Raises "List index out of bounds (<Index>)".
[[noreturn]] inline void ListIndexError(long long Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

} // namespace corvale
