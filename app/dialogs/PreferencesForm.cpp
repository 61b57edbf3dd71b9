/*
 * Shows the program's settings on five tabbed pages and stores them only on Apply or OK. FormShow
 * loads the settings into a working copy, FState, and fills the controls from it. Handlers for
 * styles, colours and string shortcuts keep their part of the copy current, while ReadControls
 * collects the remaining values just before ApplyPreferences stores them. A changed preference
 * goes through Mark, which notes its page and enables Apply, and OK looks at that button to learn
 * whether there is anything to store. FLoading and LoadingStyle hold handlers back while code
 * rather than the user fills the controls.
 */
#include "app/dialogs/PreferencesForm.h"

#include "app/ListItemStyle.h"
#include "app/dialogs/KeyboardShortcutForm.h"
#include "framework/Application.h"
#include "framework/Builder.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/FileSystem.h"
#include "model/KeyboardShortcut.h"
#include "model/MainData.h"
#include "model/Prompts.h"
#include "platform/Platform.h"

namespace corvale {

namespace {

constexpr int FooterHeight = 48;
// Captions and patterns alternate between the bars, so another file type needs both parts.
constexpr const char *SoundFilter = "Sound files (*.wav)|*.wav|All files (*.*)|*.*";

} // namespace

// The kinds of control the preferences' pages are made of.
struct TfmPreferences::TPageKit {
    // A reference, so the kit must not outlive the form; the constructor keeps it as a local for
    // the time of the build.
    TfmPreferences &Form;

    // PageControl must exist before the first call. The help context stored on the sheet is the
    // one PageControlChange hands to the form when the tab is chosen.
    TFcTabSheet *Sheet(const char *Caption, int HelpContext) const
    {
        TFcPageControl *Pages = Form.PageControl;
        return Place<TFcTabSheet>(Pages, Bounds(0, 0, 514, 320), [&](TFcTabSheet &t) {
            t.SetPageControl(Pages);
            t.SetCaption(Caption);
            t.SetColor(ChromeBodyColor);
            t.SetHelpContext(HelpContext);
        });
    }
    TLabel *Label(TWinControl *Parent, const char *Caption, const TRect &Where) const
    {
        return Place<TLabel>(Parent, Where, [&](TLabel &l) {
            l.SetCaption(Caption);
            l.SetTransparent(true);
        });
    }
    TFcGroupBox *Group(TWinControl *Parent, const char *Caption, const TRect &Where) const
    {
        return Place<TFcGroupBox>(Parent, Where, [&](TFcGroupBox &g) { g.SetCaption(Caption); });
    }
    // The click handler is fixed to GeneralChange, so a radio button made here marks the General
    // page wherever it is placed.
    TFcRadioButton *Radio(TWinControl *Parent, const char *Caption, int Top) const
    {
        return Place<TFcRadioButton>(Parent, Bounds(12, Top, 460, 20), [&](TFcRadioButton &r) {
            r.SetCaption(Caption);
            r.OnClick = Method(&Form, &TfmPreferences::GeneralChange);
        });
    }
    // Click is taken by value, so a page can pass one handler to several controls: each call gets
    // its own copy and moves that into the control.
    TFcCheckBox *Check(TWinControl *Parent, const char *Caption, const TRect &Where, TNotifyEvent Click) const
    {
        return Place<TFcCheckBox>(Parent, Where, [&](TFcCheckBox &c) {
            c.SetCaption(Caption);
            c.OnClick = std::move(Click);
        });
    }
    TFcComboBox *List(TWinControl *Parent, const TRect &Where, std::initializer_list<const char *> Items,
                      TNotifyEvent Change) const
    {
        return Place<TFcComboBox>(Parent, Where, [&](TFcComboBox &c) {
            c.SetFrameVisible(true);
            c.SetStyle(csDropDownList);
            for (const char *Item : Items)
                c.Items().Add(Item);
            c.OnChange = std::move(Change);
        });
    }
    TFcColorComboBox *Colour(TWinControl *Parent, const TRect &Where, TNotifyEvent Change) const
    {
        return Place<TFcColorComboBox>(Parent, Where, [&](TFcColorComboBox &c) {
            c.SetFrameVisible(true);
            c.OnChange = std::move(Change);
        });
    }
    // A list for display: it cannot be edited and the tab key passes it by. HideSelection is off
    // so that the selected row stays marked while the user works in the controls beside it.
    TFcListView *Sample(TWinControl *Parent, const TRect &Where, const char *Column, int Width) const
    {
        return Place<TFcListView>(Parent, Where, [&](TFcListView &l) {
            l.SetFrameVisible(true);
            l.SetViewStyle(vsReport);
            l.SetReadOnly(true);
            l.SetRowSelect(true);
            l.SetHideSelection(false);
            l.SetTabStop(false);
            l.Columns().Add(Column, Width);
        });
    }
    // The caption sits 3 pixels below the edit's top so that the two texts line up. HotKeyChange
    // relies on its sender being one of the three edits it knows, so an edit added through this
    // helper must be added there as well.
    TFcHotKeyEdit *HotKey(TWinControl *Parent, const char *Caption, int Top) const
    {
        Label(Parent, Caption, Bounds(12, Top + 3, 150, 17));
        return Place<TFcHotKeyEdit>(Parent, Bounds(170, Top, 200, 23), [&](TFcHotKeyEdit &h) {
            h.SetFrameVisible(true);
            h.OnChange = Method(&Form, &TfmPreferences::HotKeyChange);
        });
    }
    TFcButton *Button(TWinControl *Parent, const char *Caption, const TRect &Where, TNotifyEvent Click) const
    {
        return Place<TFcButton>(Parent, Where, [&](TFcButton &b) {
            b.SetCaption(Caption);
            b.OnClick = std::move(Click);
        });
    }
};

// Only builds the controls; the settings' values arrive in FormShow. The page control comes before
// the pages, and the pages before the sample rows, because each step uses what the former one
// created.
TfmPreferences::TfmPreferences(TComponent *AOwner, IPreferencesHost &Host, const TPreferencesSources &Sources)
    : TForm(AOwner), FHost(Host), FSources(Sources)
{
    TLoadingScope loading(this);
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 522, 439); // borderless: the client is the whole window
    Chrome.Build(*this, "Corvale Preferences",
                 {DialogTitleHeight, FooterHeight, ChromeFooterColor, fsFlatRounded});
    paMain->SetColor(ChromeFooterColor); // the pages stand on the footer's grey
    // The five tabs need 510 pixels at the dialog's font: the pages run to 4
    // pixels from the window's sides.
    PageControl =
        Place<TFcPageControl>(paMain, Bounds(4, DialogTitleHeight + 6, 514, 345), [&](TFcPageControl &p) {
            p.TextColors().SetSelected(0xA65300);
            p.TextColors().SetUnselected(0x505050);
            p.SetTabHeight(23);
            p.SetRowIndent(6);
            p.SetRowOverlap(2);
            p.OnChange = Method(this, &TfmPreferences::PageControlChange);
        });
    // The pages in the order of their tabs, which is also the order of the tab key.
    const TPageKit Kit{*this};
    BuildGeneralPage(Kit);
    BuildEventListPage(Kit);
    BuildUserAccntListPage(Kit);
    BuildSoundsPage(Kit);
    BuildHotKeysPage(Kit);
    PageControl->SetActivePage(tsGeneral);
    BuildFooter();

