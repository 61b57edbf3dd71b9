/*
 * Edits one account as plain text between two passes of the cipher. SetUserAccnt deciphers an
 * existing account into the boxes, or fills in the defaults for a new one, and OK gathers the
 * boxes into a record that SaveUserAccnt enciphers into the account. SetCipher has to come first,
 * as both directions use the cipher unchecked. FUserAccnt being null is what marks a new account;
 * that one is built in FNewAccnt, from where the caller takes it. Plain copies made for the file
 * dialog and the shell are wiped by a scope guard.
 */
#include "app/dialogs/UserAccntForm.h"

#include "app/dialogs/MaskEntries.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/logic/AccountEditorRules.h"
#include "app/logic/AccountPage.h"
#include "controls/logic/ButtonLogic.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Builder.h"
#include "model/AccountCipher.h"
#include "model/AppSettings.h"
#include "model/FileSystem.h"
#include "platform/Platform.h"

#include <algorithm>

namespace corvale {

TfmUserAccnt *fmUserAccnt = nullptr;

namespace {

constexpr const char *GenerateCaption = "Generate...", *BrowseCaption = "Browse...";
constexpr const char *LinkFilter = "Linkable files (*.exe, *.lnk, *.url)|*.exe;*.lnk;*.url|Program files "
                                   "(*.exe)|*.exe|Program shortcuts(*.lnk)|*.lnk|Internet shortcuts "
                                   "(*.url)|*.url|All files (*.*)|*.*";

// The width a push button needs to show Caption on one line in Font: the
// caption measured as the button draws it, and the room the button keeps
// around its text.
int CaptionButtonWidth(const TFont &Font, const std::string &Caption)
{
    // The bitmap serves only as a canvas to measure on, so one pixel is enough: DT_CALCRECT widens
    // Text to fit the caption and draws nothing.
    TBitmap Measure(1, 1);
    Measure.Canvas().Font().Assign(Font);
    TRect Text = Rect(0, 0, 0, 0);
    Measure.Canvas().DrawText(Caption, Text, DT_CALCRECT | DT_SINGLELINE);
    // Any button wide enough shows the room lost at the sides. If the content of this 100 wide
    // sample were 88, a caption of 60 would need 60 + 100 - 88 = 72.
    const TRect Button = Rect(0, 0, 100, 26);
    const TRect Content = ButtonContentRect(Button, TButtonLook::Classic, false, false, false);
    return Text.Width() + Button.Width() - Content.Width();
}

// The file system, the file dialog and the shell take plain strings: a copy
// of a field made for them is cleansed however the call ends.
class TWipeOnExit {
public:
    explicit TWipeOnExit(std::string &Text) : FText(Text) {}
    ~TWipeOnExit() { WipeString(FText); }
    TWipeOnExit(const TWipeOnExit &) = delete;
    TWipeOnExit &operator=(const TWipeOnExit &) = delete;

private:
    // Refers to the caller's string and does not own it. Declare the string before its guard, so
    // that it still exists when the guard wipes it.
    std::string &FText;
};

} // namespace

TfmUserAccnt::TfmUserAccnt(TComponent *AOwner) : TForm(AOwner)
{
    TLoadingScope loading(this);
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 434, 381); // borderless: the client is the whole window
    SetHelpContext(UserAccntHelpContext);
    Chrome.Build(*this, AccountEditorCaption, {DialogTitleHeight, 56, ChromeFooterColor, fsFlatRounded});
    popMaskEntries = new TPopupMenu(this);
    // One handler serves all entries and gets the clicked item as Sender; the "-" entry is a
    // separator line and gets none.
    for (const char *Entry : {"{ID}", "{PASSWORD}", "{NOTES}", "-", "{TAB}", "{ENTER}", "{WAIT}"}) {
        auto *Item = new TMenuItem(popMaskEntries);
        Item->SetCaption(Entry);
        if (!Item->IsLine())
            Item->OnClick = Method(this, &TfmUserAccnt::miSpecialKeyClick);
        popMaskEntries->Items()->Add(Item);
    }
    auto label = [&](const char *Caption, int Top) {
        return Place<TLabel>(paMain, Bounds(22, Top + 4, 92, 17), [&](TLabel &l) {
            l.SetCaption(Caption);
            l.SetTransparent(true);
        });
    };
    // The buttons beside the fields share one width, the layout's 80 or what
    // the longest caption needs in the window's font, and end where the notes
    // do; the fields end just left of them.
    constexpr int FieldLeft = 117, SideRight = 411, SideGap = 2;
    // At the usual 80 the buttons start at 331 and the fields are 212 wide. A caption needing 95
    // moves the start to 316 and narrows the fields to 197.
    const int SideWidth = std::max(
        {80, CaptionButtonWidth(Font(), GenerateCaption), CaptionButtonWidth(Font(), BrowseCaption)});
    const int SideLeft = SideRight - SideWidth;
    const int FieldWidth = SideLeft - SideGap - FieldLeft;
    auto edit = [&](int Top) {
        return Place<TFcEdit>(paMain, Bounds(FieldLeft, Top, FieldWidth, 25),
                              [](TFcEdit &e) { e.SetFrameVisible(true); });
    };
    auto sideButton = [&](const char *Caption, int Top, void (TfmUserAccnt::*Click)(TObject *)) {
        return Place<TFcButton>(paMain, Bounds(SideLeft, Top, SideWidth, 26), [&](TFcButton &b) {
            b.SetCaption(Caption);
            b.OnClick = Method(this, Click);
        });
    };
    laDesc = label("Description", 64);
    edDesc = edit(64);
    laLogonID = label("Logon ID", 92);
    edLogonID = edit(92);
    laPassword = label("Password", 120);
    edPassword = edit(120);
    buGeneratePassword = sideButton(GenerateCaption, 120, &TfmUserAccnt::buGeneratePasswordClick);
    laLink = label("Link", 148);
    edLink = Place<TFcEdit>(paMain, Bounds(FieldLeft, 148, FieldWidth, 25), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.OnChange = Method(this, &TfmUserAccnt::edLinkChange);
    });
    buBrowseLinks = sideButton(BrowseCaption, 148, &TfmUserAccnt::buBrowseLinksClick);
    laOnOpenLink = label("On open link", 176);
    cbOnOpenLink = Place<TFcComboBox>(paMain, Bounds(FieldLeft, 176, FieldWidth, 25), [&](TFcComboBox &c) {
        c.SetStyle(csDropDownList);
        c.SetFrameVisible(true);
        // The position in this list is what gets stored as OnOpenLink, so the order must match the
        // oo values; reordering would change the meaning of saved accounts.
        for (const char *Choice : {"Do nothing", "Copy Login ID to clipboard", "Copy Password to clipboard",
                                   "Copy Notes to clipboard"})
            c.Items().Add(Choice);
    });
    laMask = label("Hot key mask", 204);
    edMask = edit(204);
    buInsertInMask =
        Place<TFcMenuButton>(paMain, Bounds(SideLeft, 204, SideWidth, 26), [&](TFcMenuButton &b) {
            b.SetCaption("Insert");
            b.SetDropDownMenu(popMaskEntries);
        });
    laNotes = label("Notes", 232);
    moNotes = Place<TFcMemo>(paMain, Bounds(FieldLeft, 232, SideRight - 1 - FieldLeft, 69), [&](TFcMemo &m) {
        m.SetFrameVisible(true);
        m.SetScrollBars(ssVertical);
    });
    buTestLink = Chrome.FooterButton("Test link", mrNone, Bounds(14, 15, 80, 26));
    buTestLink->SetEnabled(false);
    buTestLink->OnClick = Method(this, &TfmUserAccnt::buTestLinkClick);
    // No modal result here, unlike Cancel: buOKClick sets mrOk itself once the account is
    // enciphered, so a failed save does not close the window.
    buOK = Chrome.FooterButton("&OK", mrNone, Bounds(145, 15, 66, 26));
    buOK->SetDefault(true);
    buOK->OnClick = Method(this, &TfmUserAccnt::buOKClick);
    buCancel = Chrome.FooterButton("Ca&ncel", mrCancel, Bounds(219, 15, 66, 26));
    buCancel->SetCancel(true);
    buHelp = Chrome.HelpButton(Bounds(349, 15, 66, 26));
    cbOnOpenLink->SetItemIndex(0);
    // Every field holds a deciphered secret.
    for (TCustomEdit *Box : std::initializer_list<TCustomEdit *>{edDesc, edLogonID, edPassword, edLink, edMask, moNotes})
        Box->SetSecret(true);
    SetActiveControl(edDesc);
    // Published last, when all the boxes exist, because the getters used through this pointer read
    // them without a check.
    fmUserAccnt = this;
}

