#pragma once
// A self-creating singleton: the first Ins() creates a scene object named
// "[Orvik Extension] <type name>" (e.g. "[Orvik Extension] OrvikEManager") holding a T, which
// survives scene loads and lives until the application ends. If that object is destroyed
// anyway, the next Ins() creates a fresh one with the same name.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Common/TypeName.h"

namespace OrvikExtension {

template <class T>
class AutoInstantiateSingletonOrvik : public engine::Component {
public:
    /// The instance, created on first use.
    static T* Ins() {
        if (T* existing = instance.Get()) return existing;
        engine::GameObject* go = engine::GameObject::Create(ObjectName());
        // Registered before T's Awake runs, so an Awake that reaches Ins() finds this one.
        go->SetActive(false);
        T* created = go->AddComponent<T>();
        instance.Reset(created);
        go->MarkDontDestroyOnLoad();
        go->SetActive(true);
        return created;
    }
    /// True when the instance exists (for code that must not create it, e.g. at shutdown).
    static bool HasInstance() { return instance.Get() != nullptr; }
    /// "[Orvik Extension] " + T's type name.
    static std::string ObjectName() { return engine::Format("[Orvik Extension] {}", ReadableTypeName<T>()); }

    /// Overrides call the base.
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    inline static engine::WeakRef<T> instance;
};

}  // namespace OrvikExtension
