#include "engine/content/file_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qv {

namespace {

// Paths compare name by name, which is the order of their strings with the separator below
// every other character. The first `from` characters are the same in both.
bool pathBefore(const std::string& a, const std::string& b, size_t from) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = from; i < n; ++i) {
        if (a[i] == b[i]) continue;
        if (a[i] == '/') return true;
        if (b[i] == '/') return false;
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

// Lists the folder open as `fd` (which it closes), depth first in the system's order.
void listFolder(int fd, const std::string& prefix, std::vector<ListedFile>& out,
                std::error_code& ec) {
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ec.assign(errno, std::generic_category());
        ::close(fd);
        return;
    }
    while (!ec) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) {
            if (errno != 0) ec.assign(errno, std::generic_category());
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat own {};
            if (::fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(own.st_mode) ? DT_DIR : DT_REG;
        }
        std::string path = prefix + '/' + name;
        if (type == DT_DIR) {
            const int inner = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (inner < 0) {
                ec.assign(errno, std::generic_category());
                break;
            }
            listFolder(inner, path, out, ec);
            continue;
        }
        ListedFile file{std::move(path), {}};
        if (::fstatat(fd, name, &file.facts, 0) == 0 && S_ISREG(file.facts.st_mode))
            out.push_back(std::move(file));
    }
    ::closedir(folder);
}

}  // namespace

std::vector<ListedFile> listFiles(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    std::vector<ListedFile> files;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        ec.assign(errno, std::generic_category());
        return files;
    }
    std::string prefix = dir.string();
    // A folder given with a closing separator lists as the library lists it: no doubled one.
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    listFolder(fd, prefix, files, ec);
    // Every path starts with the folder and a separator.
    const size_t from = prefix.size() + 1;
    std::sort(files.begin(), files.end(), [from](const ListedFile& a, const ListedFile& b) {
        return pathBefore(a.path, b.path, from);
    });
    return files;
}

}  // namespace qv
