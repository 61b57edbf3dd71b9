#pragma once
// The find window's rules: the match test, the search over the rows with
// its offer to wrap around, and the history of searched texts.
#include "model/Prompts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

// Find needs more than blanks (the search itself uses the text as typed).
bool CanFind(std::string_view Text);

// Whether Text occurs in Name, without regard to case (the letters of the
// ANSI code page); in a double-byte code page a two-byte character compares
// as it is, and a match begins only where a character of Name does.
bool MatchesSearch(std::string_view Name, std::string_view Text);

// The row found from Selected (-1 for none) in the direction given, or -1.
// Past the end the user is asked whether to restart from the other end
// (Owner is the window the questions stand over); the restarted pass
// includes the selected row. RowCount is asked again after the question:
// the list may have changed while it was up (a new day refills it).
int FindEventRow(const std::function<int()> &RowCount, const std::function<std::string(int Row)> &DisplayName,
                 int Selected, bool Backward, const std::string &Text, TPromptOwner Owner);

// The searched texts, most recent first, for the program's run.
class TSearchHistory {
public:
    // A typed text (PickedIndex -1) goes on top, even when it is already
    // there; a picked item moves to the top.
    void Record(const std::string &Text, int PickedIndex);
    const std::vector<std::string> &Items() const { return FItems; }

private:
    std::vector<std::string> FItems;
};

} // namespace corvale
