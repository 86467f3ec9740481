#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace qv {

// A regular file found under a folder, with its facts (links followed).
struct ListedFile {
    std::string path;  // the folder as given, then "/" and the names down to the file
    struct stat facts;
};

// Every regular file under `dir` and its subfolders (links to folders are not followed), in the
// order std::filesystem::path sorts them, through plain system calls: start-up lists the content
// folder twice, and the library's directory iterator costs several times as much. `ec` is the
// first folder that could not be read (the files found until then are kept).
std::vector<ListedFile> listFiles(const std::filesystem::path& dir, std::error_code& ec);

}  // namespace qv
