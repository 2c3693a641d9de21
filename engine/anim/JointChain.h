#pragma once
// Three joints of a limb (upper, lower, end) found by name under a rig's root, as the IK
// solvers bind them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine {

/// Fills `chain.joint[i]` and `chain.object[i]` with the joints named `names[i]` below `root`;
/// the names not found are added to `missing`, comma-separated.
template <class Chain>
void BindJointChain(Transform* root, const std::string* const (&names)[3], Chain& chain, std::string& missing) {
    for (int j = 0; j < 3; ++j) {
        Transform* t = root->FindInHierarchy(*names[j]);
        chain.joint[j] = t;
        if (t)
            chain.object[j].Reset(t->gameObject());
        else
            missing += missing.empty() ? *names[j] : ", " + *names[j];
    }
}

}  // namespace engine
