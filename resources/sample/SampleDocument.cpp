#include "resources/sample/SampleDocument.h"

#include "model/FileUnit.h"
#include "model/Holidays.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace corvale {

namespace {

// Weekday numbers of the event model: 1 Sunday .. 7 Saturday.
enum { Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
// Interval units.
enum : std::uint8_t { Years = 0, Months = 1, Weeks = 2, Days = 3 };

class TSampleBuilder {
public:
    TSampleBuilder(TCVStream &Doc, TDateTime Base) : FDoc(Doc), FBase(Base) {}

    TCustomEvent &Event(const std::string &Name, const char *GroupName, TDateTime Date) {
        auto Event = std::make_unique<TCustomEvent>();
        Event->Name = Name;
        Event->PredefIndex = -1;
        Event->EventDate = Date;
        Event->FreqUnitCnt = 1;
        Event->FixDay = true;
        Event->DayOfMonth = static_cast<std::uint8_t>(DayOf(Date));
        if (GroupName) {
            Event->Group = FDoc.Groups->FindOrAdd(GroupName);
            Event->Group->Add(Event.get());
        }
        TCustomEvent &Result = *Event;
        FDoc.Events->AddSorted(Event.release());
        return Result;
    }

    // Cleared, and clearing itself at every later occurrence: the file is
    // written once, on a fixed day, and opened on any day after; each event
    // then rolls forward to its next occurrence instead of showing past due.
    TCustomEvent &Recurring(const std::string &Name, const char *GroupName, TDateTime Date,
                            std::uint8_t Unit, int Count) {
        TCustomEvent &E = Event(Name, GroupName, Date);
        E.Recurring = true;
        E.FreqFactor = Unit;
        E.FreqUnitCnt = static_cast<std::int8_t>(Count);
        E.AutoClear = true;
        E.Cleared = true;
        return E;
    }

    void Holiday(std::string_view HolidayName, int DaysNotice) {
        const auto Found = std::find(HolidayNames.begin(), HolidayNames.end(), HolidayName);
        if (Found == HolidayNames.end())
            throw std::logic_error("no built-in holiday named " + std::string(HolidayName));
        const int Index = static_cast<int>(Found - HolidayNames.begin());
        TCustomEvent &E = Recurring("", "Holidays", GetHolidayDate(Index, FBase), Years, 1);
        E.PredefIndex = static_cast<std::int8_t>(Index);
        E.DaysNotice = static_cast<std::uint16_t>(DaysNotice);
    }

    TDateTime Day(int Offset) const { return FBase + Offset; }

private:
    TCVStream &FDoc;
    TDateTime FBase;
};

} // namespace

void BuildSampleDocument(TCVStream &Doc, TDateTime Base) {
    Base = DateOf(Base);
    TSampleBuilder B(Doc, Base);

    B.Holiday("New Year's Day", 3);
    B.Holiday("Valentine's Day", 7);
    B.Holiday("Easter Sunday", 7);
    B.Holiday("Christmas Day", 14);

    TCustomEvent &Birthday = B.Recurring("Mom's Birthday", "Family", B.Day(40), Years, 1);
    Birthday.DaysNotice = 14;
    Birthday.Notes = "Order flowers a week ahead.";

    TCustomEvent &Wedding = B.Recurring("Wedding Anniversary -- [2010]", "Family", B.Day(130), Years, 1);
    Wedding.DaysNotice = 10;

    TCustomEvent &Rent = B.Recurring("Pay the rent", "Household", EncodeDate(YearOf(Base), MonthOf(Base), 1),
                                     Months, 1);
    Rent.DayOfMonth = 1;
    Rent.DaysNotice = 3;

    // The third Thursday of every month.
    TCustomEvent &Club = B.Recurring("Book club", nullptr, B.Day(0), Months, 1);
    Club.FixDay = false;
    Club.DayAdj = 2;
    Club.DayKind = 7;
    Club.EventDate = Club.GetNextDate(Base);
    Club.DaysNotice = 2;

    // Mondays and Wednesdays at 18:30, with an alarm window five minutes ahead.
    TCustomEvent &Gym = B.Recurring("Gym", nullptr, B.Day(0), Weeks, 1);
    Gym.SetWeekDay(Monday, true);
    Gym.SetWeekDay(Wednesday, true);
    Gym.EventDate = Gym.GetNextDate(Base) + EncodeTime(18, 30, 0);
    Gym.Alarm = true;
    Gym.PopupAlarmWindow = true;
    Gym.AlarmMinutes = 5;
    Gym.AlarmTime = Gym.EventDate - EncodeTime(0, 5, 0);

    B.Recurring("Water the plants", "Household", B.Day(1), Days, 3);

    // Twice a year, with a time of day and an alarm.
    TCustomEvent &Dentist =
        B.Recurring("Dentist check-up", nullptr, B.Day(21) + EncodeTime(10, 15, 0), Months, 6);
    Dentist.DaysNotice = 5;
    Dentist.Alarm = true;
    Dentist.PopupAlarmWindow = true;
    Dentist.AlarmMinutes = 30;
    Dentist.AlarmTime = Dentist.EventDate - EncodeTime(0, 30, 0);
    Dentist.Notes = "Bring the insurance card.";

    // Once only, cleared, kept for future reference once its day has passed:
    // after that day it shows as a past event. (Deleted once passed, it would
    // be gone from every opening after that day, and each opening would
    // change the document.)
    TCustomEvent &Parcel = B.Event("Collect the parcel", "Household", B.Day(6));
    Parcel.DeleteEvent = false;
    Parcel.Cleared = true;

    // The one sample account, enciphered under the sample master password.
    Doc.Cipher->KeyFromPassword(SampleMasterPassword);
    Doc.StoreMasterPasswordHash(HashPassword(SampleMasterPassword));
    TUserAccntRec Rec;
    Rec.Desc = "Sample Web Mail";
    Rec.Link = "https://mail.example.com/";
    Rec.LogonID = "sample.user";
    Rec.Password = "Sample-Passw0rd";
    Rec.Notes = "A sample account: change or delete it.";
    Rec.Mask = "{ID}{TAB}{PASSWORD}{ENTER}";
    auto Accnt = std::make_unique<TCustomUserAccnt>(Base);
    Accnt->OnOpenLink = ooCopyLogonID;
    Accnt->Encrypt(*Doc.Cipher, Rec);
    Doc.UserAccnts->Add(std::move(Accnt));
    Doc.Cipher->Wipe();
}

} // namespace corvale