    // The order is shared: a row's index here is also the item index in cbEventStatus and the
    // index into FState.EventStyles. "Current day event" is 2 in all three, so reorder them
    // together.
    for (const char *Status :
         {"Past event", "Event due for notice", "Current day event", "Past due event", "Future event"})
        lvEventSample->Items().Add()->SetCaption(Status);
    for (const char *Name :
         {"Bank", "Email", "Forum", "Library", "Music", "News", "Photos", "Shop", "Travel", "Work"})
        lvUserAccntSample->Items().Add()->SetCaption(Name);
    // Attached after the rows are in, so that filling the lists does not run these handlers.
    lvEventSample->OnCustomDrawItem = Method(this, &TfmPreferences::EventSampleDraw);
    lvEventSample->OnClick = Method(this, &TfmPreferences::EventSampleClick);
    lvEventSample->OnSelectItem = Method(this, &TfmPreferences::EventSampleSelectItem);
    lvUserAccntSample->OnCustomDrawItem = Method(this, &TfmPreferences::UserAccntSampleDraw);
    // Everything that needs a change, a selected shortcut or a sound file starts disabled. Mark,
    // ShortcutsSelectItem and SoundChange enable them later.
    buApply->SetEnabled(false);
    buModifyShortcut->SetEnabled(false);
    buDeleteShortcuts->SetEnabled(false);
    miModifyShortcut->SetEnabled(false);
    miDeleteShortcuts->SetEnabled(false);
    buTestStartSound->SetEnabled(false);
    buTestEndSound->SetEnabled(false);
    OnShow = Method(this, &TfmPreferences::FormShow);
    SetHelpContext(PrefsHelpContext(ppGeneral));
}

