/*
 * Parse copies the input into parts through a bounds-checked cursor, MutateOnce draws one kind of
 * change and applies it to those parts, and Bytes writes them out again in file order. Counts are
 * held apart from the vectors they describe, so a count can disagree with its contents; steps that
 * add or remove an element move its count along. The Has flags decide which counts and sections
 * are written, and Complete sets the early ones before something is added to a file cut short. A
 * byte in each record decides whether a name follows, so record and texts depend on each other.
 */
#pragma once
// A document file seen as its parts, for a mutator that changes a document the
// way its layout allows: the tag, the counts, the groups, the 48-byte (40 in
// "cv12", a head and a body in the oldest files) event records field by field,
// the strings with their lengths, the password section and the accounts.
// Random bytes seldom get past a count that must match what follows; changes
// made here keep the counts and lengths true unless a change is meant to break
// them, so the reader's deeper rules (dates, rules, groups, accounts) and what
// the program does with the events it read get exercised.
//
// Any bytes parse: what does not fit the layout is kept as the tail, and
// Bytes() of a parsed file gives the file back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace corvale::fuzz {

using TBytes = std::vector<std::uint8_t>;

// Cv10 has no tag of its own: Parse chooses it when the first four bytes are neither of the two
// tags, and Bytes writes none for it.
enum class TVersion { Cv20, Cv12, Cv10 };

// A field of an event record and the kind of values worth trying in it.
enum class TFieldKind { Date, Holiday, Word, Bool, UnitCount, Unit, DayAdj, DayKind, DayOfMonth, Group };
struct TField {
    std::size_t Offset;
    std::size_t Size;
    TFieldKind Kind;
};

// The current record; the 1.2 record is the same from EventDate on, 8 bytes
// earlier and without the group byte.
inline constexpr TField Cv20Fields[] = {
    {0, 8, TFieldKind::Date},       {8, 8, TFieldKind::Date},       {16, 4, TFieldKind::Holiday},
    {20, 4, TFieldKind::Word},      {24, 2, TFieldKind::Word},      {26, 1, TFieldKind::Bool},
    {27, 1, TFieldKind::Bool},      {28, 1, TFieldKind::Bool},      {29, 1, TFieldKind::Bool},
    {30, 1, TFieldKind::UnitCount}, {31, 1, TFieldKind::Unit},      {32, 1, TFieldKind::Bool},
    {33, 1, TFieldKind::DayAdj},    {34, 1, TFieldKind::DayKind},   {35, 1, TFieldKind::DayOfMonth},
    {36, 1, TFieldKind::Bool},      {37, 1, TFieldKind::Bool},      {38, 1, TFieldKind::Bool},
    {39, 1, TFieldKind::Bool},      {40, 1, TFieldKind::Bool},      {41, 1, TFieldKind::Bool},
    {42, 1, TFieldKind::Bool},      {43, 1, TFieldKind::Bool},      {44, 1, TFieldKind::Bool},
    {45, 1, TFieldKind::Bool},      {46, 1, TFieldKind::Group},
};
// The oldest version's 16-byte body of a user event.
inline constexpr TField Cv10BodyFields[] = {
    {0, 1, TFieldKind::Bool},   {1, 1, TFieldKind::UnitCount}, {2, 1, TFieldKind::Unit},
    {3, 1, TFieldKind::Bool},   {4, 1, TFieldKind::DayAdj},    {5, 1, TFieldKind::DayOfMonth},
    {6, 1, TFieldKind::DayKind}, {7, 1, TFieldKind::Bool},     {8, 8, TFieldKind::Date},
};

// The tabled fields end with byte 46, so changes by field leave byte 47 as it is; the raw byte
// change in MutateOnce can reach it.
inline constexpr std::size_t Cv20RecordSize = 48;
inline constexpr std::size_t Cv12RecordSize = 40;
inline constexpr std::size_t Cv10HeadSize = 8;
inline constexpr std::size_t Cv10BodySize = 16;
inline constexpr std::size_t AccntFields = 6;

struct TEventShape {
    TBytes Record; // cv20: 48 bytes; cv12: 40; cv10: the 8-byte head
    TBytes Body;   // cv10 user events only: 16 bytes
    std::string Name, Shortcut, Notes;

