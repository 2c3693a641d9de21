#pragma once
// Lists of the drawable components that are enabled right now. Components add themselves in
// OnEnable and leave in OnDisable, so a frame walks only what draws (no scene search).
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RenderList {
public:
    static std::vector<T*>& Items() {
        // Never destroyed: scenes that outlive it at exit still unregister their components.
        static auto* items = new std::vector<T*>();
        return *items;
    }
    /// Each member keeps its place in the list (T befriends RenderList<T> and holds
    /// `renderListSlot_`), so leaving costs the same however many are listed.
    static void Add(T* item) {
        auto& v = Items();
        item->renderListSlot_ = v.size();
        v.push_back(item);
    }
    static void Remove(T* item) {
        // Order does not matter (the frame sorts), so the last one takes the leaver's place.
        auto& v = Items();
        const size_t i = item->renderListSlot_;
        if (i >= v.size() || v[i] != item) return;  // not listed
        v[i] = v.back();
        v[i]->renderListSlot_ = i;
        v.pop_back();
        item->renderListSlot_ = kNotListed;
    }
    static constexpr size_t kNotListed = static_cast<size_t>(-1);
};

}  // namespace engine
