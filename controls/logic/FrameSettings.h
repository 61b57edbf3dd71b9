#pragma once
// The frame and colour settings a frame controller pushes to its controls,
// which properties each push sets (by name, as the controls publish them),
// and the readers that let layouts of older library versions load: obsolete
// properties are read and dropped or converted instead of failing.
#include "base/ReadError.h"
#include "controls/logic/FrameStyles.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvale {

struct TFcFrameSettings {
    TColor Color = clWindow;
    TColor FocusColor = clWindow;
    TColor DisabledColor = clBtnFace;
    bool ParentColor = false;
    TColor FlatButtonColor = clBtnFace;
    bool FlatButtons = true;
    TColor FrameColor = clBtnShadow;
    TColor FrameHotColor = clBtnShadow;
    bool FrameHotTrack = false;
    TFrameStyle FrameHotStyle = fsFlatBold;
    TSides FrameSides = AllSides();
    TFrameStyle FrameStyle = fsFlat;
    bool FrameVisible = false;
    TFramingPreference FramingPreference = fpXPThemes;
    friend bool operator==(const TFcFrameSettings &, const TFcFrameSettings &) = default;
};

// Push indexes: 0 pushes everything.
enum TFrameSettingIndex {
    fiAll = 0,
    fiColor,
    fiFocusColor,
    fiDisabledColor,
    fiParentColor,
    fiFlatButtonColor,
    fiFlatButtons,
    fiFrameColor,
    fiFrameHotColor,
    fiFrameHotTrack,
    fiFrameHotStyle,
    fiFrameSides,
    fiFrameStyle,
    fiFrameVisible,
    fiFramingPreference
};

// Ordinal values, or the text form of a set ("[sdLeft,sdTop]").
using TPropertyValue = std::variant<int, std::string>;
struct TPropertyAssignment {
    std::string Name;
    TPropertyValue Value;
    friend bool operator==(const TPropertyAssignment &, const TPropertyAssignment &) = default;
};

// The properties one push sets on a control that takes them by name, in order;
// an index outside 0..14 sets nothing.
std::vector<TPropertyAssignment> FramePropertyPushes(const TFcFrameSettings &settings, int index);

std::string SidesToText(TSides sides);
std::optional<TFrameStyleEx> FrameStyleFromName(const std::string &name);

// --- Reading stored properties ---------------------------------------------

// One stored value as the layout holds it.
struct TStoredToken {
    enum TKind { tkBoolean, tkIdent, tkInteger, tkString };
    TKind Kind = tkIdent;
    bool Boolean = false;
    int Integer = 0;
    std::string Text;
};

// Reads the tokens of stored values in order; a token of the wrong kind, or
// reading past the end, raises EReadError.
class TReader {
public:
    explicit TReader(std::vector<TStoredToken> tokens) : tokens_(std::move(tokens)) {}
    bool ReadBoolean();
    std::string ReadIdent();
    int ReadInteger();
    std::string ReadString();
    // A set: names ended by an empty name.
    std::vector<std::string> ReadSet();
    bool EndOfValues() const { return pos_ >= tokens_.size(); }

private:
    const TStoredToken &Next(TStoredToken::TKind kind, const char *what);
    std::vector<TStoredToken> tokens_;
    std::size_t pos_ = 0;
};

// Collects the tokens of stored values in order, as TReader reads them back.
class TWriter {
public:
    void WriteIdent(const std::string &value) { tokens_.push_back({TStoredToken::tkIdent, false, 0, value}); }
    void WriteBoolean(bool value) { tokens_.push_back({TStoredToken::tkBoolean, value, 0, {}}); }
    void WriteInteger(int value) { tokens_.push_back({TStoredToken::tkInteger, false, value, {}}); }
    const std::vector<TStoredToken> &Tokens() const { return tokens_; }

private:
    std::vector<TStoredToken> tokens_;
};

// Where a component names the extra properties it reads (the obsolete ones,
// read and dropped) and writes (the few it stores beyond plain properties).
class TFiler {
public:
    using TReaderProc = std::function<void(TReader &)>;
    using TWriterProc = std::function<void(TWriter &)>;
    void DefineProperty(const std::string &name, TReaderProc reader) { readers_[name] = std::move(reader); }
    // hasData false: nothing is stored for the property this time.
    void DefineProperty(const std::string &name, TReaderProc reader, TWriterProc writer, bool hasData);
    // An owned object's properties as "<name>.<property>"; stored false: none
    // of them is stored this time.
    void DefineNested(const std::string &name, const TFiler &inner, bool stored);
    bool Defines(const std::string &name) const { return readers_.count(name) != 0; }
    // Reads one stored property; false when it is not defined here.
    bool ReadProperty(const std::string &name, TReader &reader) const;
    // The values of every property with data to store, by name.
    std::map<std::string, std::vector<TStoredToken>> WriteProperties() const;

private:
    std::map<std::string, TReaderProc> readers_;
    std::map<std::string, TWriterProc> writers_;
};

// Readers for obsolete properties that are read and dropped.
class TFcOldPropReader {
public:
    static void ReadOldBooleanProp(TReader &reader) { reader.ReadBoolean(); }
    static void ReadOldIdentProp(TReader &reader) { reader.ReadIdent(); }
    static void ReadOldSetProp(TReader &reader) { reader.ReadSet(); }
};

// The frame controller's obsolete properties, applied to its settings fields.
void ReadObsoleteFrameFlat(TReader &reader, TFcFrameSettings &settings);
void ReadObsoleteFrameFocusStyle(TReader &reader, TFcFrameSettings &settings);

} // namespace corvale
