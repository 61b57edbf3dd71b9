#pragma once
#include <string>

namespace corvale {

class ISound {
public:
    virtual ~ISound() = default;
    // Starts playing a wave file and returns at once. A missing or unreadable
    // file stays silent: the system's default sound never stands in for it.
    virtual bool PlayWaveFile(const std::string &FileName) = 0;
    // The system's alert sound of a kind (MessageBeep; 0 the default beep),
    // with which controls refuse a key.
    virtual void Beep(unsigned Kind) = 0;
};

} // namespace corvale
