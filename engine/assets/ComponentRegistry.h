#pragma once
// The one description of every content type: components, data records (assets) and plain
// structs, with their fields, plus the enums fields may hold. That description serves loading
// templates, scenes and records, saving object trees back to JSON, Instantiate (deep copies) and
// the content validator.
//
// Each module registers its types once at start, in `Register<Module>Types()`:
//
//   auto& registry = engine::ComponentRegistry::Get();
//   registry.RegisterEnum<Axis>("Axis", {{"X", Axis::X}, {"Y", Axis::Y}});
//   registry.RegisterStruct<SpinSettings>("SpinSettings")
//       .Field("speed", &SpinSettings::speed, "degrees per second");
//   registry.Register<Spinner>("Spinner")
//       .Field("settings", &Spinner::settings)
//       .Field("target", &Spinner::target, "object turned; #id in the same template")
//       .Property("isOn", &Spinner::IsOn, &Spinner::SetIsOn, "spins while true");
//   registry.Register<FastSpinner, Spinner>("FastSpinner");  // inherits Spinner's fields
//
//   registry.Register<ListWorldDataW, ListBaseData>("ListWorldDataW");   // a data record (Asset)
//   registry.DerivedFrom<BaseGUI>();                                   // screen classes by base
//
// Registering a type again replaces its description (fields start over). Registration and all
// use happen on the main thread. Field value formats: see FieldCodec.h and CONTENT-FORMAT.md.
// Field defaults are taken from a default-constructed instance. A component type must be
// default-constructible to be created by name; abstract types may be registered for their
// fields (derived types inherit them) and for DerivedFrom queries, but are never created.
// Component descriptions must not use the names "type", "id" or "enabled", which templates use.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

enum class TypeCategory { Component, Asset, Struct };

/// One field of a registered type. Its operations take a pointer to an instance of the type
/// that declared the field (TypeInfo::ForEachField hands out the right one for derived types).
struct FieldInfo {
    std::string name;
    /// What it is for, with its unit ("seconds of game time").
    std::string doc;
    FieldKind kind = FieldKind::Int;
    /// Getter/setter pair rather than a plain member.
    bool isProperty = false;
    /// "float", "list<Vec3>", "ref<Spinner>"... (asked lazily: referenced types may register later).
    std::function<std::string()> typeName;

    std::function<bool(void* self, const Json& in, ReadContext& ctx)> read;
    std::function<Json(const void* self, WriteContext& ctx)> write;
    /// Copies the value from `src` to `dst` (instances of the declaring type), remapping references.
    std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
};

/// A registered enum: its name and the names of its values.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> values;

    const std::string* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;
};

class ComponentRegistry;

/// A registered component, asset or struct type.
class TypeInfo {
public:
    const std::string& name() const { return name_; }
    TypeCategory category() const { return category_; }
    std::type_index type() const { return type_; }
    bool isAbstract() const { return !newInstance_; }
    /// The registered base whose fields this type inherits (nullptr when none or not registered).
    const TypeInfo* base() const;
    /// Own fields, in registration order (inherited ones are reached through base()).
    const std::vector<FieldInfo>& ownFields() const { return fields_; }

    /// Finds a field here or in a base; `owner` receives the pointer the field's operations take.
    const FieldInfo* FindField(std::string_view name, void* self = nullptr, void** owner = nullptr) const;
    /// Every field, base fields first, with the pointer its operations take.
    void ForEachField(void* self, const std::function<void(const FieldInfo&, void* owner)>& fn) const;
    void ForEachField(const void* self,
                      const std::function<void(const FieldInfo&, const void* owner)>& fn) const;
    /// Every field's description (base fields first), without an instance.
    std::vector<const FieldInfo*> AllFields() const;

    /// Field values of a default-constructed instance ({} for abstract types), computed once.
    const Json& Defaults() const;

    // -- Creation ---------------------------------------------------------------------------
    /// A new component of this type (nullptr unless a concrete component type); its registered
    /// type name is set. Attach it with GameObject::AttachComponent(std::move(c), hooks()).
    std::unique_ptr<Component> CreateComponent() const;
    const FrameHooks* hooks() const { return hooks_; }
    /// A new asset of this type (nullptr unless a concrete asset type).
    std::shared_ptr<Asset> CreateAsset() const;
    /// The instance pointer fields expect, from a component / asset of this type (or derived).
    void* SelfOf(Component* c) const { return fromComponent_ ? fromComponent_(c) : nullptr; }
    void* SelfOf(Asset* a) const { return fromAsset_ ? fromAsset_(a) : nullptr; }
    const void* SelfOf(const Component* c) const { return SelfOf(const_cast<Component*>(c)); }
    const void* SelfOf(const Asset* a) const { return SelfOf(const_cast<Asset*>(a)); }

