#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace qv {

struct TypeInfo;

// Asset records (clips, controllers, settings) as they were read from their JSON files, kept
// between runs in one file of their described fields' bytes: a start reads a record back far
// cheaper than it parses and reads its JSON again (a fighter's clips are most of the work of a
// level's first frame). The file holds the records of one state of the content, named by a
// key that changes with any file of the content and with the program (the remembered check's
// key), so a record read back is the one its file would give. Only records read without a
// problem are kept.
class RecordCache {
  public:
    // Reads the records kept in `file` for content in the state `key`; a missing, damaged or
    // other key's file gives none.
    void open(std::filesystem::path file, std::string key);
    bool isOpen() const { return !key_.empty(); }

    // Fills `record` (a fresh one of `type`) with the fields kept for the content file `source`;
    // false when it has none kept (then `record` may be half filled and is to be thrown away).
    bool read(const std::string& source, const TypeInfo& type, void* record) const;
    // Keeps `record`, read from `source` without a problem, for the next run. A record holding
    // what bytes cannot stand for (a handle) is not kept.
    void remember(const std::string& source, const TypeInfo& type, const void* record);

    // Writes the file when this run kept new records (beside and renamed into place, so runs
    // together never read half a file); one that cannot be written costs only the reading.
    void save() const;

  private:
    std::filesystem::path file_;
    std::string key_;
    std::map<std::string, std::string, std::less<>> entries_;  // source -> type name and fields
    bool changed_ = false;
};

}  // namespace qv
