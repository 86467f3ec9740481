#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/services/data_folder.h"

namespace bench {

// The benchmark's own data folder, emptied for each run and removed when the program ends.
class BenchDataFolder {
  public:
    ~BenchDataFolder() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    // A fresh folder, so the stored progress starts as on a new install.
    void fresh() {
        if (dir_.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) return;
            dir_ = pattern;
        }
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        qv::setDataFolder(dir_);
    }

  private:
    std::string dir_;
};

}  // namespace bench
