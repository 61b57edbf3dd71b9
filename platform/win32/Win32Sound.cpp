#include "platform/win32/Win32Parts.h"

#include <mmsystem.h>

namespace corvale::win32 {

namespace {

class TWin32Sound : public ISound {
public:
    bool PlayWaveFile(const std::string &FileName) override
    {
        // Without SND_NODEFAULT a missing file would ring the system's sound.
        return PlaySoundA(FileName.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != FALSE;
    }
    void Beep(unsigned Kind) override { MessageBeep(Kind); }
};

} // namespace

ISound &Sound()
{
    static TWin32Sound sound;
    return sound;
}

} // namespace corvale::win32
