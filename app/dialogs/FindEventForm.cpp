/*
 * Runs a search over the rows of an event list that belongs to another window. The Find button
 * stores the typed text in SearchString and calls FindNext, which can also be called from outside
 * and reads only that stored text, not the box. The selected row is the sole search position: a
 * hit moves the selection, and the next search goes on from there.
 */
#include "app/dialogs/FindEventForm.h"

#include "app/dialogs/PromptForm.h"
#include "controls/FcListView.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "model/EventUnit.h"

namespace corvale {

// Events is held by reference, so the list must outlive this window.
TfmFindEvent::TfmFindEvent(TComponent *AOwner, TFcListView &Events, TWinControl *MainWindow)
    : TForm(AOwner), FEvents(Events), FMainWindow(MainWindow)
{
    TLoadingScope loading(this);
    SetPosition(poMainFormCenter);
    SetBounds(0, 0, 337, 204); // borderless: the client is the whole window
    SetHelpContext(FindEventHelpContext);
    Chrome.Build(*this, "Find Event", {DialogTitleHeight, 48, ChromeFooterColor, fsFlatRounded});
    laSearchFor = Place<TLabel>(paMain, Bounds(16, 60, 80, 17), [&](TLabel &l) {
        l.SetCaption("Search for");
        l.SetTransparent(true);
    });
    cbSearchString = Place<TFcComboBox>(paMain, Bounds(100, 56, 220, 23), [&](TFcComboBox &c) {
        c.SetFrameVisible(true);
        c.SetStyle(csDropDown);
        c.OnChange = Method(this, &TfmFindEvent::cbSearchStringChange);
    });
    laDirection = Place<TLabel>(paMain, Bounds(16, 94, 80, 17), [&](TLabel &l) {
        l.SetCaption("Direction");
        l.SetTransparent(true);
    });
    rbForward = Place<TFcRadioButton>(paMain, Bounds(100, 92, 100, 20), [&](TFcRadioButton &r) {
        r.SetCaption("Forward");
        r.SetChecked(true);
    });
    rbBackward = Place<TFcRadioButton>(paMain, Bounds(206, 92, 100, 20), [&](TFcRadioButton &r) {
        r.SetCaption("Backward");
    });
    // With mrNone the buttons carry no result of their own; closing is left to the click handlers,
    // which hide the window.
    buFind = Chrome.FooterButton("&Find", mrNone, Bounds(94, 11, 70, 26));
    buFind->SetDefault(true);
    // The box starts empty; cbSearchStringChange enables the button once CanFind accepts the text.
    buFind->SetEnabled(false);
    buFind->OnClick = Method(this, &TfmFindEvent::buFindClick);
    buCancel = Chrome.FooterButton("C&lose", mrNone, Bounds(170, 11, 70, 26));
    buCancel->SetCancel(true);
    buCancel->OnClick = Method(this, &TfmFindEvent::buCancelClick);
    buHelp = Chrome.HelpButton(Bounds(251, 11, 70, 26));
    OnShow = Method(this, &TfmFindEvent::FormShow);
}

void TfmFindEvent::FormShow(TObject *)
{
    if (cbSearchString->CanFocus())
        cbSearchString->SetFocus();
}

void TfmFindEvent::cbSearchStringChange(TObject *) { buFind->SetEnabled(CanFind(cbSearchString->GetText())); }

void TfmFindEvent::buFindClick(TObject *)
{
    // Taken before the items are cleared and refilled below, so the search does not depend on what
    // that does to the box.
    SearchString = cbSearchString->GetText();
    FHistory.Record(SearchString, cbSearchString->ItemIndex());
    cbSearchString->Items().Clear();
    for (const std::string &Text : FHistory.Items())
        cbSearchString->Items().Add(Text);
    cbSearchString->SetItemIndex(0);
    // A hit hides the window and uncovers the list; after a miss it stays open for another text.
    if (FindNext(rbBackward->Checked()))
        Hide();
}

bool TfmFindEvent::FindNext(bool Backward)
{
    TListItems &Rows = FEvents.Items();
    TListItem *Selected = FEvents.Selected();
    // The search reaches the rows through two callbacks, one for the count and one for a row's
    // name. The name comes from the event behind the row, or from the caption if the row has none;
    // the cast relies on Data holding a TCustomEvent. A start of -1 means no row is selected.
    const int Found = FindEventRow(
        [&] { return Rows.Count(); },
        [&](int Row) {
            const auto *Event = static_cast<const TCustomEvent *>(Rows.Item(Row)->Data());
            return Event ? Event->GetDisplayName() : Rows.Item(Row)->Caption();
        },
        Selected ? Selected->Index() : -1, Backward, SearchString, PromptOwner(FMainWindow));
    // Returning before the selection is touched keeps the old row as the starting point for the
    // next search.
    if (Found < 0)
        return false;
    // Cleared first so that the found row ends up as the only one selected.
    FEvents.ClearSelection();
    TListItem *Row = Rows.Item(Found);
    FEvents.SetItemFocused(Row);
    Row->SetSelected(true);
    Row->MakeVisible(false);
    return true;
}

// The window is kept: its history and last text live as long as the program.
void TfmFindEvent::buCancelClick(TObject *) { Hide(); }

} // namespace corvale