    // The index moves because the 1.2 record lacks the first 8 bytes of the current one (16 - 8 =
    // 8), while the oldest head begins with it.
    std::size_t HolidayOffset(TVersion V) const { return V == TVersion::Cv20 ? 16 : V == TVersion::Cv12 ? 8 : 0; }
    // Only the low byte of the index decides, read as signed: 0 to 127 is a holiday, 0xFF (-1) a
    // user event. A stored 0x1FF is therefore a user event and 0x100 a holiday. Record must
    // already have its full size.
    bool IsHoliday(TVersion V) const { return static_cast<std::int8_t>(Record[HolidayOffset(V)]) >= 0; }
};

struct TAccntShape {
    std::string Fields[AccntFields];
    std::uint8_t Tail[9] = {}; // the last-used date and the open-link byte
};

class TDocumentShape {
public:
    TVersion Version = TVersion::Cv20;
    // Whether each count was there: a file cut short before it has none.
    bool HasGroupCount = false;
    bool HasEventCount = false;
    std::int32_t GroupCount = 0;
    std::vector<std::string> Groups;
    std::int32_t EventCount = 0;
    std::vector<TEventShape> Events;
    bool HasPasswordSection = false; // the password byte is present
    std::uint8_t PasswordByte = 0;
    TBytes Digest;                   // up to 32 bytes
    bool HasAccntCount = false;
    std::int32_t AccntCount = 0;
    std::vector<TAccntShape> Accnts;
    TBytes Tail; // what follows where the layout stopped fitting

    static TDocumentShape Parse(const std::uint8_t *Data, std::size_t Size)
    {
        TReader r{Data, Size};
        TDocumentShape d;
        if (Size >= 4 && std::memcmp(Data, "cv20", 4) == 0) {
            d.Version = TVersion::Cv20;
            r.Pos = 4;
        } else if (Size >= 4 && std::memcmp(Data, "cv12", 4) == 0) {
            d.Version = TVersion::Cv12;
            r.Pos = 4;
        } else {
            d.Version = TVersion::Cv10;
        }
        // ParseBody leaves the cursor at the beginning of the first part that did not fit. The
        // tail starts there, which is what lets Bytes return the input unchanged.
        d.ParseBody(r);
        d.Tail.assign(Data + r.Pos, Data + Size);
        return d;
    }

    // Follows the order in which ParseBody reads. Counts come from their own fields and not from
    // the vector sizes, so a false count, from the input or from ChangeCount, reaches the file as
    // it is.
    TBytes Bytes() const
    {
        TBytes b;
        if (Version == TVersion::Cv20)
            b.insert(b.end(), {'c', 'v', '2', '0'});
        else if (Version == TVersion::Cv12)
            b.insert(b.end(), {'c', 'v', '1', '2'});
        if (HasGroupCount)
            PutI32(b, GroupCount);
        for (const std::string &g : Groups)
            PutStr(b, g);
        if (HasEventCount)
            PutI32(b, EventCount);
        for (const TEventShape &e : Events) {
            b.insert(b.end(), e.Record.begin(), e.Record.end());
            if (Version == TVersion::Cv10) {
                if (!e.IsHoliday(Version)) {
                    PutStr(b, e.Name);
                    b.insert(b.end(), e.Body.begin(), e.Body.end());
                }
                continue;
            }
            if (!e.IsHoliday(Version))
                PutStr(b, e.Name);
            PutStr(b, e.Shortcut);
            PutStr(b, e.Notes);
        }
        // Accounts are written only inside a password section that has a count; without those
        // flags they stay out of the file even when the vector holds some.
        if (HasPasswordSection) {
            b.push_back(PasswordByte);
            b.insert(b.end(), Digest.begin(), Digest.end());
            if (HasAccntCount) {
                PutI32(b, AccntCount);
                for (const TAccntShape &a : Accnts) {
                    for (const std::string &f : a.Fields)
                        PutStr(b, f);
                    b.insert(b.end(), a.Tail, a.Tail + 9);
                }
            }
        }
        b.insert(b.end(), Tail.begin(), Tail.end());
        return b;
    }

