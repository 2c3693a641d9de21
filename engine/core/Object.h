#pragma once
// Base of everything that lives in the scene (game objects and components): a name, an instance
// id, and a liveness flag that weak references read.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Unique for the process' lifetime, never reused.
    int GetInstanceID() const { return instanceId_; }

    /// Destroyed at the end of the frame (objects with their children and components).
    static void Destroy(Object* object);
    /// Destroyed after `seconds` of game time.
    static void Destroy(Object* object, float seconds);
    /// True once Destroy was called (the object lives on until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }
    /// Bumped whenever any object's destroy is asked for, so a cache of who is on the way out
    /// (with Transform::hierarchyChanges for moves under a dying parent) knows when to look again.
    static std::uint32_t destroyRequests() { return sDestroyRequests; }

    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

protected:
    friend class Scene;
    void MarkDestroyRequested() {
        destroyRequested_ = true;
        ++sDestroyRequests;
    }
    bool destroyRequested_ = false;

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<detail::Liveness> liveness_;
    inline static std::uint32_t sDestroyRequests = 0;
};

}  // namespace engine
