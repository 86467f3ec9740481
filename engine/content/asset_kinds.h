#pragma once
#include <concepts>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/reflection.h"

namespace qv {

// A list of assets that its module reads itself (e.g. the clip list of the audio module).
struct AssetCatalogue {
    // Reads the catalogue from the content folder; returns the problems found.
    std::function<std::vector<std::string>(const std::filesystem::path& contentDir)> load;
    std::function<bool(std::string_view name)> contains;
};

// How the assets of one kind are stored under content/.
struct AssetKindInfo {
    enum class Storage {
        Records,    // FOLDER/**/NAME.json read into a described record type
        Files,      // FOLDER/**/NAME.EXT kept as files (text, images, fonts)
        Catalogue,  // a module's own list
    };
    AssetKind kind = AssetKind::Template;
    Storage storage = Storage::Records;
    std::string folder;
    std::string extension;
    std::type_index recordType = typeid(void);
    // Records with a validate() member: its problems become content errors.
    std::function<std::vector<std::string>(const void*)> validate;
    AssetCatalogue catalogue;
};

// A named settings file (content/settings/NAME.json) and its record type.
struct SettingsInfo {
    std::string name;
    std::type_index recordType = typeid(void);
    std::function<std::vector<std::string>(const void*)> validate;
};

namespace detail {
template <class T>
std::function<std::vector<std::string>(const void*)> validatorOf() {
    if constexpr (requires(const T& t) {
                      { t.validate() } -> std::convertible_to<std::vector<std::string>>;
                  }) {
        return [](const void* p) { return static_cast<const T*>(p)->validate(); };
    } else {
        return {};
    }
}
}  // namespace detail

// Process-wide table of asset kinds and settings files, filled at start-up by the module
// that owns each kind (like the type registry).
class AssetKinds {
  public:
    template <class T>
    static void registerRecords(AssetKind kind, std::string folder) {
        AssetKindInfo info;
        info.kind = kind;
        info.storage = AssetKindInfo::Storage::Records;
        info.folder = std::move(folder);
        info.extension = ".json";
        info.recordType = typeid(T);
        info.validate = detail::validatorOf<T>();
        add(std::move(info));
    }
    static void registerFiles(AssetKind kind, std::string folder, std::string extension);
    static void registerCatalogue(AssetKind kind, AssetCatalogue catalogue);
    template <class T>
    static void registerSettings(std::string name) {
        addSettings({std::move(name), typeid(T), detail::validatorOf<T>()});
    }

    static const AssetKindInfo* find(AssetKind kind);
    static const SettingsInfo* findSettings(std::string_view name);
    static std::vector<const AssetKindInfo*> all();

  private:
    static void add(AssetKindInfo info);
    static void addSettings(SettingsInfo info);
};

// "AnimationClip", "Template", ...
std::string assetKindName(AssetKind kind);

}  // namespace qv
