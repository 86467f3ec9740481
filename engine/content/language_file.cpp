/*
 * Turns one XML language file into an id, a name and key/text pairs in file order, collecting
 * problems instead of stopping at the first. Reading ends early when the file cannot be read, is
 * not well-formed or has the wrong root; past that point, attribute and key problems are gathered
 * in one pass. The folder check runs the same reader on the .xml files it finds and keeps just
 * their problems, in path order.
 */
#include "engine/content/language_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "engine/content/json_file.h"

namespace qv {

namespace {

// 1-based line of a byte offset.
int lineAt(const std::string& bytes, ptrdiff_t offset) {
    offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(bytes.size()));
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

// Lines of offsets asked for in increasing order, counting on from the last one asked (a
// file of many keys would otherwise be counted from its start once for each).
class LineCounter {
  public:
    explicit LineCounter(const std::string& bytes) : bytes_(bytes) {}
    int lineAt(ptrdiff_t offset) {
        offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(bytes_.size()));
        // An offset behind the counted part is counted from the start and leaves the running
        // position alone.
        if (offset < counted_) return qv::lineAt(bytes_, offset);
        line_ += static_cast<int>(
            std::count(bytes_.begin() + counted_, bytes_.begin() + offset, '\n'));
        counted_ = offset;
        return line_;
    }

  private:
    // Held by reference, so the text must outlive the counter.
    const std::string& bytes_;
    ptrdiff_t counted_ = 0;
    int line_ = 1;
};

// The number must take up the whole text: "6" passes, while "6a", " 6" and "+6" fail. "6a" still
// leaves 6 in `out`, so callers must go by the result.
bool readInt(const char* text, int& out) {
    std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

}  // namespace

LanguageFile readLanguageFile(const std::filesystem::path& file) {
    LanguageFile out;
    auto problem = [&](int line, std::string message) {
        out.problems.push_back({file.string() + ":" + std::to_string(line), "", "", message});
    };
    const std::optional<std::string> read = readTextFile(file);
    if (!read) {
        problem(0, "cannot be read");
        return out;
    }
    const std::string& bytes = *read;

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        problem(lineAt(bytes, parsed.offset),
                std::string("is not valid XML: ") + parsed.description());
        return out;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Language") {
        problem(lineAt(bytes, root ? root.offset_debug() : 0),
                "needs a \"Language\" root element" +
                    (root ? std::string(", not \"") + root.name() + "\"" : std::string()));
        return out;
    }
    const int rootLine = lineAt(bytes, root.offset_debug());
    pugi::xml_attribute id = root.attribute("ID"), lang = root.attribute("LANG");
    // Attribute problems do not return, so key problems further down show up in the same run.
    if (!id)
        problem(rootLine, "the \"Language\" element needs an \"ID\" attribute");
    else if (!readInt(id.value(), out.id))
        problem(rootLine, std::string("\"ID\" must be a whole number, not \"") + id.value() + "\"");
    if (!lang) problem(rootLine, "the \"Language\" element needs a \"LANG\" attribute");
    out.name = lang.value();

    std::set<std::string, std::less<>> seen;
    LineCounter lines(bytes);
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        // Children come in document order, so their offsets grow as LineCounter expects.
        const int line = lines.lineAt(child.offset_debug());
        pugi::xml_attribute key = child.attribute("key");
        if (!key) {
            problem(line,
                    std::string("the \"") + child.name() + "\" element needs a \"key\" attribute");
            continue;
        }
        // The first text of a repeated key is the one recorded; the repeat becomes a problem.
        if (!seen.insert(key.value()).second) {
            problem(line, std::string("the key \"") + key.value() + "\" is given twice");
            continue;
        }
        out.texts.emplace_back(key.value(), child.text().as_string());
    }
    if (!out.usable()) out.texts.clear();
    return out;
}

std::vector<ContentError> checkLanguageFiles(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code the walk ends instead of throwing: a missing languages folder gives no
    // files and so no problems.
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir / "languages", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".xml") files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<ContentError> problems;
    for (const auto& f : files) {
        LanguageFile read = readLanguageFile(f);
        problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    }
    return problems;
}

}  // namespace qv
