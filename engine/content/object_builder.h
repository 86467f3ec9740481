#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/json_file.h"
#include "engine/core/object.h"

namespace qv {

class Assets;
class Component;
class GameObject;
class Runtime;
class Transform;
struct FieldType;
struct TypeInfo;

// Builds the object trees of one scene or template file: first the structure (objects,
// components, copies of templates), then every field, so that a reference may name any object
// of the file. References are paths from the scene's roots, or from a template's root ("."
// is the root itself). Everything built stays dormant: the caller wakes it or keeps it.
class ObjectBuilder {
  public:
    ObjectBuilder(Runtime& rt, Assets& assets, std::filesystem::path file);

    // Reads the file; false when it cannot be read or is not JSON (reported).
    bool read();
    // A scene: {"objects": [root, ...]}.
    void buildScene();
    // A template: one object; `name` is its name when the file gives none.
    void buildTemplate(const std::string& name);
    // Writes every component field and template override.
    void writeFields();

    // True when a problem was found in this file or in a template it uses.
    bool failed() const;
    std::vector<GameObject*> roots() const;
    // Destroys what was built (after a failure).
    void destroyBuilt();

  private:
    struct PendingFields {
        Ref<Component> component;
        const TypeInfo* type;
        const Json* fields;
        std::string objectPath;
    };

    GameObject* buildObject(const Json& j, Transform* parent, const std::string& parentPath,
                            const std::string& defaultName);
    GameObject* buildInstance(const Json& j, Transform* parent, const std::string& parentPath);
    void applyObjectKeys(GameObject& go, const Json& j, const std::string& path);
    void addComponents(GameObject& go, const Json& list, const std::string& path);
    void addChildren(GameObject& go, const Json& list, const std::string& path);
    void addOverrides(GameObject& instance, const std::string& templateName, const Json& list,
                      const std::string& path);
    bool checkKeys(const Json& j, std::initializer_list<const char*> allowed,
                   const std::string& path, const std::string& what);
    GameObject* findByPath(const std::string& path) const;
    std::string resolveReference(const Json& reference, const FieldType& type, void* field) const;
    void error(const std::string& path, const std::string& field, const std::string& message);

    Runtime& rt_;
    Assets& assets_;
    std::filesystem::path file_;
    size_t errorsAtStart_;
    Json doc_;
    bool isTemplate_ = false;
    std::vector<Ref<GameObject>> roots_;
    std::vector<PendingFields> pending_;
};

}  // namespace qv
