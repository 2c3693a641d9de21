#include "toolkit/Pool/RecylableObject.h"

#include "engine/core/GameObject.h"
#include "toolkit/Pool/PoolObjects.h"

namespace OrvikExtension {

std::string RecylableObject::PoolName() const {
    return poolName.empty() ? gameObject()->name() : poolName;
}

void RecylableObject::Recyle() {
    if (isInPool) return;
    PoolObjects::Ins()->Destroy(this);
    OnRecyle();
}

void RecylableObject::OnSpawn() {
    // The routine ends with the spawn: recycling deactivates the object, which stops it.
    if (isAutoRecyle) StartCoroutine(IEAutoRecyle());
}

engine::Routine RecylableObject::IEAutoRecyle() {
    co_await engine::WaitForSeconds(timeAutoRecyle);
    Recyle();
}

}  // namespace OrvikExtension
