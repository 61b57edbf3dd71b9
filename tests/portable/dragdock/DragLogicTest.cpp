// The rules of a drag without windows: the threshold, what each move,
// release and cancel tells the controls under the pointer, and which dock
// site takes a control.
#include "framework/logic/DragLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

// Two controls as the rules name them.
int a = 0, b = 0, c = 0;
// The addresses of three separate integers serve as identities. They are certain to differ and are
// only compared, so the integers' values play no part.
const TDragTargetId A = &a, B = &b, C = &c;

// Turns null, or an id that is none of the three, into "-", which is how the expected texts write
// an end without a target.
std::string Name(TDragTargetId t) { return t == A ? "A" : t == B ? "B" : t == C ? "C" : "-"; }

// Notes as text, for readable failures: "enter A", "drop B", "end -".
std::vector<std::string> Text(const std::vector<TDragNote> &notes)
{
    std::vector<std::string> out;
    for (const TDragNote &n : notes) {
        switch (n.Kind) {
        case dnOver:
            // A state that is neither enter nor leave reads as "over", so the text shows each of
            // the three kinds of move.
            out.push_back((n.State == dsDragEnter   ? "enter "
                           : n.State == dsDragLeave ? "leave "
                                                    : "over ") +
                          Name(n.Target));
            break;
        case dnDrop:
            out.push_back("drop " + Name(n.Target));
            break;
        case dnEnd:
            out.push_back("end " + Name(n.Target));
            break;
        }
    }
    return out;
}

using Notes = std::vector<std::string>;

} // namespace

