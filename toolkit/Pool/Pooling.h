#pragma once
// A list-based pool of components T that implement IPooling: an ordered list of every object
// it made, handed out with Collect (the first one not in use, or a new one) and given back with
// Release. Objects are copies of a template object. No game object uses it; the toolkit keeps
// it for tools and screens that want a fixed set of reusable children.
//
//   pooling::Pooling<Marker> markers;
//   markers.Initialize(10, markerTemplate, panel->transform(), engine::Vec3(0.f), false);
//   Marker* m = markers.Collect();      // nullptr when all are used and growing is off
//   markers.Release(m);
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Pool/IPooling.h"

namespace OrvikExtension::pooling {

template <class T>
class Pooling {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPooling, T>,
                  "Pooling holds components that implement IPooling");

public:
    /// Create an object when none is free.
    bool createMoreIfNeeded = true;
    /// Default parent of created and collected objects (nullptr: the scene root).
    engine::Transform* mParent = nullptr;
    /// Default position of created and collected objects.
    engine::Vec3 mStartPos{0.f};
    /// Template of created objects.
    engine::WeakRef<engine::GameObject> referenceObject;
    /// Raised for each created object.
    engine::Event<T*> OnObjectCreationCallBack;

    /// Forgets the list, then creates `amount` objects, collected when `startState` is true,
    /// released otherwise.
    Pooling& Initialize(int amount, engine::GameObject* refObject, engine::Transform* parent,
                        engine::Vec3 worldPos, bool startState) {
        SetParent(parent);
        referenceObject.Reset(refObject);
        mStartPos = worldPos;
        items_.clear();
        for (int i = 0; i < amount; ++i) {
            T* t = Create(nullptr, std::nullopt);
            if (!t) break;
            startState ? t->OnCollect() : t->OnRelease();
            items_.emplace_back(t);
        }
        return *this;
    }
    Pooling& Initialize(int amount, engine::GameObject* refObject, engine::Transform* parent,
                        bool startState) {
        return Initialize(amount, refObject, parent, engine::Vec3(0.f), startState);
    }
    Pooling& Initialize(engine::GameObject* refObject, engine::Transform* parent) {
        return Initialize(0, refObject, parent, engine::Vec3(0.f), false);
    }

    /// The first object not in use (or a new one when allowed), under `parent` (or mParent) at
    /// `position` (or mStartPos; local or world as `localPosition` says), told OnCollect.
    /// nullptr when every object is in use and the pool may not grow.
    T* Collect(engine::Transform* parent = nullptr, std::optional<engine::Vec3> position = std::nullopt,
               bool localPosition = false) {
        // Step 1: the first free one, in list order.
        T* found = nullptr;
        for (auto& item : items_)
            if (T* t = item.Get(); t && !t->isUsing()) {
                found = t;
                break;
            }
        // Step 2: grow when allowed.
        if (!found && createMoreIfNeeded) {
            found = Create(parent, position);
            if (found) items_.emplace_back(found);
        }
        if (!found) return nullptr;
        // Step 3: place and hand out.
        found->transform()->SetParent(parent ? parent : Parent());
        const engine::Vec3 at = position.value_or(mStartPos);
        localPosition ? found->transform()->SetLocalPosition(at) : found->transform()->SetPosition(at);
        found->OnCollect();
        return found;
    }
    /// Gives `obj` back (OnRelease); nothing for nullptr.
    void Release(T* obj) {
        if (obj) obj->OnRelease();
    }
    /// Every live object whose isUsing equals `active`, in list order.
    std::vector<T*> GetAllWithState(bool active) const {
        std::vector<T*> out;
        for (auto& item : items_)
            if (T* t = item.Get(); t && t->isUsing() == active) out.push_back(t);
        return out;
    }

    // The list itself.
    size_t size() const { return items_.size(); }
    /// The element at `index`; nullptr once its object was destroyed.
    T* operator[](size_t index) const { return items_[index].Get(); }

private:
    void SetParent(engine::Transform* parent) {
        mParent = parent;
        parentLive_.Reset(parent ? parent->gameObject() : nullptr);
    }
    /// mParent while its object lives.
    engine::Transform* Parent() const { return parentLive_ ? mParent : nullptr; }

    // Copy the template at the position with no rotation, under the parent; local position set
    // again after the move; named objectName + index.
    T* Create(engine::Transform* parent, std::optional<engine::Vec3> position) {
        engine::GameObject* ref = referenceObject.Get();
        if (!ref) {
            engine::Log::Error("Pooling: no reference object to create from");
            return nullptr;
        }
        const engine::Vec3 at = position.value_or(mStartPos);
        engine::GameObject* copy =
            engine::Instantiate(ref, at, engine::IdentityQuat(), parent ? parent : Parent());
        if (!copy) return nullptr;
        T* t = copy->GetComponent<T>();
        if (!t) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                t = copy->AddComponent<T>();
            } else {
                engine::Log::Error("Pooling: '{}' has no component of the pooled type", ref->name());
                engine::Object::Destroy(copy);
                return nullptr;
            }
        }
        copy->transform()->SetLocalPosition(at);
        copy->SetName(t->objectName() + std::to_string(items_.size()));
        OnObjectCreationCallBack.Invoke(t);
        return t;
    }

    std::vector<engine::WeakRef<T>> items_;
    engine::WeakRef<engine::GameObject> parentLive_;
};

}  // namespace OrvikExtension::pooling