void TfmPreferences::BuildGeneralPage(const TPageKit &Kit)
{
    const TNotifyEvent general = Method(this, &TfmPreferences::GeneralChange);
    tsGeneral = Kit.Sheet("&General", PrefsHelpContext(ppGeneral));
    TFcGroupBox *startup = Kit.Group(tsGeneral, " Startup Mode ", Bounds(10, 8, 484, 96));
    rbStartConditional =
        Kit.Radio(startup, "Start normal if events are due for notice, otherwise start minimized", 20);
    // The tags 0, 1 and 2 are the values of StartupMode. FormShow finds the button by its tag,
    // while ReadControls spells the same numbers out, so a change here must be made there too.
    rbStartConditional->SetTag(0);
    rbStartMinimized = Kit.Radio(startup, "Always start minimized", 44);
    rbStartMinimized->SetTag(1);
    rbStartNormal = Kit.Radio(startup, "Always start normal", 68);
    rbStartNormal->SetTag(2);
    TFcGroupBox *regional = Kit.Group(tsGeneral, " Regional Settings ", Bounds(10, 112, 484, 80));
    Kit.Label(regional, "Short date format", Bounds(12, 26, 120, 17));
    cbDateFormat = Place<TFcComboBox>(regional, Bounds(140, 22, 150, 23), [&](TFcComboBox &c) {
        c.SetFrameVisible(true);
        c.SetStyle(csDropDownList);
        for (const char *Item : DateFormatItems())
            c.Items().Add(Item);
        c.OnChange = Method(this, &TfmPreferences::DateFormatChange);
    });
    Kit.Label(regional, "Sample:", Bounds(140, 52, 60, 17));
    // Empty until DateFormatChange writes today's date in the chosen format.
    laSDFSample = Kit.Label(regional, "", Bounds(204, 52, 260, 17));
    TFcGroupBox *others = Kit.Group(tsGeneral, " Others ", Bounds(10, 200, 484, 108));
    ckAutoSave = Kit.Check(others, "Auto-save mode", Bounds(12, 22, 300, 20), general);
    ckMinimizeOnClose =
        Kit.Check(others, "Minimize Corvale with Close button", Bounds(12, 46, 300, 20), general);
    Kit.Label(others, "Main font size", Bounds(12, 76, 120, 17));
    // The copy keeps the item's index and not the size: "10" is stored in FontSizeItem as 2.
    // Inserting a size would shift the meaning of the indexes after it.
    cbMainFontSize = Kit.List(others, Bounds(140, 72, 60, 23), {"8", "9", "10", "11", "12"}, general);
}

void TfmPreferences::BuildEventListPage(const TPageKit &Kit)
{
    const TNotifyEvent style = Method(this, &TfmPreferences::EventStyleChange);
    tsEventList = Kit.Sheet("&Event List", PrefsHelpContext(ppEventList));
    Kit.Label(tsEventList, "Event status", Bounds(12, 14, 110, 17));
    // Choosing a status is not a change of a preference: it only selects which of the five styles
    // the controls below show and edit.
    cbEventStatus = Kit.List(
        tsEventList, Bounds(130, 10, 180, 23),
        {"Past event", "Event due for notice", "Current day event", "Past due event", "Future event"},
        Method(this, &TfmPreferences::EventStatusChange));
    Kit.Label(tsEventList, "Font color", Bounds(12, 46, 110, 17));
    cbEventFontColor = Kit.Colour(tsEventList, Bounds(130, 42, 180, 23), style);
    TFcGroupBox *fontStyle = Kit.Group(tsEventList, " Font style ", Bounds(10, 76, 300, 76));
    ckFontBold = Kit.Check(fontStyle, "Bold", Bounds(12, 22, 120, 20), style);
    ckFontItalic = Kit.Check(fontStyle, "Italic", Bounds(12, 46, 120, 20), style);
    ckFontUnderline = Kit.Check(fontStyle, "Underline", Bounds(150, 22, 130, 20), style);
    ckFontStrikeout = Kit.Check(fontStyle, "Strikethrough", Bounds(150, 46, 130, 20), style);
    Kit.Label(tsEventList, "Background color", Bounds(12, 168, 110, 17));
    // One background serves all the statuses, so it has its own handler and stays out of the
    // per-status styles.
    cbEventBackgroundColor = Kit.Colour(tsEventList, Bounds(130, 164, 180, 23),
                                        Method(this, &TfmPreferences::EventBackgroundChange));
    Kit.Label(tsEventList, "Sample list view", Bounds(330, 14, 160, 17));
    lvEventSample = Kit.Sample(tsEventList, Bounds(330, 34, 160, 118), "Event", 140);
}

void TfmPreferences::BuildUserAccntListPage(const TPageKit &Kit)
{
    const TNotifyEvent account = Method(this, &TfmPreferences::UserAccntChange);
    tsUserAccntList = Kit.Sheet("&User Account List", PrefsHelpContext(ppUserAccntList));
    Kit.Label(tsUserAccntList, "Font color", Bounds(12, 14, 110, 17));
    cbUserAccntFontColor = Kit.Colour(tsUserAccntList, Bounds(130, 10, 180, 23), account);
    Kit.Label(tsUserAccntList, "Font style", Bounds(12, 46, 110, 17));
    // The positions are a contract with UserAccntFontStyleIndex and FlagsOfUserAccntFontStyle,
    // which translate between an item and the bold and italic flags. FormShow also counts on item
    // 0 being the plain style.
    cbUserAccntFontStyle = Kit.List(tsUserAccntList, Bounds(130, 42, 180, 23),
                                    {"Regular", "Italic", "Bold", "Bold Italic"}, account);
    Kit.Label(tsUserAccntList, "Background color", Bounds(12, 78, 110, 17));
    cbUserAccntBackColor = Kit.Colour(tsUserAccntList, Bounds(130, 74, 180, 23), account);
    Kit.Label(tsUserAccntList, "Sample list view", Bounds(330, 14, 160, 17));
    lvUserAccntSample = Kit.Sample(tsUserAccntList, Bounds(330, 34, 160, 150), "Description", 130);
    TFcGroupBox *locking = Kit.Group(tsUserAccntList, " Locking Options ", Bounds(10, 196, 484, 80));
    // Both lock boxes use the account handler just to mark the page; their ticks are read by
    // ReadControls.
    ckLockOnMinimize = Kit.Check(locking, "Lock on minimize", Bounds(12, 22, 200, 20), account);
    ckLockOnIdle = Kit.Check(locking, "Lock after...", Bounds(12, 48, 110, 20), account);
    seIdleTime = Place<TFcSpinEdit>(locking, Bounds(126, 46, 50, 23), [&](TFcSpinEdit &s) {
        s.SetFrameVisible(true);
        s.SetMin(1);
        s.SetMax(90);
        s.SetIntegersOnly(true);
        s.SetAllowKeyEdit(true);
        // The starting value is set before OnChange is attached, so it does not run
        // IdleTimeChange, which would tick "Lock after...".
        s.SetValue(2);
        s.OnChange = Method(this, &TfmPreferences::IdleTimeChange);
    });
    Kit.Label(locking, "minutes of inactivity", Bounds(184, 50, 200, 17));
}

