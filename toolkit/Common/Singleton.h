#pragma once
// A scene singleton: the manager component placed in a scene registers itself as T's instance
// when it is created (Awake) and runs SetUp; it is cleared when that component is destroyed. A
// second instance of the same type simply takes over. T is the deriving component:
//
//   class StageManagerW : public OrvikExtension::Singleton<StageManagerW> {
//   protected:
//       void SetUp() override { Singleton::SetUp(); /* the manager's own set-up */ }
//   };
//   StageManagerW::Ins()   // the registered instance, or nullptr
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace OrvikExtension {

template <class T>
class Singleton : public engine::Component {
public:
    /// The registered instance, or nullptr when none exists.
    static T* Ins() { return instance.Get(); }

    /// Registration lives here; deriving managers do their set-up in SetUp.
    void Awake() final {
        instance.Reset(static_cast<T*>(this));
        SetUp();
    }
    /// Overrides call the base (the weak reference also reads empty once the object is gone).
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

protected:
    /// Runs once, right after registration. Empty in the base; overrides call it first.
    virtual void SetUp() {}

    inline static engine::WeakRef<T> instance;
};

}  // namespace OrvikExtension
