#pragma once
// The window-free rule of the border control: what remains inside its frames.
#include "controls/logic/FrameStyles.h"

namespace corvale {

// Less BorderWidth on every side, then less what the outer and again the inner
// style take on each chosen side; all zero when that turns inside out.
TRect BorderClientRect(const TRect &client, int borderWidth, TFrameStyleEx outer, TFrameStyleEx inner,
                       TSides sides, int bevelWidth);

} // namespace corvale
