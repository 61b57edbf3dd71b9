#pragma once
// The error of the document's lists when asked for an item they do not have.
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
