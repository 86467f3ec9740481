/*
 * Converts parsed JSON into C++ fields with the help of type descriptions. readFields walks the
 * keys of an object and hands each value to readValue, which picks a branch by FieldKind and comes
 * back to readFields for nested records. Problems go to ctx under a path such as
 * "stats.speeds[1]", and reading goes on with the next field, so one pass can report many. Nothing
 * is returned: callers learn of a failure from the report.
 */
#include "engine/content/field_reader.h"

#include <cmath>
#include <limits>

#include "engine/content/assets.h"

namespace qv {

namespace {

void expected(const ReadContext& ctx, const std::string& field, const FieldType& type,
              const Json& got) {
    ctx.error(field, "expected " + type.describe() + ", got " + describeJson(got));
}

// A number a float holds (a larger one would turn into infinity or worse).
bool isFloat(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// out may be partly written when this returns false, so callers pass a local array and use it only
// on success.
bool readFloats(const Json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!isFloat(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool readHexColour(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    // The bound takes in 3 pairs for 7 characters and 4 for 9. "#FF8000" gives 255, 128 and 0, so
    // 1.0, about 0.502 and 0.0, with alpha left at 1. out is set only once all digits have been
    // read.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

void readEnum(const Json& v, const FieldType& type, void* field, const ReadContext& ctx,
              const std::string& path) {
    const EnumInfo* info = type.enumInfo();
    if (!info) {
        ctx.error(path, "the enumeration of this field is not described");
        return;
    }
    if (!v.is_string()) return expected(ctx, path, type, v);
    if (const int* value = info->valueOf(v.get<std::string>())) {
        type.setEnum(field, *value);
        return;
    }
    std::string names;
    for (auto& [n, value] : info->entries)
        names += (names.empty() ? "" : ", ") + n;
    ctx.error(path, "unknown " + info->name + " " + v.dump() + " (one of " + names + ")");
}

void readAsset(const Json& v, const FieldType& type, void* field, const ReadContext& ctx,
               const std::string& path) {
    // Null and the empty string both clear the asset and are not looked up. Another name must
    // exist when ctx.assets is set, and on a problem the field keeps its old value.
    if (!v.is_null() && !v.is_string()) return expected(ctx, path, type, v);
    std::string name = v.is_string() ? v.get<std::string>() : std::string();
    if (!name.empty() && ctx.assets) {
        std::string problem = ctx.assets->checkName(type.asset, name);
        if (!problem.empty()) return ctx.error(path, problem);
    }
    // An Asset<K> is a standard-layout struct whose only member is its name.
    static_assert(std::is_standard_layout_v<TemplateRef>);
    *static_cast<std::string*>(field) = std::move(name);
}

void readRef(const Json& v, const FieldType& type, void* field, const ReadContext& ctx,
             const std::string& path) {
    if (v.is_null()) {
        type.setRef(field, nullptr);
        return;
    }
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
        return ctx.error(path, "expected " + type.describe() +
                                   " ({\"ref\": \"path\"} or null), got " + describeJson(v));
    }
    // Other keys are refused before resolving, so a misspelt "component" is reported instead of
    // being ignored.
    for (auto& [key, value] : v.items())
        if (key != "ref" && key != "component")
            return ctx.error(path, "unknown key \"" + key + "\" in a reference");
    if (v.contains("component") && type.kind == FieldKind::ObjectRef)
        return ctx.error(path, "an object reference names no component");
    // The resolver comes from the caller; asset records are read without one, so a reference field
    // there accepts just null.
    if (!ctx.resolveRef) return ctx.error(path, "references to scene objects are not allowed here");
    std::string problem = ctx.resolveRef(v, type, field);
    if (!problem.empty()) ctx.error(path, problem);
}

// Copies every described field of one record into another of the same type.
void copyFields(const TypeInfo& type, void* dst, const void* src) {
    for (auto& f : type.fields)
        f.type.copy(f.access(dst), f.access(const_cast<void*>(src)));
}

void readShared(const Json& v, const FieldType& type, void* field, const ReadContext& ctx,
                const std::string& path) {
    const TypeInfo* rec = type.record();
    if (!rec) return ctx.error(path, "the record type of this field is not described");
    void* current = type.sharedGet(field);
    // Null is accepted only while the field is empty; it cannot remove a record that is already
    // there and is then reported as a wrong type.
    if (v.is_null() && !current) return;
    if (!v.is_object()) return expected(ctx, path, type, v);
    // A fresh record, so that writing never changes one shared with a template.
    auto scratch = rec->makeShared();
    // The old values go through scratch because sharedCreate() puts a new record in the field, and
    // the old one may be freed by that. The JSON is then laid over the copy: an old {a: 1, b: 2}
    // read with {"b": 5} gives {a: 1, b: 5}.
    if (current) copyFields(*rec, scratch.get(), current);
    void* fresh = type.sharedCreate(field);
    copyFields(*rec, fresh, scratch.get());
    readFields(v, *rec, fresh, ctx, path);
}

}  // namespace

// Scalar branches write the field only after the value has passed its test, so a bad value leaves
// the old one in place. Arrays, records and shared records can be left partly filled.
void readValue(const Json& v, const FieldType& type, void* field, const ReadContext& ctx,
               const std::string& path) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return expected(ctx, path, type, v);
            *static_cast<bool*>(field) = v.get<bool>();
            return;
        case FieldKind::Int: {
            if (!v.is_number_integer()) return expected(ctx, path, type, v);
            // The parser stores non-negative integers as unsigned, and one beyond the int64_t
            // range would turn negative if read as int64_t, so each form is compared in its own
            // type. 3000000000 is above 2147483647 and is reported rather than wrapped. A value
            // written as 2.0 is no integer and fails the test before this.
            bool fits = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                            : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  v.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return ctx.error(path, describeJson(v) + " does not fit in an int");
            *static_cast<int*>(field) = v.get<int>();
            return;
        }
        case FieldKind::Float:
            if (!v.is_number()) return expected(ctx, path, type, v);
            if (!isFloat(v)) return ctx.error(path, describeJson(v) + " does not fit in a float");
            *static_cast<float*>(field) = v.get<float>();
            return;
        case FieldKind::String:
            if (!v.is_string()) return expected(ctx, path, type, v);
            *static_cast<std::string*>(field) = v.get<std::string>();
            return;
        case FieldKind::Vec2: {
            float f[2];
            if (!readFloats(v, f, 2)) return expected(ctx, path, type, v);
            *static_cast<Vec2*>(field) = {f[0], f[1]};
            return;
        }
        case FieldKind::Vec3: {
            float f[3];
            if (!readFloats(v, f, 3)) return expected(ctx, path, type, v);
            *static_cast<Vec3*>(field) = {f[0], f[1], f[2]};
            return;
        }
        case FieldKind::Quat: {
            float f[3];
            if (!readFloats(v, f, 3)) {
                return ctx.error(
                    path, "expected rotation (Euler degrees [x, y, z]), got " + describeJson(v));
            }
            *static_cast<Quat*>(field) = Quat::euler(f[0], f[1], f[2]);
            return;
        }
        case FieldKind::Color: {
            // Alpha starts at 1 for the three-number form: [1, 0, 0] becomes {1, 0, 0, 1}. The two
            // array attempts cannot mix, as readFloats tests the length before it writes.
            float f[4] = {0, 0, 0, 1};
            Color c;
            if (v.is_string() && readHexColour(v.get<std::string>(), c)) {
                *static_cast<Color*>(field) = c;
            } else if (readFloats(v, f, 3) || readFloats(v, f, 4)) {
                *static_cast<Color*>(field) = {f[0], f[1], f[2], f[3]};
            } else {
                ctx.error(path, "expected colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), got " +
                                    describeJson(v));
            }
            return;
        }
        case FieldKind::Enum:
            return readEnum(v, type, field, ctx, path);
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return readRef(v, type, field, ctx, path);
        case FieldKind::Asset:
            return readAsset(v, type, field, ctx, path);
        case FieldKind::Array: {
            if (!v.is_array()) return expected(ctx, path, type, v);
            // Replaced as a whole: elements start from their defaults.
            type.resize(field, 0);
            type.resize(field, v.size());
            // A bad element is reported under its index, such as "speeds[1]", and keeps its
            // default while the elements after it are still read.
            for (size_t i = 0; i < v.size(); ++i)
                readValue(v[i], *type.element, type.at(field, i), ctx,
                          path + "[" + std::to_string(i) + "]");
            return;
        }
        case FieldKind::Record: {
            const TypeInfo* rec = type.record();
            if (!rec) return ctx.error(path, "the record type of this field is not described");
            if (!v.is_object()) return expected(ctx, path, type, v);
            // Read in place, so members that the JSON leaves out keep their present values.
            readFields(v, *rec, field, ctx, path);
            return;
        }
        case FieldKind::SharedRecord:
            return readShared(v, type, field, ctx, path);
    }
}

void readFields(const Json& values, const TypeInfo& type, void* self, const ReadContext& ctx,
                const std::string& fieldPath) {
    if (!values.is_object()) {
        ctx.error(fieldPath, "expected the fields of " + type.name + " as an object, got " +
                                 describeJson(values));
        return;
    }
    for (auto& [key, value] : values.items()) {
        std::string path = fieldPath.empty() ? key : fieldPath + "." + key;
        const FieldInfo* f = type.field(key);
        if (!f) {
            ctx.error(path, "unknown field of " + type.name);
            continue;
        }
        // Counting errors around readValue tells whether this field was read without a problem,
        // and check runs only then. It looks at the value already stored, so a rejected value
        // stays in the field and just the report shows it.
        const size_t errorsBefore = ctx.report.errors.size();
        readValue(value, f->type, f->access(self), ctx, path);
        if (!f->check || ctx.report.errors.size() != errorsBefore) continue;
        std::string problem = f->check(f->access(self));
        if (!problem.empty()) ctx.error(path, problem);
    }
}

}  // namespace qv
