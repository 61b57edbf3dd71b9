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

// Where a line sits along its own direction: at its start, at its end, or
// centred (a label's left, right and centre alignment).
enum TLinePlace { lpStart, lpEnd, lpCentre };

// A line of text as its font measures it.
struct TLineMetrics {
    int Width = 0;   // the advance of the whole line
    int Ascent = 0;  // above the baseline
    int Descent = 0; // below it
};

// Where a line turned by `angle` degrees starts: its baseline's first point,
// as text drawn with TA_BASELINE | TA_LEFT takes it. At 0, 90, 180 and 270
// degrees the line lies along `interior` as `place` says and its cell is
// centred across it; at any other angle the middle of its baseline is at
// `centre` moved by `quarter` (a quarter of the text height) towards the foot
// of the text, so that the line's middle falls near the centre.
TPoint TurnedLineOrigin(const TRect &interior, double centreX, double centreY, int angle, TLinePlace place,
                        const TLineMetrics &line, double quarter);

struct TCurveFrame {
    TPoint Centre;
    int RadiusX = 0, RadiusY = 0;
};
TCurveFrame CurveFrame(TCenterPoint point, int width, int height, int borderWidth);
// The angle step (radians) from one character to the next along the curve;
// 0 when the horizontal radius is 0 or less, where the text is not drawn.
double CurveAngleStep(int charWidth, int radiusX);

} // namespace corvale