void TfmPreferences::BuildSoundsPage(const TPageKit &Kit)
{
    // One handler serves both rows. It compares the sender with the start sound's button and takes
    // any other sender to mean the end sound.
    const TNotifyEvent select = Method(this, &TfmPreferences::SelectSoundClick);
    const TNotifyEvent test = Method(this, &TfmPreferences::TestSoundClick);
    tsAlarmSounds = Kit.Sheet("&Sounds", PrefsHelpContext(ppSounds));
    Kit.Label(tsAlarmSounds, "Sound to play when an alarm goes off", Bounds(12, 14, 400, 17));
    edStartSound = Place<TFcEdit>(tsAlarmSounds, Bounds(12, 36, 380, 23), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.OnChange = Method(this, &TfmPreferences::SoundChange);
    });
    buSelectStartSound = Kit.Button(tsAlarmSounds, "...", Bounds(398, 35, 40, 25), select);
    buSelectStartSound->SetHint("Select sound file");
    buTestStartSound = Kit.Button(tsAlarmSounds, "Test", Bounds(444, 35, 50, 25), test);
    buTestStartSound->SetHint("Test sound file");
    Kit.Label(tsAlarmSounds, "Sound to play at the end of a countdown", Bounds(12, 74, 400, 17));
    edEndSound = Place<TFcEdit>(tsAlarmSounds, Bounds(12, 96, 380, 23), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.OnChange = Method(this, &TfmPreferences::SoundChange);
    });
    buSelectEndSound = Kit.Button(tsAlarmSounds, "...", Bounds(398, 95, 40, 25), select);
    buSelectEndSound->SetHint("Select sound file");
    buTestEndSound = Kit.Button(tsAlarmSounds, "Test", Bounds(444, 95, 50, 25), test);
    buTestEndSound->SetHint("Test sound file");
    for (TFcButton *b : {buSelectStartSound, buTestStartSound, buSelectEndSound, buTestEndSound})
        b->SetShowHint(true);
}

void TfmPreferences::BuildHotKeysPage(const TPageKit &Kit)
{
    tsHotKeys = Kit.Sheet("&Hot Keys", PrefsHelpContext(ppHotKeys));
    TFcGroupBox *appKeys = Kit.Group(tsHotKeys, " Application Hot Keys ", Bounds(10, 8, 484, 104));
    hkActivateCorvale = Kit.HotKey(appKeys, "Corvale Activation", 20);
    hkAutoLogon = Kit.HotKey(appKeys, "Auto-login", 46);
    hkAutoFillPassword = Kit.HotKey(appKeys, "Auto-fill Password", 72);
    TFcGroupBox *shortcuts = Kit.Group(tsHotKeys, " Keyboard &String Shortcuts  ", Bounds(10, 120, 484, 190));
    lvShortcuts = Place<TFcListView>(shortcuts, Bounds(12, 22, 340, 156), [&](TFcListView &l) {
        l.SetFrameVisible(true);
        l.SetViewStyle(vsReport);
        // Several rows can be deleted in one go, so the handlers below have to cope with more than
        // one selected row.
        l.SetMultiSelect(true);
        l.SetRowSelect(true);
        l.SetReadOnly(true);
        l.SetColor(clWhite);
        l.Columns().Add("Hot Key", 100);
        l.Columns().Add("Keyboard String", 200);
        l.OnSelectItem = Method(this, &TfmPreferences::ShortcutsSelectItem);
        l.OnKeyDown = Method(this, &TfmPreferences::ShortcutsKeyDown);
        l.OnDblClick = Method(this, &TfmPreferences::buModifyShortcutClick);
    });
    // The form is the menu's owner and frees it, so no delete is needed.
    pmShortcuts = new TPopupMenu(this);
    // The menu shares its handlers with the buttons on the right, so both routes behave alike.
    // Their enabled states are kept in step by ShortcutsSelectItem.
    miNewShortcut =
        pmShortcuts->Items()->Add("&New shortcut...", Method(this, &TfmPreferences::buAddShortcutClick));
    miModifyShortcut = pmShortcuts->Items()->Add("&Modify shortcut...",
                                                 Method(this, &TfmPreferences::buModifyShortcutClick));
    miDeleteShortcuts = pmShortcuts->Items()->Add("&Delete shortcuts...",
                                                  Method(this, &TfmPreferences::buDeleteShortcutsClick));
    lvShortcuts->SetPopupMenu(pmShortcuts);
    buAddShortcut = Kit.Button(shortcuts, "New...", Bounds(362, 22, 110, 26),
                               Method(this, &TfmPreferences::buAddShortcutClick));
    buModifyShortcut = Kit.Button(shortcuts, "Modify...", Bounds(362, 54, 110, 26),
                                  Method(this, &TfmPreferences::buModifyShortcutClick));
    buDeleteShortcuts = Kit.Button(shortcuts, "Delete...", Bounds(362, 86, 110, 26),
                                   Method(this, &TfmPreferences::buDeleteShortcutsClick));
}

