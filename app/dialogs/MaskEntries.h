#pragma once
// The "Insert" menus of keyboard strings: a chosen entry ("{TAB}", "{WAIT}")
// goes into the edit in place of its selection, or at the caret.
#include "app/dialogs/logic/AccountEditorRules.h"
#include "controls/FcEdit.h"
#include "framework/Menu.h"

namespace corvale {

inline void InsertMenuEntry(TFcEdit &Edit, const TMenuItem &Item)
{
    const TInsertion Done =
        InsertAtSelection(Edit.GetText(), Edit.SelStart(), Edit.SelLength(), MenuCaptionText(Item.Caption()));
    Edit.SetText(Done.Text);
    Edit.SetSelStart(Done.Caret);
}

} // namespace corvale
