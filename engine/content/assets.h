#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/asset_kinds.h"
#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/content/record_cache.h"
#include "engine/content/tags_and_layers.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

class GameObject;
class Runtime;
class Transform;

// Resources by name for one runtime: templates (kept as dormant trees), asset records, text
// and other files, and settings, all read from the content folder on first use. Every problem
// found is kept in errors() and, unless turned off, written to the log.
class Assets : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Assets;
    static Assets& of(Runtime& rt);
    explicit Assets(Runtime& rt);
    ~Assets() override;

    // Registration by the module that owns a kind, e.g.
    // Assets::registerKind<AnimationClip>(AssetKind::AnimationClip, "animations").
    template <class T>
    static void registerKind(AssetKind kind, std::string folder) {
        AssetKinds::registerRecords<T>(kind, std::move(folder));
    }
    static void registerFileKind(AssetKind kind, std::string folder, std::string extension) {
        AssetKinds::registerFiles(kind, std::move(folder), std::move(extension));
    }
    static void registerCatalogue(AssetKind kind, AssetCatalogue catalogue) {
        AssetKinds::registerCatalogue(kind, std::move(catalogue));
    }
    template <class T>
    static void registerSettings(std::string name) {
        AssetKinds::registerSettings<T>(std::move(name));
    }

    // "content" (relative to the working folder) until set. Setting it forgets what was read.
    void setContentDir(std::filesystem::path dir);
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // An asset record by name; null (and a logged error) when missing or unusable.
    template <class T>
    const T* get(AssetKind kind, std::string_view name) {
        return static_cast<const T*>(record(kind, name, typeid(T)));
    }
    // A template's dormant tree, to be copied with rt.instantiate; null when missing.
    GameObject* getTemplate(std::string_view name);
    // A copy of the template `name` at a world position and rotation under `parent`, woken
    // (unless the parent sleeps); null when the name is empty or names no template.
    GameObject* instantiate(std::string_view name, Vec3 position, Quat rotation = Quat::identity(),
                            Transform* parent = nullptr);
    // The same, keeping the template's own pose, local to `parent`.
    GameObject* instantiate(std::string_view name, Transform* parent = nullptr);
    // A text asset (content/text/NAME.txt); null when missing.
    const std::string* text(std::string_view name);
    // The file of a file-kind asset; empty when missing.
    std::filesystem::path file(AssetKind kind, std::string_view name);
    // A named settings record (content/settings/NAME.json); null when missing.
    template <class T>
    const T* settings(std::string_view name) {
        return static_cast<const T*>(settingsRecord(name, typeid(T)));
    }
    // The tags-and-layers settings, or the built-in defaults when there is no such file.
    const TagsAndLayers& tagsAndLayers();

    // Empty when an asset of that kind and name exists, else what is wrong.
    std::string checkName(AssetKind kind, std::string_view name);
    // The file of a scene; empty when there is no such scene.
    std::filesystem::path sceneFile(std::string_view name);
    std::vector<std::string> sceneNames();

    // Reads every template, asset and settings file (the content checker; scenes are built
    // by the checker itself).
    void loadEverything();

    // Asset records are read back from the cache file `file` (see RecordCache) for content in
    // the state `key` where it holds them, and records read from their files are kept there by
    // saveRecordCache. An empty key uses no cache.
    void useRecordCache(std::filesystem::path file, std::string key);
    void saveRecordCache() const { recordCache_.save(); }

    const ContentReport& report() const { return report_; }
    ContentReport& report() { return report_; }
    // Problems are written to the log as they are found, unless turned off (the checker).
    void setLogErrors(bool on) { logErrors_ = on; }
    // Writes the problems added since the last call to the log.
    void logNewErrors();

  private:
    using Validator = std::function<std::vector<std::string>(const void*)>;
    struct Folder {
        std::string extension;
        std::map<std::string, std::filesystem::path, std::less<>> files;
    };

    void ensureIndex();
    void indexFolder(const std::string& folder, const std::string& extension);
    std::filesystem::path lookup(const std::string& folder, std::string_view name);
    std::vector<std::string> namesIn(const std::string& folder);
    bool catalogueHas(const AssetKindInfo& kind, std::string_view name);
    const void* record(AssetKind kind, std::string_view name, std::type_index type);
    const void* settingsRecord(std::string_view name, std::type_index type);
    std::shared_ptr<void> readRecord(const std::filesystem::path& file, std::type_index type,
                                     const Validator& validate, std::string_view name);
    void forget();

    Runtime& rt_;
    std::filesystem::path contentDir_ = "content";
    bool indexed_ = false;
    bool logErrors_ = true;
    bool layersNamed_ = false;  // the layer names are in the LayerTable
    size_t logged_ = 0;
    ContentReport report_;
    std::map<std::string, Folder, std::less<>> folders_;
    std::set<AssetKind> catalogues_;
    // Null entries remember failures, so each problem is reported once.
    std::map<std::pair<AssetKind, std::string>, std::shared_ptr<void>> records_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> settings_;
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> texts_;
    std::map<std::string, Ref<GameObject>, std::less<>> templates_;
    std::set<std::string, std::less<>> failedTemplates_;
    std::vector<std::string> loading_;  // templates being built, to catch one containing itself
    RecordCache recordCache_;
};

}  // namespace qv
