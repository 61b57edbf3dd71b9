#pragma once
// Stored bytes or values that cannot be read back: a read past the end, a
// count the remaining bytes cannot meet, a value of the wrong kind or one no
// writer produces. The document reader and the readers of stored control
// properties raise the same error.
#include <stdexcept>

namespace corvale {

class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvale
