#pragma once
// A reference to a scene object that reads empty once the object is destroyed.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { Reset(object); }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        live_ = object ? static_cast<const Object*>(object)->liveness() : nullptr;
    }
    T* Get() const { return (live_ && live_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Liveness> live_;
};

}  // namespace engine
