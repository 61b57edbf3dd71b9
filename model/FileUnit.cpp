#include "model/FileUnit.h"

#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/FileSystem.h"
#include "model/Holidays.h"
#include "model/Prompts.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace corvale {

namespace {

constexpr char SupportAddress[] = "support@velquor.com";
// The tag every save writes (FileSignature holds the same once the settings
// have their defaults; the bytes written never depend on that).
constexpr char CurrentSignature[] = "cv20";

// Smallest size of each item in the file, so that a count can be checked
// against the bytes that remain before anything is read or allocated.
constexpr std::size_t MinGroupSize = 4;             // an empty name
constexpr std::size_t MinEventSize = 48 + 4 + 4;    // record, empty shortcut and notes
constexpr std::size_t MinEventV12Size = 40 + 4 + 4; // likewise
constexpr std::size_t MinEventV10Size = 8;          // a holiday's head
constexpr std::size_t MinAccntSize = 6 * 4 + 8 + 1; // six empty fields, date, byte

void Damaged(const char *What) { throw EReadError(What); }

// A date the calendar can hold: years 1 to 9999, whatever its time of day.
// (Not a number and the infinities fail the comparisons too.)
bool ValidDate(double D) { return D > kMinDateTime - 1 && D < kMaxDateTime + 1; }

// The rules every event read must keep, so that the routines working on the
// events (next date, rollover, texts) always end and never index outside
// their tables.
void CheckEvent(const TCustomEvent &E)
{
    if (!ValidDate(E.EventDate) || !ValidDate(E.AlarmTime))
        Damaged("date outside the calendar");
    if (E.PredefIndex >= kHolidayCount)
        Damaged("unknown holiday");
    if (!E.Recurring)
        return;
    if (E.FreqUnitCnt < 1)
        Damaged("interval of 0 or less");
    if (E.FreqFactor > 3)
        Damaged("unknown interval unit");
    // A holiday's dates come from the calendar, not from the rule below.
    if (E.PredefIndex >= 0)
        return;
    if (E.FreqFactor == 2 && (E.WeekDays & 0x7F) == 0) // none of the seven days
        Damaged("weekly event without a weekday");
    if (!E.FixDay && (E.DayAdj > 4 || E.DayKind > 9))
        Damaged("day of the month out of range");
}

// The current and the 1.2 event records agree from the holiday index to the
// alarm-shortcut flag (1.2 only numbered DayKind differently, which its
// reader corrects), so both decode that stretch here. Both records are read
// whole, with one check of their length.
constexpr std::size_t EventFieldsSize = 30;
constexpr std::size_t EventRecordSize = 8 + 8 + EventFieldsSize + 2; // dates, fields, group, spare
constexpr std::size_t EventV12RecordSize = 8 + EventFieldsSize + 2;  // date, fields, spare

double DoubleAt(const std::uint8_t *P) { return std::bit_cast<double>(TByteStream::LittleEndian(P, 8)); }

// The seven weekday Booleans at P (Sunday first) as bits 0..6, all at once:
// each byte's high bit is set where the byte is not zero, and one
// multiplication gathers the seven high bits into the top byte.
std::uint8_t WeekDayBits(const std::uint8_t *P)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7FULL;
    const std::uint64_t bytes = TByteStream::LittleEndian(P, 8) & 0xFFFFFFFFFFFFFFULL; // seven bytes
    const std::uint64_t high = (((bytes & kLow7) + kLow7) | bytes) & ~kLow7 & 0x80808080808080ULL;
    // Bit 8i + 7 of day i to bit 56 + i.
    return static_cast<std::uint8_t>(((high >> 7) * 0x0102040810204000ULL >> 56) & 0x7F);
}

