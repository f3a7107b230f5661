#include "files/cue_json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/cue.h"
#include "core/cue_time.h"
#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/json_text.h"

namespace ms {
namespace {

using json = nlohmann::json;
using namespace std::string_view_literals;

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
    int64_t frames = 0;
    if (cue.contains(framesKey)) {
        const json& value = cue.at(framesKey);
        if (!value.is_number_integer()) return false;
        frames = value.get<int64_t>();
    } else if (cue.contains(secondsKey)) {
        const json& value = cue.at(secondsKey);
        if (!value.is_number()) return false;
        frames = SecondsToNearestFrame(value.get<long double>(), rate);
    }
    if (!FitsFramePosition(frames)) return false;
    out = static_cast<int32_t>(frames);
    return true;
}

std::string TextField(const json& cue, const char* key, const char* fallback)
{
    if (!cue.contains(key) || !cue.at(key).is_string()) return fallback;
    return cue.at(key).get<std::string>();
}

ImportedList CuesFromArray(const json& cues, int32_t rate)
{
    ImportedList list;
    list.SampleRate = rate;
    list.Cues.reserve(cues.size());
    for (size_t i = 0; i < cues.size(); ++i) {
        const json& item = cues[i];
        CUEARRAY cue;
        const bool hasBegin = item.is_object() && (item.contains("begin") || item.contains("begin_seconds"));
        if (!hasBegin || !TakePosition(item, "begin", "begin_seconds", rate, cue.Begin) ||
            !TakePosition(item, "length", "length_seconds", rate, cue.Length)) {
            list.Error = StrPrintf("cue %zu has no valid begin or length", i + 1);
            return list;
        }
        cue.Label = TextField(item, "label", "");
        cue.Note = TextField(item, "note", "");
        // A type word of ours, in any case, is stored as its code; another code is kept as written.
        const std::string type = TextField(item, "type", "rgn");
        cue.Type = TypeCodeOfWord(type).value_or(type);
        list.Cues.push_back(std::move(cue));
    }
    return list;
}

}  // namespace

void WriteCueJson(const ListedFile& file, const std::function<void(std::string_view)>& write)
{
    constexpr size_t kPieceBytes = 1 << 20;
    // A cue takes some 200 bytes; a small file's listing gets no megabyte it never fills.
    constexpr size_t kBytesPerCue = 256;
    std::string out;
    out.reserve(std::min(kPieceBytes, file.Cues.size() * kBytesPerCue) + 4096);
    out += "{\"path\":";
    AppendJsonString(out, file.Path);
    out += StrPrintf(",\"sample_rate\":%d,\"frame_count\":%lld,\"cues\":[", file.SampleRate,
                     static_cast<long long>(file.FrameCount));
    for (size_t i = 0; i < file.Cues.size(); ++i) {
        if (i > 0) out += ',';
        AppendCue(out, file.Cues[i], i + 1, file.SampleRate, file.CodePage);
        if (out.size() >= kPieceBytes) {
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

ImportedList ParseCueJson(std::string_view text, int32_t targetRate)
{
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return {{}, 0, "not valid JSON"};
    if (document.is_array() && document.size() == 1 && document[0].is_object() && document[0].contains("cues"))
        document = document[0];
    if (document.is_array()) return CuesFromArray(document, targetRate);
    if (!document.is_object() || !document.contains("cues") || !document.at("cues").is_array())
        return {{}, 0, "JSON without a \"cues\" array"};
    const json& rate = document.value("sample_rate", json());
    if (rate.is_number_integer() && rate.get<int64_t>() > 0 && FitsFramePosition(rate.get<int64_t>()))
        return CuesFromArray(document.at("cues"), static_cast<int32_t>(rate.get<int64_t>()));
    return CuesFromArray(document.at("cues"), targetRate);
}

}  // namespace ms
