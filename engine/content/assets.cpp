/*
 * Finds, loads and keeps content by name. The first lookup scans the folders into folders_, and
 * from then on names turn into paths through lookup(). What is loaded stays in one map per sort of
 * content, failures included, until setContentDir() calls forget(). Problems collect in report_,
 * and logNewErrors() passes the new ones on to the log.
 */
#include "engine/content/assets.h"

#include <algorithm>

#include "engine/content/field_reader.h"
#include "engine/content/file_listing.h"
#include "engine/content/object_builder.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"

namespace qv {

namespace {
const char* kScenes = "scenes";
const char* kTemplates = "templates";
const char* kSettings = "settings";
const char* kTagsAndLayers = "TagsAndLayers";
}  // namespace

Assets& Assets::of(Runtime& rt) {
    if (auto* s = rt.system<Assets>()) return *s;
    return rt.addSystem<Assets>(rt);
}

Assets::Assets(Runtime& rt) : rt_(rt) {}

Assets::~Assets() = default;

// Everything read from the old folder is dropped, so pointers handed out earlier by get(), text(),
// settings() or getTemplate() must not be used after this call.
void Assets::setContentDir(std::filesystem::path dir) {
    forget();
    contentDir_ = std::move(dir);
}

void Assets::forget() {
    // Template trees are objects of the runtime, so they are destroyed there before the map is
    // cleared. report_ and logged_ are left alone: earlier problems stay in the report and are not
    // logged twice.
    for (auto& [name, root] : templates_)
        if (root) rt_.destroyImmediate(root.get());
    templates_.clear();
    failedTemplates_.clear();
    records_.clear();
    settings_.clear();
    texts_.clear();
    folders_.clear();
    catalogues_.clear();
    indexed_ = false;
    layersNamed_ = false;
}

// logged_ counts the errors already handled. With 3 errors and logged_ at 1, indexes 1 and 2 are
// written and logged_ becomes 3. It moves on even with logging off, so turning logging on later
// does not bring out old problems.
void Assets::logNewErrors() {
    if (logErrors_)
        for (size_t i = logged_; i < report_.errors.size(); ++i)
            log::error(report_.errors[i].describe());
    logged_ = report_.errors.size();
}

// ---- the index of files ----------------------------------------------------------------

void Assets::ensureIndex() {
    // The scan happens once, so a folder registered after it, or a file added to the disk, is not
    // found until setContentDir() clears the index.
    if (indexed_) return;
    indexed_ = true;
    indexFolder(kScenes, ".json");
    indexFolder(kTemplates, ".json");
    indexFolder(kSettings, ".json");
    for (const AssetKindInfo* kind : AssetKinds::all())
        if (kind->storage != AssetKindInfo::Storage::Catalogue)
            indexFolder(kind->folder, kind->extension);
}

void Assets::indexFolder(const std::string& folder, const std::string& extension) {
    // The entry is made before the directory test, so a folder that does not exist counts as an
    // empty one and is no error.
    Folder& f = folders_[folder];
    f.extension = extension;
    std::filesystem::path dir = contentDir_ / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<ListedFile> listed = listFiles(dir, ec);
    if (ec) report_.add({dir.string(), "", "", "cannot be listed: " + ec.message()});
    for (auto& found : listed) {
        std::filesystem::path file = std::move(found.path);
        if (file.filename().string().front() == '.') continue;
        if (file.extension() != extension) {
            report_.add(
                {file.string(), "", "",
                 "not a " + extension + " file (" + folder + "/ holds " + extension + " files)"});
            continue;
        }
        // The name leaves out subfolders: a/door.json and b/door.json both become "door". emplace
        // keeps the first one met, and the second is reported with the path of the first.
        std::string name = file.stem().string();
        auto [it, added] = f.files.emplace(name, file);
        if (!added)
            report_.add({file.string(), "", "",
                         "the name \"" + name + "\" is taken by " + it->second.string()});
    }
}

std::filesystem::path Assets::lookup(const std::string& folder, std::string_view name) {
    ensureIndex();
    auto f = folders_.find(folder);
    if (f == folders_.end()) return {};
    auto it = f->second.files.find(name);
    return it == f->second.files.end() ? std::filesystem::path() : it->second;
}

bool Assets::catalogueHas(const AssetKindInfo& kind, std::string_view name) {
    // insert() tells whether the kind is new to the set, so load runs once per kind, before
    // contains is first asked. A load that found problems is not repeated either.
    if (catalogues_.insert(kind.kind).second && kind.catalogue.load)
        for (auto& problem : kind.catalogue.load(contentDir_))
            report_.add({"", "", "", problem});
    return kind.catalogue.contains && kind.catalogue.contains(name);
}

// Tests only that the name exists, without reading a template or record, so one with broken
// contents still passes. A missing text "intro" gives: no Text named "intro" (text/intro.txt).
std::string Assets::checkName(AssetKind kind, std::string_view name) {
    std::string quoted = "\"" + std::string(name) + "\"";
    if (kind == AssetKind::Template)
        return lookup(kTemplates, name).empty() ? "no template named " + quoted : std::string();
    const AssetKindInfo* info = AssetKinds::find(kind);
    std::string kindName = assetKindName(kind);
    if (!info) return "no " + kindName + " assets are known to this build";
    bool found = info->storage == AssetKindInfo::Storage::Catalogue
                     ? catalogueHas(*info, name)
                     : !lookup(info->folder, name).empty();
    if (found) return {};
    if (info->storage == AssetKindInfo::Storage::Catalogue)
        return "no " + kindName + " named " + quoted;
    return "no " + kindName + " named " + quoted + " (" + info->folder + "/" + std::string(name) +
           info->extension + ")";
}

std::filesystem::path Assets::sceneFile(std::string_view name) {
    return lookup(kScenes, name);
}

std::vector<std::string> Assets::namesIn(const std::string& folder) {
    ensureIndex();
    std::vector<std::string> out;
    auto f = folders_.find(folder);
    if (f != folders_.end())
        for (auto& [name, file] : f->second.files)
            out.push_back(name);
    return out;
}

std::vector<std::string> Assets::sceneNames() {
    return namesIn(kScenes);
}

// ---- records, settings, text -----------------------------------------------------------

std::shared_ptr<void> Assets::readRecord(const std::filesystem::path& file, std::type_index type,
                                         const Validator& validate, std::string_view name) {
    // The error count at the start is the test for success: an error added while reading or
    // validating makes the result null, though reading goes on past it so that one run shows
    // several.
    size_t before = report_.errors.size();
    const TypeInfo* info = types().find(type);
    if (!info || !info->makeShared) {
        report_.add({file.string(), "", "", "its record type is not described"});
        return nullptr;
    }
    const std::string source = file.string();
    if (recordCache_.isOpen()) {
        std::shared_ptr<void> kept = info->makeShared();
        // Validation is not repeated here, since a record reaches remember() below only after
        // reading and validating without an error. On a miss, kept is dropped and the file is read
        // into another new record.
        if (recordCache_.read(source, *info, kept.get())) return kept;
    }
    auto doc = readJsonFile(file, report_);
    if (!doc) return nullptr;
    std::shared_ptr<void> record = info->makeShared();
    // A record's own "name" field is its asset name unless the file sets it.
    const FieldInfo* nameField = info->field("name");
    if (nameField && nameField->type.kind == FieldKind::String && doc->is_object() &&
        !doc->contains("name"))
        *static_cast<std::string*>(nameField->access(record.get())) = std::string(name);
    ReadContext ctx{report_, file.string(), "", this, {}};
    readFields(*doc, *info, record.get(), ctx, "");
    // validate runs only when the fields were read without error, so it does not judge values left
    // at their defaults by a failed read.
    if (report_.errors.size() == before && validate)
        for (auto& problem : validate(record.get()))
            report_.add({file.string(), "", "", problem});
    if (report_.errors.size() != before) return nullptr;
    recordCache_.remember(source, *info, record.get());
    return record;
}

void Assets::useRecordCache(std::filesystem::path file, std::string key) {
    recordCache_.open(std::move(file), std::move(key));
}

const void* Assets::record(AssetKind kind, std::string_view name, std::type_index type) {
    const AssetKindInfo* info = AssetKinds::find(kind);
    // The type must match because get<T>() casts the returned void pointer to T with no check of
    // its own.
    if (!info || info->storage != AssetKindInfo::Storage::Records || info->recordType != type) {
        log::error("Assets: " + assetKindName(kind) + " assets are not records of the asked type");
        return nullptr;
    }
    auto key = std::make_pair(kind, std::string(name));
    auto it = records_.find(key);
    if (it == records_.end()) {
        std::filesystem::path file = lookup(info->folder, name);
        std::shared_ptr<void> loaded;
        if (file.empty()) {
            report_.add({"", "", "", checkName(kind, name)});
        } else {
            loaded = readRecord(file, type, info->validate, name);
        }
        it = records_.emplace(key, std::move(loaded)).first;
        logNewErrors();
    }
    return it->second.get();
}

const void* Assets::settingsRecord(std::string_view name, std::type_index type) {
    const SettingsInfo* info = AssetKinds::findSettings(name);
    if (!info || info->recordType != type) {
        log::error("Assets: no settings record of the asked type is registered as \"" +
                   std::string(name) + "\"");
        return nullptr;
    }
    auto it = settings_.find(name);
    if (it == settings_.end()) {
        // A settings file may be absent: readers then keep their defaults.
        std::filesystem::path file = lookup(kSettings, name);
        std::shared_ptr<void> loaded;
        if (!file.empty()) loaded = readRecord(file, type, info->validate, name);
        // Absence is kept as null as well, so a settings file created later is not noticed until
        // setContentDir() is called.
        it = settings_.emplace(std::string(name), std::move(loaded)).first;
        logNewErrors();
    }
    return it->second.get();
}

const TagsAndLayers& Assets::tagsAndLayers() {
    static const TagsAndLayers defaults;
    const TagsAndLayers* loaded = settings<TagsAndLayers>(kTagsAndLayers);
    const TagsAndLayers& names = loaded ? *loaded : defaults;
    // Code looks layers up by name (LayerTable), so the content's names go there too.
    if (!layersNamed_) {
        layersNamed_ = true;
        // The position in the list is the layer number, and empty names are skipped: "Ground", "",
        // "Water" defines layers 0 and 2 and makes no call for 1.
        for (size_t i = 0; i < names.layers.size(); ++i)
            if (!names.layers[i].empty()) LayerTable::define(static_cast<int>(i), names.layers[i]);
    }
    return names;
}

std::filesystem::path Assets::file(AssetKind kind, std::string_view name) {
    const AssetKindInfo* info = AssetKinds::find(kind);
    if (!info || info->storage != AssetKindInfo::Storage::Files) {
        log::error("Assets: " + assetKindName(kind) + " assets are not files");
        return {};
    }
    std::filesystem::path path = lookup(info->folder, name);
    if (path.empty()) {
        report_.add({"", "", "", checkName(kind, name)});
        logNewErrors();
    }
    return path;
}

const std::string* Assets::text(std::string_view name) {
    auto it = texts_.find(name);
    if (it == texts_.end()) {
        std::unique_ptr<std::string> loaded;
        std::filesystem::path path = file(AssetKind::Text, name);
        if (!path.empty()) {
            ++report_.filesRead;
            if (auto content = readTextFile(path)) {
                loaded = std::make_unique<std::string>(std::move(*content));
            } else {
                report_.add({path.string(), "", "", "cannot be read"});
            }
        }
        it = texts_.emplace(std::string(name), std::move(loaded)).first;
        logNewErrors();
    }
    return it->second.get();
}

// ---- templates -------------------------------------------------------------------------

GameObject* Assets::instantiate(std::string_view name, Vec3 position, Quat rotation,
                                Transform* parent) {
    // An empty name gives null with no error, while an unknown name is reported by getTemplate().
    GameObject* original = name.empty() ? nullptr : getTemplate(name);
    return original ? rt_.instantiate(*original, position, rotation, parent) : nullptr;
}

GameObject* Assets::instantiate(std::string_view name, Transform* parent) {
    GameObject* original = name.empty() ? nullptr : getTemplate(name);
    return original ? rt_.instantiate(*original, parent) : nullptr;
}

GameObject* Assets::getTemplate(std::string_view name) {
    // An entry whose Ref tests false does not count as loaded: the template is built again from
    // its file and the entry overwritten.
    if (auto it = templates_.find(name); it != templates_.end() && it->second)
        return it->second.get();
    if (failedTemplates_.count(name)) return nullptr;
    std::filesystem::path file = lookup(kTemplates, name);
    if (file.empty()) {
        report_.add({"", "", "", checkName(AssetKind::Template, name)});
        logNewErrors();
        return nullptr;
    }
    // loading_ holds the templates being built, outermost first. If a holds b and b holds a, it is
    // {a, b} when a is asked for again, and the message ends in "a -> b -> a". Logging is left to
    // the enclosing getTemplate() call, which ends in logNewErrors().
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        std::string chain;
        for (auto& n : loading_)
            chain += n + " -> ";
        report_.add(
            {file.string(), "", "", "the template contains itself: " + chain + std::string(name)});
        return nullptr;
    }
    // The name must be on the stack while the builder runs, because building can ask for nested
    // templates through this same function; without it a template holding itself would recurse
    // without end.
    loading_.emplace_back(name);
    ObjectBuilder builder(rt_, *this, file);
    if (builder.read()) {
        builder.buildTemplate(std::string(name));
        builder.writeFields();
    }
    loading_.pop_back();
    GameObject* root = nullptr;
    // A failed build is taken down and its name kept, so later calls give null at once instead of
    // building and reporting it again.
    if (builder.failed()) {
        builder.destroyBuilt();
        failedTemplates_.emplace(name);
    } else {
        root = builder.roots().front();
        templates_[std::string(name)] = root;
    }
    logNewErrors();
    return root;
}

