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

TPoint TurnedLineOrigin(const TRect &in, double centreX, double centreY, int angle, TLinePlace place,
                        const TLineMetrics &line, double quarter)
{
    angle = NormalizeLabelAngle(angle);
    if (angle % 90 != 0) {
        // The baseline runs along (cos a, -sin a) on the screen; its foot side
        // is (sin a, cos a).
        const double a = angle * std::numbers::pi / 180;
        const double x = centreX + std::sin(a) * quarter - std::cos(a) * line.Width / 2.0;
        const double y = centreY + std::cos(a) * quarter + std::sin(a) * line.Width / 2.0;
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    // The direction the line reads in, and the side its ascent points to (the
    // reading direction turned a quarter anticlockwise on the screen).
    const int dx = angle == 0 ? 1 : angle == 180 ? -1 : 0;
    const int dy = angle == 90 ? -1 : angle == 270 ? 1 : 0;
    const int ux = dy, uy = -dx;
    const bool across = dx != 0; // reads across the screen
    const int length = across ? in.Width() : in.Height();
    const int begin = dx > 0 ? in.Left : dx < 0 ? in.Right : dy > 0 ? in.Top : in.Bottom;
    const double offset = place == lpStart ? 0 : place == lpEnd ? length - line.Width : (length - line.Width) / 2.0;
    // The cell reaches Ascent towards u and Descent away from it.
    const double lift = (line.Ascent - line.Descent) / 2.0;
    const double cx = (in.Left + in.Right) / 2.0, cy = (in.Top + in.Bottom) / 2.0;
    const double x = across ? begin + dx * offset : cx - ux * lift;
    const double y = across ? cy - uy * lift : begin + dy * offset;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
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
