/*
 * Converts C++ field values to and from JSON and fixes references after a plain copy, choosing the
 * work at compile time. KindOf sorts the C++ type into one kind, and ReadValue and WriteValue
 * branch on it; lists call back into the same templates for their elements, while enums, structs
 * and inline records go out through hooks. References are first reduced to a local id, a template
 * root or null, then matched to the C++ type by TargetAs. The context argument carries the JSON
 * path, the error sink and the lookups. RemapValue rewrites just the values that NeedsRemap
 * selects.
 */
#pragma once
// How each kind of field value travels between C++ and JSON, and how it is copied by
// Instantiate. One set of function templates chooses the kind from the C++ type:
//   bool, integers, float, double, std::string     JSON true/false, numbers, strings
//   Vec2/Vec3/Vec4                                 [x, y(, z(, w))]
//   Quat                                           Euler degrees [x, y, z]
//   Color                                          "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]
//   registered enums                               the value's registered name
//   std::vector<X>                                 [X, ...]
//   registered plain structs                       {"field": value, ...}
//   GameObject*, WeakRef<GameObject>, Transform*,
//   C*, WeakRef<C> (C a component)                 "#id" (same template or scene), a template
//                                                  path (its root object / root's C), or null
//   A*, std::shared_ptr<A>, AssetRef<A>
//   (A an asset type)                              a resource path, an inline record
//                                                  {"type": ..., fields} or null
//   AssetRef<GameObject>, AssetRef<C>              a template path or null
// A value that cannot be read is reported once and left as it was (its default).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {

using Json = nlohmann::json;

/// The kind of a field, as the inspector and the validator name it.
enum class FieldKind {
    Bool,
    // Covers integers of any width and sign; ReadValue checks the range against the real C++ type,
    // which this kind no longer tells.
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    // The last resort of KindOf: a class type that matches no earlier test lands here and is
    // handled by the registry hooks.
    Struct,
    // Says nothing about the element type; TypeNameOf spells that out.
    List,
    ObjectRef,     // GameObject* / WeakRef<GameObject>
    TransformRef,  // Transform*
    ComponentRef,  // C* / WeakRef<C>
    AssetRef,      // asset records, materials, templates by path
};
const char* FieldKindName(FieldKind kind);

namespace detail {

// -- Registry hooks used by the codecs (defined in ComponentRegistry.cpp) --------------------
bool ReadEnum(std::type_index type, std::int64_t& value, const Json& in, ReadContext& ctx);
// Enum values cross this boundary as std::int64_t because the hooks are ordinary functions; the
// templates cast to and from the real enum type.
Json WriteEnum(std::type_index type, std::int64_t value);
// `object` must point to a live instance of exactly the type that `type` names, since void*
// carries no check. ReadValue passes the field itself, not a temporary copy.
bool ReadStruct(std::type_index type, void* object, const Json& in, ReadContext& ctx);
Json WriteStruct(std::type_index type, const void* object, WriteContext& ctx);
void CopyStructRefs(std::type_index type, void* dst, const void* src, CopyContext& ctx);
std::string RegisteredName(std::type_index type, const char* fallback);
/// An inline record {"type": ...} in an asset field; kept alive by the context's store.
std::shared_ptr<Asset> ReadInlineAsset(const Json& in, ReadContext& ctx);
// WriteValue comes here when an asset's path is empty, because then there is no resource path to
// write for it.
Json WriteInlineAsset(const Asset& asset, WriteContext& ctx);

// -- Shared helpers -------------------------------------------------------------------------
const char* JsonTypeName(const Json& j);
// Returns nothing, so callers write `return ExpectedError(...), false`: the comma operator reports
// first and then yields the failure result.
void ExpectedError(ReadContext& ctx, const char* expected, const Json& got);
/// A float as the shortest decimal that reads back as the same float.
double ShortestDecimal(float value);
/// A number that fits a float (1e39 does not: it would become infinity in a transform).
bool ReadFloat(float& out, const Json& in, ReadContext& ctx);
// `out` must have room for `count` floats.
bool ReadFloats(float* out, int count, const Json& in, ReadContext& ctx, const char* what);
Json WriteFloats(const float* values, int count);
bool ReadColor(Color& out, const Json& in, ReadContext& ctx);
Json WriteColor(const Color& c);
bool ReadEuler(Quat& out, const Json& in, ReadContext& ctx);
Json WriteEuler(const Quat& q);

/// What a reference string or null says, before it is matched to a C++ type.
struct RefSource {
    // A JSON null is a valid reference to nothing, which is different from a failure, where `ok`
    // is false.
    bool isNull = false;
    std::optional<LocalTarget> local;    // "#id"
    // Used when `local` is unset. The path stands for the root object, and TargetAs then picks the
    // wanted component from it.
    GameObject* templateRoot = nullptr;  // "Prefabs/X"
    // Has to be tested before the other members; false means the field must not be assigned.
    bool ok = false;
};
RefSource ReadReferenceSource(const Json& in, ReadContext& ctx);
/// The component of type `name` a reference names; reports a mismatch.
void ReferenceMismatch(ReadContext& ctx, const char* wanted);

// -- Type traits ----------------------------------------------------------------------------
template <class T>
struct IsVector : std::false_type {};
// The allocator is a parameter too, so a vector with a custom allocator still counts as a list.
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsWeakRef : std::false_type {};
template <class T>
struct IsWeakRef<WeakRef<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Target = T;
};