// The editor held secrets in plain text: its boxes are emptied, and the
// hot keys no longer read from it, however it goes.
TfmUserAccnt::~TfmUserAccnt()
{
    // A later editor may have put itself here, and its entry must stay.
    if (fmUserAccnt == this)
        fmUserAccnt = nullptr;
    for (TCustomEdit *Box : std::initializer_list<TCustomEdit *>{edDesc, edLogonID, edPassword, edLink, edMask, moNotes})
        if (Box)
            Box->ClearText();
}

void TfmUserAccnt::SetUserAccnt(TCustomUserAccnt *Accnt)
{
    // FUserAccnt stays null on this path, which makes OK create an account. Only the password and
    // the mask have defaults; the other boxes are left as they are.
    if (!Accnt) {
        laTitle->SetCaption(AccountEditorTitle(true));
        const TNewAccountFields Fields = NewAccountFields(AppSettings);
        edPassword->SetSecretText(Fields.Password.View());
        edMask->SetSecretText(Fields.Mask);
        return;
    }
    TUserAccntRec Rec;
    Accnt->Decrypt(*Cipher, Rec, true); // may throw before anything is shown
    FUserAccnt = Accnt;
    edDesc->SetSecretText(Rec.Desc.View());
    edLogonID->SetSecretText(Rec.LogonID.View());
    edPassword->SetSecretText(Rec.Password.View());
    edLink->SetSecretText(Rec.Link.View());
    moNotes->SetSecretText(Rec.Notes.View());
    edMask->SetSecretText(Rec.Mask.View());
    // A stored value beyond the last choice is shown as ooNothing. The type is unsigned, so the
    // upper bound is the only check needed.
    cbOnOpenLink->SetItemIndex(Accnt->OnOpenLink <= ooCopyNotes ? int{Accnt->OnOpenLink} : int{ooNothing});
    edLinkChange(edLink); // the box may have no window yet to report the change
}