void TfmPreferences::BuildFooter()
{
    // No modal result here: buOKClick has to store the changes first and then sets mrOk itself.
    buOK = Chrome.FooterButton("&OK", mrNone, Bounds(200, 11, 70, 26));
    buOK->SetDefault(true);
    buOK->OnClick = Method(this, &TfmPreferences::buOKClick);
    buCancel = Chrome.FooterButton("Ca&ncel", mrCancel, Bounds(276, 11, 70, 26));
    buCancel->SetCancel(true);
    buApply = Chrome.FooterButton("&Apply", mrNone, Bounds(352, 11, 70, 26));
    buApply->OnClick = Method(this, &TfmPreferences::buApplyClick);
    buHelp = Chrome.HelpButton(Bounds(440, 11, 70, 26));
    for (TFcButton *b : {buOK, buCancel, buApply, buHelp})
        b->SetColor(ChromeButtonColor);
}

// Loads a fresh copy at each showing, so edits left over from an earlier cancelled showing are
// dropped.
void TfmPreferences::FormShow(TObject *)
{
    // Setting the controls below raises their change handlers. The flag keeps those calls from
    // marking pages and from writing half-filled controls back into the copy.
    FLoading = true;
    FState = LoadPreferences(AppSettings, *KeyboardShortcutList, FSources);
    for (TFcRadioButton *Mode : {rbStartConditional, rbStartMinimized, rbStartNormal})
        if (Mode->Tag() == FState.StartupMode)
            Mode->SetChecked(true);
    cbDateFormat->SetItemIndex(FState.DateFormatItem);
    // The null sender asks for the sample to be redrawn without marking the page.
    DateFormatChange(nullptr);
    ckMinimizeOnClose->SetChecked(FState.MinimizeOnClose);
    ckAutoSave->SetChecked(FState.AutoSave);
    cbMainFontSize->SetItemIndex(FState.FontSizeItem);
    // The status must be chosen first, because ShowEventStyle looks up the style by this index.
    cbEventStatus->SetItemIndex(0);
    ShowEventStyle();
    cbEventBackgroundColor->SetSelectedColor(FState.EventBackColor);
    lvEventSample->SetColor(FState.EventBackColor);
    cbUserAccntFontColor->SetSelectedColor(static_cast<TColor>(FState.UserAccntStyle.Color));
    cbUserAccntBackColor->SetSelectedColor(FState.UserAccntBackColor);
    lvUserAccntSample->SetColor(FState.UserAccntBackColor);
    ckLockOnMinimize->SetChecked(FState.LockOnMinimize);
    // Setting the minutes would normally tick "Lock after..." through IdleTimeChange. FLoading
    // prevents that, and the stored tick follows on the next line.
    seIdleTime->SetValue(FState.IdleMinutes);
    ckLockOnIdle->SetChecked(FState.LockOnIdle);
    if (FState.UserAccntStyle.Bold || FState.UserAccntStyle.Italic)
        cbUserAccntFontStyle->SetItemIndex(UserAccntFontStyleIndex(FState.UserAccntStyle.Bold, FState.UserAccntStyle.Italic));
    else
        cbUserAccntFontStyle->SetItemIndex(0);
    edStartSound->SetText(FState.StartSound);
    edEndSound->SetText(FState.EndSound);
    // Sets the Test buttons even when both texts are empty and setting them changed nothing.
    SoundChange(nullptr);
    hkActivateCorvale->SetHotKey(FState.AppHotKeys[0]);
    hkAutoLogon->SetHotKey(FState.AppHotKeys[1]);
    hkAutoFillPassword->SetHotKey(FState.AppHotKeys[2]);
    FillShortcutRows();
    if (lvShortcuts->Items().Count() > 0)
        lvShortcuts->SetItemFocused(lvShortcuts->Items().Item(0));
    // The flag is lowered only after the last control is filled; ClearChanges then gives the user
    // a clean start with Apply disabled.
    FLoading = false;
    ClearChanges();
}

void TfmPreferences::FillShortcutRows()
{
    lvShortcuts->Items().Clear();
    for (const TShortcutRow &Row : FState.Shortcuts) {
        TListItem *Item = lvShortcuts->Items().Add();
        Item->SetCaption(Row.HotKey);
        Item->SetSubItems({Row.Keys});
    }
}

