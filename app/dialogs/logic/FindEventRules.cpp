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
    // Case-blind in the user's ANSI code page, whose letters the locale
    // knows, character by character: in a double-byte code page a trail byte
    // may have a letter's value, and must neither fold nor begin a match.
    const TFormatSettings &Settings = FormatSettings();
    auto IsLead = [&Settings](char Ch) { return Settings.LeadBytes.test(static_cast<unsigned char>(Ch)); };
    // The bytes of the character at S[I]: a lead byte takes its trail byte.
    auto Length = [&IsLead](std::string_view S, std::size_t I) -> std::size_t {
        return IsLead(S[I]) && I + 1 < S.size() ? 2 : 1;
    };
    auto MatchesAt = [&](std::size_t Start) {
        for (std::size_t I = 0, J = Start; I < Text.size();) {
            const std::size_t Bytes = Length(Text, I);
            if (J >= Name.size() || IsLead(Name[J]) != IsLead(Text[I]) || Length(Name, J) != Bytes)
                return false;
            const bool Same = IsLead(Text[I]) ? Name.substr(J, Bytes) == Text.substr(I, Bytes)
                                              : Settings.LowerCase[static_cast<unsigned char>(Name[J])] ==
                                                    Settings.LowerCase[static_cast<unsigned char>(Text[I])];
            if (!Same)
                return false;
            I += Bytes;
            J += Bytes;
        }
        return true;
    };
    for (std::size_t Start = 0; Start < Name.size(); Start += Length(Name, Start))
        if (MatchesAt(Start))
            return true;
    return false;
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
