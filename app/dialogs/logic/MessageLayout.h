#pragma once
// The geometry of the message window: its width follows the widest line of
// the message within the window's limits, its height follows the wrapped
// message, and the buttons sit centred in a row along the footer.
#include "model/Prompts.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvale {

// Measures text in the message window's font, the way its message label draws it.
class IMessageTextMeasurer {
public:
    virtual ~IMessageTextMeasurer() = default;
    // Width of one line, unwrapped.
    virtual int LineWidth(std::string_view Line) const = 0;
    // Height of the message label showing Text wrapped to Width.
    virtual int WrappedHeight(const std::string &Text, int Width) const = 0;
};

// The lines of Text that are measured: split at each carriage return, a line
// feed right after the carriage return not counted. An empty text has none.
std::vector<std::string_view> MeasuredLines(std::string_view Text);

// Title word of a kind; the custom kind (and any value beyond it) shows AppTitle.
std::string MessageTitle(TMessageKind Kind, const std::string &AppTitle);
// Whether a kind shows a picture (all but the custom kind).
bool MessageHasPicture(TMessageKind Kind);

class TMessageLayout {
public:
    static constexpr int MinWidth = 175;
    static constexpr int MinHeight = 136;
    static constexpr int MessageLeft = 62;
    static constexpr int MessageTop = 45;
    static constexpr int CustomMessageLeft = 16;
    static constexpr int ButtonWidth = 72;
    static constexpr int ButtonHeight = 27;

    // The largest window is 5/8 of the screen wide and the screen high.
    TMessageLayout(const IMessageTextMeasurer &Measurer, int ScreenWidth, int ScreenHeight);

    // The steps of building the window, in this order.
    void SetMessageText(const std::string &Text);
    void SetDialogKind(TMessageKind Kind);
    void SetButtonCount(int Count);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    int MessageX() const { return FMessageLeft; }
    int MessageWidth() const { return FMessageWidth; }
    int MessageHeight() const { return FMessageHeight; }
    // Left edge of button Index (from 0) in the footer.
    int ButtonLeft(int Index) const;

private:
    void SetWidth(int Value);
    void SetHeight(int Value);

    const IMessageTextMeasurer &FMeasurer;
    int FMaxWidth;
    int FMaxHeight;
    int FWidth = MinWidth;
    int FHeight = MinHeight;
    int FMessageLeft = MessageLeft;
    int FMessageWidth = 0;
    int FMessageHeight = 0;
    int FButtonCount = 0;
};

} // namespace corvale
