/*
 * Turns pointer movement into lists of notes for the caller to carry out, and picks dock sites and
 * floating positions by plain geometry. Begin arms the tracker, MoveTo reports target changes, and
 * Release and Cancel both end through Finish. The caller feeds each target's answer back with
 * SetAccepted, which decides whether Finish drops or leaves.
 */
#include "framework/logic/DragLogic.h"

#include <cstdlib>

namespace corvale {

bool PastDragThreshold(TPoint start, TPoint now, TSize threshold)
{
    // Either axis is enough, and the limit itself counts: with a threshold of 4, a move of 3 waits
    // and a move of 4 starts the drag.
    return std::abs(now.X - start.X) >= threshold.cx || std::abs(now.Y - start.Y) >= threshold.cy;
}

void TDragTracker::Begin(bool immediate, TPoint start, TSize threshold)
{
    *this = TDragTracker();
    FPhase = immediate ? phDragging : phPending;
    FStart = FPos = start;
    FThreshold = threshold;
}

std::vector<TDragNote> TDragTracker::MoveTo(TPoint pos, TDragTargetId target)
{
    std::vector<TDragNote> notes;
    if (FPhase == phNone)
        return notes;
    if (FPhase == phPending) {
        if (!PastDragThreshold(FStart, pos, FThreshold))
            return notes;
        FPhase = phDragging;
    }
    FPos = pos;
    // Going from A to B yields leave A, enter B, move B; staying on B yields only the move.
    if (target != FTarget) {
        if (FTarget)
            notes.push_back({dnOver, FTarget, dsDragLeave});
        FTarget = target;
        FAccepted = false;
        if (FTarget)
            notes.push_back({dnOver, FTarget, dsDragEnter});
    }
    if (FTarget)
        notes.push_back({dnOver, FTarget, dsDragMove});
    return notes;
}

std::vector<TDragNote> TDragTracker::Finish(bool drop)
{
    std::vector<TDragNote> notes;
    if (FPhase == phNone)
        return notes;
    TDragTargetId endedOn = nullptr;
    if (FPhase == phDragging && FTarget) {
        if (drop && FAccepted) {
            notes.push_back({dnDrop, FTarget, dsDragMove});
            endedOn = FTarget;
        } else {
            notes.push_back({dnOver, FTarget, dsDragLeave});
        }
    }
    // A drag still pending gets this note alone, since no target was ever entered.
    notes.push_back({dnEnd, endedOn, dsDragMove});
    *this = TDragTracker();
    return notes;
}

std::vector<TDragNote> TDragTracker::Release() { return Finish(true); }

std::vector<TDragNote> TDragTracker::Cancel() { return Finish(false); }

void TDragTracker::ForgetTarget(TDragTargetId target)
{
    if (target && target == FTarget) {
        // With the target cleared, the next MoveTo sends no leave note to a control that is gone.
        FTarget = nullptr;
        FAccepted = false;
    }
}

TDragTargetId ChooseDockSite(const std::vector<TDockSiteCandidate> &sites, TPoint p)
{
    const TDockSiteCandidate *best = nullptr;
    for (const TDockSiteCandidate &s : sites) {
        if (!s.CanDock || !s.InfluenceRect.Contains(p))
            continue;
        // Strict comparisons keep the earlier site on a full tie.
        if (!best || s.ZOrder < best->ZOrder || (s.ZOrder == best->ZOrder && s.Depth > best->Depth))
            best = &s;
    }
    return best ? best->Site : nullptr;
}

TRect FloatingDockRect(const TRect &r, TPoint start, TPoint pos)
{
    // Grabbed at X 110 and let go at 150, a control whose left was 100 floats at 140.
    return Bounds(r.Left + pos.X - start.X, r.Top + pos.Y - start.Y, r.Width(), r.Height());
}

} // namespace corvale
