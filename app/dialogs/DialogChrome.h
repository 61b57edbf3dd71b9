#pragma once
// The look every borderless dialog and tool window of the program shares: a
// body panel that fills the window, a white title strip along its top that
// drags the window, with the title and an "X" button that closes it, and a
// footer strip for the buttons. A window's builder makes the chrome first and
// then places only its own controls on the body and the footer.
#include "controls/FcButton.h"
#include "controls/FcPanel.h"
#include "controls/FcToolButton.h"
#include "framework/Form.h"
#include "framework/Label.h"

#include <string>

namespace corvale {

inline constexpr int DialogTitleHeight = 40;
inline constexpr int ToolTitleHeight = 29; // small tool windows and the message window
inline constexpr int ChromeFooterHeight = 40;
inline constexpr TColor ChromeTextColor = 0x505050;
inline constexpr TColor ChromeBodyColor = 0xF7F7F7;
inline constexpr TColor ChromeFooterColor = 0xF0F0F0;
inline constexpr TColor ChromeCloseColor = 0x6F6FFF;
inline constexpr TColor ChromeButtonColor = 0xF0EDEC;
// The read-only summaries of the wizards.
inline constexpr TColor ChromeSummaryColor = SysColor(COLOR_INDEX_GRADIENTINACTIVECAPTION);

struct TChromeStyle {
    int TitleHeight = DialogTitleHeight; // 0: no title strip (a window that cannot be dragged)
    int FooterHeight = ChromeFooterHeight; // 0: no footer
    TColor FooterColor = ChromeFooterColor;
    TFrameStyleEx BodyBorder = fsNone;
    bool FooterLine = true; // a line along the footer's top edge
};

class TDialogChrome {
public:
    // Makes Form borderless, gives it the body font and builds the chrome on
    // it; called first by the form's builder, inside its loading scope. The
    // fields of the chrome's names that the form declares (paMain, paTitle,
    // laTitle, tbClose, paFooter) are given the chrome's controls.
    template <class F> void Build(F &Form, const std::string &Title, const TChromeStyle &Style = {})
    {
        BuildOn(Form, Title, Style);
        if constexpr (requires(F &f) { f.paMain; })
            Form.paMain = paMain;
        if constexpr (requires(F &f) { f.paTitle; })
            Form.paTitle = paTitle;
        if constexpr (requires(F &f) { f.laTitle; })
            Form.laTitle = laTitle;
        if constexpr (requires(F &f) { f.tbClose; })
            Form.tbClose = tbClose;
        if constexpr (requires(F &f) { f.paFooter; })
            Form.paFooter = paFooter;
    }

    // A push button of the footer's look, with the result it gives its form.
    TFcButton *FooterButton(const std::string &Caption, TModalResult Result, const TRect &Bounds);
    // The footer's "&Help": shows the topic of the window's help context.
    TFcButton *HelpButton(const TRect &Bounds);
    void HelpClick(TObject *Sender);

    TFcPanel *paMain = nullptr;  // the body: everything else sits on it
    TFcPanel *paTitle = nullptr; // drags the window; none without a title strip
    TLabel *laTitle = nullptr;   // drags the window too
    TFcToolButton *tbClose = nullptr;
    TFcPanel *paFooter = nullptr; // none without a footer

private:
    void BuildOn(TCustomForm &Form, const std::string &Title, const TChromeStyle &Style);
    void BuildTitle(const std::string &Title, int TitleHeight);
    void TitleMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CloseClick(TObject *Sender);

    TCustomForm *FForm = nullptr;
};

} // namespace corvale