// ---- everything (the checker) ----------------------------------------------------------

void Assets::loadEverything() {
    ensureIndex();
    for (auto& name : namesIn(kSettings)) {
        const SettingsInfo* info = AssetKinds::findSettings(name);
        if (info) {
            settingsRecord(name, info->recordType);
        } else {
            report_.add({lookup(kSettings, name).string(), "", "",
                         "no settings record is registered under the name \"" + name + "\""});
        }
    }
    for (const AssetKindInfo* kind : AssetKinds::all()) {
        switch (kind->storage) {
            case AssetKindInfo::Storage::Records:
                for (auto& name : namesIn(kind->folder))
                    record(kind->kind, name, kind->recordType);
                break;
            case AssetKindInfo::Storage::Files:
                // Other file kinds are not opened here; they get only the checks made while
                // indexing, on extension and duplicate names.
                if (kind->kind == AssetKind::Text)
                    for (auto& name : namesIn(kind->folder))
                        text(name);
                break;
            case AssetKindInfo::Storage::Catalogue:
                // The answer for the empty name is ignored; the call is made to have the list
                // loaded and its problems reported.
                catalogueHas(*kind, "");
                break;
        }
    }
    for (auto& name : namesIn(kTemplates))
        getTemplate(name);
    logNewErrors();
}

}  // namespace qv