void TfmUserAccnt::SaveUserAccnt()
{
    TUserAccntRec Rec;
    Rec.Desc = GetDescription();
    Rec.Link = GetLink();
    Rec.LogonID = GetLogonID();
    Rec.Password = GetPassword();
    Rec.Notes = GetNotes();
    Rec.Mask = GetHotKeyMask();
    // For a new account FNewAccnt must already be set, as buOKClick does before calling.
    TCustomUserAccnt &Target = FUserAccnt ? *FUserAccnt : *FNewAccnt;
    Target.Encrypt(*Cipher, Rec);
    // Set only once Encrypt has returned, so a throw leaves the old choice in place. With nothing
    // selected the index is -1 and is stored as 0.
    Target.OnOpenLink = static_cast<std::uint8_t>(std::max(cbOnOpenLink->ItemIndex(), 0));
}

void TfmUserAccnt::buOKClick(TObject *)
{
    // A new account stays the editor's until it is enciphered: a failure
    // makes nothing and loses nothing.
    if (!FUserAccnt)
        FNewAccnt = std::make_unique<TCustomUserAccnt>(); // used last today
    try {
        SaveUserAccnt();
    } catch (...) {
        // Drops the unfinished account, so that TakeNewUserAccnt has nothing to hand out. The
        // rethrow skips the modal result, and the boxes keep their text for another try.
        if (!FUserAccnt)
            FNewAccnt.reset();
        throw;
    }
    SetModalResult(mrOk);
}

void TfmUserAccnt::buGeneratePasswordClick(TObject *)
{
    TfmPasswordGen Generator(nullptr);
    // The generator starts from the password now in the box, and only its OK writes one back.
    Generator.SetPassword(GetPassword().View());
    if (Generator.ShowModal() == mrOk)
        edPassword->SetSecretText(Generator.Password().View());
}

void TfmUserAccnt::buBrowseLinksClick(TObject *)
{
    TFileDialogRequest Request;
    Request.Kind = TFileDialogKind::fdOpen;
    Request.Owner = AsWindowHandle(Handle());
    Request.Filter = LinkFilter;
    Request.Options = ofFileMustExist;
    // Bound while both strings are still empty, so that whatever is put in them later is wiped on
    // every way out, a throw included.
    const TWipeOnExit WipeFolder(Request.InitialDir), WipeName(Request.FileName);
    {
        // The inner block ends the life of this copy, and wipes it, before the dialog opens. A
        // link that names no existing file, such as a web address, leaves folder and name unset.
        std::string Link(GetLink().View());
        const TWipeOnExit WipeLink(Link);
        if (!Link.empty() && FileSystem().FileExists(Link)) {
            Request.InitialDir = ExtractFilePath(Link);
            Request.FileName = ExtractFileName(Link);
        }
    }
    if (std::optional<std::string> Chosen = Platform().FileDialogs().ExecuteFileDialog(Request)) {
        const TWipeOnExit WipeChosen(*Chosen);
        edLink->SetSecretText(*Chosen);
    }
}

// Reads the box rather than Sender, so SetUserAccnt can call it directly.
void TfmUserAccnt::edLinkChange(TObject *) { buTestLink->SetEnabled(CanTestLink(GetLink().View())); }

void TfmUserAccnt::buTestLinkClick(TObject *)
{
    std::string Link(GetLink().View());
    const TWipeOnExit WipeLink(Link);
    const std::intptr_t Result =
        Platform().Shell().Execute(AsWindowHandle(Handle()), "open", Link, "", "", swShowMaximized);
    if (!ShellSucceeded(Result)) {
        MessageDialog(OpenLinkErrorText(Result), TMessageKind::mtWarning, mbOKOnly, 0, nullptr);
        return;
    }
    // After a successful open the test also does the copying, going by the choice now in the box
    // and not by the one saved in the account.
    const std::optional<TAccountField> Field =
        FieldCopiedOnOpenLink(static_cast<std::uint8_t>(std::max(cbOnOpenLink->ItemIndex(), 0)));
    if (!Field)
        return;
    const TSecret Text = *Field == TAccountField::LogonID    ? GetLogonID()
                         : *Field == TAccountField::Password ? GetPassword()
                                                             : GetNotes();
    // An empty field leaves the clipboard's present content alone.
    if (!Text.Empty())
        Platform().Clipboard().SetClipboardText(Text.View());
}

// The cast is unchecked, so this handler may be attached to menu items only.
void TfmUserAccnt::miSpecialKeyClick(TObject *Sender) { InsertMenuEntry(*edMask, *static_cast<TMenuItem *>(Sender)); }

} // namespace corvale
