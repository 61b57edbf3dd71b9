// The main window's account page: the list of accounts with its tool bar and
// menus, the unlock panel, locking (on command, when idle, on minimising),
// unlocking by the master password, the master password itself, and typing
// an account into the window in front by the global hot keys.
#include "app/MainForm.h"

#include "app/ListItemStyle.h"

#include "app/dialogs/ExportForm.h"
#include "app/dialogs/MasterPasswordForm.h"
#include "app/dialogs/PasswordBox.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "app/logic/AccountPage.h"
#include "app/logic/DialogRunner.h"
#include "app/logic/KeySender.h"
#include "controls/FcButton.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "controls/FcToolButton.h"
#include "controls/FcToolbar.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "framework/Label.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/FileUnit.h"
#include "model/Prompts.h"
#include "platform/Platform.h"

#include <windows.h>

namespace corvale {

namespace {

// Each row owns the account its data pointer refers to: FillUserAccntList and AddUserAccntItem
// hand it over with release(), and lvUserAccntsDeletion frees it. No row gives no account, so
// callers may pass Selected() straight in.
TCustomUserAccnt *AccountOf(const TListItem *Item)
{
    return Item ? static_cast<TCustomUserAccnt *>(Item->Data()) : nullptr;
}

// Sub-item 0 holds the last-used date and sub-item 1 the link. A missing row or one with fewer
// than two sub-items answers with a static empty string, because the result is a reference and
// must outlive the call.
const std::string &LinkOf(const TListItem *Item)
{
    static const std::string None;
    return Item && Item->SubItems().size() >= 2 ? Item->SubItems()[1] : None;
}

int CompareTextAnsi(std::string_view A, std::string_view B)
{
    // CompareStringA answers 1, 2 or 3 for less, equal and greater; taking away CSTR_EQUAL (2)
    // gives -1, 0 or 1. The lengths are passed because a string_view need not end in a zero.
    const int Result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, A.data(), static_cast<int>(A.size()),
                                      B.data(), static_cast<int>(B.size()));
    return Result - CSTR_EQUAL;
}

} // namespace

// The document saves and re-enciphers its accounts from the rows, in row
// order, once they have moved there.
class TAccountRowsView : public IUserAccntSource {
public:
    explicit TAccountRowsView(TFcListView &List) : FList(List) {}
    std::size_t AccntCount() const override { return static_cast<std::size_t>(FList.Items().Count()); }
    // The result is dereferenced unchecked, so every row must hold its account before the document
    // is given this view. The index is the row's present position: sorting the list also changes
    // the order the document sees.
    TCustomUserAccnt &GetAccnt(std::size_t Index) override
    {
        return *AccountOf(FList.Items().Item(static_cast<int>(Index)));
    }

private:
    TFcListView &FList;
};

