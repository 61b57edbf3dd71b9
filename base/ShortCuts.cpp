/*
 * Converts shortcut values to text and back. Both directions share one table of key names and one
 * of modifier prefixes, while letters, digits and function keys are computed from their codes.
 * Writing finds the key's name first and then puts the modifiers before it; reading strips the
 * modifiers off the front and looks up what is left. A key without a name becomes empty text,
 * which reads back as scNone, so such a value does not survive the round trip.
 */
#include "base/ShortCuts.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace corvale {

namespace {

struct TKeyName {
    std::uint8_t Key;
    std::string_view Name;
};

// Names written for keys other than letters, digits and function keys; the
// first name of a key is the one written, later ones are only read.
constexpr TKeyName KeyNames[] = {
    {0x08, "BkSp"},   {0x09, "Tab"},     {0x0D, "Enter"},   {0x13, "Pause"},   {0x1B, "Esc"},
    {0x20, "Space"},  {0x21, "PgUp"},    {0x22, "PgDn"},    {0x23, "End"},     {0x24, "Home"},
    {0x25, "Left"},   {0x26, "Up"},      {0x27, "Right"},   {0x28, "Down"},    {0x2D, "Ins"},
    {0x2E, "Del"},    {0x60, "Num 0"},   {0x61, "Num 1"},   {0x62, "Num 2"},   {0x63, "Num 3"},
    {0x64, "Num 4"},  {0x65, "Num 5"},   {0x66, "Num 6"},   {0x67, "Num 7"},   {0x68, "Num 8"},
    {0x69, "Num 9"},  {0x6A, "Num *"},   {0x6B, "Num +"},   {0x6D, "Num -"},   {0x6E, "Num ."},
    {0x6F, "Num /"},  {0xBA, ";"},       {0xBB, "="},       {0xBC, ","},       {0xBD, "-"},
    {0xBE, "."},      {0xBF, "/"},       {0xC0, "`"},       {0xDB, "["},       {0xDC, "\\"},
    {0xDD, "]"},      {0xDE, "'"},
    // Read only.
    {0x08, "Backspace"}, {0x0D, "Return"}, {0x1B, "Escape"}, {0x21, "Page Up"}, {0x22, "Page Down"},
    {0x2D, "Insert"},    {0x2E, "Delete"},
};

// Function keys take one unbroken run of codes, 0x70 to 0x87, so number and code convert by plain
// arithmetic.
constexpr std::uint16_t FirstFunctionKey = 0x70; // F1
constexpr int FunctionKeyCount = 24;

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The size test must come first: std::equal gets no end for b and would read past a shorter
    // one. The casts matter because std::toupper is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::string KeyName(std::uint16_t key)
{
    // Only capitals count as letters here: 0x61, the character 'a', is the key code of Num 1.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= FirstFunctionKey && key < FirstFunctionKey + FunctionKeyCount)
        return "F" + std::to_string(key - FirstFunctionKey + 1);
    for (const TKeyName &k : KeyNames)
        if (k.Key == key)
            return std::string(k.Name);
    return {};
}

// 0 when the text names no key.
std::uint16_t KeyFromName(std::string_view name)
{
    // Other single characters, such as ";", fall through to the table.
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            return static_cast<std::uint16_t>(c);
    }
    // At most two digits reach std::stoi, so it cannot throw. "f5" gives 0x70 + 5 - 1 = 0x74;
    // "F25" gets this far but fails the range check and then finds no name in the table.
    if (name.size() >= 2 && name.size() <= 3 && std::toupper(static_cast<unsigned char>(name[0])) == 'F' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        name[1] != '0') {
        const int n = std::stoi(std::string(name.substr(1)));
        if (n >= 1 && n <= FunctionKeyCount)
            return static_cast<std::uint16_t>(FirstFunctionKey + n - 1);
    }
    for (const TKeyName &k : KeyNames)
        if (EqualNoCase(k.Name, name))
            return k.Key;
    return 0;
}

struct TModifierName {
    TShortCut Flag;
    std::string_view Prefix;
};

// In the order they are written.
constexpr TModifierName ModifierNames[] = {{scCtrl, "Ctrl+"}, {scShift, "Shift+"}, {scAlt, "Alt+"}};

} // namespace

std::string ShortCutToText(TShortCut shortCut)
{
    if (shortCut == scNone)
        return "None";
    const std::string name = KeyName(ShortCutKey(shortCut));
    if (name.empty())
        return {};
    std::string text;
    for (const TModifierName &m : ModifierNames)
        if (shortCut & m.Flag)
            text += m.Prefix;
    return text + name;
}

TShortCut TextToShortCut(const std::string &text)
{
    std::string_view rest = text;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    TShortCut modifiers = 0;
    // Passes repeat until none strips a prefix, which allows any order: "Alt+Ctrl+A" loses "Alt+"
    // in the first pass and "Ctrl+" in the second. A repeated modifier just sets its flag again.
    for (bool found = true; found;) {
        found = false;
        for (const TModifierName &m : ModifierNames)
            // A key named "+" never follows, so "Ctrl+" always means the modifier.
            if (StartsWithNoCase(rest, m.Prefix) && rest.size() > m.Prefix.size()) {
                modifiers |= m.Flag;
                rest.remove_prefix(m.Prefix.size());
                found = true;
            }
    }
    // "Ctrl+Shift+L" arrives here as "L" (0x4C) with flags 0x6000 and gives 0x604C. A bare "Ctrl+"
    // was left whole and names no key.
    const std::uint16_t key = KeyFromName(rest);
    if (key == 0)
        return scNone;
    return ShortCut(key, modifiers);
}

} // namespace corvale