void DecodeEventFields(const std::uint8_t *p, TCustomEvent &e)
{
    e.PredefIndex = static_cast<std::int8_t>(p[0]); // the low byte of 32 bits
    e.DaysNotice = static_cast<std::uint16_t>(TByteStream::LittleEndian(p + 4, 2));
    e.AlarmMinutes = static_cast<std::uint16_t>(TByteStream::LittleEndian(p + 8, 2));
    e.Alarm = p[10] != 0;
    e.AutoClear = p[11] != 0;
    e.Cleared = p[12] != 0;
    e.Recurring = p[13] != 0;
    e.FreqUnitCnt = static_cast<std::int8_t>(p[14]);
    e.FreqFactor = p[15];
    e.FixDay = p[16] != 0;
    e.DayAdj = p[17];
    e.DayKind = p[18];
    e.DayOfMonth = p[19];
    e.DeleteEvent = p[20] != 0;
    e.WeekDays = WeekDayBits(p + 21);
    e.PopupAlarmWindow = p[28] != 0;
    e.RunAlarmShortcut = p[29] != 0;
}

// The texts that close both records; a holiday keeps no name of its own.
void ReadEventTexts(TByteStream &s, TCustomEvent &e, TEventTextMaker &Texts)
{
    if (e.PredefIndex < 0)
        Texts.Assign(e.Name, s.TakeString());
    Texts.Assign(e.AlarmShortcut, s.TakeString());
    Texts.Assign(e.Notes, s.TakeString());
}

std::string DataIntegrityText()
{
    return std::string("Data integrity error detected!\r\n\nPlease report this error to Velquor Support <") +
           SupportAddress + ">.";
}

void Tell(const std::string &Text, TMessageKind Kind) { MessageDialog(Text, Kind, mbOKOnly, 0, nullptr); }

bool Ask(const std::string &Text)
{
    return MessageDialog(Text, TMessageKind::mtConfirmation, mbYesNo, 0, nullptr) == mrYes;
}

} // namespace

TCVStream::TCVStream() { Init(); }

TCVStream::~TCVStream() { FreeContents(); }

void TCVStream::Init()
{
    Groups = std::make_unique<TEventGroupList>();
    Events = std::make_unique<TEventList>();
    UserAccnts = std::make_unique<TUserAccntList>();
    Cipher = std::make_unique<TAccountCipher>();
}

void TCVStream::FreeContents()
{
    // Either list may go first: a group freed first is taken out of its
    // events, and an event freed first out of its group.
    Groups.reset();
    Events.reset();
    UserAccnts.reset();
    Cipher.reset();
}

// ---- writing

void TCVStream::WriteString(std::string_view S) { Stream->WriteString(S); }

void TCVStream::WriteEvent(const TCustomEvent &E, int GroupNumber)
{
    TByteStream &s = *Stream;
    s.WriteDouble(E.AlarmTime);
    s.WriteDouble(E.EventDate);
    s.WriteInt32(E.PredefIndex);
    s.WriteUInt32(E.DaysNotice);
    s.WriteUInt16(E.AlarmMinutes);
    s.WriteBool(E.Alarm);
    s.WriteBool(E.AutoClear);
    s.WriteBool(E.Cleared);
    s.WriteBool(E.Recurring);
    s.WriteInt8(E.FreqUnitCnt);
    s.WriteUInt8(E.FreqFactor);
    s.WriteBool(E.FixDay);
    s.WriteUInt8(E.DayAdj);
    s.WriteUInt8(E.DayKind);
    s.WriteUInt8(E.DayOfMonth);
    s.WriteBool(E.DeleteEvent);
    for (int d = 1; d <= 7; ++d)
        s.WriteBool(E.GetWeekDay(d));
    s.WriteBool(E.PopupAlarmWindow);
    s.WriteBool(E.RunAlarmShortcut);
    s.WriteInt8(static_cast<std::int8_t>(GroupNumber));
    s.WriteUInt8(0);
    if (E.PredefIndex < 0)
        WriteString(E.Name);
    WriteString(E.AlarmShortcut);
    WriteString(E.Notes);
}

void TCVStream::WriteUserAccnt(const TCustomUserAccnt &A)
{
    WriteString(A.Desc);
    WriteString(A.Link);
    WriteString(A.LogonID);
    WriteString(A.Password);
    WriteString(A.Notes);
    WriteString(A.Mask);
    Stream->WriteDouble(A.LastUsed);
    Stream->WriteUInt8(A.OnOpenLink);
}