// Builds the page in dependency order: the popup menus before the button and the list that take
// them, the tool bar before its buttons, the list before the row view that keeps a reference to
// it. The unlock panel starts hidden; ShowUserAccntList later swaps it with the list.
void TfmMain::BuildAccountPage()
{
    FAccountSort = std::make_unique<TAccountSort>(CompareTextAnsi);
    pmCopyToClipbrd = new TPopupMenu(this);
    MenuItem(pmCopyToClipbrd->Items(), "Copy &Logon ID", Method(this, &TfmMain::pmiCopyLogonIDClick));
    // The default entry matches the tool button that drops this menu down: clicking the button
    // itself also copies the password.
    MenuItem(pmCopyToClipbrd->Items(), "Copy &Password", Method(this, &TfmMain::pmiCopyPasswordClick))->SetDefault(true);
    MenuItem(pmCopyToClipbrd->Items(), "Copy L&ink", Method(this, &TfmMain::pmiCopyLinkClick));
    MenuItem(pmCopyToClipbrd->Items(), "Copy &Notes", Method(this, &TfmMain::pmiCopyNotesClick));
    pmUserAccntList = new TPopupMenu(this);
    TMenuItem *menu = pmUserAccntList->Items();
    pmiNewUserAccnt = MenuItem(menu, "&New...", Method(this, &TfmMain::buAddUserAccntClick), 0);
    pmiEditUserAccnt = MenuItem(menu, "&Modify...", Method(this, &TfmMain::buEditUserAccntClick), 3);
    pmiDeleteUserAccnt = MenuItem(menu, "&Delete...", Method(this, &TfmMain::buDeleteUserAccntClick), 1);
    pmiExportUserAccnts = MenuItem(menu, "&Export...", Method(this, &TfmMain::miExportUserAccntsClick), 27);
    MenuItem(menu, "-");
    pmiOpenLink = MenuItem(menu, "&Open Link", Method(this, &TfmMain::buOpenLinkClick), 31);
    pmiCopyToClipbrd = MenuItem(menu, "&Copy to Clipboard", {}, 29);
    MenuItem(pmiCopyToClipbrd, "&Logon ID", Method(this, &TfmMain::pmiCopyLogonIDClick));
    MenuItem(pmiCopyToClipbrd, "&Password", Method(this, &TfmMain::pmiCopyPasswordClick));
    MenuItem(pmiCopyToClipbrd, "L&ink", Method(this, &TfmMain::pmiCopyLinkClick));
    MenuItem(pmiCopyToClipbrd, "&Notes", Method(this, &TfmMain::pmiCopyNotesClick));
    MenuItem(menu, "-");
    pmiLockUserAccntList = MenuItem(menu, "&Lock List", Method(this, &TfmMain::buLockUserAccntListClick), 33);
    pmiMasterPassword = MenuItem(menu, "Change/Set Master &Password...", Method(this, &TfmMain::miMasterPasswordClick), 34);

    tsUserAccnts->OnResize = Method(this, &TfmMain::tsUserAccntsResize);
    // The lambda reads tbUserAccnt when it is called, not here, so the tool bar only has to exist
    // before the first button below. Buttons are placed in call order, with the spacers between
    // the groups.
    auto tool = [&](int Image, int Disabled, const char *Hint, void (TfmMain::*Click)(TObject *)) {
        return Place<TFcToolButton>(tbUserAccnt, Bounds(0, 0, 23, 22), [&](TFcToolButton &b) {
            b.SetImageIndex(Image);
            b.SetDisabledIndex(Disabled);
            b.SetHint(Hint);
            b.SetShowHint(true);
            b.OnClick = Method(this, Click);
        });
    };
    tbUserAccnt = Place<TFcToolbar>(tsUserAccnts, Bounds(0, 0, 394, 31), [&](TFcToolbar &t) {
        t.SetAlign(alTop);
        t.SetImages(ImageList());
    });
    buAddUserAccnt = tool(0, -1, "Add user account", &TfmMain::buAddUserAccntClick);
    buEditUserAccnt = tool(3, 4, "Edit user account", &TfmMain::buEditUserAccntClick);
    buDeleteUserAccnt = tool(1, 2, "Delete selected user account(s)", &TfmMain::buDeleteUserAccntClick);
    Place<TFcSpacer>(tbUserAccnt, Bounds(0, 0, 8, 22), [](TFcSpacer &) {});
    buOpenLink = tool(31, 32, "Open link", &TfmMain::buOpenLinkClick);
    buCopyToClipbrd = Place<TFcToolButton>(tbUserAccnt, Bounds(0, 0, 39, 22), [&](TFcToolButton &b) {
        b.SetImageIndex(29);
        b.SetDisabledIndex(30);
        b.SetToolStyle(tsDropDown);
        b.SetDropDownMenu(pmCopyToClipbrd);
        b.SetHint("Copy to clipboard");
        b.SetShowHint(true);
        b.OnClick = Method(this, &TfmMain::pmiCopyPasswordClick);
    });
    Place<TFcSpacer>(tbUserAccnt, Bounds(0, 0, 8, 22), [](TFcSpacer &) {});
    buLockUserAccntList = tool(33, -1, "Lock User Account list", &TfmMain::buLockUserAccntListClick);
    lvUserAccnts = Place<TFcListView>(tsUserAccnts, Bounds(0, 31, 394, 153), [&](TFcListView &l) {
        l.SetAlign(alClient);
        l.SetViewStyle(vsReport);
        l.SetRowSelect(true);
        l.SetMultiSelect(true);
        l.SetReadOnly(true);
        l.SetHideSelection(false);
        l.SetFillLastColumn(false);
        l.SetFrameSides(TSides{sdTop});
        l.SetHeaderSortDisplayMode(hsdmRightAlign);
        l.SetPopupMenu(pmUserAccntList);
        // Column 0 is the row's caption, column 1 its sub-item 0 and column 2 its sub-item 1;
        // ShowAccountRow and LinkOf depend on this order.
        l.Columns().Add("Description", DefaultAccntColWidths[0]);
        l.Columns().Add("Last Used", DefaultAccntColWidths[1])->SetTag(1);
        l.Columns().Add("Link", DefaultAccntColWidths[2]);
        l.OnSelectItem = Method(this, &TfmMain::lvUserAccntsSelectItem);
        l.OnColumnClick = Method(this, &TfmMain::lvUserAccntsColumnClick);
        l.OnKeyDown = Method(this, &TfmMain::lvUserAccntsKeyDown);
        l.OnDblClick = Method(this, &TfmMain::lvUserAccntsDblClick);
        l.OnDeletion = Method(this, &TfmMain::lvUserAccntsDeletion);
        l.OnCustomDrawItem = Method(this, &TfmMain::lvUserAccntsCustomDrawItem);
    });
    FAccountRows = std::make_unique<TAccountRowsView>(*lvUserAccnts);
    paUnlockUserAccntList = Place<TFcPanel>(tsUserAccnts, Bounds(71, 45, 252, 94), [&](TFcPanel &p) {
        p.SetBorderOuter(fsNone);
        p.SetParentColor(true);
        p.SetVisible(false);
    });
    laMasterPassword = Place<TLabel>(paUnlockUserAccntList, Bounds(40, 8, 170, 17), [&](TLabel &l) {
        l.SetCaption("Master password");
        l.SetTransparent(true);
        // The window's text in grey (a font of its own, which the main font
        // size sets too).
        l.Font().Assign(Font());
        l.Font().SetColor(0x505050);
    });
    edPassword = Place<TFcEdit>(paUnlockUserAccntList, Bounds(40, 28, 170, 22), [&](TFcEdit &e) {
        MakePasswordBox(e);
        e.SetFrameVisible(true);
        e.OnKeyDown = Method(this, &TfmMain::edPasswordKeyDown);
    });
    buUnlockPasswords = Place<TFcButton>(paUnlockUserAccntList, Bounds(93, 60, 66, 26), [&](TFcButton &b) {
        b.SetCaption("&OK");
        b.SetHotTrack(true);
        // The page's default button: Enter on the locked page clicks it, and
        // only while the panel shows (a hidden button takes no dialog key).
        b.SetDefault(true);
        b.SetHelpContext(902);
        b.OnClick = Method(this, &TfmMain::buUnlockPasswordsClick);
    });
    // Only the handler is set here. The timer is started by AppIdle, once InstallIdleLock has put
    // that in place.
    IdleTimer->SetOnTimer(Method(this, &TfmMain::IdleTimerTimer));
    // No row is selected yet; from the first selection on, EnableAccountCommands decides these
    // states.
    buEditUserAccnt->SetEnabled(false);
    buDeleteUserAccnt->SetEnabled(false);
    buOpenLink->SetEnabled(false);
    buCopyToClipbrd->SetEnabled(false);
}

