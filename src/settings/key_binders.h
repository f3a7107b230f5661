#pragma once
// Reading and writing a key share one description: each group of keys is a
// template that names every key once and hands its value to a binder, either
// a KeyReader (file -> record) or a KeyWriter (record -> file). So the two
// directions cannot drift apart in names, order or type.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/display_format.h"
#include "settings/ini_file.h"

namespace ms {

inline constexpr const char* kTemplateNotSet = "INIT";

class KeyReader {
public:
    KeyReader(const IniFile& ini, std::string_view section) : keys_(ini.KeysOf(section)) {}

    void Integer(std::string_view key, int32_t& value) const { value = keys_.ReadInteger(key, value); }
    void Boolean(std::string_view key, bool& value) const { value = keys_.ReadBool(key, value); }
    void Text(std::string_view key, std::string& value) const { value = keys_.ReadString(key, value); }
    // The quotes the writer adds are the pair every read removes.
    void QuotedText(std::string_view key, std::string& value) const { Text(key, value); }
    // A missing key reads as INIT, and INIT stands for the built-in text;
    // a present but empty key stays empty.
    void Template(std::string_view key, std::string& value, const char* builtIn) const
    {
        value = keys_.ReadString(key, kTemplateNotSet);
        if (value == kTemplateNotSet) value = builtIn;
    }
    // A value outside `allowed` leaves the current one.
    template <class T, class Read>
    void Choice(std::string_view key, T& value, std::initializer_list<Read> allowed, const std::type_identity_t<Read>&) const
    {
        T read;
        if constexpr (std::is_same_v<T, int32_t>) read = keys_.ReadInteger(key, value);
        else read = keys_.ReadString(key, value);
        if (std::find(allowed.begin(), allowed.end(), read) != allowed.end()) value = read;
    }

private:
    IniFile::SectionKeys keys_;  // looked up once: a record reads dozens of keys
};

class KeyWriter {
public:
    KeyWriter(IniFile& ini, std::string_view section) : ini_(ini), section_(section) {}

    void Integer(std::string_view key, int32_t value) const { ini_.WriteInteger(section_, key, value); }
    void Boolean(std::string_view key, bool value) const { ini_.WriteBool(section_, key, value); }
    void Text(std::string_view key, const std::string& value) const { ini_.WriteString(section_, key, value); }
    // An extra pair of quotes keeps leading and trailing blanks and quotes.
    void QuotedText(std::string_view key, const std::string& value) const
    {
        ini_.WriteString(section_, key, "\"" + value + "\"");
    }
    void Template(std::string_view key, const std::string& value, const char*) const { QuotedText(key, value); }
    // A value outside `allowed` means no choice is on: `none` is written.
    template <class T, class Read>
    void Choice(std::string_view key, const T& value, std::initializer_list<Read> allowed,
                const std::type_identity_t<Read>& none) const
    {
        const bool valid = std::find(allowed.begin(), allowed.end(), value) != allowed.end();
        if constexpr (std::is_same_v<T, int32_t>) Integer(key, valid ? value : none);
        else Text(key, valid ? value : std::string(none));
    }

private:
    IniFile& ini_;
    std::string_view section_;
};

// Every field of a display format except its name, in the stored order.
template <class Binder, class Format>
void BindDisplayFormatKeys(const Binder& b, Format& f)
{
    b.Template("FormatPoints", f.FormatPoints, kDefaultFormatPoints);
    b.Template("FormatRanges", f.FormatRanges, kDefaultFormatRanges);
    b.Template("FormatTime", f.FormatTime, kDefaultFormatTime);
    b.Template("FormatSeparator", f.FormatSeparator, kDefaultFormatSeparator);
    b.Template("FormatHeader", f.FormatHeader, kDefaultFormatHeader);
    b.Template("FormatSummary", f.FormatSummary, kDefaultFormatSummary);
    b.Boolean("FormatHeaderEnabled", f.FormatHeaderEnabled);
    b.Boolean("FormatSummaryEnabled", f.FormatSummaryEnabled);
    b.Integer("FormatTimeLeadingDigitsHrs", f.FormatTimeLeadingDigitsHrs);
    b.Integer("FormatTimeFractionalDigitsHrs", f.FormatTimeFractionalDigitsHrs);
    b.Integer("FormatTimeLeadingDigitsMin", f.FormatTimeLeadingDigitsMin);
    b.Integer("FormatTimeFractionalDigitsMin", f.FormatTimeFractionalDigitsMin);
    b.Integer("FormatTimeLeadingDigitsSec", f.FormatTimeLeadingDigitsSec);
    b.Integer("FormatTimeFractionalDigitsSec", f.FormatTimeFractionalDigitsSec);
    b.Integer("FormatTimeLeadingDigitsFrm", f.FormatTimeLeadingDigitsFrm);
    b.Integer("FormatTimeFractionalDigitsFrm", f.FormatTimeFractionalDigitsFrm);
    b.Integer("FormatTimeLeadingDigitsSmp", f.FormatTimeLeadingDigitsSmp);
    b.Integer("FormatTimeFractionalDigitsSmp", f.FormatTimeFractionalDigitsSmp);
}

}  // namespace ms
