/*
 * Keeps two process-wide tables, one of asset kinds and one of settings files, and answers lookups
 * in them. The register functions fill an AssetKindInfo for one form of storage and pass it to
 * add(), where a later registration of the same kind replaces the earlier one. Lookups hand out
 * pointers into the tables and see only what was registered before the call.
 */
#include "engine/content/asset_kinds.h"

#include <map>

namespace qv {

namespace {
// The table is built on first use, so registering works even from a static initialiser in another
// source file.
std::map<AssetKind, AssetKindInfo>& kinds() {
    static std::map<AssetKind, AssetKindInfo> table;
    return table;
}
std::map<std::string, SettingsInfo, std::less<>>& settingsTable() {
    static std::map<std::string, SettingsInfo, std::less<>> table;
    return table;
}
}  // namespace

void AssetKinds::add(AssetKindInfo info) {
    kinds()[info.kind] = std::move(info);
}

void AssetKinds::addSettings(SettingsInfo info) {
    // The key is copied from info.name before the assignment empties info, because std::move by
    // itself moves nothing.
    settingsTable()[info.name] = std::move(info);
}

void AssetKinds::registerFiles(AssetKind kind, std::string folder, std::string extension) {
    AssetKindInfo info;
    info.kind = kind;
    info.storage = AssetKindInfo::Storage::Files;
    info.folder = std::move(folder);
    info.extension = std::move(extension);
    add(std::move(info));
}

void AssetKinds::registerCatalogue(AssetKind kind, AssetCatalogue catalogue) {
    AssetKindInfo info;
    info.kind = kind;
    info.storage = AssetKindInfo::Storage::Catalogue;
    info.catalogue = std::move(catalogue);
    add(std::move(info));
}

const AssetKindInfo* AssetKinds::find(AssetKind kind) {
    auto it = kinds().find(kind);
    // Map entries do not move, so the pointer stays good while other kinds are added.
    return it == kinds().end() ? nullptr : &it->second;
}

const SettingsInfo* AssetKinds::findSettings(std::string_view name) {
    auto it = settingsTable().find(name);
    return it == settingsTable().end() ? nullptr : &it->second;
}

std::vector<const AssetKindInfo*> AssetKinds::all() {
    std::vector<const AssetKindInfo*> out;
    for (auto& [k, info] : kinds())
        out.push_back(&info);
    return out;
}

std::string assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template:
            return "Template";
        case AssetKind::AnimationClip:
            return "AnimationClip";
        case AssetKind::Controller:
            return "Controller";
        case AssetKind::Sprite:
            return "Sprite";
        case AssetKind::Material:
            return "Material";
        case AssetKind::Text:
            return "Text";
        case AssetKind::AudioClip:
            return "AudioClip";
        case AssetKind::Font:
            return "Font";
        case AssetKind::LanguageFile:
            return "LanguageFile";
    }
    return "?";
}

}  // namespace qv