// The list's visibility serves as the lock state that the commands and the hot keys test. Before
// BuildAccountPage has made the list, the answer is false.
bool TfmMain::AccountListShown() const { return lvUserAccnts && lvUserAccnts->Visible(); }

// ---- Showing, locking and unlocking ----------------------------------------

void TfmMain::ShowUserAccntList(bool Show)
{
    // The save comes first, while the cipher still has its key; the key is wiped only further
    // down.
    if (!Show) {
        AutoSave();
        // The deciphered descriptions and links go before the list hides.
        HideAccountTexts();
    }
    tbUserAccnt->SetVisible(Show);
    lvUserAccnts->SetVisible(Show);
    // Must follow the two visibility changes, since it asks AccountListShown which commands are
    // possible.
    EnableAccountCommands();
    for (TMenuItem *Item : {miNewUserAccnt, miExportUserAccnts, miLockUserAccntList, pmiNewUserAccnt,
                            pmiExportUserAccnts, pmiLockUserAccntList})
        Item->SetEnabled(Show);
    paUnlockUserAccntList->SetVisible(!Show);
    tsUserAccntsResize(tsUserAccnts);
    // A list shown under a master password is finished here. Two cases go on below: locking, and
    // showing a document that has no password. The second also wipes the cipher and removes the
    // idle lock, while FocusPasswordEdit then does nothing because the panel is hidden.
    if (Show && Document() && Document()->HasPassword) {
        if (AppSettings.LockOnIdle)
            InstallIdleLock();
        return;
    }
    // An account export open meanwhile (the idle lock and the trip to the
    // notification area run inside its modal loop) ends as if cancelled.
    if (fmExport && fmExport->IsUserAccntExport())
        fmExport->buCancel->Click();
    // From here the accounts stay enciphered until KeyFromPassword is called again, by unlocking
    // or by setting a master password while the list shows.
    if (Document() && Document()->Cipher)
        Document()->Cipher->Wipe();
    RemoveIdleLock();
    FocusPasswordEdit();
}

// Locked rows keep their accounts (enciphered) but not the deciphered
// descriptions and links they showed: those are cleansed where they lie.
void TfmMain::HideAccountTexts()
{
    TListItems &Rows = lvUserAccnts->Items();
    Rows.BeginUpdate();
    for (int I = 0; I < Rows.Count(); ++I)
        Rows.Item(I)->WipeTexts();
    Rows.EndUpdate();
}

// One row's three columns: the description (deciphered), the last-used
// date, the link (deciphered); the texts go straight from their secrets.
void TfmMain::ShowAccountRow(TListItem &Row, std::string_view Description, std::string_view Link)
{
    Row.SetCaption(Description);
    // The date comes from the account, not from the caller, so the row's data must be set before
    // this method is called; without an account the date column stays empty.
    const TCustomUserAccnt *Accnt = AccountOf(&Row);
    Row.SetSubItem(0, Accnt ? Accnt->GetDateStr() : std::string());
    Row.SetSubItem(1, Link);
}

void TfmMain::FocusPasswordEdit()
{
    // Locking can happen while the user is on the event page or in another window, so the box
    // takes the focus only when its page is in front, the panel shows and the box can accept it.
    if (PageControl->ActivePage() == tsUserAccnts && paUnlockUserAccntList->Visible() && edPassword->CanFocus())
        edPassword->SetFocus();
}

void TfmMain::tsUserAccntsResize(TObject *)
{
    // Centres the panel and keeps its size. With a client area of 394 by 184 and a panel of 252 by
    // 94, the left edge is (394 - 252) / 2 = 71 and the top (184 - 94) / 2 = 45, the place it was
    // built at. The sender is ignored, so ShowUserAccntList can call this directly.
    paUnlockUserAccntList->SetBounds((tsUserAccnts->ClientWidth() - paUnlockUserAccntList->Width()) / 2,
                                     (tsUserAccnts->ClientHeight() - paUnlockUserAccntList->Height()) / 2,
                                     paUnlockUserAccntList->Width(), paUnlockUserAccntList->Height());
}

// Enter from the message loop reaches the default button first and is not
// seen here; Enter sent straight to the box still unlocks, once.
void TfmMain::edPasswordKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN) {
        // Cleared before unlocking, so that the key counts as handled and the box does nothing
        // more with it.
        Key = 0;
        buUnlockPasswordsClick(buUnlockPasswords);
    }
}