/// What a reference or asset field points at.
template <class V>
struct RefTarget {};
// The primary template has no `type`, so asking for the target of a plain value such as float
// fails to compile instead of giving a wrong type.
template <class T>
struct RefTarget<T*> {
    using type = T;
};
template <class T>
struct RefTarget<WeakRef<T>> {
    using type = T;
};
template <class T>
struct RefTarget<std::shared_ptr<T>> {
    using type = T;
};
template <class T>
struct RefTarget<AssetRef<T>> {
    using type = T;
};

// std::is_base_of needs `T` to be a complete class, so code that uses these templates on a `C*`
// field has to include C's definition; a forward declaration is not enough.
template <class T>
inline constexpr bool kIsComponent = std::is_base_of_v<Component, T>;
template <class T>
inline constexpr bool kIsAsset = std::is_base_of_v<Asset, T>;

/// Scene-object references: what a "#id" or template path can fill.
template <class V>
constexpr bool IsSceneRef() {
    if constexpr (std::is_pointer_v<V>) {
        using T = std::remove_pointer_t<V>;
        return std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || kIsComponent<T>;
    } else if constexpr (IsWeakRef<V>::value) {
        using T = typename IsWeakRef<V>::Target;
        return std::is_same_v<T, GameObject> || kIsComponent<T>;
    } else {
        return false;
    }
}
// An AssetRef counts whatever its target is, even a GameObject or a component. Such a field holds
// a template path, so KindOf gives AssetRef and not ObjectRef, and IsSceneRef is false for it.
template <class V>
constexpr bool IsAssetValue() {
    if constexpr (std::is_pointer_v<V>)
        return kIsAsset<std::remove_pointer_t<V>>;
    else if constexpr (IsSharedPtr<V>::value)
        return kIsAsset<typename IsSharedPtr<V>::Target>;
    else
        return IsAssetRef<V>::value;
}
/// True when copying a value may need references remapped (otherwise a plain copy does).
template <class V>
constexpr bool NeedsRemap() {
    if constexpr (IsSceneRef<V>()) return true;
    // Asset records are shared between original and copy, while an AssetRef to a GameObject or
    // component may point into the tree being copied.
    if constexpr (IsAssetRef<V>::value) return !kIsAsset<typename IsAssetRef<V>::Target>;
    // A list needs remapping exactly when its elements do: std::vector<float> gives false,
    // std::vector<GameObject*> gives true.
    if constexpr (IsVector<V>::value) return NeedsRemap<typename V::value_type>();
    // Strings, math types and Color are classes as well, so they are excluded by name. A new
    // built-in value class that is not added here would be sent to CopyStructRefs as if it were a
    // registered struct.
    if constexpr (std::is_class_v<V> && !std::is_same_v<V, std::string> && !std::is_same_v<V, Vec2> &&
                  !std::is_same_v<V, Vec3> && !std::is_same_v<V, Vec4> && !std::is_same_v<V, Quat> &&
                  !std::is_same_v<V, Color> && !IsAssetValue<V>())
        return true;  // a registered struct may hold references
    return false;
}

