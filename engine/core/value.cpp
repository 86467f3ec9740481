/*
 * Reads a Value back as whatever kind the caller wants. The number readers try their own kind
 * first and then convert from the other two, while strings and objects are handed out only when
 * that kind is held. A mismatch gives zero, false, empty or null rather than an error.
 */
#include "engine/core/value.h"

namespace qv {

bool Value::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* f = std::get_if<float>(&v_)) return *f != 0;
    return false;
}

int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    // The fraction is dropped towards zero, so 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

float Value::asFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
    return 0;
}

std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return {};
}

Object* Value::asObject() const {
    if (auto* o = std::get_if<Ref<Object>>(&v_)) return o->get();
    return nullptr;
}

std::string Value::describe() const {
    // The case numbers are positions in Value::Storage, so reordering its alternatives means
    // renumbering them here.
    switch (v_.index()) {
        case 0:
            return "none";
        case 1:
            return asBool() ? "true" : "false";
        case 2:
            return std::to_string(asInt());
        case 3:
            return std::to_string(asFloat());
        case 4:
            // Appended, not `"\"" + asString()`: GCC 12 at -O3 warns falsely (-Wrestrict) there.
            return std::string("\"").append(asString()).append("\"");
        default:
            return asObject() ? "<object>" : "<null>";
    }
}

}  // namespace qv
