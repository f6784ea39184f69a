// Named, typed fields and operations of components, scripts and records.
//
// Scene data sets fields by name at load; the scenario runner reads and writes
// them; buttons and delayed calls run operations by name. Each class declares
// what it exposes once, next to its definition:
//
//   HH_COMPONENT(Door, "Door") {
//       t.field("Lock", &Door::Lock);
//       t.op("OpenClose", &Door::OpenClose);
//   }
//
// Values travel as JSON: numbers, booleans, strings, [x, y, z] vectors,
// "#rrggbb" colours, object names or paths for references.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

using Json = nlohmann::json;
class Component;
class Engine;
class Scene;
class GameObject;

enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,        // ObjectRef: an object name or path
    ObjectList,    // std::vector<ObjectRef>
    FloatList,     // std::vector<float>
    StringList,    // std::vector<std::string>
    Resource,      // std::string naming a template or sound clip, checked at load
    ResourceList,  // std::vector<std::string> of resources
    Record         // a JSON object (or a short form of it) that the field reads itself
};
const char* fieldKindName(FieldKind k);

// Resolves object references while loading or from the scenario runner.
struct RefResolver {
    virtual ~RefResolver() = default;
    // Returns an empty ref when nothing has that name or path.
    virtual ObjectRef resolve(std::string_view nameOrPath) = 0;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Sets the field from JSON; returns "" or what was wrong with the value.
    std::function<std::string(void* self, const Json& value, RefResolver* refs)> set;
    std::function<Json(const void* self)> get;
    bool isReference() const { return kind == FieldKind::Object || kind == FieldKind::ObjectList; }
};

struct OpInfo {
    std::string name;
    // The argument is null for operations without one.
    std::function<void(void* self, const Json& arg)> call;
};

// A class-wide field, one value per run (kept in the run object).
struct ClassFieldInfo {
    std::string name;
    FieldKind kind;
    std::function<std::string(Engine&, const Json&)> set;
    std::function<Json(Engine&)> get;
};

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;
    bool isScript = false;
    // Creation handlers run in ascending priority within a frame.
    int priority = 0;
    // A script that handles contacts (overrides onContact, or may: an
    // override out of the registry's reach counts): the physics world reports
    // the contacts of its object's bodies, and no others.
    bool handlesContacts = false;
    std::function<std::unique_ptr<Component>()> create;
    void* (*cast)(Component*) = nullptr;  // Component* to the exact class
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<ClassFieldInfo> classFields;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const ClassFieldInfo* classField(std::string_view n) const;
};

template <class T>
class TypeBuilder;

// Every component and script type an engine knows, by its name. The engine
// owns one (Engine::types()) and fills it with its own components when it is
// made; the game, the tests and the tools add the scripts they bring before
// the first scene loads (the game's through game::install). A scene can name
// only what its engine's registry holds.
class TypeRegistry {
  public:
    // Adds the type that `describe` describes under `name`. Adding the same
    // class again under the same name changes nothing; another class under a
    // name already taken is a programming error and aborts.
    template <class T>
    void add(const char* name, bool isScript, void (*describe)(TypeBuilder<T>&));
    void add(std::unique_ptr<TypeInfo> type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& cppType) const;
    std::vector<const TypeInfo*> all() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byClass_;
};

// The engine's own components (Mesh, BoxCollider, Label, ...). The build
// writes this function from the HH_COMPONENT rows of the engine's sources;
// the Engine calls it when it is made.
void registerEngineTypes(TypeRegistry& types);

namespace detail {

std::string setValue(int& out, const Json& v);
std::string setValue(float& out, const Json& v);
std::string setValue(bool& out, const Json& v);
std::string setValue(std::string& out, const Json& v);
std::string setValue(Vec2& out, const Json& v);
std::string setValue(Vec3& out, const Json& v);
std::string setValue(Color& out, const Json& v);
std::string setValue(std::vector<float>& out, const Json& v);
std::string setValue(std::vector<std::string>& out, const Json& v);
std::string setRef(ObjectRef& out, const Json& v, RefResolver* refs);
std::string setRefs(std::vector<ObjectRef>& out, const Json& v, RefResolver* refs);
Json toJson(int v);
Json toJson(float v);
Json toJson(bool v);
Json toJson(const std::string& v);
Json toJson(Vec2 v);
Json toJson(Vec3 v);
Json toJson(Color v);
Json toJson(const std::vector<float>& v);
Json toJson(const std::vector<std::string>& v);
Json toJson(const ObjectRef& v);
Json toJson(const std::vector<ObjectRef>& v);

template <class V>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<V, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<V, ObjectRef>)
        return FieldKind::Object;
    else if constexpr (std::is_same_v<V, std::vector<ObjectRef>>)
        return FieldKind::ObjectList;
    else if constexpr (std::is_same_v<V, std::vector<float>>)
        return FieldKind::FloatList;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return FieldKind::StringList;
    else
        static_assert(sizeof(V) == 0, "unsupported field type");
}

template <class V>
std::string assign(V& out, const Json& v, RefResolver* refs) {
    if constexpr (std::is_same_v<V, ObjectRef>)
        return setRef(out, v, refs);
    else if constexpr (std::is_same_v<V, std::vector<ObjectRef>>)
        return setRefs(out, v, refs);
    else {
        (void)refs;
        return setValue(out, v);
    }
}

}  // namespace detail

