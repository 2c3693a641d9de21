#pragma once
// Named events without arguments: callbacks registered under a name run when that name is
// patched. The animation-event relay forwards its animation events through one.
//
// A registration is identified by the handle RegisterEvent returns (callbacks themselves cannot
// be compared). Patching is safe while callbacks register, unregister or clear: a callback
// unregistered during a patch is not called afterwards, one registered during it runs from the
// next patch on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvikExtension {

/// Identifies one registration; 0 is none.
using ObserverHandle = std::uint64_t;

class Observer {
public:
    using Callback = std::function<void()>;

    /// Adds `callback` under `eventName` (after any already there).
    ObserverHandle RegisterEvent(std::string_view eventName, Callback callback);
    /// Removes that registration; the name stays known, possibly with no callbacks.
    void UnregisterEvent(std::string_view eventName, ObserverHandle handle);
    /// Runs the callbacks registered under `eventName`, in registration order; nothing if none.
    void PatchEvent(std::string_view eventName);
    /// Forgets every name.
    void ClearEvents();

    bool HasEvent(std::string_view eventName) const { return events.find(eventName) != events.end(); }
    size_t CallbackCount(std::string_view eventName) const;

private:
    struct Slot {
        ObserverHandle handle;
        Callback callback;
        bool alive = true;
    };
    std::map<std::string, std::vector<std::shared_ptr<Slot>>, std::less<>> events;
    ObserverHandle nextHandle = 0;
};

}  // namespace OrvikExtension