void TCVStream::BuildImage()
{
    TByteStream &s = *Stream;
    s.WriteBytes(CurrentSignature, 4);

    // A group's position in the file is its number in the event records.
    std::unordered_map<const TEventGroup *, int> positions;
    const int groups = Groups->Count();
    s.WriteInt32(groups);
    for (int i = 0; i < groups; ++i) {
        TEventGroup *g = Groups->GetItem(i);
        g->Index = static_cast<std::uint8_t>(i);
        positions[g] = i;
        WriteString(g->Name);
    }

    const int events = Events->Count();
    s.WriteInt32(events);
    for (int i = 0; i < events; ++i) {
        const TCustomEvent &e = *Events->GetItem(i);
        int number = -1;
        if (e.Group) {
            auto it = positions.find(e.Group);
            // A reference the signed byte cannot hold would come back as
            // another group or none: refuse to write it.
            if (it == positions.end() || it->second >= MaxReferencedGroups)
                throw EWriteError("event refers to a group the file cannot name");
            number = it->second;
        }
        WriteEvent(e, number);
    }

    s.WriteBool(HasPassword);
    if (HasPassword) {
        s.WriteBytes(PasswordHash.data(), PasswordHash.size());
        IUserAccntSource &accnts = AccntView ? *AccntView : *UserAccnts;
        const std::size_t n = accnts.AccntCount();
        s.WriteInt32(static_cast<std::int32_t>(n));
        for (std::size_t i = 0; i < n; ++i)
            WriteUserAccnt(accnts.GetAccnt(i));
    }
}

bool TCVStream::SaveDocument()
{
    IFileSystem &fs = FileSystem();
    const std::string recovery = ChangeFileExt(FileName, RecoveryFileExt);
    Signature = FileSignature;
    Stream = std::make_unique<TByteStream>();
    bool result = false;
    try {
        BuildImage();
        if (fs.FileExists(FileName) && !fs.CopyOver(FileName, recovery))
            Tell("Unable to create recovery file!", TMessageKind::mtWarning);
        // The new content goes to a file beside the document and takes its
        // place in one step: a failure leaves the previous document whole.
        fs.WriteReplace(FileName, Stream->Bytes());
        Modified = false;
        Untitled = false;
        result = true;
    } catch (const EFileError &e) {
        Tell(std::string("Unable to write file to disk!\r\n\n") + e.what(), TMessageKind::mtError);
    } catch (const std::exception &) {
        Tell(DataIntegrityText(), TMessageKind::mtError);
        // Keep the last good copy from being overwritten by the next save.
        if (fs.FileExists(recovery))
            fs.SetReadOnly(recovery, true);
    }
    Stream.reset();
    return result;
}

// ---- reading

std::string TCVStream::ReadString() { return Stream->ReadString(); }

std::unique_ptr<TCustomEvent> TCVStream::ReadEvent(TEventMaker &Maker)
{
    TByteStream &s = *Stream;
    auto e = Maker.Make(); // every field has its initial value
    const std::uint8_t *p = s.Take(EventRecordSize);
    e->AlarmTime = DoubleAt(p);
    e->EventDate = DoubleAt(p + 8);
    DecodeEventFields(p + 16, *e);
    const int group = static_cast<std::int8_t>(p[16 + EventFieldsSize]);
    ReadEventTexts(s, *e, Maker.Texts);
    CheckEvent(*e);
    if (group >= 0) {
        if (group >= Groups->Count())
            Damaged("group number beyond the groups read");
        e->Group = Groups->GetItem(group);
    }
    return e;
}

std::unique_ptr<TCustomEvent> TCVStream::ReadEventV12(TEventMaker &Maker)
{
    TByteStream &s = *Stream;
    auto e = Maker.Make(); // every field has its initial value
    const std::uint8_t *p = s.Take(EventV12RecordSize);
    e->EventDate = DoubleAt(p);
    DecodeEventFields(p + 8, *e);
    ReadEventTexts(s, *e, Maker.Texts);
    // This version had no alarm time of its own and numbered the named
    // weekdays from 1.
    e->AlarmTime = e->EventDate;
    const int kind = e->DayKind;
    e->DayKind = static_cast<std::uint8_t>(kind > 0 ? std::min(kind + 2, 255) : 0);
    CheckEvent(*e);
    return e;
}

