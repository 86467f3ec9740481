#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_error.h"

namespace qv {

// One language of the key/text files (content/languages/NAME.xml):
//     <Language ID="6" LANG="Spanish">
//         <Text key="TAP TO PLAY">TOCA PARA JUGAR</Text> ...
//     </Language>
// Any child element name serves; each needs a "key" attribute, unique in the file.
struct LanguageFile {
    int id = 0;
    std::string name;
    std::vector<std::pair<std::string, std::string>> texts;  // key, text; in file order
    // Each names the file and the line. A file with problems yields no texts at all.
    std::vector<ContentError> problems;

    bool usable() const { return problems.empty(); }
};

LanguageFile readLanguageFile(const std::filesystem::path& file);

// The problems of every language file under the content folder.
std::vector<ContentError> checkLanguageFiles(const std::filesystem::path& contentDir);

}  // namespace qv
