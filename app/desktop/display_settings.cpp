/*
 * Reads and writes the sample count as a small JSON file, and settles which count to use. Loading
 * starts from unset defaults and replaces them only with a valid value, so its result can go to
 * chosenSamples, which fills an unset choice according to the kind of driver that
 * isSoftwareRenderer recognises by name.
 */
#include "app/desktop/display_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

DisplaySettings DisplaySettings::load(const std::filesystem::path& file, std::string& problem) {
    DisplaySettings out;
    std::ifstream in(file);
    if (!in) return out;
    std::stringstream text;
    text << in.rdbuf();
    // The flags turn parse exceptions off and let comments through; bad text comes back as a
    // discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = file.string() + ": expected a JSON object such as {\"msaa\": 4}";
        return out;
    }
    if (!doc.contains("msaa")) return out;
    const nlohmann::json& msaa = doc["msaa"];
    if (!msaa.is_number_integer() || !validSamples(msaa.get<int>())) {
        problem = file.string() + ": msaa must be 0, 2, 4, 8 or 16, not " + msaa.dump();
        return out;
    }
    out.msaa = msaa.get<int>();
    return out;
}

bool DisplaySettings::save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    // display.json becomes display.json.new in the same folder, so the rename need not cross file
    // systems.
    temporary += ".new";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"msaa", msaa}}.dump() << "\n";
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

int chosenSamples(int stored, bool softwareDriver) {
    // A stored 0 is a real choice, multisampling off; only -1 falls through to the driver's
    // default.
    if (stored != DisplaySettings::kUnset) return stored;
    return softwareDriver ? 0 : 4;
}

bool isSoftwareRenderer(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace app