std::unique_ptr<TCustomEvent> TCVStream::ReadEventV10(TEventMaker &Maker)
{
    TByteStream &s = *Stream;
    auto e = Maker.Make(); // every field has its initial value
    e->PredefIndex = s.ReadInt8();
    s.Skip(3);
    e->DaysNotice = s.ReadUInt16();
    s.Skip(2);
    if (e->PredefIndex >= 0) {
        if (e->PredefIndex >= kHolidayCount)
            Damaged("unknown holiday");
        e->EventDate = GetHolidayDate(e->PredefIndex, Date());
        e->Recurring = true;
        e->FreqUnitCnt = e->PredefIndex == 22 ? 4 : 1;
        e->FreqFactor = 0;
    } else {
        Maker.Texts.Assign(e->Name, s.TakeString());
        e->Recurring = s.ReadBool();
        e->FreqUnitCnt = s.ReadInt8();
        e->FreqFactor = s.ReadUInt8();
        e->FixDay = s.ReadBool();
        e->DayAdj = s.ReadUInt8();
        e->DayOfMonth = s.ReadUInt8();
        // Stored 0..5 were Sunday..Friday and 6 any day.
        int kind = s.ReadUInt8() + 3;
        e->DayKind = static_cast<std::uint8_t>(kind == 9 ? 0 : std::min(kind, 255));
        e->DeleteEvent = s.ReadBool();
        e->EventDate = s.ReadDouble();
        if (!ValidDate(e->EventDate))
            Damaged("date outside the calendar");
        if (e->FreqFactor == 2)
            e->SetWeekDay(DayOfWeek(e->EventDate), true);
    }
    e->AutoClear = true;
    e->Cleared = true;
    e->AlarmTime = e->EventDate;
    CheckEvent(*e);
    return e;
}

std::unique_ptr<TCustomUserAccnt> TCVStream::ReadUserAccnt()
{
    auto a = std::make_unique<TCustomUserAccnt>(0.0);
    a->Desc = ReadString();
    a->Link = ReadString();
    a->LogonID = ReadString();
    a->Password = ReadString();
    a->Notes = ReadString();
    a->Mask = ReadString();
    a->LastUsed = Stream->ReadDouble();
    a->OnOpenLink = Stream->ReadUInt8();
    if (!ValidDate(a->LastUsed))
        Damaged("date outside the calendar");
    return a;
}

template <class TReadOne> void TCVStream::ReadEvents(TReadOne ReadOne, std::size_t MinSize)
{
    const std::size_t n = Stream->ReadCount(MinSize);
    Events->Reserve(Events->Count() + static_cast<int>(n));
    TEventMaker maker;
    for (std::size_t i = 0; i < n; ++i) {
        std::unique_ptr<TCustomEvent> e = ReadOne(maker);
        TCustomEvent *event = e.get();
        Events->Add(e.release());
        if (event->Group)
            event->Group->Add(event);
    }
}

bool TCVStream::ReadDocument()
{
    Stream = std::make_unique<TByteStream>(FileSystem().OpenRead(FileName));
    bool result = true;
    try {
        TByteStream &s = *Stream;
        char tag[4];
        s.ReadBytes(tag, 4);
        Signature.assign(tag, 4);
        if (Signature == "cv12") {
            ReadEvents([this](TEventMaker &Maker) { return ReadEventV12(Maker); }, MinEventV12Size);
        } else if (Signature == "cv20") {
            const std::size_t groups = s.ReadCount(MinGroupSize);
            for (std::size_t i = 0; i < groups; ++i)
                Groups->Add(ReadString());
            ReadEvents([this](TEventMaker &Maker) { return ReadEvent(Maker); }, MinEventSize);
            HasPassword = s.ReadBool();
            if (HasPassword) {
                s.ReadBytes(PasswordHash.data(), PasswordHash.size());
                const std::size_t accnts = s.ReadCount(MinAccntSize);
                for (std::size_t i = 0; i < accnts; ++i)
                    UserAccnts->Add(ReadUserAccnt());
            }
        } else {
            // The oldest files have no tag: their first four bytes are the
            // event count.
            Signature = "cv10";
            s.Seek(0);
            ReadEvents([this](TEventMaker &Maker) { return ReadEventV10(Maker); }, MinEventV10Size);
        }
    } catch (const EFileError &) {
        // The file could not be read to its end: not damage, but the
        // system's error, which reaches the caller as an open error would.
        Clear();
        throw;
    } catch (const std::exception &) {
        // A read past the end, a count the bytes cannot meet, a value no
        // document holds, more groups than a document can have.
        result = false;
    }
    if (!result)
        Clear();
    Stream.reset();
    return result;
}