    // One change of the kinds listed in the header's comment. Strings and raw
    // bytes are changed by Mutate (libFuzzer's own byte mutator).
    template <class TMutateBytes> void MutateOnce(std::mt19937 &Rng, TMutateBytes &&Mutate)
    {
        // The draw runs from 0 to 13. Two numbers lead to a single field change, which doubles its
        // share, and 13 falls to the default. A case that has to pick an existing event does
        // nothing when there is none.
        switch (Pick(Rng, 14)) {
        case 0:
            ChangeVersion(Rng);
            break;
        case 1:
        case 2:
            if (!Events.empty())
                ChangeField(Rng, Events[Pick(Rng, Events.size())]);
            break;
        case 3:
            AddEvent(Rng);
            break;
        case 4:
            if (!Events.empty()) {
                Events.erase(Events.begin() + Pick(Rng, Events.size()));
                Step(EventCount, -1);
            }
            break;
        case 5:
            if (!Events.empty()) {
                TEventShape &e = Events[Pick(Rng, Events.size())];
                // Each text has one chance in three: a third for Name, then half of the remaining
                // two thirds for each of the others. A holiday's name is not written, so changing
                // it leaves the bytes the same.
                std::string &s = Pick(Rng, 3) == 0 ? e.Name : Pick(Rng, 2) ? e.Shortcut : e.Notes;
                ChangeString(Rng, s, Mutate);
            }
            break;
        case 6:
            if (Version == TVersion::Cv20) {
                if (Groups.empty() || Pick(Rng, 2)) {
                    Complete();
                    Groups.push_back("G" + std::to_string(Pick(Rng, 1000)));
                    Step(GroupCount, 1);
                } else {
                    ChangeString(Rng, Groups[Pick(Rng, Groups.size())], Mutate);
                }
            }
            break;
        case 7:
            if (!Groups.empty()) {
                Groups.pop_back();
                Step(GroupCount, -1);
            }
            break;
        case 8:
            ChangeCount(Rng);
            break;
        case 9:
            ChangePasswordSection(Rng, Mutate);
            break;
        case 10:
            if (!Events.empty()) { // a copy of an event, or an event moved
                std::size_t i = Pick(Rng, Events.size());
                // Copied before the erase, which would end the life of the original. The event is
                // then inserted in both cases and the count goes up by one, so a move leaves the
                // count as it was and a copy raises it.
                TEventShape e = Events[i];
                if (Pick(Rng, 2)) {
                    Events.erase(Events.begin() + i);
                    Step(EventCount, -1);
                }
                Events.insert(Events.begin() + Pick(Rng, Events.size() + 1), std::move(e));
                Step(EventCount, 1);
            }
            break;
        case 11:
            if (Tail.empty() || Pick(Rng, 2))
                Tail.push_back(static_cast<std::uint8_t>(Rng()));
            else
                Tail.resize(Pick(Rng, Tail.size()));
            break;
        case 12:
            if (!Events.empty()) // every event on one day or one rule: ties in the order, many rollovers
                SpreadField(Rng);
            break;
        default:
            if (!Events.empty()) {
                TEventShape &e = Events[Pick(Rng, Events.size())];
                TBytes &raw = e.Body.empty() || Pick(Rng, 2) ? e.Record : e.Body;
                std::string s(raw.begin(), raw.end());
                s = Mutate(s, s.size());
                s.resize(raw.size()); // the record keeps its size
                std::copy(s.begin(), s.end(), raw.begin());
            }
            break;
        }
    }

private:
    // A cursor that checks Left before it reads. A read that fails returns false with Pos where it
    // was, and the parser relies on this to begin the tail at the right byte.
    struct TReader {
        const std::uint8_t *Data;
        std::size_t Size;
        std::size_t Pos = 0;
        std::size_t Left() const { return Size - Pos; }
        bool I32(std::int32_t &V)
        {
            if (Left() < 4)
                return false;
            // Least significant byte first, whatever the host's own order: the bytes E8 03 00 00
            // give 0x3E8, which is 1000.
            std::uint32_t u = 0;
            for (int i = 3; i >= 0; --i)
                u = (u << 8) | Data[Pos + i];
            V = static_cast<std::int32_t>(u);
            Pos += 4;
            return true;
        }
        bool Str(std::string &S)
        {
            std::size_t start = Pos;
            std::int32_t n;
            // The negative test comes before the cast, which would turn -1 into a huge size. On
            // failure the four length bytes already read are given back.
            if (!I32(n) || n < 0 || static_cast<std::size_t>(n) > Left()) {
                Pos = start;
                return false;
            }
            S.assign(reinterpret_cast<const char *>(Data + Pos), static_cast<std::size_t>(n));
            Pos += static_cast<std::size_t>(n);
            return true;
        }
        bool Raw(TBytes &B, std::size_t N)
        {
            if (Left() < N)
                return false;
            B.assign(Data + Pos, Data + Pos + N);
            Pos += N;
            return true;
        }
    };

