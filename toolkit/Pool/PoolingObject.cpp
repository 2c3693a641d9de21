/*
 * Keeps the in-use mark and the object's active state in step as an instance is handed out and
 * given back.
 */
#include "toolkit/Pool/PoolingObject.h"

#include "engine/core/GameObject.h"

namespace OrvikExtension::pooling {

// The destructor is pure virtual yet still needs this body, because every derived destructor calls
// it.
PoolingObject::~PoolingObject() = default;

void PoolingObject::OnCollect() {
    SetIsUsing(true);
    gameObject()->SetActive(true);
}

void PoolingObject::OnRelease() {
    SetIsUsing(false);
    gameObject()->SetActive(false);
}

}  // namespace OrvikExtension::pooling
