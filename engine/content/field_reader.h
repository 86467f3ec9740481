#pragma once
#include <functional>
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/core/reflection.h"

namespace qv {

class Assets;

// Where values are being read: names the place in errors, checks asset names and resolves
// references to objects.
struct ReadContext {
    ContentReport& report;
    std::string file;
    std::string objectPath;
    // Asset names are checked against it (unchecked when null).
    Assets* assets = nullptr;
    // Stores the object named by a {"ref": ...} value into a handle field; returns the
    // problem, empty when done. Unset where references are not allowed (assets, settings).
    std::function<std::string(const Json& reference, const FieldType& type, void* field)>
        resolveRef;

    void error(const std::string& field, const std::string& message) const {
        report.add({file, objectPath, field, message});
    }
};

// Writes the fields given in `values` (a JSON object) into a described object; fields not
// given keep their values. `fieldPath` prefixes field names in errors ("PlayerCombat").
void readFields(const Json& values, const TypeInfo& type, void* self, const ReadContext& ctx,
                const std::string& fieldPath);

// Writes one value into a field of the given type.
void readValue(const Json& value, const FieldType& type, void* field, const ReadContext& ctx,
               const std::string& fieldPath);

}  // namespace qv