// The single way in which a change becomes pending. The page's flag travels in FState to
// ApplyPreferences, and the enabled Apply button tells buOKClick that there is work to do.
void TfmPreferences::Mark(TPrefsPage Page)
{
    if (FLoading)
        return;
    FState.Marked[Page] = true;
    buApply->SetEnabled(true);
}

void TfmPreferences::ClearChanges()
{
    FState.ClearChanges();
    buApply->SetEnabled(false);
}

void TfmPreferences::GeneralChange(TObject *) { Mark(ppGeneral); }

void TfmPreferences::DateFormatChange(TObject *Sender)
{
    // An item without a format gives an empty sample instead of being passed to FormatDateTime.
    const std::string Format = DateFormatForItem(cbDateFormat->ItemIndex());
    laSDFSample->SetCaption(Format.empty() ? "" : FormatDateTime(Format, Date()));
    if (Sender)
        Mark(ppGeneral);
}

void TfmPreferences::ShowEventStyle()
{
    // The flag protects the copy. cbEventStatus already names the new status, so without it
    // setting the colour would raise EventStyleChange, which would copy the four ticks of the
    // former status into the new one. Going from a bold status to a plain one would make the plain
    // one bold.
    LoadingStyle = true;
    // With nothing chosen the index is -1, which must not reach the array; the first status is
    // shown instead.
    const int Status = std::max(cbEventStatus->ItemIndex(), 0);
    const TListItemStyle &Style = FState.EventStyles[static_cast<std::size_t>(Status)];
    cbEventFontColor->SetSelectedColor(static_cast<TColor>(Style.Color));
    ckFontBold->SetChecked(Style.Bold);
    ckFontItalic->SetChecked(Style.Italic);
    ckFontUnderline->SetChecked(Style.Underline);
    ckFontStrikeout->SetChecked(Style.Strikeout);
    LoadingStyle = false;
}

void TfmPreferences::EventStatusChange(TObject *) { ShowEventStyle(); }

// A click on a sample row edits that status; a click that leaves no row
// selected changes nothing.
void TfmPreferences::EventSampleClick(TObject *)
{
    if (TListItem *Row = lvEventSample->Selected()) {
        cbEventStatus->SetItemIndex(Row->Index());
        ShowEventStyle();
    }
}

// The sample shows styles, not a cursor: a selected row carries no focus mark.
void TfmPreferences::EventSampleSelectItem(TObject *, TListItem *Item, bool Selected)
{
    if (Selected && Item && Item->Focused())
        Item->SetFocused(false);
}

// Copies all five controls into the chosen status's style, whichever of them changed. The sample
// has to be repainted by hand, since its rows take their look from FState while they are drawn.
void TfmPreferences::EventStyleChange(TObject *)
{
    if (LoadingStyle || FLoading)
        return;
    TListItemStyle &Style = FState.EventStyles[static_cast<std::size_t>(std::max(cbEventStatus->ItemIndex(), 0))];
    Style.Color = static_cast<std::int32_t>(cbEventFontColor->SelectedColor());
    Style.Bold = ckFontBold->Checked();
    Style.Italic = ckFontItalic->Checked();
    Style.Underline = ckFontUnderline->Checked();
    Style.Strikeout = ckFontStrikeout->Checked();
    lvEventSample->Invalidate();
    Mark(ppEventList);
}

void TfmPreferences::EventBackgroundChange(TObject *)
{
    if (FLoading)
        return; // the copy is being shown, not changed
    FState.EventBackColor = cbEventBackgroundColor->SelectedColor();
    lvEventSample->SetColor(FState.EventBackColor);
    Mark(ppEventList);
}

// Also reached from the two lock boxes; the style and colour are then written again with the
// values they already have. The list is both recoloured and repainted, because the font of its
// rows is applied only during drawing.
void TfmPreferences::UserAccntChange(TObject *)
{
    if (FLoading)
        return; // the copy is being shown, not changed
    FState.UserAccntStyle.Color = static_cast<std::int32_t>(cbUserAccntFontColor->SelectedColor());
    FlagsOfUserAccntFontStyle(std::max(cbUserAccntFontStyle->ItemIndex(), 0), FState.UserAccntStyle.Bold,
                              FState.UserAccntStyle.Italic);
    FState.UserAccntBackColor = cbUserAccntBackColor->SelectedColor();
    lvUserAccntSample->SetColor(FState.UserAccntBackColor);
    lvUserAccntSample->Invalidate();
    Mark(ppUserAccntList);
}

void TfmPreferences::IdleTimeChange(TObject *)
{
    if (FLoading)
        return;
    // Entering a time switches the idle lock on: changing 2 to 5 also ticks "Lock after...".
    ckLockOnIdle->SetChecked(true);
    Mark(ppUserAccntList);
}

void TfmPreferences::SoundChange(TObject *Sender)
{
    // Both buttons are refreshed whichever edit changed, which lets FormShow call this once, with
    // a null sender that leaves the page unmarked.
    buTestStartSound->SetEnabled(!edStartSound->GetText().empty());
    buTestEndSound->SetEnabled(!edEndSound->GetText().empty());
    if (Sender)
        Mark(ppSounds);
}

