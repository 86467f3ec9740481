/*
 * Reads clip lists into a map by name and answers lookups from it. Loading goes in two steps:
 * entries are checked and gathered in a local vector, and they reach the map through add() only
 * once the whole list has passed, so a failed load leaves the library as it was. Lookups hand out
 * pointers into the map itself.
 */
#include "engine/audio/audio_clip_library.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/content/json_file.h"
#include "engine/core/json_text.h"

namespace qv {

AudioClipLibrary& AudioClipLibrary::instance() {
    static AudioClipLibrary library;
    return library;
}

std::vector<std::string> AudioClipLibrary::loadFile(const std::string& path) {
    const std::optional<std::string> text = readTextFile(path);
    if (!text) return {path + ": cannot open the clip list"};
    return loadText(*text, path);
}

std::vector<std::string> AudioClipLibrary::loadText(std::string_view text,
                                                    const std::string& origin) {
    std::vector<std::string> errors;
    std::string problem;
    std::optional<nlohmann::json> read = parseJsonText(text, problem);
    if (!read) return {origin + ": not valid JSON: " + problem};
    const nlohmann::json& doc = *read;
    // The order matters: "clips" may only be read from the const document once contains() has
    // shown that it is there.
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
        return {origin + ": expected an object with a \"clips\" array"};

    std::vector<AudioClip> parsed;
    std::set<std::string, std::less<>> seen;
    const auto& list = doc["clips"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = origin + ": clips[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            errors.push_back(where + ": expected an object");
            continue;
        }
        // An entry without a usable name is skipped, while later problems only add to the list. So
        // a first entry named "hit" with length 0 and no file reports two errors, both marked
        // clips[0] (hit).
        if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
            errors.push_back(where + ": \"name\" must be a non-empty text");
            continue;
        }
        AudioClip clip;
        clip.name = e["name"].get<std::string>();
        where += " (" + clip.name + ")";
        // Only names within this list clash; one that is already in the library is replaced by
        // add().
        if (!seen.insert(clip.name).second) errors.push_back(where + ": name used twice");
        if (!e.contains("length") || !e["length"].is_number() ||
            !std::isfinite(e["length"].get<double>()) || e["length"].get<double>() <= 0)
            errors.push_back(where + ": \"length\" must be a number of seconds above 0");
        else
            clip.length = e["length"].get<float>();
        if (!e.contains("file") || !e["file"].is_string() || e["file"].get<std::string>().empty())
            errors.push_back(where + ": \"file\" must be a non-empty text");
        else
            clip.file = e["file"].get<std::string>();
        // The front end opens the file below its sound folder; keep it there.
        if (clip.file.find("..") != std::string::npos ||
            (!clip.file.empty() && clip.file[0] == '/'))
            errors.push_back(where + ": \"file\" must be a relative path inside the sound folder");
        parsed.push_back(std::move(clip));
    }
    // `parsed` may hold half-filled clips at this point, as entries with a bad length or file are
    // gathered too; this return keeps them out of the library.
    if (!errors.empty()) return errors;
    for (auto& c : parsed)
        add(std::move(c));
    return {};
}

void AudioClipLibrary::add(AudioClip clip) {
    std::string key = clip.name;
    // Replacing a clip assigns into the existing map node, so pointers from find() stay valid and
    // see the new values. Only clear() ends them.
    clips_[key] = std::move(clip);
}

const AudioClip* AudioClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

float AudioClipLibrary::length(const AudioClipRef& ref) const {
    const AudioClip* c = find(ref.name);
    return c ? c->length : 0;
}

// The pointers come in name order, the order of the map.
std::vector<const AudioClip*> AudioClipLibrary::all() const {
    std::vector<const AudioClip*> out;
    for (auto& [name, clip] : clips_)
        out.push_back(&clip);
    return out;
}

}  // namespace qv
