/*
 * Checks the rules behind a tray icon without showing one: plain records, indexes and message
 * numbers go in, and the results are compared. The tip and balloon functions work on the same
 * TTrayRecord, each setting its flags for the next call to the shell, so the order of calls
 * matters and is tested. Mouse messages are first turned into a TTrayMouse and then, with the
 * restore and menu settings, into the steps to run. Balloon notices have their own mapping from
 * the message number.
 */
#include "controls/logic/TrayIconLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace corvale {
namespace {

TEST(TrayTip, CutToTheRecordsLimitAndFlagFollowsEmptiness)
{
    // The shell's tip field holds 128 characters, or 64 in the older record, and one goes to the
    // closing zero, hence 127 and 63. An empty tip leaves the Tip flag off.
    struct Case {
        bool Version5;
        std::size_t Length;
        std::size_t Kept;
        bool TipFlag;
    };
    const Case cases[] = {
        {true, 0, 0, false},   {true, 1, 1, true},    {true, 127, 127, true},
        {true, 128, 127, true}, {true, 300, 127, true}, {false, 63, 63, true},
        {false, 64, 63, true},  {false, 127, 63, true}, {false, 0, 0, false},
    };
    for (const Case &c : cases) {
        TTrayRecord record;
        record.Version5 = c.Version5;
        SetTrayTip(record, std::string(c.Length, 'x'));
        EXPECT_EQ(record.Tip.size(), c.Kept) << c.Version5 << " " << c.Length;
        EXPECT_EQ((record.Flags & trayflags::Tip) != 0, c.TipFlag) << c.Version5 << " " << c.Length;
        EXPECT_EQ(record.Flags & trayflags::Initial, trayflags::Initial);
    }
}

TEST(TrayTip, EmptyHintClearsAnEarlierTip)
{
    TTrayRecord record;
    SetTrayTip(record, "Corvale");
    // The second call must take the Tip flag away again, not just leave it unset, or the record
    // would still announce a tip.
    SetTrayTip(record, "");
    EXPECT_EQ(record.Flags, trayflags::Initial);
    EXPECT_EQ(record.Tip, "");
}

TEST(TrayBalloon, FillsInfoAloneWithCutTextsAndKind)
{
    TTrayRecord record;
    SetTrayTip(record, "tip");
    FillTrayBalloon(record, std::string(70, 't'), std::string(300, 'b'), 10, 1);
    // The balloon replaces the flags instead of adding to them, so Initial and Tip are gone
    // although the tip's text stays in the record. SetTrayTip sets them again.
    EXPECT_EQ(record.Flags, trayflags::Info);
    EXPECT_EQ(record.InfoTitle.size(), 63u);
    EXPECT_EQ(record.Info.size(), 255u);
    EXPECT_EQ(record.TimeoutMs, 10000u);
    EXPECT_EQ(record.InfoFlags, 1u);
    EXPECT_EQ(record.Tip, "tip");

    // The Info flag has to stay: the shell takes an empty text with that flag as the order to
    // remove the balloon.
    ClearTrayBalloon(record);
    EXPECT_EQ(record.Info, "");
    EXPECT_NE(record.Flags & trayflags::Info, 0u);
}

TEST(TrayBalloon, KindTable)
{
    // A kind above 3 falls back to 0, a balloon without an icon.
    const std::pair<std::uint8_t, std::uint32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {255, 0}};
    for (auto [kind, flags] : cases)
        EXPECT_EQ(TrayBalloonKind(kind), flags) << int(kind);
    TTrayRecord record;
    FillTrayBalloon(record, "A", "B", 255, 3);
    EXPECT_EQ(record.TimeoutMs, 255000u); // no 8-bit overflow
}

