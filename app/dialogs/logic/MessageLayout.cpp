#include "app/dialogs/logic/MessageLayout.h"

#include <algorithm>

namespace corvale {

namespace {

// Room the window keeps around the message label when it takes its width
// from the text, and what it adds to the label's width and height.
constexpr int TextClampMargin = 104;
constexpr int WidthOverText = 90;
constexpr int HeightOverText = 110;
constexpr int CustomNarrower = 52;
constexpr int ButtonPitch = 80;
constexpr int ButtonRowMargin = 26;

} // namespace

std::vector<std::string_view> MeasuredLines(std::string_view Text)
{
    std::vector<std::string_view> lines;
    if (Text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t cr = Text.find('\r', start);
        std::string_view line = Text.substr(start, cr == std::string_view::npos ? cr : cr - start);
        if (start > 0 && !line.empty() && line.front() == '\n')
            line.remove_prefix(1);
        lines.push_back(line);
        if (cr == std::string_view::npos)
            return lines;
        start = cr + 1;
    }
}

std::string MessageTitle(TMessageKind Kind, const std::string &AppTitle)
{
    return MessageHasPicture(Kind) ? MessageKindTitle[static_cast<int>(Kind)] : AppTitle;
}

bool MessageHasPicture(TMessageKind Kind) { return static_cast<int>(Kind) < 4; }

TMessageLayout::TMessageLayout(const IMessageTextMeasurer &Measurer, int ScreenWidth, int ScreenHeight)
    : FMeasurer(Measurer), FMaxWidth(ScreenWidth * 5 / 8), FMaxHeight(ScreenHeight)
{
}

// The window's size limits apply to every size it is given.
void TMessageLayout::SetWidth(int Value) { FWidth = std::max(MinWidth, std::min(Value, FMaxWidth)); }
void TMessageLayout::SetHeight(int Value) { FHeight = std::max(MinHeight, std::min(Value, FMaxHeight)); }

void TMessageLayout::SetMessageText(const std::string &Text)
{
    int widest = 0;
    for (std::string_view line : MeasuredLines(Text))
        widest = std::max(widest, FMeasurer.LineWidth(line));
    int w = std::max(MinWidth - TextClampMargin, std::min(widest, FMaxWidth - TextClampMargin));
    SetWidth(w + WidthOverText);
    FMessageWidth = w;
    FMessageHeight = FMeasurer.WrappedHeight(Text, w);
    SetHeight(FMessageHeight + HeightOverText);
}

void TMessageLayout::SetDialogKind(TMessageKind Kind)
{
    if (MessageHasPicture(Kind))
        return;
    FMessageLeft = CustomMessageLeft;
    SetWidth(FWidth - CustomNarrower);
}

void TMessageLayout::SetButtonCount(int Count)
{
    FButtonCount = Count;
    if (Count * ButtonPitch + ButtonRowMargin > FWidth)
        SetWidth(Count * ButtonPitch + ButtonRowMargin);
}

int TMessageLayout::ButtonLeft(int Index) const
{
    // C++ division truncates toward zero, as the row's rule wants when the
    // buttons are wider than the largest window.
    return (FWidth - FButtonCount * ButtonPitch - 8) / 2 + 6 + ButtonPitch * Index;
}

} // namespace corvale