    /// True when this type is B or derives from it through registered bases (each registered
    /// with Inherits<Base>() or Register<T, Base>).
    template <class B>
    bool IsA() const {
        const std::type_index wanted(typeid(B));
        for (const TypeInfo* t = this; t; t = t->base())
            if (t->type_ == wanted) return true;
        return false;
    }

private:
    friend class ComponentRegistry;
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    const char* internedName_ = "";  // stable for Component::typeName()
    TypeCategory category_ = TypeCategory::Struct;
    std::type_index type_ = typeid(void);
    std::vector<FieldInfo> fields_;
    std::optional<std::type_index> baseType_;
    void* (*toBase_)(void*) = nullptr;
    void* (*newInstance_)() = nullptr;
    void (*deleteInstance_)(void*) = nullptr;
    std::unique_ptr<Component> (*newComponent_)() = nullptr;
    void* (*fromComponent_)(Component*) = nullptr;
    std::shared_ptr<Asset> (*newAsset_)() = nullptr;
    void* (*fromAsset_)(Asset*) = nullptr;
    const FrameHooks* hooks_ = nullptr;
    std::function<bool(void*, const Json&, ReadContext&)> customRead_;
    mutable std::optional<Json> defaults_;
    const ComponentRegistry* registry_ = nullptr;

    /// Every field of the type and its bases in reading order, found by name, for reading a
    /// JSON object key by key instead of looking each registered field up in it. Built on first
    /// use and again after any registration changed the registry.
    struct FieldIndex {
        struct Slot {
            const FieldInfo* field;
            int depth;  // base steps from this type to the field's declaring type
        };
        std::vector<Slot> slots;
        /// Slots by field name (a name a base and a derived type both declare has several).
        std::unordered_map<std::string_view, std::vector<int>> byName;
        std::vector<void* (*)(void*)> toBase;  // step i turns depth i's pointer into depth i + 1's
        std::uint64_t generation = 0;
    };
    const FieldIndex& Index() const;
    mutable FieldIndex index_;
};

/// Adds fields to a registered type.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    /// A plain public member (of T or of a base of T).
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member, std::string doc = {}) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base");
        FieldInfo f = Describe<V>(std::move(name), std::move(doc));
        f.read = [member](void* self, const Json& in, ReadContext& ctx) {
            return ReadValue(static_cast<T*>(self)->*member, in, ctx);
        };
        f.write = [member](const void* self, WriteContext& ctx) {
            return WriteValue(static_cast<const T*>(self)->*member, ctx);
        };
        f.copy = [member](void* dst, const void* src, CopyContext& ctx) {
            V& to = static_cast<T*>(dst)->*member;
            const V& from = static_cast<const T*>(src)->*member;
            to = from;
            RemapValue(to, from, ctx);
        };
        return Add(std::move(f));
    }

    /// A value behind a getter and a setter (`V Get() const` or `const V& Get() const`, and
    /// `void Set(V)` or `void Set(const V&)`). Loading calls the setter once per value read.
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter, std::string doc = {}) {
        using V = std::remove_cvref_t<decltype((std::declval<const T&>().*getter)())>;
        static_assert(std::is_invocable_v<S, T&, const V&>, "the setter must take the getter's value type");
        FieldInfo f = Describe<V>(std::move(name), std::move(doc));
        f.isProperty = true;
        f.read = [getter, setter](void* self, const Json& in, ReadContext& ctx) {
            T* t = static_cast<T*>(self);
            V value = (t->*getter)();
            if (!ReadValue(value, in, ctx)) return false;
            (t->*setter)(value);
            return true;
        };
        f.write = [getter](const void* self, WriteContext& ctx) {
            const V value = (static_cast<const T*>(self)->*getter)();
            return WriteValue(value, ctx);
        };
        f.copy = [getter, setter](void* dst, const void* src, CopyContext& ctx) {
            const V from = (static_cast<const T*>(src)->*getter)();
            V to = from;
            RemapValue(to, from, ctx);
            (static_cast<T*>(dst)->*setter)(to);
        };
        return Add(std::move(f));
    }

    /// Reads the whole JSON object of a T with `reader` instead of field by field, for types whose
    /// content is free-form (tables keyed by name, state machines). `reader(self, json, ctx)`
    /// reports problems through ctx.Error and returns false if any. Registered fields still serve
    /// writing, copying and the inspector. Not inherited by derived types.
    template <class F>
    TypeBuilder& ReadWith(F reader) {
        static_assert(std::is_invocable_r_v<bool, F, T&, const Json&, ReadContext&>,
                      "reader: bool(T& self, const Json& json, ReadContext& ctx)");
        info_->customRead_ = [reader](void* self, const Json& in, ReadContext& ctx) {
            return reader(*static_cast<T*>(self), in, ctx);
        };
        return *this;
    }

    /// Inherits the fields of B (registered before or after T).
    template <class B>
    TypeBuilder& Inherits() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        info_->baseType_ = std::type_index(typeid(B));
        info_->toBase_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        Touch();
        return *this;
    }

    const TypeInfo& info() const { return *info_; }