// The threshold is 4 across and 3 down, and each direction is judged alone. {103, 102} is 3 and 2
// away, short of both, so it does not start a drag, while {96, 100} does, because the distance
// counts without its sign.
TEST(DragThreshold, EitherDirectionReachingTheThresholdStartsTheDrag)
{
    const struct {
        TPoint now;
        bool past;
    } cases[] = {
        {{100, 100}, false}, {{103, 100}, false}, {{104, 100}, true}, {{96, 100}, true},
        {{100, 102}, false}, {{100, 103}, true},  {{100, 97}, true},  {{103, 102}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PastDragThreshold({100, 100}, c.now, {4, 3}), c.past) << c.now.X << "," << c.now.Y;
}

TEST(DragTracker, AWaitingDragStartsOncePastTheThreshold)
{
    TDragTracker t;
    t.Begin(false, {10, 10}, {4, 4});
    EXPECT_EQ(t.Phase(), TDragTracker::phPending);
    EXPECT_EQ(Text(t.MoveTo({12, 11}, A)), Notes{});
    EXPECT_EQ(t.Phase(), TDragTracker::phPending);
    EXPECT_EQ(t.Target(), nullptr) << "no target is entered before the drag starts";
    // Four across from the start at 10 reaches the threshold, and the move that starts the drag
    // also enters the target and asks it, so no second move is needed.
    EXPECT_EQ(Text(t.MoveTo({14, 10}, A)), (Notes{"enter A", "over A"}));
    EXPECT_EQ(t.Phase(), TDragTracker::phDragging);
    // Once started, a move back inside the threshold is still a drag.
    EXPECT_EQ(Text(t.MoveTo({10, 10}, A)), Notes{"over A"});
}

TEST(DragTracker, TargetsAreLeftEnteredAndAskedInOrder)
{
    const struct {
        const char *name;
        TDragTargetId from, to;
        Notes notes;
    } cases[] = {
        {"same target", A, A, {"over A"}},
        {"another target", A, B, {"leave A", "enter B", "over B"}},
        {"off every control", A, nullptr, {"leave A"}},
        {"onto a control", nullptr, B, {"enter B", "over B"}},
        {"nowhere to nowhere", nullptr, nullptr, {}},
    };
    for (const auto &c : cases) {
        TDragTracker t;
        t.Begin(true, {0, 0}, {4, 4});
        t.MoveTo({1, 1}, c.from);
        // Acceptance belongs to one target. It is set after the first move so that the second can
        // show it kept on the same target and lost on a change.
        t.SetAccepted(true);
        EXPECT_EQ(Text(t.MoveTo({2, 2}, c.to)), c.notes) << c.name;
        EXPECT_EQ(t.Accepted(), c.from == c.to && c.to != nullptr)
            << c.name << ": a new target has not accepted yet";
    }
}

TEST(DragTracker, ReleaseDropsOnlyOnAnAcceptingTarget)
{
    // A drop needs a started drag, a target and its acceptance. In the last case {1, 1} stays
    // inside the threshold of 4, so the release only ends the drag, although acceptance was set. A
    // refusing target is left before the end, which then names none.
    const struct {
        const char *name;
        bool immediate;
        TPoint pos;
        TDragTargetId target;
        bool accepted;
        Notes notes;
    } cases[] = {
        {"accepted", true, {5, 5}, A, true, {"drop A", "end A"}},
        {"refused", true, {5, 5}, A, false, {"leave A", "end -"}},
        {"over nothing", true, {5, 5}, nullptr, true, {"end -"}},
        {"never started", false, {1, 1}, A, true, {"end -"}},
    };
    for (const auto &c : cases) {
        TDragTracker t;
        t.Begin(c.immediate, {0, 0}, {4, 4});
        t.MoveTo(c.pos, c.target);
        t.SetAccepted(c.accepted);
        EXPECT_EQ(Text(t.Release()), c.notes) << c.name;
        EXPECT_FALSE(t.Active()) << c.name;
        EXPECT_EQ(Text(t.Release()), Notes{}) << c.name << ": an ended drag ends once";
    }
}

TEST(DragTracker, CancelLeavesTheTargetAndEndsOnNone)
{
    TDragTracker t;
    t.Begin(true, {0, 0}, {4, 4});
    t.MoveTo({1, 1}, A);
    t.SetAccepted(true);
    EXPECT_EQ(Text(t.Cancel()), (Notes{"leave A", "end -"}));
    EXPECT_FALSE(t.Active());

    // The same tracker can begin again after a cancel. This time the drag is still waiting, so
    // there is no target to leave.
    t.Begin(false, {0, 0}, {4, 4});
    EXPECT_EQ(Text(t.Cancel()), Notes{"end -"}) << "a waiting drag only ends";
}

TEST(DragTracker, AForgottenTargetIsNeitherLeftNorDroppedOn)
{
    TDragTracker t;
    t.Begin(true, {0, 0}, {4, 4});
    t.MoveTo({1, 1}, A);
    t.SetAccepted(true);
    t.ForgetTarget(B);
    EXPECT_EQ(t.Target(), A) << "another control going away changes nothing";
    t.ForgetTarget(A);
    // No "leave A" comes first: a forgotten control may be gone already, so it must not be told
    // anything more.
    EXPECT_EQ(Text(t.MoveTo({2, 2}, B)), (Notes{"enter B", "over B"}));
    t.ForgetTarget(B);
    EXPECT_EQ(Text(t.Release()), Notes{"end -"});
}

TEST(DockSiteChoice, TheFrontMostInnermostSiteThatCanDockWins)
{
    auto site = [](TDragTargetId id, TRect r, bool can, int z, int depth) {
        return TDockSiteCandidate{id, r, can, z, depth};
    };
    const TRect big = Rect(0, 0, 100, 100), small = Rect(10, 10, 50, 50);
    // The z value is compared before the depth, and the lower z is nearer the front: B at z 0 and
    // depth 1 beats A at z 1 and depth 3. Within one window the greater depth wins, and between
    // equals the earlier entry does. Sites that cannot dock are passed over, so the site around
    // them can still be chosen.
    const struct {
        const char *name;
        std::vector<TDockSiteCandidate> sites;
        TPoint p;
        TDragTargetId chosen;
    } cases[] = {
        {"inside the one site", {site(A, big, true, 0, 1)}, {5, 5}, A},
        {"outside it (right edge excluded)", {site(A, big, true, 0, 1)}, {100, 5}, nullptr},
        {"a site that cannot dock", {site(A, big, false, 0, 1)}, {5, 5}, nullptr},
        {"the front window wins", {site(A, big, true, 1, 3), site(B, big, true, 0, 1)}, {20, 20}, B},
        {"the inner site wins", {site(A, big, true, 0, 1), site(B, small, true, 0, 2)}, {20, 20}, B},
        {"outside the inner site", {site(A, big, true, 0, 1), site(B, small, true, 0, 2)}, {60, 60}, A},
        {"an inner site that refuses", {site(A, big, true, 0, 1), site(B, small, false, 0, 2)}, {20, 20}, A},
        {"the first of equals", {site(C, big, true, 0, 1), site(A, big, true, 0, 1)}, {20, 20}, C},
        {"no sites", {}, {20, 20}, nullptr},
    };
    for (const auto &x : cases)
        EXPECT_EQ(ChooseDockSite(x.sites, x.p), x.chosen) << x.name;
}

TEST(DockSiteChoice, AFloatingControlKeepsItsSizeAndFollowsThePointer)
{
    // The press at {110, 60} is 10 right of and 10 below the corner at {100, 50}. With the pointer
    // at {300, 40} the corner goes to {290, 30}, and the size of 160 by 120 gives the far corner
    // {450, 150}.
    EXPECT_EQ(FloatingDockRect(Rect(100, 50, 260, 170), {110, 60}, {300, 40}), Rect(290, 30, 450, 150));
}