// Checks the typed password against the stored digest, derives the cipher's key from it, shows the
// list and only then deciphers the texts. The accounts are moved into rows at the first unlocking;
// later ones only bring back the texts of the rows.
void TfmMain::buUnlockPasswordsClick(TObject *)
{
    if (!Document())
        return;
    const TSecret Typed = edPassword->SecretText();
    if (!VerifyMasterPassword(PromptOwner(paUnlockUserAccntList), Typed.View(), Document()->PasswordHash)) {
        // After a wrong password the text stays, selected, so that typing replaces it; the list
        // remains locked and the cipher is not touched.
        edPassword->SelectAll();
        if (edPassword->CanFocus())
            edPassword->SetFocus();
        return;
    }
    // The key must be in place before the rows are filled or shown again, as both decipher with
    // it. Once it is derived the box no longer needs the typed text.
    Document()->Cipher->KeyFromPassword(Typed.View());
    edPassword->ClearText();
    ShowUserAccntList(true);
    try {
        // No view means the accounts still lie in the document and have to be moved. With a view
        // the rows already own them, and filling again would clear those rows and free the
        // accounts.
        if (!Document()->AccntView)
            FillUserAccntList();
        else
            ShowAccountTexts();
    } catch (const std::exception &E) {
        // A damaged account: every account stays where it was; lock again.
        ShowUserAccntList(false);
        // The list is locked again before the message opens, so no half-restored page stands
        // behind it. The locking also wiped the key that was just derived.
        MessageDialog(ChangePasswordFailureText(TChangePasswordResult::DamagedAccount) + "\r\n\n" + E.what(),
                      TMessageKind::mtError, mbOKOnly, 0, nullptr);
        return;
    }
    if (TListItem *Row = lvUserAccnts->Selected())
        Row->MakeVisible(false);
    if (lvUserAccnts->CanFocus())
        lvUserAccnts->SetFocus();
}

// The rows' descriptions and links again, deciphered all before any is shown.
void TfmMain::ShowAccountTexts()
{
    TListItems &Rows = lvUserAccnts->Items();
    // Deciphered into a list of its own first: when one account throws, no row has been given a
    // text and the exception reaches buUnlockPasswordsClick, which locks again. The last argument
    // is false because only Desc and Link are read; code that needs the password or notes passes
    // true.
    std::vector<TUserAccntRec> Texts(static_cast<std::size_t>(Rows.Count()));
    for (int I = 0; I < Rows.Count(); ++I)
        AccountOf(Rows.Item(I))->Decrypt(*Document()->Cipher, Texts[static_cast<std::size_t>(I)], false);
    Rows.BeginUpdate();
    for (int I = 0; I < Rows.Count(); ++I)
        ShowAccountRow(*Rows.Item(I), Texts[static_cast<std::size_t>(I)].Desc.View(),
                       Texts[static_cast<std::size_t>(I)].Link.View());
    Rows.EndUpdate();
}

// Moves the accounts from the document into the rows and then lets the document read them back
// through FAccountRows. The cipher must already have its key. Ownership passes from the document
// to Taken, and from there row by row to the list.
void TfmMain::FillUserAccntList()
{
    // Deciphered all before any row takes an account: a damaged one throws
    // here and leaves every account in the document.
    std::vector<TAccountRow> Taken = TakeAccountsForRows(*Document()->UserAccnts, *Document()->Cipher);
    lvUserAccnts->BeginUpdate();
    // Clearing runs lvUserAccntsDeletion for old rows and frees their accounts, so this must not
    // be reached while rows hold the document's accounts.
    lvUserAccnts->Items().Clear();
    for (TAccountRow &Row : Taken) {
        TListItem *Item = lvUserAccnts->Items().Add();
        // The row takes ownership here, before ShowAccountRow, which reads the last-used date from
        // the account.
        Item->SetData(Row.Accnt.release());
        ShowAccountRow(*Item, Row.Description.View(), Row.Link.View());
    }
    // An empty document leaves nothing selected, and EnableAccountCommands below then works from a
    // selection count of zero.
    if (lvUserAccnts->Items().Count() > 0) {
        TListItem *First = lvUserAccnts->Items().Item(0);
        lvUserAccnts->SetSelected(First);
        lvUserAccnts->SetItemFocused(First);
        First->MakeVisible(false);
    }
    // Set only after every row has its account, because the view dereferences them unchecked. It
    // also tells the next unlocking that the rows are filled.
    Document()->AccntView = FAccountRows.get();
    lvUserAccnts->EndUpdate();
    EnableAccountCommands();
}

void TfmMain::ClearUserAccntList()
{
    // The document lets go of the rows before they are freed, so it cannot read accounts through
    // them afterwards. With no view, the next unlocking fills the list anew.
    if (Document())
        Document()->AccntView = nullptr;
    lvUserAccnts->Items().Clear(); // each row frees its account
}

void TfmMain::AddUserAccntItem(std::unique_ptr<TCustomUserAccnt> Accnt, std::string_view Description,
                               std::string_view Link)
{
    lvUserAccnts->BeginUpdate();
    // The list allows several selected rows; clearing first leaves the new one as the only
    // selection, the one the commands then act on. The row is added at the end and is not sorted
    // in here.
    lvUserAccnts->ClearSelection();
    TListItem *Item = lvUserAccnts->Items().Add();
    Item->SetData(Accnt.release());
    ShowAccountRow(*Item, Description, Link);
    lvUserAccnts->SetSelected(Item);
    lvUserAccnts->SetItemFocused(Item);
    Item->MakeVisible(false);
    lvUserAccnts->EndUpdate();
    EnableAccountCommands();
}