// Narrows a target to what the field wants. An id that names a component also serves a GameObject
// or Transform field, through the component's owner. Returns nullptr when nothing fits, and the
// caller reports it.
template <class T>
T* TargetAs(const LocalTarget& t) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return t.component ? t.component->gameObject() : t.object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        GameObject* go = t.component ? t.component->gameObject() : t.object;
        return go ? go->transform() : nullptr;
    } else {
        // A component id must itself name a T; its siblings are not searched. An object id takes
        // whatever GetComponent<T> finds. So the id of some other component does not fill a
        // Spinner* field even if the same object has a Spinner, but the id of that object does.
        if (t.component) return dynamic_cast<T*>(t.component);
        return t.object ? t.object->GetComponent<T>() : nullptr;
    }
}

// The AssignRef and RefGet overloads let the reading, writing and copying code treat raw pointers
// and WeakRef alike.
template <class T>
void AssignRef(T*& out, T* value) {
    out = value;
}
template <class T>
void AssignRef(WeakRef<T>& out, T* value) {
    out.Reset(value);
}
template <class T>
T* RefGet(T* const& value) {
    return value;
}
template <class T>
T* RefGet(const WeakRef<T>& value) {
    return value.Get();
}

}  // namespace detail

// -- Kind and type name -----------------------------------------------------------------------

template <class V>
constexpr FieldKind KindOf() {
    // bool must be tested before the integer check, because std::is_integral_v<bool> is true and
    // the field would become an Int.
    if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_enum_v<V>)
        return FieldKind::Enum;
    else if constexpr (std::is_integral_v<V>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::Float;
    else if constexpr (std::is_floating_point_v<V>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<V, Vec4>)
        return FieldKind::Vec4;
    else if constexpr (std::is_same_v<V, Quat>)
        return FieldKind::Quat;
    else if constexpr (std::is_same_v<V, Color>)
        return FieldKind::Color;
    else if constexpr (detail::IsVector<V>::value)
        return FieldKind::List;
    else if constexpr (detail::IsSceneRef<V>()) {
        using T = typename detail::RefTarget<V>::type;
        if constexpr (std::is_same_v<T, GameObject>)
            return FieldKind::ObjectRef;
        else if constexpr (std::is_same_v<T, Transform>)
            return FieldKind::TransformRef;
        else
            return FieldKind::ComponentRef;
    } else if constexpr (detail::IsAssetValue<V>())
        return FieldKind::AssetRef;
    else if constexpr (detail::IsAssetRef<V>::value)
        return FieldKind::AssetRef;
    else {
        // Stops the build for a type with no codec, such as int*, rather than letting it reach the
        // struct hooks at run time.
        static_assert(std::is_class_v<V>, "unsupported field type");
        return FieldKind::Struct;
    }
}

/// "float", "Vec3", "list<StageData>", "ref<Spinner>", "asset<Material>", an enum's name...
template <class V>
std::string TypeNameOf() {
    // Lists recurse into their element type, so std::vector<std::vector<float>> becomes
    // "list<list<float>>". Integers of any width give "int".
    constexpr FieldKind kind = KindOf<V>();
    if constexpr (kind == FieldKind::Bool)
        return "bool";
    else if constexpr (kind == FieldKind::Int)
        return "int";
    else if constexpr (kind == FieldKind::Float)
        return "float";
    else if constexpr (kind == FieldKind::Double)
        return "double";
    else if constexpr (kind == FieldKind::String)
        return "string";
    else if constexpr (kind == FieldKind::Vec2)
        return "Vec2";
    else if constexpr (kind == FieldKind::Vec3)
        return "Vec3";
    else if constexpr (kind == FieldKind::Vec4)
        return "Vec4";
    else if constexpr (kind == FieldKind::Quat)
        return "Quat";
    else if constexpr (kind == FieldKind::Color)
        return "Color";
    else if constexpr (kind == FieldKind::Enum || kind == FieldKind::Struct)
        return detail::RegisteredName(typeid(V), typeid(V).name());
    else if constexpr (kind == FieldKind::List)
        return "list<" + TypeNameOf<typename V::value_type>() + ">";
    else if constexpr (kind == FieldKind::ObjectRef)
        return "ref<GameObject>";
    else if constexpr (kind == FieldKind::TransformRef)
        return "ref<Transform>";
    else if constexpr (kind == FieldKind::ComponentRef) {
        using T = typename detail::RefTarget<V>::type;
        return "ref<" + detail::RegisteredName(typeid(T), typeid(T).name()) + ">";
    } else {
        using T = typename detail::RefTarget<V>::type;
        if constexpr (std::is_same_v<T, GameObject>)
            return "asset<GameObject>";
        else
            return "asset<" + detail::RegisteredName(typeid(T), typeid(T).name()) + ">";
    }
}