TEST(TrayImage, IndexOutsideTheListShowsTheProgramsIcon)
{
    struct Case {
        bool HasIcons;
        int Index, Count;
        std::optional<int> Image;
    };
    const Case cases[] = {
        {true, 0, 3, 0},  {true, 2, 3, 2},  {true, 3, 3, std::nullopt}, {true, -1, 3, std::nullopt},
        {true, 0, 0, std::nullopt}, {false, 0, 3, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrayImageIndex(c.HasIcons, c.Index, c.Count), c.Image) << c.HasIcons << c.Index << c.Count;
}

TEST(TrayImage, AnimationCyclesThroughTheList)
{
    // Each row is index, count and the expected next index. An index already past the end goes
    // back to 0, and -1 steps to the first image.
    const int cases[][3] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {5, 3, 0}, {-1, 3, 0}, {0, 1, 0}};
    for (auto &c : cases)
        EXPECT_EQ(NextTrayAnimationIndex(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST(TrayMouse, EachMessageRunsRestoreMenuByItsAction)
{
    struct Case {
        std::uint32_t Message;
        TTrayMouse Mouse;
        TFcTrayIconClicks Action;
    };
    const Case cases[] = {
        {0x201, TTrayMouse::LButtonDown, ticLeftClick},   {0x202, TTrayMouse::LButtonUp, ticLeftClickUp},
        {0x203, TTrayMouse::LButtonDblClick, ticLeftDblClick}, {0x204, TTrayMouse::RButtonDown, ticRightClick},
        {0x205, TTrayMouse::RButtonUp, ticRightClickUp},  {0x206, TTrayMouse::RButtonDblClick, ticRightDblClick},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(TrayMouseFromMessage(c.Message), c.Mouse) << c.Message;
        EXPECT_EQ(TrayMouseAction(c.Mouse), c.Action);
        // Tries every pair of settings, which needs the enum's values to run without gaps from
        // ticNone to ticRightClickUp. Restore and menu are decided separately, and ticNone matches
        // no message, so it switches a step off.
        for (int restore = ticNone; restore <= ticRightClickUp; ++restore)
            for (int popup = ticNone; popup <= ticRightClickUp; ++popup) {
                const TTrayMouseSteps steps = TrayMouseSteps(c.Mouse, TFcTrayIconClicks(restore), TFcTrayIconClicks(popup));
                EXPECT_EQ(steps.Restore, restore == c.Action) << c.Message << " " << restore;
                EXPECT_EQ(steps.Popup, popup == c.Action) << c.Message << " " << popup;
            }
    }
    EXPECT_EQ(TrayMouseFromMessage(0x200), std::nullopt); // a move runs nothing
    EXPECT_EQ(TrayMouseFromMessage(0x403), std::nullopt);
}

TEST(TrayMouse, TheProgramsSettingsLeftPressRestoresRightPressOpensTheMenu)
{
    // The main window's icon: restore on ticLeftClick, the menu on
    // ticRightClick.
    const TFcTrayIconClicks restore = ticLeftClick, popup = ticRightClick;
    EXPECT_EQ(TrayMouseSteps(TTrayMouse::LButtonDown, restore, popup), (TTrayMouseSteps{true, false}));
    EXPECT_EQ(TrayMouseSteps(TTrayMouse::LButtonUp, restore, popup), (TTrayMouseSteps{false, false}));
    EXPECT_EQ(TrayMouseSteps(TTrayMouse::RButtonDown, restore, popup), (TTrayMouseSteps{false, true}));
    EXPECT_EQ(TrayMouseSteps(TTrayMouse::RButtonUp, restore, popup), (TTrayMouseSteps{false, false}));
    // One click may do both when both are set on it.
    EXPECT_EQ(TrayMouseSteps(TTrayMouse::LButtonDown, ticLeftClick, ticLeftClick), (TTrayMouseSteps{true, true}));
}

TEST(TrayBalloonNotice, ByMessage)
{
    // 0x402, the notice that a balloon was shown, gives nothing, and neither does a mouse message.
    // 0x403 is in turn refused by TrayMouseFromMessage, so the two mappings do not both claim it.
    EXPECT_EQ(TrayBalloonNoticeFromMessage(0x403), TTrayBalloonNotice::Hide);
    EXPECT_EQ(TrayBalloonNoticeFromMessage(0x404), TTrayBalloonNotice::Timeout);
    EXPECT_EQ(TrayBalloonNoticeFromMessage(0x405), TTrayBalloonNotice::UserClick);
    EXPECT_EQ(TrayBalloonNoticeFromMessage(0x402), std::nullopt);
    EXPECT_EQ(TrayBalloonNoticeFromMessage(0x201), std::nullopt);
}

} // namespace
} // namespace corvale
