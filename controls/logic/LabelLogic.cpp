#include "controls/logic/LabelLogic.h"

#include <cmath>
#include <numbers>

namespace corvale {

int NormalizeLabelAngle(int angle)
{
    if (angle < 0)
        angle = 360 + angle % 360;
    return angle % 360;
}

TSize RotatedTextBounds(int width, int height, int angle)
{
    angle = NormalizeLabelAngle(angle);
    const double a = angle % 90 == 0 && angle % 180 != 0 ? std::numbers::pi / 2
                                                           : (angle % 90) * std::numbers::pi / 180;
    return {static_cast<int>(std::lround(std::cos(a) * width + std::sin(a) * height)),
            static_cast<int>(std::lround(std::sin(a) * width + std::cos(a) * height))};
}

TCurveFrame CurveFrame(TCenterPoint point, int w, int h, int bw)
{
    const int column = point % 3, row = point / 3;
    TCurveFrame f;
    f.Centre.X = column == 0 ? bw : column == 1 ? w / 2 : w - bw;
    f.Centre.Y = row == 0 ? bw : row == 1 ? h / 2 : h - bw;
    f.RadiusX = (column == 1 ? w / 2 : w) - 2 * bw;
    f.RadiusY = (row == 1 ? h / 2 : h) - 2 * bw;
    return f;
}

double CurveAngleStep(int charWidth, int radiusX)
{
    if (radiusX <= 0)
        return 0;
    return (charWidth + 2.0) / radiusX;
}

} // namespace corvale