// -- Read -----------------------------------------------------------------------------------

template <class V>
bool ReadValue(V& out, const Json& in, ReadContext& ctx);

namespace detail {

// nullptr is both a legal value and the failure result, so `ok` tells them apart: true for a JSON
// null or an asset of the right type, false after a failure. Callers must look at `ok` and leave
// the field alone when it is false.
template <class A>
std::shared_ptr<A> ReadAssetPointer(const Json& in, ReadContext& ctx, bool& ok) {
    ok = false;
    std::shared_ptr<Asset> loaded;
    if (in.is_null()) {
        ok = true;
        return nullptr;
    }
    if (in.is_string()) {
        loaded = ctx.LoadAsset(in.get_ref<const std::string&>());
        if (!loaded) return nullptr;  // reported by LoadAsset
    } else if (in.is_object()) {
        loaded = ReadInlineAsset(in, ctx);
        if (!loaded) return nullptr;
    } else {
        ExpectedError(ctx, "a resource path, an inline record or null", in);
        return nullptr;
    }
    // Loading yields the base type, so a path to an existing asset of the wrong kind gets this
    // far. The cast then gives null and the mismatch is reported with the wanted type's name.
    auto typed = std::dynamic_pointer_cast<A>(loaded);
    if (!typed) {
        ReferenceMismatch(ctx, RegisteredName(typeid(A), typeid(A).name()).c_str());
        return nullptr;
    }
    ok = true;
    return typed;
}

// Shared by plain references and by AssetRef to a template; `allowLocal` is what separates them.
// `ok` works as in ReadAssetPointer.
template <class T>
T* ReadTemplateTarget(const Json& in, ReadContext& ctx, bool& ok, bool allowLocal) {
    ok = false;
    // Has to come before the lookup: a local id names something in the current tree, which has no
    // template path for an AssetRef to store.
    if (!allowLocal && in.is_string() && !in.get_ref<const std::string&>().empty() &&
        in.get_ref<const std::string&>()[0] == '#') {
        ctx.Error("expected a template path, not a local reference");
        return nullptr;
    }
    RefSource src = ReadReferenceSource(in, ctx);
    if (!src.ok) return nullptr;
    if (src.isNull) {
        ok = true;
        return nullptr;
    }
    // A template path is wrapped as an object target without a component, so from here on "#id"
    // and "Prefabs/X" follow the same matching rules.
    LocalTarget target = src.local ? *src.local : LocalTarget{src.templateRoot, nullptr};
    T* value = TargetAs<T>(target);
    if (!value) {
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>)
            ReferenceMismatch(ctx, std::is_same_v<T, GameObject> ? "GameObject" : "Transform");
        else
            ReferenceMismatch(ctx, RegisteredName(typeid(T), typeid(T).name()).c_str());
        return nullptr;
    }
    ok = true;
    return value;
}

}  // namespace detail

