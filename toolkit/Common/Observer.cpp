/*
 * Keeps lists of callbacks by event name and runs a list on request. Each registration is a shared
 * slot, so a running patch can still hold one that was removed, and the slot's alive flag tells
 * the patch to skip it.
 */
#include "toolkit/Common/Observer.h"

#include <algorithm>

namespace OrvikExtension {

ObserverHandle Observer::RegisterEvent(std::string_view eventName, Callback callback) {
    auto it = events.find(eventName);
    if (it == events.end())
        it = events.emplace(std::string(eventName), std::vector<std::shared_ptr<Slot>>{}).first;
    // Incremented before use, so the first handle is 1 and 0 stays free to mean none. The counter
    // serves all names and is not reset by ClearEvents.
    const ObserverHandle handle = ++nextHandle;
    it->second.push_back(std::make_shared<Slot>(Slot{handle, std::move(callback)}));
    return handle;
}

void Observer::UnregisterEvent(std::string_view eventName, ObserverHandle handle) {
    auto it = events.find(eventName);
    if (it == events.end()) return;
    auto& slots = it->second;
    auto slot = std::find_if(slots.begin(), slots.end(), [handle](auto& s) { return s->handle == handle; });
    if (slot == slots.end()) return;
    (*slot)->alive = false;
    slots.erase(slot);
}

void Observer::PatchEvent(std::string_view eventName) {
    auto it = events.find(eventName);
    if (it == events.end() || it->second.empty()) return;
    // A copy: callbacks may change the table while they run.
    const std::vector<std::shared_ptr<Slot>> slots = it->second;
    // The flag is read just before each call: if A and B are registered and A unregisters B, B no
    // longer runs in this patch.
    for (const auto& slot : slots)
        if (slot->alive && slot->callback) slot->callback();
}

void Observer::ClearEvents() {
    // Emptying the table alone would not stop a patch under way, which works from its own copy.
    for (auto& [name, slots] : events)
        for (auto& slot : slots) slot->alive = false;
    events.clear();
}

size_t Observer::CallbackCount(std::string_view eventName) const {
    auto it = events.find(eventName);
    return it == events.end() ? 0 : it->second.size();
}

}  // namespace OrvikExtension
