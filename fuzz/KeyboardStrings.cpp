// Keyboard strings and account field values through the front end's
// protection, the dry run and the typing, against the platform recorder:
// nothing may fault or read past its text, no key typing pressed may be left
// down however typing ends (also when another window takes the front after
// any key), and every character of a field value arrives as itself.
//
// Input: the keyboard string, the logon ID, the password and the notes,
// separated by zero bytes; a fifth piece's first byte, when present, is the
// number of key events after which another window comes to the front.
#include "app/logic/KeySender.h"
#include "support/PlatformRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace corvale;
using corvale::test::PlatformRecorder;

namespace {

constexpr TWindowHandle Target{42}, Other{99};

class QuietHost : public IKeySenderHost {
public:
    void Pause(int) override {}
    void PumpKeyboardMessages() override {}
    void ShowSendKeysError(const std::string &) override {}
    void ShowCountError(const std::string &) override {}
    void ShowTypingWarning(const std::string &) override {}
};

void Check(bool Holds)
{
    if (!Holds)
        std::abort();
}

// Types Prepared into Target; another window takes the front after
// StealAfter key events (0: never). Returns what the target received.
std::string TypeInto(std::string_view Prepared, std::size_t StealAfter, TAutoTyper::TResult *Result = nullptr)
{
    PlatformRecorder Rec;
    Rec.PutInFront(Target);
    if (StealAfter > 0)
        Rec.PutInFrontAfterKeyEvents(StealAfter, Other);
    QuietHost Host;
    TKeySender Sender(Rec, Host);
    TAutoTyper Typer(Rec, Host, Sender, [&](TWindowHandle Wnd) { return Rec.SetForeground(Wnd); });
    const TAutoTyper::TResult Got = Typer.TypePrepared(Prepared);
    if (Result)
        *Result = Got;
    Check(Rec.KeysDown().empty());
    // Keys go down only while the target is in front: from the steal on,
    // until typing has brought it back (the recorder grants every request).
    bool TargetInFront = true;
    std::size_t Events = 0;
    for (const std::string &E : Rec.Log()) {
        if (E == "foreground.set 42")
            TargetInFront = true;
        if (E.rfind("keys.down", 0) != 0 && E.rfind("keys.up", 0) != 0)
            continue;
        Check(TargetInFront || E.rfind("keys.up", 0) == 0);
        if (++Events == StealAfter)
            TargetInFront = false;
    }
    return StealAfter > 0 ? std::string() : Rec.TypedText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // A repeat count ({TAB 999}) types that many keys into the recorder's
    // log: keep each run short and its counts below a thousand. A negative
    // count is taken as a 16-bit number too ({TAB -2} is 65534 Tabs).
    if (Size > 512)
        return 0;
    for (std::size_t I = 0, Digits = 0; I < Size; ++I) {
        const bool Digit = Data[I] >= '0' && Data[I] <= '9';
        if ((Digits = Digit ? Digits + 1 : 0) > 3 || (Digit && I > 0 && Data[I - 1] == '-'))
            return 0;
    }
    std::vector<std::string_view> Pieces;
    const std::string_view Input(reinterpret_cast<const char *>(Data), Size);
    for (std::size_t From = 0; Pieces.size() < 5;) {
        const std::size_t Zero = Input.find('\0', From);
        Pieces.push_back(Input.substr(From, Zero == std::string_view::npos ? std::string_view::npos : Zero - From));
        if (Zero == std::string_view::npos)
            break;
        From = Zero + 1;
    }
    Pieces.resize(5);
    const std::string_view Mask = Pieces[0], LogonID = Pieces[1], Password = Pieces[2], Notes = Pieces[3];
    const std::size_t StealAfter = Pieces[4].empty() ? 0 : static_cast<unsigned char>(Pieces[4][0]);

    // The keyboard string filled in, and on its own.
    const TSecret Filled = FillAccountKeys(Mask, LogonID, Password, Notes);
    TypeInto(Filled.View(), StealAfter);
    TypeInto(EscapeKeyboardString(Mask).View(), 0);

    // Field values arrive literally, character by character, whole: every
    // byte is a character of the recorder's code page, and one without a key
    // on its US layout goes as a Unicode keystroke.
    for (std::string_view Value : {LogonID, Password, Notes}) {
        TAutoTyper::TResult Result{};
        const std::string Got = TypeInto(LiteralKeys(Value).View(), 0, &Result);
        Check(Result == TAutoTyper::TResult::Typed && Got == Value);
    }
    const std::string Got =
        TypeInto(FillAccountKeys("{id}{Password}{NOTES}", LogonID, Password, Notes).View(), 0);
    Check(Got == std::string(LogonID) + std::string(Password) + std::string(Notes));
    return 0;
}