void TfmPreferences::SelectSoundClick(TObject *Sender)
{
    TFcEdit *Edit = Sender == buSelectStartSound ? edStartSound : edEndSound;
    TFileDialogRequest Request;
    Request.Kind = TFileDialogKind::fdOpen;
    Request.Owner = AsWindowHandle(Handle());
    Request.Filter = SoundFilter;
    Request.Options = ofFileMustExist;
    // A file already named sets the dialog's starting folder and name; for C:\Sounds\bell.wav the
    // name offered is bell.wav. With an empty edit both are left at their defaults.
    if (const std::string Current = Edit->GetText(); !Current.empty()) {
        Request.InitialDir = ExtractFilePath(Current);
        Request.FileName = ExtractFileName(Current);
    }
    // A cancelled dialog gives no value and leaves the edit alone. A chosen file goes through the
    // edit's own change handler, which enables Test and marks the page.
    if (std::optional<std::string> Chosen = Platform().FileDialogs().ExecuteFileDialog(Request))
        Edit->SetText(*Chosen);
}

void TfmPreferences::TestSoundClick(TObject *Sender)
{
    // Plays what the edit names now, so a sound can be tried before it is applied.
    Platform().Sound().PlayWaveFile((Sender == buTestStartSound ? edStartSound : edEndSound)->GetText());
}

void TfmPreferences::HotKeyChange(TObject *Sender)
{
    auto *Edit = static_cast<TFcHotKeyEdit *>(Sender);
    // Room for exactly the two other edits. Sender must be one of the three in the loop: one is
    // then skipped and N ends at 2, while a foreign sender would write past the array.
    TShortCut Others[2] = {};
    int N = 0;
    for (TFcHotKeyEdit *Other : {hkActivateCorvale, hkAutoLogon, hkAutoFillPassword})
        if (Other != Edit)
            Others[N++] = Other->HotKey();
    const TShortCut Kept = ResolveAppHotKey(Edit->HotKey(), Others[0], Others[1], FState.Shortcuts);
    // Setting the key can raise this handler again, so it is set only when the resolved key
    // differs. ResolveAppHotKey must accept its own answer for the calls to come to rest.
    if (Kept != Edit->HotKey())
        Edit->SetHotKey(Kept);
    Mark(ppHotKeys);
}

// Ignores its arguments and counts the selection afresh, so it can be called with nulls after the
// rows were rebuilt.
void TfmPreferences::ShortcutsSelectItem(TObject *, TListItem *, bool)
{
    const auto Selected = static_cast<std::size_t>(lvShortcuts->SelCount());
    buModifyShortcut->SetEnabled(CanModifyShortcut(Selected));
    buDeleteShortcuts->SetEnabled(CanDeleteShortcuts(Selected));
    miModifyShortcut->SetEnabled(CanModifyShortcut(Selected));
    miDeleteShortcuts->SetEnabled(CanDeleteShortcuts(Selected));
}

void TfmPreferences::ShortcutsKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    // Acts on bare keys only: Ctrl+Insert or Shift+Delete does nothing here.
    if (!Shift.Empty())
        return;
    // A key does not pass through the button, so Modify and Delete check its enabled state
    // themselves. New is possible at all times and needs no check.
    if (Key == VK_INSERT)
        buAddShortcutClick(nullptr);
    else if (Key == VK_RETURN && buModifyShortcut->Enabled())
        buModifyShortcutClick(nullptr);
    else if (Key == VK_DELETE && buDeleteShortcuts->Enabled())
        buDeleteShortcutsClick(nullptr);
}

void TfmPreferences::buAddShortcutClick(TObject *) { EditShortcut(-1); }

void TfmPreferences::buModifyShortcutClick(TObject *)
{
    // A double click can arrive with no row under it or while Modify is disabled; both cases end
    // here.
    if (TListItem *Row = lvShortcuts->Selected(); Row && buModifyShortcut->Enabled())
        EditShortcut(Row->Index());
}

// Row is the index of the shortcut to change, or -1 for a new one. FState is touched only after
// mrOk, so cancelling the editor leaves both the copy and the list as they were.
void TfmPreferences::EditShortcut(int Row)
{
    TfmKeyboardShortcut Editor(nullptr);
    // The keys in use are taken from the working copy and from the hot key edits as they stand, so
    // changes not yet applied count too. Row tells which shortcut is itself being edited.
    Editor.UsedHotKeys = UsedHotKeysFor(
        FState.Shortcuts, Row, {hkActivateCorvale->HotKey(), hkAutoLogon->HotKey(), hkAutoFillPassword->HotKey()});
    if (Row >= 0) {
        Editor.SetHotKeyText(FState.Shortcuts[static_cast<std::size_t>(Row)].HotKey);
        Editor.SetKeyboardString(FState.Shortcuts[static_cast<std::size_t>(Row)].Keys);
    }
    if (Editor.ShowModal() != mrOk)
        return;
    const TShortcutRow Made{RowHotKeyCaption(Editor.GetHotKeyText()), Editor.GetKeyboardString()};
    if (Row >= 0)
        FState.Shortcuts[static_cast<std::size_t>(Row)] = Made;
    else {
        FState.Shortcuts.push_back(Made);
        // The new shortcut is the last one: after a fourth is appended, Row becomes 3.
        Row = static_cast<int>(FState.Shortcuts.size()) - 1;
    }
    FillShortcutRows();
    lvShortcuts->ClearSelection();
    // Fetched only now, because the refill has replaced the list's items. The former selection is
    // cleared so that the edited shortcut ends up as the only selected row.
    TListItem *Item = lvShortcuts->Items().Item(Row);
    lvShortcuts->SetItemFocused(Item);
    Item->SetSelected(true);
    Item->MakeVisible(false);
    Mark(ppHotKeys);
}