void TfmMain::buLockUserAccntListClick(TObject *)
{
    ShowUserAccntList(false);
    FocusPasswordEdit();
}

// ---- The idle lock ----------------------------------------------------------

void TfmMain::InstallIdleLock() { Application->OnIdle = Method(this, &TfmMain::AppIdle); }

void TfmMain::RemoveIdleLock()
{
    // The handler goes as well as the timer: left in place, AppIdle would start the timer again at
    // the next idle moment.
    Application->OnIdle = {};
    // A locked list must not lock again (and steal the focus) every idle
    // period while the user works elsewhere.
    IdleTimer->SetEnabled(false);
}

// Runs when the application has no more messages to handle, and starts the period after which
// IdleTimerTimer locks the list.
void TfmMain::AppIdle(TObject *, bool &) { IdleTimer->SetEnabled(true); }

void TfmMain::IdleTimerTimer(TObject *)
{
    // Stopped before locking, so the timer cannot fire again while ShowUserAccntList saves the
    // document and closes an open export.
    IdleTimer->SetEnabled(false);
    ShowUserAccntList(false);
}

// ---- Commands --------------------------------------------------------------

void TfmMain::EnableAccountCommands()
{
    // One decision sets the tool button, the main menu item and the popup item of each command
    // together. The buttons' states matter beyond their looks: key presses, double clicks, link
    // opening and the typing hot keys test them before acting, so this must be called after any
    // change of selection, link or lock.
    const auto Selected = static_cast<std::size_t>(lvUserAccnts->SelCount());
    const TAccountCommands Can =
        AccountCommandsFor(AccountListShown(), Selected, !LinkOf(lvUserAccnts->Selected()).empty());
    buEditUserAccnt->SetEnabled(Can.Edit);
    miEditUserAccnt->SetEnabled(Can.Edit);
    pmiEditUserAccnt->SetEnabled(Can.Edit);
    buDeleteUserAccnt->SetEnabled(Can.Delete);
    miDeleteUserAccnt->SetEnabled(Can.Delete);
    pmiDeleteUserAccnt->SetEnabled(Can.Delete);
    buCopyToClipbrd->SetEnabled(Can.Copy);
    miCopyToClipbrd->SetEnabled(Can.Copy);
    pmiCopyToClipbrd->SetEnabled(Can.Copy);
    buOpenLink->SetEnabled(Can.OpenLink);
    miOpenLink->SetEnabled(Can.OpenLink);
    pmiOpenLink->SetEnabled(Can.OpenLink);
    const bool Lockable = Document() && Document()->HasPassword && AccountListShown();
    buLockUserAccntList->SetEnabled(Lockable);
    miLockUserAccntList->SetEnabled(Lockable);
    pmiLockUserAccntList->SetEnabled(Lockable);
}

void TfmMain::lvUserAccntsSelectItem(TObject *, TListItem *, bool) { EnableAccountCommands(); }

void TfmMain::lvUserAccntsKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    // Keys with a modifier are left alone. Enter and Delete ask their buttons first; Insert needs
    // no test here because buAddUserAccntClick checks the lock and the master password itself.
    if (!Shift.Empty())
        return;
    if (Key == VK_RETURN && buEditUserAccnt->Enabled())
        buEditUserAccntClick(buEditUserAccnt);
    else if (Key == VK_INSERT)
        buAddUserAccntClick(buAddUserAccnt);
    else if (Key == VK_DELETE && buDeleteUserAccnt->Enabled())
        buDeleteUserAccntClick(buDeleteUserAccnt);
}

void TfmMain::lvUserAccntsDblClick(TObject *)
{
    if (buEditUserAccnt->Enabled())
        buEditUserAccntClick(buEditUserAccnt);
}

// Runs for a single deleted row as well as for a cleared list, and is where a row's account is
// freed. The typing list is told first, so that TypeAccountField never stamps a freed account; the
// pointer is cleared last, so that later calls for this row find none.
void TfmMain::lvUserAccntsDeletion(TObject *, TListItem *Item)
{
    TCustomUserAccnt *Accnt = AccountOf(Item);
    ForgetTypedAccount(Accnt);
    delete Accnt;
    Item->SetData(nullptr);
}

void TfmMain::lvUserAccntsCustomDrawItem(TObject *, TListItem *, TCustomDrawState, bool &)
{
    // Only the canvas font is changed; the drawing flag is left as it came.
    ApplyListItemStyle(lvUserAccnts->Canvas().Font(), AppSettings.UserAccntListStyle, TStyleLines::Ignored);
}

void TfmMain::lvUserAccntsColumnClick(TObject *, TListColumn *Column)
{
    lvUserAccnts->SetHeaderSortColumn(Column->Index());
    // ColumnClick records the column and answers with the direction to show, so it must run before
    // SortAccountRows, which reads that record.
    lvUserAccnts->SetHeaderSortDirection(FAccountSort->ColumnClick(Column->Index()));
    SortAccountRows();
}