template <class V>
bool ReadValue(V& out, const Json& in, ReadContext& ctx) {
    constexpr FieldKind kind = KindOf<V>();
    if constexpr (kind == FieldKind::Bool) {
        if (!in.is_boolean()) return detail::ExpectedError(ctx, "true or false", in), false;
        out = in.get<bool>();
        return true;
    } else if constexpr (kind == FieldKind::Int) {
        // The JSON library stores a number written with a decimal point as floating point, so 3.0
        // is refused here, not rounded.
        if (!in.is_number_integer()) return detail::ExpectedError(ctx, "an integer", in), false;
        // Parsed non-negative integers are stored as unsigned and negative ones as signed.
        // Splitting the cases lets a value above the std::int64_t maximum be compared without
        // wrapping. For a std::uint8_t field, 300 is above 255 and is reported as out of range.
        if (in.is_number_unsigned()) {
            const auto v = in.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
                return ctx.Error("integer out of range"), false;
            out = static_cast<V>(v);
        } else {
            const auto v = in.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<V>) {
                // A negative value must be rejected before the cast to std::uint64_t below, which
                // would turn -1 into 18446744073709551615.
                if (v < 0) return ctx.Error("expected a non-negative integer"), false;
                if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
                    return ctx.Error("integer out of range"), false;
            } else {
                // Both limits of a signed type of up to 64 bits fit std::int64_t, so widening them
                // is exact: for std::int8_t, -129 is below -128 and fails, while -128 passes.
                if (v < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                    v > static_cast<std::int64_t>(std::numeric_limits<V>::max()))
                    return ctx.Error("integer out of range"), false;
            }
            out = static_cast<V>(v);
        }
        return true;
    } else if constexpr (kind == FieldKind::Float) {
        return detail::ReadFloat(out, in, ctx);
    } else if constexpr (kind == FieldKind::Double) {
        if (!in.is_number()) return detail::ExpectedError(ctx, "a number", in), false;
        out = in.get<double>();
        return true;
    } else if constexpr (kind == FieldKind::String) {
        if (!in.is_string()) return detail::ExpectedError(ctx, "a string", in), false;
        out = in.get<std::string>();
        return true;
    } else if constexpr (kind == FieldKind::Vec2 || kind == FieldKind::Vec3 || kind == FieldKind::Vec4) {
        // Reads into a copy, so numbers stored before a bad one cannot leave the field half
        // changed.
        V v = out;
        if (!detail::ReadFloats(&v[0], V::length(), in, ctx, "a list of numbers")) return false;
        out = v;
        return true;
    } else if constexpr (kind == FieldKind::Quat) {
        return detail::ReadEuler(out, in, ctx);
    } else if constexpr (kind == FieldKind::Color) {
        return detail::ReadColor(out, in, ctx);
    } else if constexpr (kind == FieldKind::Enum) {
        std::int64_t v = 0;
        if (!detail::ReadEnum(typeid(V), v, in, ctx)) return false;
        out = static_cast<V>(v);
        return true;
    } else if constexpr (kind == FieldKind::List) {
        if (!in.is_array()) return detail::ExpectedError(ctx, "a list", in), false;
        // Built aside and moved in at the end, so the old elements are replaced and not appended
        // to. An empty JSON list therefore clears the field.
        V list;
        list.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            // The scope must stay alive during the ReadValue call, since its destructor removes
            // the "[i]" that error lines show.
            auto scope = ctx.Index(i);
            typename V::value_type element{};
            // The result is dropped, so [1, "x", 3] read into std::vector<int> gives {1, 0, 3},
            // one error at index 1 and a return value of true. Positions keep matching the JSON.
            // Compare ctx.errorCount() before and after to learn whether an element failed.
            ReadValue(element, in[i], ctx);  // a bad element stays default; the rest are read
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (kind == FieldKind::ObjectRef || kind == FieldKind::TransformRef ||
                         kind == FieldKind::ComponentRef) {
        using T = typename detail::RefTarget<V>::type;
        bool ok = false;
        T* value = detail::ReadTemplateTarget<T>(in, ctx, ok, true);
        if (!ok) return false;
        detail::AssignRef(out, value);
        return true;
    } else if constexpr (kind == FieldKind::AssetRef) {
        if constexpr (detail::IsAssetRef<V>::value) {
            using T = typename detail::IsAssetRef<V>::Target;
            // Stays empty for null and for an inline record. WriteValue relies on that: an asset
            // held with an empty path goes back to JSON as an inline record.
            const std::string path = in.is_string() ? in.get<std::string>() : std::string();
            bool ok = false;
            if constexpr (detail::kIsAsset<T>) {
                auto value = detail::ReadAssetPointer<T>(in, ctx, ok);
                if (!ok) return false;
                out = V(value && !path.empty() ? path : std::string(), value);
            } else {
                // An inline record is a form for assets alone, so objects are turned away here
                // before the template lookup.
                if (!in.is_null() && !in.is_string())
                    return detail::ExpectedError(ctx, "a template path or null", in), false;
                T* value = detail::ReadTemplateTarget<T>(in, ctx, ok, false);
                if (!ok) return false;
                out = V(value ? path : std::string(), WeakRef<T>(value));
            }
            return true;
        } else if constexpr (std::is_pointer_v<V>) {
            bool ok = false;
            auto value = detail::ReadAssetPointer<std::remove_pointer_t<V>>(in, ctx, ok);
            if (!ok) return false;
            out = value.get();  // the store keeps the asset alive
            return true;
        } else {
            bool ok = false;
            auto value = detail::ReadAssetPointer<typename detail::IsSharedPtr<V>::Target>(in, ctx, ok);
            if (!ok) return false;
            out = std::move(value);
            return true;
        }
    } else {
        return detail::ReadStruct(typeid(V), &out, in, ctx);
    }
}

// -- Write ----------------------------------------------------------------------------------

