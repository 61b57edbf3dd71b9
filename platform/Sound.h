#pragma once
#include <string>

namespace corvale {

class ISound {
public:
    virtual ~ISound() = default;
    // Starts playing a wave file and returns at once. A missing or unreadable
    // file stays silent: the system's default sound never stands in for it.
    virtual bool PlayWaveFile(const std::string &FileName) = 0;
};

} // namespace corvale