private:
    template <class V>
    static FieldInfo Describe(std::string name, std::string doc) {
        FieldInfo f;
        f.name = std::move(name);
        f.doc = std::move(doc);
        f.kind = KindOf<V>();
        f.typeName = [] { return TypeNameOf<V>(); };
        return f;
    }
    TypeBuilder& Add(FieldInfo f);
    /// Tells the registry a description changed (field indexes rebuild).
    void Touch();

    TypeInfo* info_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    /// Registers a component type (T derives Component), an asset type (T derives Asset) or a
    /// plain struct. With Base, T inherits Base's registered fields.
    template <class T, class Base = void>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_class_v<T>, "only classes are registered");
        TypeInfo& info = Add(std::move(name), typeid(T), CategoryOf<T>());
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.newInstance_ = []() -> void* { return new T(); };
            info.deleteInstance_ = [](void* p) { delete static_cast<T*>(p); };
            if constexpr (std::is_base_of_v<Component, T>) {
                info.newComponent_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
                info.hooks_ = FrameHooksFor<T>();
            }
            if constexpr (std::is_base_of_v<Asset, T>)
                info.newAsset_ = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        }
        if constexpr (std::is_base_of_v<Component, T>)
            info.fromComponent_ = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        if constexpr (std::is_base_of_v<Asset, T>)
            info.fromAsset_ = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
        TypeBuilder<T> builder(info);
        if constexpr (!std::is_void_v<Base>) builder.template Inherits<Base>();
        return builder;
    }
    /// A plain struct held by value in fields.
    template <class S, class Base = void>
    TypeBuilder<S> RegisterStruct(std::string name) {
        static_assert(!std::is_base_of_v<Object, S>, "components and assets are registered with Register");
        static_assert(std::is_default_constructible_v<S> && std::is_copy_assignable_v<S>,
                      "structs held by value must be default-constructible and copyable");
        return Register<S, Base>(std::move(name));
    }
    template <class E>
    void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum");
        EnumInfo info;
        info.name = std::move(name);
        for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<std::int64_t>(v));
        AddEnum(typeid(E), std::move(info));
    }

    // -- Lookups ----------------------------------------------------------------------------
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered type of a live component or asset (its most derived registered type).
    const TypeInfo* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    const TypeInfo* TypeOf(const Asset& a) const { return Find(std::type_index(typeid(a))); }
    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;

    /// Every registered type deriving from B (B itself included if registered), in registration
    /// order; with `concreteOnly`, only types that can be created.
    template <class B>
    std::vector<const TypeInfo*> DerivedFrom(bool concreteOnly = true) const {
        std::vector<const TypeInfo*> out;
        for (const auto& t : types_)
            if ((!concreteOnly || !t->isAbstract()) && t->IsA<B>()) out.push_back(t.get());
        return out;
    }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    /// Creates a component by registered type name and attaches it to `owner` (Awake runs at
    /// once if the owner is active). nullptr when the name is unknown, abstract or not a component.
    Component* AddComponent(GameObject& owner, std::string_view typeName) const;

    // -- Reading and writing whole instances ----------------------------------------------------
    /// Reads every member of `in` except those in `skipKeys` as a field of `self` (an instance of
    /// `type`); unknown fields are reported and skipped. Returns false if any error was reported.
    /// A type registered with ReadWith gets the whole object (skip keys included) instead.
    bool ReadFields(const TypeInfo& type, void* self, const Json& in, ReadContext& ctx,
                    std::initializer_list<std::string_view> skipKeys = {}) const;
    /// Writes every field; with `omitDefaults`, only those that differ from the type's defaults.
    Json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx,
                     bool omitDefaults = false) const;
    /// Copies every field from `src` to `dst` (instances of `type`), remapping references.
    void CopyFields(const TypeInfo& type, void* dst, const void* src, CopyContext& ctx) const;

private:
    ComponentRegistry() = default;
    template <class T>
    static constexpr TypeCategory CategoryOf() {
        if constexpr (std::is_base_of_v<Component, T>)
            return TypeCategory::Component;
        else if constexpr (std::is_base_of_v<Asset, T>)
            return TypeCategory::Asset;
        else
            return TypeCategory::Struct;
    }
    TypeInfo& Add(std::string name, std::type_index type, TypeCategory category);
    void AddEnum(std::type_index type, EnumInfo info);
    friend class TypeInfo;
    template <class T>
    friend class TypeBuilder;

    std::vector<std::unique_ptr<TypeInfo>> types_;
    /// Bumped by every registration (types, fields, bases), so field indexes know to rebuild.
    mutable std::uint64_t generation_ = 1;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

template <class T>
void TypeBuilder<T>::Touch() {
    if (info_->registry_) ++info_->registry_->generation_;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Add(FieldInfo f) {
    Touch();
    if (info_->category_ == TypeCategory::Component &&
        (f.name == "type" || f.name == "id" || f.name == "enabled")) {
        Log::Error("ComponentRegistry: {}: field name '{}' is reserved by templates; not registered",
                   info_->name_, f.name);
        return *this;
    }
    for (auto& existing : info_->fields_)
        if (existing.name == f.name) {
            existing = std::move(f);  // a field registered twice: the last description wins
            info_->defaults_.reset();
            return *this;
        }
    info_->fields_.push_back(std::move(f));
    info_->defaults_.reset();
    return *this;
}

}  // namespace engine
