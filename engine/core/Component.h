#pragma once
// Behaviour attached to a game object. The engine calls, in this order:
//   Awake        once, when the object is first active in the hierarchy (at once if it is)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first Update / FixedUpdate / LateUpdate
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, when destroyed, if Awake ran
// Per-frame hooks are opt-in: a component that declares a public `void Update()`,
// `void FixedUpdate()` (50 Hz physics step) or `void LateUpdate()` is called every frame; one
// that declares none costs nothing per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Collider;

/// How the scene calls a component type's opt-in per-frame hooks.
struct FrameHooks {
    void (*update)(Component*) = nullptr;
    void (*fixedUpdate)(Component*) = nullptr;
    void (*lateUpdate)(Component*) = nullptr;
    /// The type overrides OnTriggerStay (physics calls the every-step hook only on those).
    bool triggerStay = true;
};

enum class FramePhase { Update = 0, FixedUpdate = 1, LateUpdate = 2 };
inline constexpr int kFramePhaseCount = 3;

/// Whether T overrides OnTriggerStay; one that cannot be told from here (a private or
/// overloaded hook) counts as overriding.
template <class T>
constexpr bool OverridesTriggerStay() {
    if constexpr (requires { &T::OnTriggerStay; })
        return !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
    else
        return true;
}

template <class T>
const FrameHooks* FrameHooksFor() {
    static const FrameHooks hooks = [] {
        FrameHooks h;
        if constexpr (requires(T& t) { t.Update(); }) h.update = [](Component* c) { static_cast<T*>(c)->Update(); };
        if constexpr (requires(T& t) { t.FixedUpdate(); })
            h.fixedUpdate = [](Component* c) { static_cast<T*>(c)->FixedUpdate(); };
        if constexpr (requires(T& t) { t.LateUpdate(); })
            h.lateUpdate = [](Component* c) { static_cast<T*>(c)->LateUpdate(); };
        h.triggerStay = OverridesTriggerStay<T>();
        return h;
    }();
    return &hooks;
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledDelivered_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine owned by this component; it runs to its first wait at once.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    /// Subscriptions that end with this component.
    ConnectionSet& listeners() { return listeners_; }

    // Lifecycle hooks (see the header comment).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Physics trigger contacts with the other collider (every physics step while inside).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// False when the component's class keeps the empty OnTriggerStay (physics skips the call).
    bool handlesTriggerStay() const { return !hooks_ || hooks_->triggerStay; }
    /// Application notices: focus gained/lost, paused/resumed (backgrounded on phones).
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// The registered type name (set by the component registry), for logs and the inspector.
    const char* typeName() const { return typeName_; }
    void SetTypeName(const char* name) { typeName_ = name; }
    /// A small number for the component's concrete class, the same for every component of that
    /// class (-1 until it is attached to an object). ComponentCast keys its answers by it.
    int typeIndex() const { return typeIndex_; }
    /// Bumped whenever any component starts or stops being active and enabled (around its
    /// OnEnable and OnDisable, destroys included), so a cache of what is enabled knows when to look
    /// again.
    static std::uint32_t enabledChanges() { return sEnabledChanges; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    const FrameHooks* hooks_ = nullptr;
    const char* typeName_ = "Component";
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool inStartQueue_ = false;
    bool destroying_ = false;  // its destroy has begun: it is never enabled again
    bool destroyed_ = false;
    int phaseSlot_[kFramePhaseCount] = {-1, -1, -1};
    int typeIndex_ = -1;
    ConnectionSet listeners_;
    inline static std::uint32_t sEnabledChanges = 0;
};

namespace detail {
/// The index of a concrete component class, handed out the first time the class is seen
/// (main thread).
int ComponentTypeIndex(const std::type_info& type);
/// For one wanted type: what each concrete class is, by its index (0 not asked yet, 1 it is one,
/// 2 it is not). Grows only when a class is asked about for the first time.
template <class T>
std::vector<std::uint8_t>& CastAnswers() {
    static std::vector<std::uint8_t> answers;
    return answers;
}
}  // namespace detail

/// `c` as a T (a component class or an interface it implements), or nullptr. Whether a concrete
/// class is a T is worked out once with dynamic_cast and then read from a table, so looking
/// through an object's components costs a table read for each one that is not a T.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        const int index = c->typeIndex();
        if (index < 0) return dynamic_cast<T*>(c);
        std::vector<std::uint8_t>& answers = detail::CastAnswers<T>();
        if (static_cast<size_t>(index) >= answers.size()) answers.resize(static_cast<size_t>(index) + 1, 0);
        std::uint8_t& answer = answers[static_cast<size_t>(index)];
        if (answer == 0) answer = dynamic_cast<T*>(c) ? 1 : 2;
        if (answer == 2) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component: the cast moves the pointer
    }
}

}  // namespace engine

// Component's template members are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
