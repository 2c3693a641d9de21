#pragma once
// Lists of the drawable components that are enabled right now. Components add themselves in
// OnEnable and leave in OnDisable, so a frame walks only what draws (no scene search).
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
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        // Order does not matter (the frame sorts), so swap with the last one.
        auto& v = Items();
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == item) {
                v[i] = v.back();
                v.pop_back();
                return;
            }
    }
};

}  // namespace engine