    // With no choices it gives 0 and draws no number, so a caller that indexes with the result
    // must first make sure that the container is not empty.
    static std::size_t Pick(std::mt19937 &Rng, std::size_t N) { return N ? Rng() % N : 0; }
    // A count moved by one, wrapping as the 32 bits in the file do.
    static void Step(std::int32_t &Count, int By)
    {
        // Goes through unsigned because ChangeCount can leave the largest value in a count:
        // 0x7FFFFFFF plus 1 becomes the smallest negative number without a signed overflow.
        Count = static_cast<std::int32_t>(static_cast<std::uint32_t>(Count) + static_cast<std::uint32_t>(By));
    }

    // Before adding to a part of a file that was cut short: the parts before
    // it are there from now on, and what was cut goes.
    void Complete(bool UpToPassword = false)
    {
        // When the event count is missing, the tail is the cut part itself; left in place, it
        // would follow the new count and be read as events. With UpToPassword the same goes for a
        // missing password section.
        if (!HasEventCount || (UpToPassword && !HasPasswordSection))
            Tail.clear();
        HasGroupCount = Version == TVersion::Cv20;
        HasEventCount = true;
    }

    static void PutI32(TBytes &B, std::int32_t V)
    {
        for (int i = 0; i < 4; ++i)
            B.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(V) >> (8 * i)));
    }
    static void PutStr(TBytes &B, const std::string &S)
    {
        PutI32(B, static_cast<std::int32_t>(S.size()));
        B.insert(B.end(), S.begin(), S.end());
    }

    std::size_t RecordSize() const
    {
        return Version == TVersion::Cv20 ? Cv20RecordSize : Version == TVersion::Cv12 ? Cv12RecordSize : Cv10HeadSize;
    }

    // Each part is taken only when it fits whole; the first that does not
    // ends the parse and the rest is the tail.
    void ParseBody(TReader &R)
    {
        if (Version == TVersion::Cv20) {
            if (!R.I32(GroupCount))
                return;
            HasGroupCount = true;
            // A negative count runs the loop zero times. One that is too high ends at the first
            // string that does not fit, and the groups read so far stay.
            for (std::int32_t i = 0; i < GroupCount; ++i) {
                std::string g;
                if (!R.Str(g))
                    return;
                Groups.push_back(std::move(g));
            }
        }
        if (!R.I32(EventCount))
            return;
        HasEventCount = true;
        for (std::int32_t i = 0; i < EventCount; ++i) {
            // An event can fail after its record or name was already read, so the cursor goes back
            // to the event's start and the whole of it lands in the tail.
            const std::size_t start = R.Pos;
            TEventShape e;
            if (!ParseEvent(R, e)) {
                R.Pos = start;
                return;
            }
            Events.push_back(std::move(e));
        }
        if (Version != TVersion::Cv20 || R.Left() < 1)
            return;
        HasPasswordSection = true;
        PasswordByte = R.Data[R.Pos++];
        // After a zero byte neither digest nor accounts are looked for; whatever is left goes to
        // the tail.
        if (PasswordByte == 0)
            return;
        // A short digest is kept with the bytes there are, 20 of 32 for instance; the accounts are
        // read only after a full one.
        const std::size_t digest = std::min<std::size_t>(R.Left(), 32);
        R.Raw(Digest, digest);
        if (digest < 32 || !R.I32(AccntCount))
            return;
        HasAccntCount = true;
        for (std::int32_t i = 0; i < AccntCount; ++i) {
            const std::size_t start = R.Pos;
            TAccntShape a;
            bool ok = true;
            for (std::string &f : a.Fields)
                ok = ok && R.Str(f);
            if (!ok || R.Left() < 9) {
                R.Pos = start;
                return;
            }
            std::memcpy(a.Tail, R.Data + R.Pos, 9);
            R.Pos += 9;
            Accnts.push_back(std::move(a));
        }
    }

    bool ParseEvent(TReader &R, TEventShape &E) const
    {
        if (!R.Raw(E.Record, RecordSize()))
            return false;
        if (Version == TVersion::Cv10)
            return E.IsHoliday(Version) || (R.Str(E.Name) && R.Raw(E.Body, Cv10BodySize));
        if (!E.IsHoliday(Version) && !R.Str(E.Name))
            return false;
        return R.Str(E.Shortcut) && R.Str(E.Notes);
    }

    // ---- values worth trying, per kind of field

    static double InterestingDate(std::mt19937 &Rng)
    {
        static const double Dates[] = {
            0,        -693593,  -693594, 2958465, 2958466, 45000, 45000.5, -0.5, 1e15, -1e15, 1e300,
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
        };
        switch (Pick(Rng, 3)) {
        case 0:
            return Dates[Pick(Rng, std::size(Dates))];
        case 1: // a day of the years around today, sometimes with a time
            // The fraction is a whole minute of the day: a draw of 360 gives 0.25, which is 6:00.
            return 43000 + Pick(Rng, 5000) + (Pick(Rng, 3) == 0 ? Pick(Rng, 1440) / 1440.0 : 0);
        default: // anywhere in the calendar
            // The highest draw is 3652058, which gives 2958465. The span is thus -693593 to
            // 2958465, the two bounds that Dates lists beside the values one day outside them.
            return -693593 + static_cast<double>(Pick(Rng, 3652059));
        }
    }

    static std::uint64_t InterestingValue(std::mt19937 &Rng, TFieldKind Kind, std::size_t Groups)
    {
        // The step through 32 bits keeps the bit pattern of negative values: -1 becomes
        // 0xFFFFFFFF. Store then takes as many low bytes as the field has, so a one-byte field
        // gets 0xFF, and 0x10000 in a two-byte field is stored as 0.
        auto one = [&](std::initializer_list<int> Values) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(Values.begin()[Pick(Rng, Values.size())]));
        };
        switch (Kind) {
        case TFieldKind::Holiday:
            return Pick(Rng, 2) ? Pick(Rng, 72) : one({-1, -2, 72, 127, -128, 0x100, 0x1FF});
        case TFieldKind::Word:
            return one({0, 1, 7, 365, 1439, 1440, 0x7FFF, 0xFFFF, 0x10000, -1});
        case TFieldKind::Bool:
            return one({0, 1, 1, 2, 255});
        case TFieldKind::UnitCount:
            return one({1, 1, 2, 3, 9, 52, 127, 0, -1, -128});
        case TFieldKind::Unit:
            return one({0, 1, 2, 3, 4, 255});
        case TFieldKind::DayAdj:
            return one({0, 1, 2, 3, 4, 5, 255});
        case TFieldKind::DayKind:
            return Pick(Rng, 2) ? Pick(Rng, 10) : one({10, 11, 253, 254, 255});
        case TFieldKind::DayOfMonth:
            return one({0, 1, 15, 28, 29, 30, 31, 32, 255});
        case TFieldKind::Group:
            // With three groups the common draw gives -1 to 2: the indexes of the groups, or -1,
            // stored as 0xFF, the byte AddEvent writes when there are no groups. One time in three
            // a value away from these is tried.
            return Pick(Rng, 3) ? static_cast<std::uint64_t>(Pick(Rng, Groups + 1)) - 1 : one({127, -128, -2});
        case TFieldKind::Date:
            break;
        }
        return 0;
    }

    static void Store(TBytes &B, const TField &F, std::uint64_t V)
    {
        for (std::size_t i = 0; i < F.Size; ++i)
            B[F.Offset + i] = static_cast<std::uint8_t>(V >> (8 * i));
    }
    static void StoreDate(TBytes &B, std::size_t Offset, double D)
    {
        // The double's bits are moved into an integer so that shifting writes the low byte first
        // on any host. The 8 bytes from Offset on must lie within B.
        std::uint64_t u;
        std::memcpy(&u, &D, 8);
        for (int i = 0; i < 8; ++i)
            B[Offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    }

    // The fields of an event's record or body in this version, and the bytes
    // they are in.
    std::vector<std::pair<TField, TBytes *>> FieldsOf(TEventShape &E) const
    {
        std::vector<std::pair<TField, TBytes *>> fields;
        // Of the 8-byte head only the index and the two-byte word at 4 are offered. The body's
        // fields join them when a full body is there, so a holiday has just two.
        if (Version == TVersion::Cv10) {
            fields.push_back({TField{0, 1, TFieldKind::Holiday}, &E.Record});
            fields.push_back({TField{4, 2, TFieldKind::Word}, &E.Record});
            if (E.Body.size() == Cv10BodySize)
                for (const TField &f : Cv10BodyFields)
                    fields.push_back({f, &E.Body});
            return fields;
        }
        for (const TField &f : Cv20Fields) {
            if (Version == TVersion::Cv20) {
                fields.push_back({f, &E.Record});
            } else if (f.Offset >= 8 && f.Kind != TFieldKind::Group) {
                // The same field in a record without the first 8 bytes: the holiday index at 16
                // moves to 8, the last flag at 45 to 37. The first date has no place there and is
                // left out.
                TField g = f;
                g.Offset -= 8;
                fields.push_back({g, &E.Record});
            }
        }
        return fields;
    }

    void SetField(std::mt19937 &Rng, TEventShape &E, const TField &F, TBytes &B)
    {
        const bool wasHoliday = E.IsHoliday(Version);
        if (F.Kind == TFieldKind::Date)
            StoreDate(B, F.Offset, InterestingDate(Rng));
        else
            Store(B, F, InterestingValue(Rng, F.Kind, Groups.size()));
        // A holiday keeps no name (and, in the oldest files, no body): keep
        // the texts that follow in step with the index.
        if (E.IsHoliday(Version) != wasHoliday && !wasHoliday) {
            E.Name.clear();
            E.Body.clear();
        } else if (E.IsHoliday(Version) != wasHoliday && Version == TVersion::Cv10) {
            E.Body = NewCv10Body(Rng);
        }
    }

    void ChangeField(std::mt19937 &Rng, TEventShape &E)
    {
        auto fields = FieldsOf(E);
        auto &[field, bytes] = fields[Pick(Rng, fields.size())];
        SetField(Rng, E, field, *bytes);
    }

    // The same field set to one value in many events.
    void SpreadField(std::mt19937 &Rng)
    {
        // The first event only serves to draw an offset and a size. They are then looked up in the
        // record of a second event; a body field that matches nothing there changes nothing.
        auto fields = FieldsOf(Events[Pick(Rng, Events.size())]);
        const TField field = fields[Pick(Rng, fields.size())].first;
        TEventShape &source = Events[Pick(Rng, Events.size())];
        for (auto &[f, bytes] : FieldsOf(source))
            if (f.Offset == field.Offset && f.Size == field.Size && bytes == &source.Record) {
                // The value is drawn once, into the source, and its bytes are then copied to about
                // three in four of the events, which makes them equal to the last bit.
                SetField(Rng, source, f, *bytes);
                for (TEventShape &e : Events)
                    if (e.Record.size() == source.Record.size() && Pick(Rng, 4))
                        std::copy_n(source.Record.begin() + f.Offset, f.Size, e.Record.begin() + f.Offset);
            }
        // Events that became holidays (or stopped being) keep their texts:
        // the layout check of the next parse sorts them out.
    }

    // The day stays within 1 to 28, which every month has, and the unit count is 1. The date comes
    // from InterestingDate, so it can lie outside the calendar or be no number at all.
    static TBytes NewCv10Body(std::mt19937 &Rng)
    {
        TBytes body(Cv10BodySize, 0);
        body[0] = 1;
        body[1] = 1;
        body[2] = static_cast<std::uint8_t>(Pick(Rng, 4));
        body[3] = 1;
        body[5] = static_cast<std::uint8_t>(1 + Pick(Rng, 28));
        StoreDate(body, 8, InterestingDate(Rng));
        return body;
    }

    // A sound user event of any rule kind, or a holiday.
    void AddEvent(std::mt19937 &Rng)
    {
        Complete();
        TEventShape e;
        const double date = 43000 + static_cast<double>(Pick(Rng, 5000));
        if (Version == TVersion::Cv10) {
            e.Record.assign(Cv10HeadSize, 0);
            e.Record[4] = static_cast<std::uint8_t>(Pick(Rng, 30));
            if (Pick(Rng, 4) == 0) {
                e.Record[0] = static_cast<std::uint8_t>(Pick(Rng, 72));
            } else {
                e.Record[0] = 0xFF;
                e.Name = "Event";
                e.Body = NewCv10Body(Rng);
            }
        } else {
            TBytes r(Cv20RecordSize, 0);
            // Both dates share one day; the fractions are times, 0.375 being 9:00 and 0.75 being
            // 18:00.
            StoreDate(r, 0, date + (Pick(Rng, 2) ? 0.375 : 0));
            StoreDate(r, 8, date + (Pick(Rng, 3) == 0 ? 0.75 : 0));
            const bool holiday = Pick(Rng, 5) == 0;
            // All four bytes are written, so a user event's index is -1 both as a 32-bit number
            // and in the low byte that IsHoliday reads.
            Store(r, {16, 4, TFieldKind::Holiday},
                  holiday ? Pick(Rng, 72) : std::uint64_t(0xFFFFFFFF));
            r[20] = static_cast<std::uint8_t>(Pick(Rng, 30)); // days of notice
            r[26] = static_cast<std::uint8_t>(Pick(Rng, 2));  // alarm
            r[27] = static_cast<std::uint8_t>(Pick(Rng, 2));  // clears itself
            r[28] = static_cast<std::uint8_t>(Pick(Rng, 2));  // cleared
            r[29] = static_cast<std::uint8_t>(Pick(Rng, 4) != 0);
            r[30] = static_cast<std::uint8_t>(1 + Pick(Rng, 3));
            r[31] = static_cast<std::uint8_t>(Pick(Rng, 4));
            r[32] = static_cast<std::uint8_t>(Pick(Rng, 3) != 0); // fixed day
            r[33] = static_cast<std::uint8_t>(Pick(Rng, 5));
            r[34] = static_cast<std::uint8_t>(Pick(Rng, 10));
            r[35] = static_cast<std::uint8_t>(1 + Pick(Rng, 31));
            r[36] = static_cast<std::uint8_t>(Pick(Rng, 2));
            // Sets exactly one of the seven flags at 37 to 43; the others keep the zero from the
            // record's creation.
            r[37 + Pick(Rng, 7)] = 1;
            r[46] = static_cast<std::uint8_t>(Groups.empty() ? 0xFF : Pick(Rng, Groups.size()));
            if (Version == TVersion::Cv12) {
                // Built as a current record and then cut down: without its first 8 bytes it has
                // 40, and the group byte from 46 now sits at 38, where it is cleared.
                r.erase(r.begin(), r.begin() + 8);
                r.resize(Cv12RecordSize);
                r[38] = 0;
            }
            e.Record = std::move(r);
            if (!holiday)
                e.Name = Pick(Rng, 3) == 0 ? "Birthday [1990]" : "Event";
            e.Notes = Pick(Rng, 4) == 0 ? "notes" : "";
        }
        Events.insert(Events.begin() + Pick(Rng, Events.size() + 1), std::move(e));
        Step(EventCount, 1);
    }

    // Converts the records between the versions: the 1.2 record is the
    // current one without its alarm time and group; the oldest keeps the
    // holiday index, the days of notice and the rule.
    void ChangeVersion(std::mt19937 &Rng)
    {
        const TVersion to = static_cast<TVersion>(Pick(Rng, 3));
        if (to == Version)
            return;
        // Each record passes through the current layout as a middle form, so a version needs one
        // conversion in and one out, not one per pair. Version keeps its old value until the loop
        // is done, because the reading branches depend on it.
        for (TEventShape &e : Events) {
            TBytes cv20(Cv20RecordSize, 0);
            if (Version == TVersion::Cv20) {
                cv20 = e.Record;
            } else if (Version == TVersion::Cv12) {
                // There is no alarm time to take over, so the event date fills the first field as
                // well. The 38 bytes then land at 8 to 45, and 0xFF goes into the group byte
                // behind them.
                std::copy(e.Record.begin(), e.Record.begin() + 8, cv20.begin());
                std::copy(e.Record.begin(), e.Record.begin() + 38, cv20.begin() + 8);
                cv20[46] = 0xFF;
            } else {
                // Widens the one-byte index to four with its sign: 0xFF becomes FF FF FF FF, and 5
                // becomes 05 00 00 00.
                std::fill(cv20.begin() + 16, cv20.begin() + 20, static_cast<std::int8_t>(e.Record[0]) < 0 ? 0xFF : 0);
                cv20[16] = e.Record[0];
                cv20[20] = e.Record[4];
                cv20[21] = e.Record[5];
                if (e.Body.size() == Cv10BodySize) {
                    std::copy(e.Body.begin() + 8, e.Body.end(), cv20.begin());
                    std::copy(e.Body.begin() + 8, e.Body.end(), cv20.begin() + 8);
                    cv20[29] = e.Body[0];
                    cv20[30] = e.Body[1];
                    cv20[31] = e.Body[2];
                    cv20[32] = e.Body[3];
                    cv20[33] = e.Body[4];
                    cv20[35] = e.Body[5];
                    // The value is shifted by 3 between the layouts: 2 becomes 5 here and 2 again
                    // on the way back, where values below 3 turn into 6.
                    cv20[34] = static_cast<std::uint8_t>(e.Body[6] + 3);
                    cv20[36] = e.Body[7];
                }
                cv20[46] = 0xFF;
            }
            if (to == TVersion::Cv20) {
                e.Record = cv20;
            } else if (to == TVersion::Cv12) {
                // Takes bytes 8 to 45, 38 in all, and fills up to 40 with zeros, so the alarm time
                // and the group are lost.
                e.Record.assign(cv20.begin() + 8, cv20.begin() + 46);
                e.Record.resize(Cv12RecordSize, 0);
            } else {
                e.Record.assign(Cv10HeadSize, 0);
                e.Record[0] = cv20[16];
                e.Record[4] = cv20[20];
                e.Record[5] = cv20[21];
                e.Body.clear();
                if (static_cast<std::int8_t>(cv20[16]) < 0) {
                    e.Body.assign(Cv10BodySize, 0);
                    e.Body[0] = cv20[29];
                    e.Body[1] = cv20[30];
                    e.Body[2] = cv20[31];
                    e.Body[3] = cv20[32];
                    e.Body[4] = cv20[33];
                    e.Body[5] = cv20[35];
                    e.Body[6] = static_cast<std::uint8_t>(cv20[34] >= 3 ? cv20[34] - 3 : 6);
                    e.Body[7] = cv20[36];
                    std::copy(cv20.begin() + 8, cv20.begin() + 16, e.Body.begin() + 8);
                }
            }
        }
        HasGroupCount = to == TVersion::Cv20;
        // The older layouts have neither groups nor a password section, so both are dropped here,
        // and a later change back to the current version starts without them.
        if (to != TVersion::Cv20) {
            Groups.clear();
            GroupCount = 0;
            HasPasswordSection = false;
            Accnts.clear();
            HasAccntCount = false;
        }
        Version = to;
    }

    void ChangeCount(std::mt19937 &Rng)
    {
        static const std::int32_t Odd[] = {0, -1, 1, 2, 0x7FFFFFFF, std::numeric_limits<std::int32_t>::min(),
                                           0x10000, 0x01000000};
        // Each of the three counts has one chance in three. Only the number changes and not the
        // elements, so the reader meets a count that its contents do not bear out.
        std::int32_t &count = Pick(Rng, 3) == 0   ? GroupCount
                              : Pick(Rng, 2) == 0 ? AccntCount
                                                  : EventCount;
        if (Pick(Rng, 2))
            Step(count, Pick(Rng, 2) ? 1 : -1);
        else
            count = Odd[Pick(Rng, std::size(Odd))];
    }

    // One time in three a listed text is used. Of the rest, one in eight is a run of 1 to 4096
    // equal letters, and the others are byte changes with room for 16 more. PutStr takes the
    // length from the finished string, so the prefix stays true.
    template <class TMutateBytes> void ChangeString(std::mt19937 &Rng, std::string &S, TMutateBytes &Mutate)
    {
        static const char *const Texts[] = {"[1990]", "[", "]", "[-5]", "[99999999999999999999]", "[+]",
                                            "a]b[c", "[0]", "[65536]", "Ctrl+Shift+L", "{ENTER}"};
        if (Pick(Rng, 3) == 0)
            S = Texts[Pick(Rng, std::size(Texts))];
        else if (Pick(Rng, 8) == 0)
            S.assign(1 + Pick(Rng, 4096), static_cast<char>('a' + Pick(Rng, 26)));
        else
            S = Mutate(S, S.size() + 16);
    }

    template <class TMutateBytes> void ChangePasswordSection(std::mt19937 &Rng, TMutateBytes &Mutate)
    {
        if (Version != TVersion::Cv20)
            return;
        // Makes the section, or one time in four replaces it, with a digest of 32 equal bytes.
        // Accounts already held and their count stay as they were.
        if (!HasPasswordSection || Pick(Rng, 4) == 0) {
            Complete(true);
            HasPasswordSection = true;
            PasswordByte = static_cast<std::uint8_t>(Pick(Rng, 2) ? 1 : Pick(Rng, 256));
            Digest.assign(32, static_cast<std::uint8_t>(Rng()));
            HasAccntCount = true;
            return;
        }
        if (!HasAccntCount)
            return;
        if (Accnts.empty() || Pick(Rng, 3) == 0) {
            TAccntShape a;
            for (std::string &f : a.Fields)
                f = "QUJD";
            StoreDateRaw(a.Tail, InterestingDate(Rng));
            a.Tail[8] = static_cast<std::uint8_t>(Pick(Rng, 3));
            Accnts.push_back(a);
            Step(AccntCount, 1);
        } else if (Pick(Rng, 2)) {
            TAccntShape &a = Accnts[Pick(Rng, Accnts.size())];
            ChangeString(Rng, a.Fields[Pick(Rng, AccntFields)], Mutate);
        } else {
            StoreDateRaw(Accnts[Pick(Rng, Accnts.size())].Tail, InterestingDate(Rng));
        }
    }

    static void StoreDateRaw(std::uint8_t *P, double D)
    {
        std::uint64_t u;
        std::memcpy(&u, &D, 8);
        for (int i = 0; i < 8; ++i)
            P[i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
};

} // namespace corvale::fuzz
