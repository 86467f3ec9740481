#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

class Component;
class GameObject;
struct TypeInfo;
struct EnumInfo;

// Kinds of assets referenced by name from content.
enum class AssetKind {
    Template,
    AnimationClip,
    Controller,
    Sprite,
    Material,
    Text,
    AudioClip,
    Font,
    LanguageFile
};

// A content asset referenced by name; the content module resolves it.
template <AssetKind K>
struct Asset {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Asset&) const = default;
};
using TemplateRef = Asset<AssetKind::Template>;
using ClipRef = Asset<AssetKind::AnimationClip>;
using ControllerRef = Asset<AssetKind::Controller>;
using SpriteRef = Asset<AssetKind::Sprite>;
using MaterialRef = Asset<AssetKind::Material>;
using TextAssetRef = Asset<AssetKind::Text>;
using AudioClipRef = Asset<AssetKind::AudioClip>;
using FontRef = Asset<AssetKind::Font>;
using LanguageFileRef = Asset<AssetKind::LanguageFile>;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Quat,
    Color,
    Enum,          // an enumeration stored as int, named through EnumInfo
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<T> for a component type (or interface) T
    Asset,         // Asset<K>
    Array,         // std::vector<element>
    Record,        // a plain struct with its own describe()
    SharedRecord,  // std::shared_ptr<record>: shared by reference between owners
};

// How to read and write one field's value without knowing its C++ type.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::type_index cppType = typeid(void);
    AssetKind asset = AssetKind::Template;
    std::shared_ptr<const FieldType> element;  // arrays

    // Enums: the stored value as int.
    std::function<int(const void*)> getEnum;
    std::function<void(void*, int)> setEnum;
    // Handles: the target (or null), and whether an object may be stored.
    std::function<Object*(const void*)> getRef;
    std::function<bool(void*, Object*)> setRef;  // false when the object is of the wrong type
    // Arrays.
    std::function<size_t(const void*)> size;
    std::function<void*(void*, size_t)> at;
    std::function<void(void*, size_t)> resize;
    // Shared records: the record (null when unset), and making a fresh one.
    std::function<void*(void*)> sharedGet;
    std::function<void*(void*)> sharedCreate;
    // Copies a value of this field from src to dst (same C++ type).
    std::function<void(void*, const void*)> copy;

    const EnumInfo* enumInfo() const;
    const TypeInfo* record() const;  // Record and SharedRecord
    std::string describe() const;    // e.g. "float", "array of DamageObject"
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<void*(void*)> access;  // object -> field address
    // What content may not give this field (a negative mass): the problem with the value
    // read, empty when it is fine. Unset: every value of the type is fine.
    std::function<std::string(const void* field)> check;
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    bool isRoutine = false;
    std::function<void(void*, const Value&)> call;
    std::function<Routine(void*, const Value&)> start;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> entries;
    const std::string* nameOf(int value) const;
    const int* valueOf(std::string_view name) const;
};

// Description of a component or record type: fields and callable methods, by name.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::type_index> bases;
    // Components: adds a fresh one to an object. Records: a default-constructed heap copy.
    std::function<Component*(GameObject&)> addTo;
    std::function<std::shared_ptr<void>()> makeShared;
    // From a component pointer to the address the accessors expect.
    std::function<void*(Component*)> self;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    bool derivesFrom(std::type_index t) const;
};

template <class T>
class TypeBuilder;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsAsset : std::false_type {};
template <AssetKind K>
struct IsAsset<Asset<K>> : std::true_type {
    static constexpr AssetKind kind = K;
};
template <class T>
concept Described = requires(TypeBuilder<T>& b) {
    T::describe(b);
};
}  // namespace detail

// Builds the FieldType of a C++ field type.
template <class M>
FieldType fieldTypeOf() {
    FieldType t;
    t.cppType = typeid(M);
    t.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (std::is_same_v<M, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<M>) {
        t.kind = FieldKind::Enum;
        t.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const M*>(p)); };
        t.setEnum = [](void* p, int v) { *static_cast<M*>(p) = static_cast<M>(v); };
    } else if constexpr (std::is_same_v<M, int>) {
        t.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<M, Vec2>) {
        t.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<M, Vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<M, Quat>) {
        t.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<M, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (detail::IsAsset<M>::value) {
        t.kind = FieldKind::Asset;
        t.asset = detail::IsAsset<M>::kind;
    } else if constexpr (detail::IsRef<M>::value) {
        using E = typename detail::IsRef<M>::Element;
        t.kind = std::is_same_v<E, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
        t.cppType = typeid(E);
        t.getRef = [](const void* p) -> Object* {
            E* e = static_cast<const M*>(p)->get();
            if constexpr (std::is_base_of_v<Object, E>) {
                return e;
            } else {
                return dynamic_cast<Object*>(e);
            }
        };
        t.setRef = [](void* p, Object* o) {
            if (!o) {
                *static_cast<M*>(p) = M();
                return true;
            }
            E* e = dynamic_cast<E*>(o);
            if (!e) return false;
            *static_cast<M*>(p) = M(e);
            return true;
        };
    } else if constexpr (detail::IsVector<M>::value) {
        using E = typename detail::IsVector<M>::Element;
        t.kind = FieldKind::Array;
        t.element = std::make_shared<FieldType>(fieldTypeOf<E>());
        t.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
        t.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
        t.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
    } else if constexpr (detail::IsShared<M>::value) {
        using E = typename detail::IsShared<M>::Element;
        static_assert(detail::Described<E>, "shared records need a describe()");
        t.kind = FieldKind::SharedRecord;
        t.cppType = typeid(E);
        t.sharedGet = [](void* p) -> void* { return static_cast<M*>(p)->get(); };
        t.sharedCreate = [](void* p) -> void* {
            *static_cast<M*>(p) = std::make_shared<E>();
            return static_cast<M*>(p)->get();
        };
        // Copies share the record, as content references to one record do.
    } else {
        static_assert(detail::Described<M>, "field type has no reflection");
        t.kind = FieldKind::Record;
    }
    return t;
}

