#include "app/dialogs/logic/FindEventRules.h"

#include "model/Locale.h"

#include <algorithm>

namespace corvale {

namespace {

std::string NotFoundQuestion(const std::string &Text, bool Backward)
{
    return "Event for \"" + Text + "\" not found.\r\n\nRestart search from the " +
           (Backward ? "end" : "beginning") + " of the list?";
}

} // namespace

bool CanFind(std::string_view Text)
{
    return std::any_of(Text.begin(), Text.end(), [](char Ch) { return static_cast<unsigned char>(Ch) > ' '; });
}

bool MatchesSearch(std::string_view Name, std::string_view Text)
{
    // Case-blind in the user's ANSI code page, whose letters the locale knows.
    const TLowerCaseTable &Lower = FormatSettings().LowerCase;
    auto Equal = [&Lower](char A, char B) {
        return Lower[static_cast<unsigned char>(A)] == Lower[static_cast<unsigned char>(B)];
    };
    return std::search(Name.begin(), Name.end(), Text.begin(), Text.end(), Equal) != Name.end();
}

int FindEventRow(const std::function<int()> &RowCount, const std::function<std::string(int Row)> &DisplayName,
                 int Selected, bool Backward, const std::string &Text, TPromptOwner Owner)
{
    int Count = RowCount();
    // Rows From..To in the search's direction, both included.
    auto Scan = [&](int From, int To) {
        const int Step = Backward ? -1 : 1;
        for (int Row = From; Backward ? Row >= To : Row <= To; Row += Step)
            if (Row >= 0 && Row < Count && MatchesSearch(DisplayName(Row), Text))
                return Row;
        return -1;
    };
    if (Selected >= 0 && Selected < Count) {
        if (int Found = Backward ? Scan(Selected - 1, 0) : Scan(Selected + 1, Count - 1); Found >= 0)
            return Found;
        if (MessageDialog(NotFoundQuestion(Text, Backward), TMessageKind::mtConfirmation, mbYesNo, 0, Owner) !=
            mrYes)
            return -1;
        // The rows may have been refilled while the question was up (a new
        // day): search the rows there are now. When the selected row is no
        // longer there, the whole list is the restarted pass.
        Count = RowCount();
        const bool SelectedGone = Selected >= Count;
        if (int Found = Backward ? Scan(Count - 1, SelectedGone ? 0 : Selected)
                                 : Scan(0, SelectedGone ? Count - 1 : Selected);
            Found >= 0)
            return Found;
    } else if (int Found = Backward ? Scan(Count - 1, 0) : Scan(0, Count - 1); Found >= 0) {
        return Found;
    }
    MessageDialog("Event for \"" + Text + "\" not found!", TMessageKind::mtInformation, mbOKOnly, 0, Owner);
    return -1;
}

void TSearchHistory::Record(const std::string &Text, int PickedIndex)
{
    if (PickedIndex >= 0 && PickedIndex < static_cast<int>(FItems.size())) {
        std::rotate(FItems.begin(), FItems.begin() + PickedIndex, FItems.begin() + PickedIndex + 1);
        return;
    }
    FItems.insert(FItems.begin(), Text);
}

} // namespace corvale
