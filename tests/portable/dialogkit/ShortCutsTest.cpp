// Shortcut values and their texts, both ways: the texts the settings and the
// shortcut list store must read back as the same value and be written again
// as the same text.
#include "base/ShortCuts.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvale;

namespace {

constexpr std::uint16_t VkL = 'L', VkF5 = 0x74, VkF12 = 0x7B, VkF24 = 0x87, VkDelete = 0x2E, VkNumpad7 = 0x67,
                        VkReturn = 0x0D, Vk1 = '1', VkOemMinus = 0xBD;

} // namespace

TEST(ShortCutText, StoredTextsRoundTrip)
{
    const struct {
        const char *Text;
        TShortCut Value;
    } cases[] = {
        {"Ctrl+Shift+L", scCtrl | scShift | VkL},
        {"Ctrl+Shift+M", scCtrl | scShift | 'M'},
        {"Alt+F5", scAlt | VkF5},
        {"None", 0},
        {"F12", VkF12},
        {"Shift+F24", scShift | VkF24},
        {"Ctrl+Del", scCtrl | VkDelete},
        {"Ctrl+Shift+Alt+1", scCtrl | scShift | scAlt | Vk1},
        {"Alt+Num 7", scAlt | VkNumpad7},
        {"Ctrl+Enter", scCtrl | VkReturn},
        {"Ctrl+-", scCtrl | VkOemMinus},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextToShortCut(c.Text), c.Value) << c.Text;
        EXPECT_EQ(ShortCutToText(c.Value), c.Text) << std::hex << c.Value;
    }
}

TEST(ShortCutText, ReadsModifiersInAnyOrderAndCase)
{
    const struct {
        const char *Text;
        TShortCut Value;
    } cases[] = {
        {"Shift+Ctrl+L", scCtrl | scShift | VkL},
        {"ctrl+shift+l", scCtrl | scShift | VkL},
        {"SHIFT+ALT+CTRL+f5", scCtrl | scShift | scAlt | VkF5},
        {"alt+f5", scAlt | VkF5},
        {"  Ctrl+L  ", scCtrl | VkL},
        {"none", 0},
        {"Ctrl+Delete", scCtrl | VkDelete},
        {"Ctrl+Return", scCtrl | VkReturn},
        // A repeated modifier is still that one modifier.
        {"Ctrl+Ctrl+L", scCtrl | VkL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToShortCut(c.Text), c.Value) << c.Text;
}

TEST(ShortCutText, BadTextReadsAsNone)
{
    for (const char *text : {"", "Ctrl+", "Ctrl", "Ctrl+Shift+", "Ctrl+Shift", "Ctrl+LL", "Win+L", "F0", "F25", "F05",
                             "F123", "Ctrl L", "Ctrl-L", "+L", "Ctrl++", "Ctrl+None", "L+Ctrl"})
        EXPECT_EQ(TextToShortCut(text), 0) << '"' << text << '"';
}

TEST(ShortCutText, KeyWithoutNameWritesNothing)
{
    // 0xFF names no key: no text, with or without modifiers, rather than a
    // modifier list that would read back as something else.
    EXPECT_EQ(ShortCutToText(0xFF), "");
    EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), "");
    // Modifiers alone (no key) are no shortcut either.
    EXPECT_EQ(ShortCutToText(scCtrl), "");
}