void TfmMain::SortAccountRows()
{
    // A negative column means that no sort has been chosen; the rows then keep their order.
    if (FAccountSort->SortColumn() < 0)
        return;
    // Dates are compared by the account's LastUsed value and not by the text of the column, so the
    // order does not depend on how a date is written. A row without an account counts as 0.
    auto Keys = [](TListItem *Item) {
        const TCustomUserAccnt *Accnt = AccountOf(Item);
        return TAccountSortKeys{Item->Caption(), Accnt ? Accnt->LastUsed : 0, LinkOf(Item)};
    };
    lvUserAccnts->CustomSort(
        [&](TListItem *A, TListItem *B) { return FAccountSort->Compare(Keys(A), Keys(B)); });
    if (TListItem *Row = lvUserAccnts->Selected())
        Row->MakeVisible(false);
}

void TfmMain::buAddUserAccntClick(TObject *)
{
    if (AccountListShown() && RequireMasterPassword())
        EditUserAccnt(nullptr);
}

void TfmMain::buEditUserAccntClick(TObject *)
{
    if (TCustomUserAccnt *Accnt = AccountOf(lvUserAccnts->Selected()); Accnt && buEditUserAccnt->Enabled())
        EditUserAccnt(Accnt);
}

// True only when a password existed beforehand. Setting one here still answers false, so the
// command that asked ends and the user gives it again.
bool TfmMain::RequireMasterPassword()
{
    if (Document()->HasPassword)
        return true;
    if (MessageDialog(SetMasterPasswordFirstQuestion, TMessageKind::mtInformation, mbYesNo, 0,
                      PromptOwner(this)) == mrYes)
        SetMasterPassword();
    return false;
}

void TfmMain::EditUserAccnt(TCustomUserAccnt *Accnt)
{
    // The idle lock is off while the editor is open, and on again (when
    // chosen) however the editor ends.
    RemoveIdleLock();
    // The destructor runs on cancel, on OK and on an exception alike. It tests the conditions
    // afresh, since the list may have been locked while the editor was open.
    struct TReinstall {
        TfmMain &Main;
        ~TReinstall()
        {
            if (AppSettings.LockOnIdle && Main.Document() && Main.Document()->HasPassword && Main.AccountListShown())
                Main.InstallIdleLock();
        }
    } Reinstall{*this};
    // Declared after Reinstall and therefore destroyed before it: the editor is gone by the time
    // the idle lock returns.
    TfmUserAccnt Editor(nullptr);
    Editor.SetCipher(Document()->Cipher.get());
    // No account means a new one, which TakeNewUserAccnt hands over after OK.
    Editor.SetUserAccnt(Accnt);
    if (Editor.ShowModal() != mrOk)
        return;
    if (Accnt) {
        if (TListItem *Row = lvUserAccnts->Selected()) {
            // The old texts are cleansed, not left behind by the new ones.
            Row->WipeTexts();
            ShowAccountRow(*Row, Editor.GetDescription().View(), Editor.GetLink().View());
        }
        // The description or link may have changed, and with it the row's place in the chosen
        // order.
        SortAccountRows();
    } else if (std::unique_ptr<TCustomUserAccnt> Made = Editor.TakeNewUserAccnt()) {
        AddUserAccntItem(std::move(Made), Editor.GetDescription().View(), Editor.GetLink().View());
    }
    EnableAccountCommands();
    if (TListItem *Row = lvUserAccnts->Selected())
        Row->MakeVisible(false);
    Document()->Modified = true;
}

void TfmMain::buDeleteUserAccntClick(TObject *)
{
    const auto Selected = static_cast<std::size_t>(lvUserAccnts->SelCount());
    if (Selected == 0 ||
        MessageDialog(DeleteAccountsQuestion(Selected), TMessageKind::mtConfirmation, mbYesNo, 0, PromptOwner(this)) !=
            mrYes)
        return;
    lvUserAccnts->BeginUpdate();
    // Deleting a row takes it out of the selection, so Selected() moves on to the next and finally
    // answers none. With three rows selected the body runs three times.
    while (TListItem *Row = lvUserAccnts->Selected())
        Row->Delete(); // frees its account
    lvUserAccnts->EndUpdate();
    EnableAccountCommands();
    Document()->Modified = true;
}

// Sets the first master password or changes the present one. A cancelled window or a failed change
// returns before the digest is stored and leaves the document unmarked.
void TfmMain::SetMasterPassword()
{
    TfmMasterPassword Window(nullptr);
    // Remembered now because storing the digest below may alter HasPassword, while the closing
    // message still has to tell a change from a first password.
    const bool Change = Document()->HasPassword;
    if (Change)
        Window.SetCurrentPasswordHash(Document()->PasswordHash);
    if (Window.ShowModal() != mrOk)
        return;
    const TSecret OldPassword = Window.GetOldPassword();
    const TSecret NewPassword = Window.GetNewPassword();
    if (Change) {
        // Every account enciphered again, all or nothing; the new digest is
        // kept only when that succeeded.
        const TChangePasswordResult Result =
            Document()->ChangeMasterPassword(OldPassword.View(), NewPassword.View());
        if (Result != TChangePasswordResult::Changed) {
            MessageDialog(ChangePasswordFailureText(Result), TMessageKind::mtError, mbOKOnly, 0, nullptr);
            return;
        }
    } else {
        // With the first password the document begins to read its accounts from the rows. Without
        // this, accounts added next would be unknown to it, and the next unlocking would find no
        // view, refill the list and free them.
        Document()->AccntView = FAccountRows.get();
    }
    Document()->StoreMasterPasswordHash(HashPassword(NewPassword.View()));
    if (AccountListShown()) {
        // Keyed only while the list shows. A locked list keeps its cipher without a key until the
        // user unlocks it with the new password.
        Document()->Cipher->KeyFromPassword(NewPassword.View());
        if (AppSettings.LockOnIdle)
            InstallIdleLock();
    }
    // The document now has a password, which makes locking possible.
    EnableAccountCommands();
    Document()->Modified = true;
    MessageDialog(MasterPasswordAcceptedText(Change), TMessageKind::mtInformation, mbOKOnly, 0, nullptr);
}

