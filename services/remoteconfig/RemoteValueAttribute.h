#pragma once
// Marks members as remote values. C++ has no attributes to look up at run time, so each class
// lists its marked members once in a registration table:
//
//   RemoteValueAttribute::Mark(&AppRemoteDatas::UseRate, "use_rate");            // a field
//   RemoteValueAttribute::MarkStatic<AppRemoteDatas>(&AppRemoteDatas::Shared, "shared_key");
//
// Supported member types: bool, int, float and std::string (others do not compile).
// RemoteConfigManager::Bind reads the table of the bound object's class.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace API::RemoteConfig {

enum class RemoteValueType { Bool, Int, Float, String };

/// A member's value: one of the four supported types.
using RemoteValue = std::variant<bool, int, float, std::string>;

/// One marked member of a class.
struct RemoteMember {
    /// The remote key.
    std::string Key;
    RemoteValueType Type = RemoteValueType::Bool;
    bool IsStatic = false;
    std::function<RemoteValue(void* target)> Get;
    std::function<void(void* target, const RemoteValue& value)> Set;
};

class RemoteValueAttribute {
public:
    explicit RemoteValueAttribute(std::string key) : Key(std::move(key)) {}
    std::string Key;

    template <class V>
    static constexpr RemoteValueType TypeOf() {
        static_assert(std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>,
                      "remote values are bool, int, float or std::string");
        if constexpr (std::is_same_v<V, bool>)
            return RemoteValueType::Bool;
        else if constexpr (std::is_same_v<V, int>)
            return RemoteValueType::Int;
        else if constexpr (std::is_same_v<V, float>)
            return RemoteValueType::Float;
        else
            return RemoteValueType::String;
    }

    /// Marks an instance field of T.
    template <class T, class V>
    static void Mark(V T::*member, std::string key) {
        RemoteMember m;
        m.Key = std::move(key);
        m.Type = TypeOf<V>();
        m.Get = [member](void* target) { return RemoteValue(static_cast<T*>(target)->*member); };
        m.Set = [member](void* target, const RemoteValue& v) {
            static_cast<T*>(target)->*member = std::get<V>(v);
        };
        Add(typeid(T), std::move(m));
    }
    /// Marks a static field of T.
    template <class T, class V>
    static void MarkStatic(V* member, std::string key) {
        RemoteMember m;
        m.Key = std::move(key);
        m.Type = TypeOf<V>();
        m.IsStatic = true;
        m.Get = [member](void*) { return RemoteValue(*member); };
        m.Set = [member](void*, const RemoteValue& v) { *member = std::get<V>(v); };
        Add(typeid(T), std::move(m));
    }
    /// Marks a property of T: a getter and a setter.
    template <class T, class V>
    static void MarkProperty(V (T::*getter)() const, void (T::*setter)(V), std::string key) {
        RemoteMember m;
        m.Key = std::move(key);
        m.Type = TypeOf<V>();
        m.Get = [getter](void* target) { return RemoteValue((static_cast<T*>(target)->*getter)()); };
        m.Set = [setter](void* target, const RemoteValue& v) {
            (static_cast<T*>(target)->*setter)(std::get<V>(v));
        };
        Add(typeid(T), std::move(m));
    }

    /// The marked members of a class, in the order they were marked.
    static const std::vector<RemoteMember>& MembersOf(std::type_index type);
    /// Forgets the marks of a class (it marks itself again on next use).
    static void Clear(std::type_index type);

private:
    static void Add(std::type_index type, RemoteMember member);
};

}  // namespace API::RemoteConfig