// Builds the TypeInfo (or a record's field list) of class T.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& field(std::string name, V T::*member, FieldKind kind = detail::kindOf<V>()) {
        info_.fields.push_back(FieldInfo{
            std::move(name), kind,
            [member](void* self, const Json& v, RefResolver* refs) {
                return detail::assign(static_cast<T*>(self)->*member, v, refs);
            },
            [member](const void* self) { return detail::toJson(static_cast<const T*>(self)->*member); }});
        return *this;
    }
    // A string field that takes one of a fixed set of words.
    TypeBuilder& choice(std::string name, std::string T::*member, std::vector<std::string> options) {
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldKind::String,
            [member, options](void* self, const Json& v, RefResolver*) -> std::string {
                std::string value;
                if (std::string err = detail::setValue(value, v); !err.empty()) return err;
                for (auto& o : options)
                    if (o == value) {
                        static_cast<T*>(self)->*member = value;
                        return {};
                    }
                std::string all;
                for (auto& o : options) all += (all.empty() ? "" : ", ") + o;
                return "\"" + value + "\" is not one of " + all;
            },
            [member](const void* self) { return detail::toJson(static_cast<const T*>(self)->*member); }});
        return *this;
    }
    // A field whose value is a resource path (checked to exist at load).
    TypeBuilder& resource(std::string name, std::string T::*member) {
        return field(std::move(name), member, FieldKind::Resource);
    }
    TypeBuilder& resources(std::string name, std::vector<std::string> T::*member) {
        return field(std::move(name), member, FieldKind::ResourceList);
    }
    // A field of kind Record: `read` checks and takes the JSON value, returning
    // "" or what is wrong with it; `write` gives it back.
    template <class V>
    TypeBuilder& record(std::string name, V T::*member, std::string (*read)(const Json&, V&),
                        Json (*write)(const V&)) {
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldKind::Record,
            [member, read](void* self, const Json& v, RefResolver*) {
                return read(v, static_cast<T*>(self)->*member);
            },
            [member, write](const void* self) { return write(static_cast<const T*>(self)->*member); }});
        return *this;
    }
    // A field read and written through accessors (derived or side-effecting values).
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
        info_.fields.push_back(
            FieldInfo{std::move(name), detail::kindOf<V>(),
                      [set](void* self, const Json& v, RefResolver* refs) {
                          V value{};
                          std::string err = detail::assign(value, v, refs);
                          if (err.empty()) set(*static_cast<T*>(self), value);
                          return err;
                      },
                      [get](const void* self) { return detail::toJson(get(*static_cast<const T*>(self))); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back(
            OpInfo{std::move(name), [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& op(std::string name, void (T::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        info_.ops.push_back(OpInfo{std::move(name), [fn](void* self, const Json& arg) {
                                       V value{};
                                       if (!arg.is_null()) detail::assign(value, arg, nullptr);
                                       (static_cast<T*>(self)->*fn)(value);
                                   }});
        return *this;
    }
    // A class-wide value kept in the run object; `at` finds it.
    template <class V>
    TypeBuilder& classField(std::string name, V& (*at)(Engine&)) {
        info_.classFields.push_back(
            ClassFieldInfo{std::move(name), detail::kindOf<V>(),
                           [at](Engine& e, const Json& v) { return detail::assign(at(e), v, nullptr); },
                           [at](Engine& e) { return detail::toJson(at(e)); }});
        return *this;
    }
    TypeBuilder& priority(int p) {
        info_.priority = p;
        return *this;
    }

  private:
    TypeInfo& info_;
};

namespace detail {
template <class T>
constexpr bool handlesContacts() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return false;
    } else if constexpr (requires { &T::onContact; }) {
        return !std::is_same_v<decltype(&T::onContact), void (Behaviour::*)(GameObject&)>;
    } else {
        return true;
    }
}
}  // namespace detail

template <class T>
void TypeRegistry::add(const char* name, bool isScript, void (*describe)(TypeBuilder<T>&)) {
    if (const TypeInfo* known = find(name); known && known->cppType && *known->cppType == typeid(T)) return;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = &typeid(T);
    info->isScript = isScript;
    info->handlesContacts = detail::handlesContacts<T>();
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info->cast = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeBuilder<T> builder(*info);
    describe(builder);
    add(std::move(info));
}

// A plain record (such as the game state) whose fields are reachable by name.
class RecordFields {
  public:
    template <class T>
    static RecordFields of(T& record, void (*describe)(TypeBuilder<T>&)) {
        RecordFields r;
        TypeBuilder<T> builder(r.info_);
        describe(builder);
        r.self_ = &record;
        return r;
    }
    const FieldInfo* field(std::string_view n) const { return info_.field(n); }
    const std::vector<FieldInfo>& fields() const { return info_.fields; }
    void* self() const { return self_; }

  private:
    TypeInfo info_;
    void* self_ = nullptr;
};

}  // namespace hh

// A registration row defines hhRegister_<Type>(TypeRegistry&), which adds the
// type. It has C linkage so that the build's generated lists (one function
// per library that calls every row of its sources, see cmake/TypeList.cmake)
// can name it from any namespace, an anonymous one included. A row must start
// its line for the list to find it.
#define HH_DETAIL_REGISTER(Type, Name, IsScript)                   \
    static void hhDescribe_##Type(::hh::TypeBuilder<Type>& t);     \
    extern "C" void hhRegister_##Type(::hh::TypeRegistry& types) { \
        types.add<Type>(Name, IsScript, hhDescribe_##Type);        \
    }                                                              \
    static void hhDescribe_##Type([[maybe_unused]] ::hh::TypeBuilder<Type>& t)

// Registers an engine component type under its scene-data name.
#define HH_COMPONENT(Type, Name) HH_DETAIL_REGISTER(Type, Name, false)
// Registers a behaviour script under its own name.
#define HH_SCRIPT(Type) HH_DETAIL_REGISTER(Type, #Type, true)
