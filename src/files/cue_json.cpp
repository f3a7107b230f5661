/*
 * Turns the cues of a listed file into one line of JSON and reads cues back from such text.
 * Writing appends to a string buffer that is handed on in pieces, so no JSON tree is built for
 * output. Reading first parses the whole text into documents, then decides whether they hold a
 * bare array of cues or file objects, and only after that converts cues one by one. Problems in
 * the input travel back in the list's Error, not as exceptions.
 */
#include "files/cue_json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/cue.h"
#include "core/cue_time.h"
#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/json_text.h"
#include "files/list_format.h"
#include "files/text_lines.h"

namespace ms {
namespace {

using json = nlohmann::json;
using namespace std::string_view_literals;

// With a rate of 0 or less both seconds fields are written as 0.0, since frames cannot be turned
// into time. Each decoded text is appended before the next call reuses `scratch`.
void AppendCue(std::string& out, const CUEARRAY& cue, size_t number, int32_t rate, uint16_t codePage)
{
    std::string scratch;
    const bool timed = rate > 0;
    out += "{\"number\":"sv;
    AppendJsonInteger(out, static_cast<int64_t>(number));
    out += ",\"begin\":"sv;
    AppendJsonInteger(out, cue.Begin);
    out += ",\"length\":"sv;
    AppendJsonInteger(out, cue.Length);
    out += ",\"begin_seconds\":"sv;
    AppendJsonNumber(out, timed ? static_cast<double>(FramesToSeconds(cue.Begin, rate)) : 0.0);
    out += ",\"length_seconds\":"sv;
    AppendJsonNumber(out, timed ? static_cast<double>(FramesToSeconds(cue.Length, rate)) : 0.0);
    out += ",\"label\":"sv;
    AppendJsonString(out, DisplayText(cue.Label, LabelCodePage(cue, codePage), scratch));
    out += ",\"note\":"sv;
    AppendJsonString(out, DisplayText(cue.Note, NoteCodePage(cue, codePage), scratch));
    out += ",\"type\":"sv;
    AppendJsonString(out, DisplayText(cue.Type, codePage, scratch));
    out += '}';
}

// A position from a cue object: frames where given, else seconds at `rate`.
bool TakePosition(const json& cue, const char* framesKey, const char* secondsKey, int32_t rate, int32_t& out)
{
    // Stays 0 when neither key is present, so a cue without a length becomes a point. TakeCues
    // checks for a begin itself.
    int64_t frames = 0;
    if (cue.contains(framesKey)) {
        const json& value = cue.at(framesKey);
        // Frames must be written as an integer: 12 passes, while 12.0 parses as a floating-point
        // number and is refused.
        if (!value.is_number_integer()) return false;
        frames = value.get<int64_t>();
    } else if (cue.contains(secondsKey)) {
        const json& value = cue.at(secondsKey);
        if (!value.is_number()) return false;
        // At 44100, 1.5 seconds becomes frame 66150.
        frames = SecondsToNearestFrame(value.get<long double>(), rate);
    }
    // The range is tested on the 64-bit value, before the cast below could cut it.
    if (!FitsFramePosition(frames)) return false;
    out = static_cast<int32_t>(frames);
    return true;
}

// A value that is not a string, such as null or a number, counts as missing and gives the
// fallback, not an error.
std::string TextField(const json& cue, const char* key, const char* fallback)
{
    if (!cue.contains(key) || !cue.at(key).is_string()) return fallback;
    return cue.at(key).get<std::string>();
}

// Appends the cues of a JSON array, counted at `rate`, to `list`; false (with the error set) at
// the first cue without a valid position.
bool TakeCues(const json& cues, int32_t rate, ImportedList& list)
{
    list.Cues.reserve(list.Cues.size() + cues.size());
    for (size_t i = 0; i < cues.size(); ++i) {
        const json& item = cues[i];
        CUEARRAY cue;
        const bool hasBegin = item.is_object() && (item.contains("begin") || item.contains("begin_seconds"));
        if (!hasBegin || !TakePosition(item, "begin", "begin_seconds", rate, cue.Begin) ||
            !TakePosition(item, "length", "length_seconds", rate, cue.Length)) {
            // Cues are counted from 1 in the message. Those taken before the bad one stay in the
            // list.
            list.Error = StrPrintf("cue %zu has no valid begin or length", i + 1);
            return false;
        }
        cue.Label = TextField(item, "label", "");
        cue.Note = TextField(item, "note", "");
        // A type word of ours, in any case, is stored as its code; another code is kept as written.
        const std::string type = TextField(item, "type", "rgn");
        cue.Type = TypeCodeOfWord(type).value_or(type);
        list.Cues.push_back(std::move(cue));
    }
    return true;
}

// One JSON value, or JSON Lines (`list --jsonl`): one value a line, blank lines skipped.
std::vector<json> Documents(std::string_view text)
{
    // With exceptions turned off, a failed parse gives a discarded value. JSON Lines of several
    // values fail here too, as text follows the first value, and are then read line by line.
    json whole = json::parse(text, nullptr, false);
    if (!whole.is_discarded()) return {std::move(whole)};
    std::vector<json> values;
    LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        if (TrimBlanks(line).empty()) continue;
        json value = json::parse(line, nullptr, false);
        // One bad line voids the whole text; the caller reports the empty result as invalid JSON.
        if (value.is_discarded()) return {};
        values.push_back(std::move(value));
    }
    return values;
}

bool IsFileObject(const json& value)
{
    return value.is_object() && value.contains("cues") && value.at("cues").is_array();
}

// The objects of one file each, as `list --json` (an array of them for several files) and
// `list --jsonl` write them.
std::vector<const json*> FileObjects(const std::vector<json>& documents)
{
    // The pointers lead into `documents`, which must outlive them and stay unchanged. An empty
    // array adds no object.
    std::vector<const json*> objects;
    for (const json& document : documents) {
        if (!document.is_array()) {
            objects.push_back(&document);
            continue;
        }
        for (const json& item : document) objects.push_back(&item);
    }
    return objects;
}

std::string PathOf(const json& object)
{
    // The value comes back as a temporary, which the reference keeps alive. `object` must be a
    // JSON object, or value() throws; ParseCueJson checks that first.
    const json& path = object.value("path", json());
    return path.is_string() ? path.get<std::string>() : std::string();
}

int32_t RateOf(const json& object, int32_t targetRate)
{
    // A rate that is missing, not an integer, not positive or too large falls back to `targetRate`
    // without an error.
    const json& rate = object.value("sample_rate", json());
    if (rate.is_number_integer() && rate.get<int64_t>() > 0 && FitsFramePosition(rate.get<int64_t>()))
        return static_cast<int32_t>(rate.get<int64_t>());
    return targetRate;
}

}  // namespace

