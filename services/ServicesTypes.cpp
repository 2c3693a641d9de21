#include "services/ServicesTypes.h"

#include "engine/assets/ComponentRegistry.h"

namespace API {

void RegisterServicesTypes() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Get();
    // Each service folder adds its registrations here as it lands (ads, remoteconfig, analytics,
    // loading, connectivity).
}

}  // namespace API