void TCVStream::Clear()
{
    FreeContents();
    Init();
    HasPassword = false;
    PasswordHash.fill(0);
    Signature.clear();
    Stream.reset();
}

// ---- master password

TChangePasswordResult TCVStream::ChangeMasterPassword(std::string_view OldPassword,
                                                      std::string_view NewPassword)
{
    IUserAccntSource &accnts = AccntView ? *AccntView : *UserAccnts;
    return corvale::ChangeMasterPassword(*Cipher, accnts, HasPassword, PasswordHash, OldPassword,
                                         NewPassword);
}

void TCVStream::StoreMasterPasswordHash(const TPasswordDigest &Digest)
{
    corvale::StoreMasterPasswordHash(HasPassword, PasswordHash, Digest);
}

// ---- recovery

bool TCVStream::RestoreRecoveryFile()
{
    IFileSystem &fs = FileSystem();
    const std::string name = ExtractFileName(FileName);
    const std::string recovery = ChangeFileExt(FileName, RecoveryFileExt);
    const std::string recoveryName = ExtractFileName(recovery);
    const std::string notice = "File (" + name + ") appears to be corrupted!";

    if (!fs.FileExists(recovery)) {
        Tell(notice, TMessageKind::mtInformation);
        return false;
    }
    if (!Ask(notice + "\r\n\n" + "Recovery file (" + recoveryName + ") is available to restore" + "\r\n" +
             "(not including last session changes)." + "\r\n\n" + "Restore recovery file (recommended)?")) {
        fs.SetReadOnly(recovery, true);
        Tell("Recovery process aborted.\r\n\nTo help prevent accidental damage to the recovery file\r\n(" +
                 recoveryName + "), " + "that file's read-only attribute has been set.",
             TMessageKind::mtInformation);
        return false;
    }

    // A damaged file set aside earlier keeps its name: this one takes the
    // first free one.
    std::string corrupted = ChangeFileExt(FileName, CorruptedFileExt);
    for (int n = 2; fs.FileExists(corrupted) && n < 1000; ++n)
        corrupted = ChangeFileExt(FileName, ".CORRUPTED-" + std::to_string(n) + ".cvl");
    const std::string corruptedName = ExtractFileName(corrupted);

    if (!fs.Rename(FileName, corrupted)) {
        Tell("Unable to rename '" + name + "' as '" + corruptedName + "'!", TMessageKind::mtError);
        return false;
    }
    fs.SetReadOnly(recovery, false);
    if (fs.CopyOver(recovery, FileName)) {
        Tell("Recovery file restored successfully.\r\n\n  - '" + name + "' renamed as '" + corruptedName +
                 "'." + "\r\n" + "  - '" + recoveryName + "' restored as '" + name + "'.",
             TMessageKind::mtInformation);
        return true;
    }
    fs.SetReadOnly(recovery, true);
    // The document's name must not vanish: the damaged file goes back.
    fs.Rename(corrupted, FileName);
    Tell("Unable to restore " + std::string("'") + recoveryName + "' as '" + name + "'!",
         TMessageKind::mtError);
    return false;
}

bool TCVStream::LoadDocument()
{
    for (;;) {
        if (FileSystem().FileExists(FileName)) {
            if (ReadDocument())
                return true;
            if (RestoreRecoveryFile() && Ask("Try opening the restored file?"))
                continue;
            return false;
        }
        if (!Ask("File not found...\r\n" + FileName + "\r\n\n" + "Try again?"))
            return false;
    }
}

} // namespace corvale