void WriteCueJson(const ListedFile& file, const std::function<void(std::string_view)>& write)
{
    constexpr size_t kPieceBytes = 1 << 20;
    // A cue takes some 200 bytes; a small file's listing gets no megabyte it never fills.
    constexpr size_t kBytesPerCue = 256;
    std::string out;
    // Ten cues reserve 2560 + 4096 bytes; from 4096 cues on, the first part stays at one piece.
    out.reserve(std::min(kPieceBytes, file.Cues.size() * kBytesPerCue) + 4096);
    out += "{\"path\":";
    AppendJsonString(out, file.Path);
    out += StrPrintf(",\"sample_rate\":%d,\"frame_count\":%lld,\"cues\":[", file.SampleRate,
                     static_cast<long long>(file.FrameCount));
    for (size_t i = 0; i < file.Cues.size(); ++i) {
        if (i > 0) out += ',';
        AppendCue(out, file.Cues[i], i + 1, file.SampleRate, file.CodePage);
        // Tested after a whole cue, so a piece may run somewhat over the limit but never ends
        // inside a cue.
        if (out.size() >= kPieceBytes) {
            // The view is valid only during the call, because the buffer is then cleared and
            // refilled.
            write(out);
            out.clear();
        }
    }
    out += "]}";
    write(out);
}

std::string RenderCueJson(const ListedFile& file)
{
    std::string whole;
    WriteCueJson(file, [&](std::string_view piece) { whole += piece; });
    return whole;
}

ImportedList ParseCueJson(std::string_view text, int32_t targetRate, const std::optional<std::string>& onlyPath)
{
    const std::vector<json> documents = Documents(SkipByteOrderMark(text));
    if (documents.empty()) return {{}, 0, "not valid JSON"};
    ImportedList list;
    // A bare array of cues belongs to no file.
    if (documents.size() == 1 && documents[0].is_array() && !documents[0].empty() && !IsFileObject(documents[0][0])) {
        // `onlyPath` has no effect here, and Paths stays empty.
        list.SampleRate = targetRate;
        TakeCues(documents[0], targetRate, list);
        return list;
    }
    const std::vector<const json*> objects = FileObjects(documents);
    // Every object is checked and its path noted before any cue is read, so a wrong object late in
    // the text leaves no cues behind.
    for (const json* object : objects) {
        if (!IsFileObject(*object)) return {{}, 0, "JSON without a \"cues\" array"};
        NoteListedPath(PathOf(*object), list.Paths);
    }
    if (!onlyPath && list.Paths.size() > 1) return {{}, 0, SeveralFilesText(list.Paths), 0, {}, list.Paths};
    for (const json* object : objects) {
        if (onlyPath && PathOf(*object) != *onlyPath) continue;
        const int32_t rate = RateOf(*object, targetRate);
        // 0 means that no object has been taken yet. Positions count at the list's single rate, so
        // 44100 followed by 48000 is refused.
        if (list.SampleRate != 0 && rate != list.SampleRate)
            return {{}, 0, "the objects of one file give different sample rates"};
        list.SampleRate = rate;
        if (!TakeCues(object->at("cues"), rate, list)) return list;
    }
    // Reached with 0 when no object was taken, as with an empty array or an `onlyPath` that
    // matches none: the list is then empty, without an error.
    if (list.SampleRate == 0) list.SampleRate = targetRate;
    return list;
}

}  // namespace ms