void TfmPreferences::buDeleteShortcutsClick(TObject *)
{
    const auto Selected = static_cast<std::size_t>(lvShortcuts->SelCount());
    // With nothing selected the question is not asked. No and Cancel both leave the shortcuts
    // alone.
    if (Selected == 0 || MessageDialog(DeleteShortcutsQuestion(Selected), TMessageKind::mtConfirmation,
                                       mbYesNoCancel, 0, nullptr) != mrYes)
        return;
    // Runs from the end so that an erase does not move the entries still to be visited. With rows
    // 1 and 3 selected, 3 goes first and 1 keeps its place; the other way round, 3 would have
    // become 2. The list's own rows stay as they are until the refill, so their indexes still
    // match.
    for (int I = lvShortcuts->Items().Count() - 1; I >= 0; --I)
        if (lvShortcuts->Items().Item(I)->Selected())
            FState.Shortcuts.erase(FState.Shortcuts.begin() + I);
    lvShortcuts->BeginUpdate();
    FillShortcutRows();
    lvShortcuts->EndUpdate();
    // The refilled list has no selection, so the buttons and menu items are brought up to date
    // directly.
    ShortcutsSelectItem(nullptr, nullptr, false);
    Mark(ppHotKeys);
}

// The controls' values into the copy (the style and colour handlers keep
// their own parts up to date as they change).
void TfmPreferences::ReadControls()
{
    // None checked (an unknown stored mode left untouched) stores "normal".
    FState.StartupMode = rbStartConditional->Checked() ? 0 : rbStartMinimized->Checked() ? 1 : 2;
    // The index is kept as it is, so -1 for "nothing chosen" passes through, unlike the font size
    // below, which falls back to the first item.
    FState.DateFormatItem = cbDateFormat->ItemIndex();
    FState.AutoSave = ckAutoSave->Checked();
    FState.MinimizeOnClose = ckMinimizeOnClose->Checked();
    FState.FontSizeItem = std::max(cbMainFontSize->ItemIndex(), 0);
    FState.LockOnMinimize = ckLockOnMinimize->Checked();
    FState.LockOnIdle = ckLockOnIdle->Checked();
    FState.IdleMinutes = seIdleTime->IntValue();
    FState.StartSound = edStartSound->GetText();
    FState.EndSound = edEndSound->GetText();
    // The order is fixed: FormShow reads activation, auto-login and auto-fill back from positions
    // 0, 1 and 2.
    FState.AppHotKeys = {hkActivateCorvale->HotKey(), hkAutoLogon->HotKey(), hkAutoFillPassword->HotKey()};
}

// The controls must be read first, since ApplyPreferences works from FState and not from the
// window. The form stays open, so a further change enables Apply again through Mark.
void TfmPreferences::ApplyChanges()
{
    ReadControls();
    ApplyPreferences(FState, AppSettings, *KeyboardShortcutList, FHost);
    buApply->SetEnabled(false);
}

void TfmPreferences::buOKClick(TObject *)
{
    // A disabled Apply button means that nothing changed since loading or the last Apply, so
    // storing is skipped; the result is mrOk either way.
    if (buApply->Enabled())
        ApplyChanges();
    SetModalResult(mrOk);
}

void TfmPreferences::buApplyClick(TObject *) { ApplyChanges(); }

void TfmPreferences::PageControlChange(TObject *)
{
    SetHelpContext(PageControl->ActivePage()->HelpContext());
    // On arriving at the event page without a selected sample row, the first one is selected and
    // the controls follow it. With a row already selected this is skipped, so returning to the
    // page keeps the status being edited.
    if (PageControl->ActivePage() == tsEventList && !lvEventSample->Selected()) {
        lvEventSample->SetSelected(lvEventSample->Items().Item(0));
        cbEventStatus->SetItemIndex(0);
        ShowEventStyle();
    }
}

void TfmPreferences::EventSampleDraw(TObject *, TListItem *Item, TCustomDrawState, bool &)
{
    // Runs as each row is painted and reads the working copy, so the sample shows changes before
    // they are applied. The clamp keeps the index within the five styles.
    ApplyListItemStyle(lvEventSample->Canvas().Font(),
                       FState.EventStyles[static_cast<std::size_t>(std::clamp(Item->Index(), 0, 4))]);
}

void TfmPreferences::UserAccntSampleDraw(TObject *, TListItem *, TCustomDrawState, bool &)
{
    // The rows share one style, so the item is not looked at.
    ApplyListItemStyle(lvUserAccntSample->Canvas().Font(), FState.UserAccntStyle, TStyleLines::Ignored);
}

} // namespace corvale
