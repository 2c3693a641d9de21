#pragma once
// Recycles a whole list of pooled instances.
#include "toolkit/Pool/RecylableObject.h"

namespace OrvikExtension {

class PoolExtension {
public:
    /// Recyle() on every element in list order (empty ones are skipped), then empties the list.
    /// Works on lists of RecylableObject-derived pointers or weak references.
    template <class List>
    static void Recyle(List& list) {
        for (auto& item : list)
            if (item) item->Recyle();
        list.clear();
    }
};

}  // namespace OrvikExtension
