/*
 * Makes its object outlive scene loads from the moment it awakes.
 */
#include "toolkit/Common/DontDestroyTag.h"

#include "engine/core/GameObject.h"

namespace OrvikExtension {

void DontDestroyTag::Awake() {
    gameObject()->MarkDontDestroyOnLoad();
}

}  // namespace OrvikExtension