void TfmMain::miMasterPasswordClick(TObject *) { SetMasterPassword(); }

void TfmMain::miExportUserAccntsClick(TObject *)
{
    // The rows are counted, not the document's own list, because the accounts live in the rows
    // once the list has been filled.
    if (lvUserAccnts->Items().Count() == 0) {
        MessageDialog(NoAccountToExportText, TMessageKind::mtInformation, mbOKOnly, 0, PromptOwner(this));
        return;
    }
    FDialogSlot->ShowExport(TExportKind::Accounts);
}

void TfmMain::buOpenLinkClick(TObject *)
{
    TListItem *Row = lvUserAccnts->Selected();
    TCustomUserAccnt *Accnt = AccountOf(Row);
    if (!Accnt || !buOpenLink->Enabled())
        return;
    // The link is taken from the row, where it already stands deciphered, so opening it needs no
    // decryption.
    const std::intptr_t Result = Platform().Shell().Execute(AsWindowHandle(Handle()), "", LinkOf(Row), "", "", swShowDefault);
    if (!ShellSucceeded(Result)) {
        MessageDialog(OpenLinkErrorText(Result), TMessageKind::mtWarning, mbOKOnly, 0, PromptOwner(this));
        return;
    }
    // After the link has opened, the account's own setting may name a field to put on the
    // clipboard; no value means nothing is copied. An empty field leaves the clipboard as it was,
    // without the message CopyAccountField would show.
    if (const std::optional<TAccountField> Field = FieldCopiedOnOpenLink(Accnt->OnOpenLink)) {
        TUserAccntRec Rec;
        Accnt->Decrypt(*Document()->Cipher, Rec, true);
        if (const TSecret &Text = AccountFieldText(Rec, *Field); !Text.Empty())
            Platform().Clipboard().SetClipboardText(Text.View());
    }
}

void TfmMain::CopyAccountField(TAccountField What)
{
    TCustomUserAccnt *Accnt = AccountOf(lvUserAccnts->Selected());
    // Exactly one row must be selected; with several, Selected() would pick one of them without
    // the user knowing which.
    if (!Accnt || !AccountListShown() || lvUserAccnts->SelCount() != 1)
        return;
    TUserAccntRec Rec;
    Accnt->Decrypt(*Document()->Cipher, Rec, true);
    // A reference into Rec, which therefore has to live until the clipboard has been given the
    // text.
    const TSecret &Text = AccountFieldText(Rec, What);
    if (Text.Empty())
        ShowNothingToCopy(AccountFieldName(What));
    else
        Platform().Clipboard().SetClipboardText(Text.View());
}

void TfmMain::ShowNothingToCopy(const std::string &What)
{
    MessageDialog("No " + What + " to copy.", TMessageKind::mtInformation, mbOKOnly, 0, PromptOwner(this));
}

void TfmMain::pmiCopyLogonIDClick(TObject *) { CopyAccountField(TAccountField::LogonID); }
void TfmMain::pmiCopyPasswordClick(TObject *) { CopyAccountField(TAccountField::Password); }
void TfmMain::pmiCopyLinkClick(TObject *) { CopyAccountField(TAccountField::Link); }
void TfmMain::pmiCopyNotesClick(TObject *) { CopyAccountField(TAccountField::Notes); }

// ---- Typing by the global hot keys ----------------------------------------

