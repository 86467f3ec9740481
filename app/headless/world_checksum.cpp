/*
 * Boils the world down to checksums so that two runs can be compared. WorldState::of() hashes the
 * described fields of each object under its path, and checksum() folds those with the clock and
 * stored values into one; frameChecksum() is the cheaper sum, over raw transform bytes. Both skip
 * templates.
 */
#include "app/headless/world_checksum.h"

#include "app/headless/fnv1a.h"
#include "engine/content/object_dump.h"
#include "engine/core/runtime.h"

namespace app {

namespace {

// Templates and the objects under them are content, not the world.
bool inTemplate(const qv::GameObject& go) {
    for (const qv::Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject()->isTemplate()) return true;
    return false;
}

}  // namespace

WorldState WorldState::of(qv::Runtime& rt) {
    WorldState w;
    w.time = rt.time().time;
    w.timeScale = rt.timeScale();
    w.stored = LevelSummary::stored(rt);
    std::map<std::string, int> seen;
    for (qv::GameObject* go : rt.allObjects()) {
        if (inTemplate(*go)) continue;
        std::string path = qv::hierarchyPath(*go);
        // Three objects at "Enemy" become "Enemy", "Enemy#2" and "Enemy#3"; without the number the
        // later ones would overwrite the first.
        if (int n = ++seen[path]; n > 1) path += "#" + std::to_string(n);
        Fnv1a hash;
        hash.add(go->activeSelf() ? "1" : "0");
        hash.add(qv::componentsToJson(*go).dump());
        w.objects[path] = hash.hex(8);
    }
    return w;
}

std::string WorldState::checksum() const {
    Fnv1a hash;
    for (const auto& [path, sum] : objects) {
        hash.add(path);
        // The zero byte parts path from sum, so characters cannot move between them unnoticed.
        hash.add(std::string(1, '\0') + sum);
    }
    qv::Json clock = {time, timeScale};
    hash.add(clock.dump());
    for (const auto& [key, value] : stored) {
        hash.add(key);
        hash.add(std::visit([](const auto& v) { return qv::Json(v).dump(); }, value));
    }
    return hash.hex();
}

std::string frameChecksum(qv::Runtime& rt) {
    Fnv1a hash;
    auto add = [&](const auto& value) {
        // Hashes the bytes themselves, so a difference in a float's last bit already counts.
        hash.add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    };
    add(rt.time().time);
    add(rt.timeScale());
    for (qv::GameObject* go : rt.allObjects()) {
        if (inTemplate(*go)) continue;
        const qv::Transform* t = go->transform();
        const qv::Vec3 p = t->localPosition();
        const qv::Quat q = t->localRotation();
        const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        add(values);
        add(go->activeInHierarchy());
    }
    return hash.hex(4);
}

}  // namespace app
