#pragma once
// The window-free rules of the label's rotated and curved text: the angle's
// range, the bounding box of rotated text, and the centre and radii of text
// on an ellipse.
#include "base/Geometry.h"

namespace corvale {

enum TRotation { roNone, roFlat, roCurve };
enum TCenterPoint {
    cpUpperLeft, cpUpperCenter, cpUpperRight, cpLeftCenter, cpCenter, cpRightCenter, cpLowerLeft,
    cpLowerCenter, cpLowerRight
};

// Negative angles count back from 360; any other angle is taken mod 360.
int NormalizeLabelAngle(int angle);
// The box of text width x height turned by angle degrees.
TSize RotatedTextBounds(int width, int height, int angle);

struct TCurveFrame {
    TPoint Centre;
    int RadiusX = 0, RadiusY = 0;
};
TCurveFrame CurveFrame(TCenterPoint point, int width, int height, int borderWidth);
// The angle step (radians) from one character to the next along the curve;
// 0 when the horizontal radius is 0 or less, where the text is not drawn.
double CurveAngleStep(int charWidth, int radiusX);

} // namespace corvale
