#pragma once
// The "Insert" menus of keyboard strings: a chosen entry ("{TAB}", "{WAIT}")
// goes into the edit in place of its selection, or at the caret; an entry
// that would take the text past the edit's length limit is not put in, since
// part of one would type something else.
#include "app/dialogs/logic/AccountEditorRules.h"
#include "controls/FcEdit.h"
#include "framework/Menu.h"

namespace corvale {

inline void InsertMenuEntry(TFcEdit &Edit, const TMenuItem &Item)
{
    const TInsertion Done =
        InsertAtSelection(Edit.GetText(), Edit.SelStart(), Edit.SelLength(), MenuCaptionText(Item.Caption()));
    if (Edit.MaxLength() > 0 && Done.Text.size() > static_cast<std::size_t>(Edit.MaxLength()))
        return;
    Edit.SetText(Done.Text);
    Edit.SetSelStart(Done.Caret);
}

} // namespace corvale
