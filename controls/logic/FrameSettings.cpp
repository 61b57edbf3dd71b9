/*
 * Turns frame settings into named property assignments and moves extra properties in and out of
 * stored tokens. Components register reader and writer callbacks with TFiler under a name; loading
 * looks up the reader and hands it a TReader, and saving runs each writer against its own TWriter.
 * TReader checks every token's kind before advancing, so a mismatch surfaces as EReadError. The
 * readers for obsolete properties use the same route but translate what they read into current
 * settings fields.
 */
#include "controls/logic/FrameSettings.h"

namespace corvale {

namespace {

// The order must match TFrameStyleEx, because FrameStyleFromName returns the position of a name as
// the enum value.
const char *const kFrameStyleNames[] = {"fsNone",    "fsFlat",       "fsGroove",   "fsBump",
                                        "fsLowered", "fsButtonDown", "fsRaised",   "fsButtonUp",
                                        "fsStatus",  "fsPopup",      "fsFlatBold", "fsFlatRounded"};

void Push(std::vector<TPropertyAssignment> &out, const TFcFrameSettings &s, int index)
{
    auto add = [&](const char *name, TPropertyValue v) { out.push_back({name, std::move(v)}); };
    // Colours, flags and enums travel as integers; FrameSides alone travels as text. An index
    // without a case adds nothing.
    switch (index) {
    case fiColor:
        add("Color", static_cast<int>(s.Color));
        break;
    case fiFocusColor:
        add("FocusColor", static_cast<int>(s.FocusColor));
        break;
    case fiDisabledColor:
        add("DisabledColor", static_cast<int>(s.DisabledColor));
        break;
    case fiParentColor:
        add("ParentColor", s.ParentColor ? 1 : 0);
        break;
    case fiFlatButtonColor:
        add("FlatButtonColor", static_cast<int>(s.FlatButtonColor));
        break;
    case fiFlatButtons:
        add("FlatButtons", s.FlatButtons ? 1 : 0);
        break;
    case fiFrameColor:
        add("FrameColor", static_cast<int>(s.FrameColor));
        break;
    case fiFrameHotColor:
        add("FrameHotColor", static_cast<int>(s.FrameHotColor));
        break;
    case fiFrameHotTrack:
        add("FrameHotTrack", s.FrameHotTrack ? 1 : 0);
        break;
    case fiFrameHotStyle:
        add("FrameHotStyle", static_cast<int>(s.FrameHotStyle));
        break;
    case fiFrameSides:
        add("FrameSides", SidesToText(s.FrameSides));
        break;
    case fiFrameStyle:
        add("FrameStyle", static_cast<int>(s.FrameStyle));
        break;
    case fiFrameVisible:
        add("FrameVisible", s.FrameVisible ? 1 : 0);
        break;
    case fiFramingPreference:
        add("FramingPreference", static_cast<int>(s.FramingPreference));
        break;
    default:
        break;
    }
}

} // namespace

std::vector<TPropertyAssignment> FramePropertyPushes(const TFcFrameSettings &settings, int index)
{
    std::vector<TPropertyAssignment> out;
    if (index != fiAll) {
        // A single push ignores ParentColor, so fiColor sends Color even while ParentColor is
        // true.
        Push(out, settings, index);
        return out;
    }
    // ParentColor goes first, and Color follows only when it is false, so a full push holds 14
    // assignments, or 13 when the parent's colour is used.
    Push(out, settings, fiParentColor);
    if (!settings.ParentColor)
        Push(out, settings, fiColor);
    for (int i :
         {fiDisabledColor, fiFocusColor, fiFlatButtonColor, fiFlatButtons, fiFrameColor, fiFrameHotColor,
          fiFrameHotTrack, fiFrameHotStyle, fiFrameSides, fiFrameStyle, fiFrameVisible, fiFramingPreference})
        Push(out, settings, i);
    return out;
}

std::string SidesToText(TSides sides)
{
    static const char *const names[] = {"sdLeft", "sdTop", "sdRight", "sdBottom"};
    std::string text = "[";
    for (int i = 0; i < 4; ++i)
        if (sides.Contains(static_cast<TSide>(i))) {
            // A length above 1 means a name already follows the bracket. Left and bottom give
            // "[sdLeft,sdBottom]"; no sides give "[]".
            if (text.size() > 1)
                text += ',';
            text += names[i];
        }
    return text + "]";
}

std::optional<TFrameStyleEx> FrameStyleFromName(const std::string &name)
{
    for (int i = 0; i <= fsFlatRounded; ++i)
        if (name == kFrameStyleNames[i])
            return static_cast<TFrameStyleEx>(i);
    return std::nullopt;
}

const TStoredToken &TReader::Next(TStoredToken::TKind kind, const char *what)
{
    // Both checks come before pos_ moves, so a failed read leaves the token in place. The returned
    // reference points into tokens_, and the public readers copy the value out of it.
    if (pos_ >= tokens_.size())
        throw EReadError(std::string("Stored value ended where ") + what + " was expected");
    const TStoredToken &t = tokens_[pos_];
    if (t.Kind != kind)
        throw EReadError(std::string("Invalid property value: ") + what + " expected");
    ++pos_;
    return t;
}

bool TReader::ReadBoolean() { return Next(TStoredToken::tkBoolean, "a Boolean").Boolean; }
std::string TReader::ReadIdent() { return Next(TStoredToken::tkIdent, "an identifier").Text; }
int TReader::ReadInteger() { return Next(TStoredToken::tkInteger, "an integer").Integer; }
std::string TReader::ReadString() { return Next(TStoredToken::tkString, "a string").Text; }

std::vector<std::string> TReader::ReadSet()
{
    std::vector<std::string> names;
    while (true) {
        // The tokens "a", "b", "" yield {a, b} and the empty one is consumed, leaving the reader
        // at the next value. Without that terminator, Next throws.
        std::string name = Next(TStoredToken::tkIdent, "a set member").Text;
        if (name.empty())
            return names;
        names.push_back(std::move(name));
    }
}

void TFiler::DefineProperty(const std::string &name, TReaderProc reader, TWriterProc writer, bool hasData)
{
    readers_[name] = std::move(reader);
    // The reader stays registered either way, so a stored value can still load. Erasing drops a
    // writer left by an earlier call with data.
    if (hasData)
        writers_[name] = std::move(writer);
    else
        writers_.erase(name);
}

void TFiler::DefineNested(const std::string &name, const TFiler &inner, bool stored)
{
    // The callbacks are copied under the prefixed name, so properties the inner filer defines
    // later are not picked up. Readers are taken over even when stored is false.
    for (const auto &[property, reader] : inner.readers_)
        readers_[name + "." + property] = reader;
    for (const auto &[property, writer] : inner.writers_)
        if (stored)
            writers_[name + "." + property] = writer;
        else
            writers_.erase(name + "." + property);
}

std::map<std::string, std::vector<TStoredToken>> TFiler::WriteProperties() const
{
    std::map<std::string, std::vector<TStoredToken>> values;
    for (const auto &[name, writer] : writers_) {
        // A fresh writer per property keeps one property's tokens from running into the next.
        // Callbacks run in name order, and whatever they captured must still be alive.
        TWriter w;
        writer(w);
        values[name] = w.Tokens();
    }
    return values;
}

bool TFiler::ReadProperty(const std::string &name, TReader &reader) const
{
    auto it = readers_.find(name);
    // An unknown name returns before the reader is touched, so its tokens remain unread.
    if (it == readers_.end())
        return false;
    it->second(reader);
    return true;
}

void ReadObsoleteFrameFlat(TReader &reader, TFcFrameSettings &settings)
{
    settings.FrameHotTrack = reader.ReadBoolean();
    // True converts to two styles, fsStatus at rest and fsLowered when hot; false changes only
    // FrameHotTrack and keeps the styles already set.
    if (settings.FrameHotTrack) {
        settings.FrameStyle = fsStatus;
        settings.FrameHotStyle = fsLowered;
    }
}

void ReadObsoleteFrameFocusStyle(TReader &reader, TFcFrameSettings &settings)
{
    // The name is looked up in the full extended list, so "fsFlatRounded" is found and then
    // rejected by the range check. FrameHotStyle is assigned only after that check, so a bad name
    // leaves it unchanged.
    std::string name = reader.ReadIdent();
    auto style = FrameStyleFromName(name);
    // Only fsNone..fsFlatBold fit a TFrameStyle property.
    if (!style || *style > fsFlatBold)
        throw EReadError("Invalid property value: " + name);
    settings.FrameHotStyle = *style;
}

} // namespace corvale