namespace {

// Typing blocks the program; its own keyboard messages are let through so
// that keys typed into its own windows arrive in order (taken and dispatched
// as UTF-16, as the application's loop does, so that a character reaches a
// native control as it was typed).
class TTypingHost : public IKeySenderHost {
public:
    // A negative time is raised to 0: cast to DWORD, -1 would become 4294967295, which Sleep takes
    // as waiting forever.
    void Pause(int Milliseconds) override { Sleep(static_cast<DWORD>(std::max(Milliseconds, 0))); }
    void PumpKeyboardMessages() override
    {
        MSG Msg;
        // The range holds back mouse and timer messages, which stay queued in this loop.
        // TranslateMessage posts its character messages within the same range, so a later pass
        // picks them up.
        while (PeekMessageW(&Msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            TranslateMessage(&Msg);
            DispatchMessageW(&Msg);
        }
    }
    void ShowSendKeysError(const std::string &Text) override
    {
        Platform().MessageBoxes().ShowMessageBox(NoWindow, "SendKeys", Text);
    }
    void ShowCountError(const std::string &Text) override
    {
        MessageDialog(Text, TMessageKind::mtError, mbOKOnly, 0, nullptr);
    }
    void ShowTypingWarning(const std::string &Text) override
    {
        MessageDialog(Text, TMessageKind::mtWarning, mbOKOnly, 0, nullptr);
    }
};

} // namespace

// Takes text already in key syntax, from EscapeKeyboardString, FillAccountKeys or LiteralKeys, and
// builds a sender for this one run. True only when the typing was carried out, which
// TypeAccountField needs to know before it stamps the account.
bool TfmMain::TypePrepared(std::string_view Prepared)
{
    TTypingHost Host;
    IPlatform &System = Platform();
    TKeySender Sender(System.Keyboard(), Host);
    TAutoTyper Typer(System.Foreground(), Host, Sender,
                     [&](TWindowHandle Target) { return System.Foreground().SetForeground(Target); });
    return Typer.TypePrepared(Prepared) == TAutoTyper::TResult::Typed;
}

// The escaped text is a temporary that lives until the end of the statement, long enough for the
// view passed on.
void TfmMain::AutoType(const std::string &Keys) { TypePrepared(EscapeKeyboardString(Keys).View()); }

// An account while the hot keys type it: listed, so that the deletion of its
// row can say it is gone.
struct TfmMain::TTypedAccount {
    // Puts itself at the head of the window's list and keeps the former head in Outer. If typing B
    // starts while A is still being typed, the list reads B, A; the end of B makes A the head
    // again. This needs the entries to end in reverse order, as local variables do.
    TTypedAccount(TTypedAccount *&List, TCustomUserAccnt *Typed) : Accnt(Typed), Outer(List), FList(List)
    {
        List = this;
    }
    ~TTypedAccount() { FList = Outer; }
    // A copy would not be in the list, yet its destructor would still reset the head.
    TTypedAccount(const TTypedAccount &) = delete;
    TTypedAccount &operator=(const TTypedAccount &) = delete;

    TCustomUserAccnt *Accnt; // none once its row was deleted
    TTypedAccount *const Outer;

private:
    // Refers to the window's own head pointer, so the destructor can restore it.
    TTypedAccount *&FList;
};

void TfmMain::ForgetTypedAccount(const TCustomUserAccnt *Accnt)
{
    // Does not stop at the first match, as the same account may be listed by two nested typings.
    for (TTypedAccount *Typed = FTypedAccounts; Typed; Typed = Typed->Outer)
        if (Typed->Accnt == Accnt)
            Typed->Accnt = nullptr;
}

void TfmMain::TypeAccountField(THotKeyAction Action)
{
    if (!AccountListShown() || !Document())
        return;
    // The logon action types the account's mask filled with its fields; any other action types the
    // password alone, as literal keys.
    const bool Logon = Action == THotKeyAction::TypeLogon;
    // An open editor goes first, whatever row is selected, so values not yet accepted with OK are
    // typed.
    if (fmUserAccnt) {
        // The open editor's fields, as they stand; no last-used stamp.
        const TSecret Keys = Logon ? FillAccountKeys(fmUserAccnt->GetHotKeyMask().View(),
                                                     fmUserAccnt->GetLogonID().View(),
                                                     fmUserAccnt->GetPassword().View(), fmUserAccnt->GetNotes().View())
                                   : LiteralKeys(fmUserAccnt->GetPassword().View());
        TypePrepared(Keys.View());
        return;
    }
    if (!buEditUserAccnt->Enabled())
        return;
    TCustomUserAccnt *Accnt = AccountOf(lvUserAccnts->Selected());
    if (!Accnt)
        return;
    // Declared outside the block so that the deciphered record is gone before typing starts; only
    // the prepared keys remain during it.
    TSecret Keys;
    {
        TUserAccntRec Rec;
        Accnt->Decrypt(*Document()->Cipher, Rec, true);
        Keys = Logon ? FillAccountKeys(Rec.Mask.View(), Rec.LogonID.View(), Rec.Password.View(), Rec.Notes.View())
                     : LiteralKeys(Rec.Password.View());
    }
    // Typing lets the program's own keys through, and may show a warning: a
    // key typed into the account list may delete the account's row (and the
    // account with it) or the document may change. The stamp goes only to
    // an account a row still holds, of the document typed from.
    TTypedAccount Typed(FTypedAccounts, Accnt);
    // Kept for comparison only and not dereferenced, since the document may be gone when typing
    // ends.
    const TCVStream *TypedFrom = Document();
    // The typing has to come first in this condition: the account and the document are looked at
    // only after it, when a deletion or a change of document has already shown.
    if (TypePrepared(Keys.View()) && Typed.Accnt && Document() == TypedFrom)
        StampLastUsed(*Typed.Accnt);
}

void TfmMain::StampLastUsed(TCustomUserAccnt &Accnt)
{
    const TDateTime Today = Date();
    // One stamp a day is enough. DateOf drops the time of day, so a second use on the same date
    // returns here and does not mark the document as modified.
    if (DateOf(Accnt.LastUsed) == Today)
        return;
    Accnt.LastUsed = Today;
    // The selection may have moved during the typing, so the date is written only if the selected
    // row still holds this account.
    if (TListItem *Row = lvUserAccnts->Selected(); Row && AccountOf(Row) == &Accnt)
        Row->SetSubItem(0, Accnt.GetDateStr());
    // The new date may move the row when the list is sorted by last use.
    SortAccountRows();
    Document()->Modified = true;
}

} // namespace corvale