template <class V>
Json WriteValue(const V& value, WriteContext& ctx) {
    constexpr FieldKind kind = KindOf<V>();
    if constexpr (kind == FieldKind::Bool || kind == FieldKind::Int || kind == FieldKind::String ||
                  kind == FieldKind::Double) {
        return Json(value);
    } else if constexpr (kind == FieldKind::Float) {
        return Json(detail::ShortestDecimal(value));
    } else if constexpr (kind == FieldKind::Vec2 || kind == FieldKind::Vec3 || kind == FieldKind::Vec4) {
        return detail::WriteFloats(&value[0], V::length());
    } else if constexpr (kind == FieldKind::Quat) {
        return detail::WriteEuler(value);
    } else if constexpr (kind == FieldKind::Color) {
        return detail::WriteColor(value);
    } else if constexpr (kind == FieldKind::Enum) {
        return detail::WriteEnum(typeid(V), static_cast<std::int64_t>(value));
    } else if constexpr (kind == FieldKind::List) {
        Json out = Json::array();
        for (const auto& element : value) {
            const typename V::value_type copy = element;  // also serves std::vector<bool>
            out.push_back(WriteValue(copy, ctx));
        }
        return out;
    } else if constexpr (kind == FieldKind::ObjectRef || kind == FieldKind::TransformRef ||
                         kind == FieldKind::ComponentRef) {
        // A Transform is written as its GameObject; on reading, TargetAs turns that reference back
        // into the object's transform.
        const Object* target = nullptr;
        if constexpr (kind == FieldKind::TransformRef)
            target = value ? value->gameObject() : nullptr;
        else
            target = detail::RefGet(value);
        if (!target) return nullptr;
        // Called before the id lookup and whatever it finds, so a writer also learns of targets
        // that have no id yet.
        if (ctx.onReference) ctx.onReference(target);
        const std::string ref = ctx.ReferenceTo(target);
        // A target that is neither inside the written tree nor on a known template has no text
        // form and becomes null, so reading the JSON back does not restore it.
        return ref.empty() ? Json(nullptr) : Json(ref);
    } else if constexpr (kind == FieldKind::AssetRef) {
        if constexpr (detail::IsAssetRef<V>::value) {
            if (!value.get()) return nullptr;
            if constexpr (detail::kIsAsset<typename detail::IsAssetRef<V>::Target>)
                if (value.path().empty()) return detail::WriteInlineAsset(*value.get(), ctx);
            // A template has no inline form, so one without a path is written as null.
            return value.path().empty() ? Json(nullptr) : Json(value.path());
        } else {
            const Asset* asset = nullptr;
            if constexpr (std::is_pointer_v<V>)
                asset = value;
            else
                asset = value.get();
            if (!asset) return nullptr;
            if (asset->path().empty()) return detail::WriteInlineAsset(*asset, ctx);
            return Json(asset->path());
        }
    } else {
        return detail::WriteStruct(typeid(V), &value, ctx);
    }
}

// -- Copy (Instantiate) ---------------------------------------------------------------------

/// `dst` already holds a plain copy of `src`; this remaps the references inside it.
template <class V>
void RemapValue(V& dst, const V& src, CopyContext& ctx) {
    if constexpr (!detail::NeedsRemap<V>()) {
        (void)dst, (void)src, (void)ctx;
    } else if constexpr (detail::IsSceneRef<V>()) {
        using T = typename detail::RefTarget<V>::type;
        // Looks up the value from `src` because the keys of the remap table are objects of the
        // original tree.
        T* original = detail::RefGet(src);
        if constexpr (std::is_same_v<T, Transform>)
            detail::AssignRef(dst, ctx.Map(original));
        else
            detail::AssignRef(dst, ctx.MapAs<T>(original));
    } else if constexpr (detail::IsAssetRef<V>::value) {
        using T = typename detail::IsAssetRef<V>::Target;
        // The path is carried over unchanged; the object is swapped just when the remap table has
        // a copy of it.
        dst = V(src.path(), WeakRef<T>(ctx.MapAs<T>(src.get())));
    } else if constexpr (detail::IsVector<V>::value) {
        // Elements pair up by position, which fits because `dst` began as a copy of `src`. Testing
        // both sizes keeps the index in range even if they differ.
        for (size_t i = 0; i < dst.size() && i < src.size(); ++i) RemapValue(dst[i], src[i], ctx);
    } else {
        detail::CopyStructRefs(typeid(V), &dst, &src, ctx);
    }
}

}  // namespace engine
