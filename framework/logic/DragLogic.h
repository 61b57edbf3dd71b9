#pragma once
// The window-free rules of dragging a control: when a press turns into a
// drag, what a move, a release and a cancel tell the controls under the
// pointer, and which dock site takes a control that is let go. The window
// layer names controls by opaque identifiers and does what the notes say.
#include "base/Geometry.h"

#include <vector>

namespace corvale {

// How a drag stands toward the control under the pointer.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The pointer has moved far enough from where the drag began (in either
// direction) for a drag that did not start at once to start.
bool PastDragThreshold(TPoint start, TPoint now, TSize threshold);

// A control as the rules know it; nullptr is none.
using TDragTargetId = const void *;

enum TDragNoteKind {
    dnOver, // ask the target (DragOver) in the given state
    dnDrop, // drop on the target (DragDrop)
    dnEnd,  // the drag is over: tell the dragged control, naming the target it ended on (or none)
};

struct TDragNote {
    TDragNoteKind Kind = dnEnd;
    TDragTargetId Target = nullptr;
    TDragState State = dsDragMove;
    friend bool operator==(const TDragNote &, const TDragNote &) = default;
};

class TDragTracker {
public:
    enum TPhase {
        phNone,     // no drag
        phPending,  // begun, waiting for the pointer to pass the threshold
        phDragging, // following the pointer
    };

    TPhase Phase() const { return FPhase; }
    bool Active() const { return FPhase != phNone; }
    TDragTargetId Target() const { return FTarget; }
    bool Accepted() const { return FAccepted; }
    TPoint Start() const { return FStart; }
    TPoint Pos() const { return FPos; }

    // The drag follows the pointer, or will once it moves to `pos`.
    bool Follows(TPoint pos) const
    {
        return FPhase == phDragging || (FPhase == phPending && PastDragThreshold(FStart, pos, FThreshold));
    }
    // An immediate drag follows the pointer at once; another waits for the threshold.
    void Begin(bool immediate, TPoint start, TSize threshold);
    // The pointer is at `pos` over `target`. Nothing while a waiting drag
    // stays within the threshold; otherwise the target it left is told so,
    // a new target is told it was entered, and the target under the pointer
    // is asked. A new target has not accepted until it answers.
    std::vector<TDragNote> MoveTo(TPoint pos, TDragTargetId target);
    // The answer of the target asked last.
    void SetAccepted(bool accepted) { FAccepted = accepted && FTarget != nullptr; }
    // The button went up: a drag over an accepting target drops there, any
    // other leaves its target; either way it ends, naming the target it
    // dropped on (none otherwise).
    std::vector<TDragNote> Release();
    // Escape or a lost capture: the target is left and the drag ends on none.
    std::vector<TDragNote> Cancel();
    // The target went away: it is forgotten without being told.
    void ForgetTarget(TDragTargetId target);
    // The drag is over without telling anyone (its control went away).
    void Abandon() { *this = TDragTracker(); }

private:
    std::vector<TDragNote> Finish(bool drop);

    TPhase FPhase = phNone;
    TPoint FStart, FPos;
    TSize FThreshold;
    TDragTargetId FTarget = nullptr;
    bool FAccepted = false;
};

// A dock site as the choice of one sees it.
struct TDockSiteCandidate {
    TDragTargetId Site = nullptr;
    TRect InfluenceRect; // screen coordinates
    bool CanDock = false;
    int ZOrder = 0; // of the site's top-level window, 0 the front-most
    int Depth = 0;  // parents between the site and its top-level window
};

// The site that takes a control let go at `p`: one that can dock it and
// whose influence rectangle holds the point; of several, the one in the
// front-most window, and of those the innermost (a site inside another
// wins); the first listed breaks a tie. None when no site fits.
TDragTargetId ChooseDockSite(const std::vector<TDockSiteCandidate> &sites, TPoint p);

// Where a control let go outside every site floats: its own size, moved by
// as much as the pointer moved since the drag began.
TRect FloatingDockRect(const TRect &controlScreenRect, TPoint start, TPoint pos);

} // namespace corvale
