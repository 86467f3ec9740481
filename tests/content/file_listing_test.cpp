// listFiles against the library's recursive directory iterator, on the real content and on a
// folder with the cases where the two could part: names that sort differently as strings and as
// paths, links to files, folders and nothing, hidden names, a closing separator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/file_listing.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> asTheLibraryLists(const fs::path& dir) {
    std::vector<fs::path> files;
    // The iterator does not descend into linked folders by default, while is_regular_file follows
    // a link to its target. So link_to_file.json is listed, and link_to_folder, its contents and
    // dangling.json are not.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Sorting paths compares them element by element, so the order differs from that of plain
    // strings. As strings "sub-b.json" comes before "sub/a.json", because '-' is less than '/'; as
    // paths the element "sub" is a prefix of "sub-b.json" and goes first.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const auto& f : files)
        out.push_back(f.string());
    return out;
}

std::vector<std::string> asListed(const fs::path& dir) {
    std::error_code ec;
    std::vector<std::string> out;
    for (const qv::ListedFile& f : qv::listFiles(dir, ec)) {
        out.push_back(f.path);
        // file_size follows links, so a listed link must carry the size of its target and not of
        // the link itself.
        EXPECT_EQ(f.facts.st_size, static_cast<off_t>(fs::file_size(f.path))) << f.path;
    }
    EXPECT_FALSE(ec) << ec.message();
    return out;
}

TEST(FileListingTest, ListsTheContentAsTheLibraryDoes) {
    const fs::path content = qvtest::sourcePath("content");
    const std::vector<std::string> expected = asTheLibraryLists(content);
    // Guards the comparison below, which two empty lists would also pass.
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(asListed(content), expected);
}

TEST(FileListingTest, ListsEveryAwkwardCaseAsTheLibraryDoes) {
    qvtest::TempFolder temp("qv_listing");
    const fs::path root = temp.path();
    for (const char* folder : {"sub", "sub/deeper", ".hidden", "zeta"})
        fs::create_directories(root / folder);
    // Each file holds its own name as text, so sizes vary: "sub/a.json" has 10 bytes and "zeta/e"
    // has 6. Facts attached to the wrong path are then likely to show.
    for (const char* file : {"sub/a.json", "sub-b.json", "sub.json", "sub/deeper/c.json",
                             ".hidden/d.json", ".dot.json", "zeta/e", "Upper.json", "_x.json"})
        std::ofstream(root / file) << file;
    fs::create_symlink(root / "sub.json", root / "link_to_file.json");
    fs::create_directory_symlink(root / "sub", root / "link_to_folder");
    fs::create_symlink(root / "missing.json", root / "dangling.json");
    const std::vector<std::string> expected = asTheLibraryLists(root);
    EXPECT_NE(std::find(expected.begin(), expected.end(), (root / "link_to_file.json").string()),
              expected.end());
    EXPECT_EQ(asListed(root), expected);
    // Both sides get the same closing slash, so the joined paths must also be spelled alike,
    // without a doubled separator.
    EXPECT_EQ(asListed(root.string() + "/"), asTheLibraryLists(root.string() + "/"));
}

TEST(FileListingTest, AFolderThatCannotBeReadIsTheError) {
    std::error_code ec;
    EXPECT_TRUE(qv::listFiles("/nonexistent/qv_listing", ec).empty());
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

}  // namespace