namespace detail {
template <class A>
std::decay_t<A> fromValue(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, Value>) {
        return v;
    } else if constexpr (std::is_same_v<D, bool>) {
        return v.asBool();
    } else if constexpr (std::is_enum_v<D>) {
        return static_cast<D>(v.asInt());
    } else if constexpr (std::is_integral_v<D>) {
        return static_cast<D>(v.asInt());
    } else if constexpr (std::is_floating_point_v<D>) {
        return static_cast<D>(v.asFloat());
    } else if constexpr (std::is_same_v<D, std::string>) {
        return v.asString();
    } else if constexpr (std::is_pointer_v<D>) {
        return dynamic_cast<D>(v.asObject());
    } else if constexpr (IsRef<D>::value) {
        return D(dynamic_cast<typename IsRef<D>::Element*>(v.asObject()));
    } else {
        static_assert(sizeof(D) == 0, "unsupported method argument type");
    }
}
}  // namespace detail

// Collects the fields and methods of T inside T::describe().
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name), fieldTypeOf<M>(), [member](void* o) -> void* {
                                    return &(static_cast<T*>(o)->*member);
                                }});
        return *this;
    }

    // A field whose content values must pass `rule` (see engine/core/field_rules.h).
    template <class M, class Rule>
    TypeBuilder& field(std::string name, M T::*member, Rule rule) {
        field(std::move(name), member);
        info_.fields.back().check = [rule](const void* p) {
            return rule(*static_cast<const M*>(p));
        };
        return *this;
    }

    // Methods callable by name: void or Routine, with no argument or one.
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)()) {
        info_.methods.push_back({std::move(name),
                                 false,
                                 false,
                                 [fn](void* o, const Value&) { (static_cast<T*>(o)->*fn)(); },
                                 {}});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& method(std::string name, void (C::*fn)(A)) {
        info_.methods.push_back(
            {std::move(name),
             true,
             false,
             [fn](void* o, const Value& v) { (static_cast<T*>(o)->*fn)(detail::fromValue<A>(v)); },
             {}});
        return *this;
    }
    template <class C>
    TypeBuilder& method(std::string name, Routine (C::*fn)()) {
        info_.methods.push_back({std::move(name), false, true, {}, [fn](void* o, const Value&) {
                                     return (static_cast<T*>(o)->*fn)();
                                 }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& method(std::string name, Routine (C::*fn)(A)) {
        info_.methods.push_back({std::move(name), true, true, {}, [fn](void* o, const Value& v) {
                                     return (static_cast<T*>(o)->*fn)(detail::fromValue<A>(v));
                                 }});
        return *this;
    }

    // Takes over every field and method of a described base class.
    template <class B>
    TypeBuilder& base();

  private:
    TypeInfo& info_;
};

// Process-wide table of described types. Filled once at start-up by the register functions
// of each module; read-only afterwards.
class TypeRegistry {
  public:
    static TypeRegistry& instance();

    template <class T>
    const TypeInfo& addComponent(std::string name);
    template <class T>
    const TypeInfo& addRecord(std::string name);
    template <class E>
    const EnumInfo& addEnum(std::string name, std::vector<std::pair<std::string, int>> entries) {
        auto& e = enums_[std::type_index(typeid(E))];
        e.name = std::move(name);
        e.entries = std::move(entries);
        return e;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index t) const;
    template <class T>
    const TypeInfo* of() const {
        return find(std::type_index(typeid(T)));
    }
    const EnumInfo* findEnum(std::type_index t) const;
    // The description of a live component's most derived type (null when not described).
    const TypeInfo* typeOf(const Component& c) const;
    std::vector<const TypeInfo*> all() const;

  private:
    TypeInfo& slot(std::type_index t, std::string name);
    std::map<std::type_index, std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::vector<const TypeInfo*> byNumber_;  // by componentTypeNumber
    std::map<std::type_index, EnumInfo> enums_;
};

inline TypeRegistry& types() {
    return TypeRegistry::instance();
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeInfo baseInfo;
    TypeBuilder<B> bb(baseInfo);
    B::describe(bb);
    for (auto& f : baseInfo.fields) {
        auto acc = f.access;
        info_.fields.push_back({f.name, f.type,
                                [acc](void* o) { return acc(static_cast<B*>(static_cast<T*>(o))); },
                                f.check});
    }
    for (auto& m : baseInfo.methods) {
        MethodInfo mi = m;
        if (m.call) {
            auto c = m.call;
            mi.call = [c](void* o, const Value& v) { c(static_cast<B*>(static_cast<T*>(o)), v); };
        }
        if (m.start) {
            auto s = m.start;
            mi.start = [s](void* o, const Value& v) {
                return s(static_cast<B*>(static_cast<T*>(o)), v);
            };
        }
        info_.methods.push_back(std::move(mi));
    }
    info_.bases.push_back(typeid(B));
    for (auto b : baseInfo.bases)
        info_.bases.push_back(b);
    return *this;
}

}  // namespace qv
