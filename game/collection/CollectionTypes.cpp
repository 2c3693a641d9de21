#include "game/collection/CollectionTypes.h"

#include "engine/assets/ComponentRegistry.h"

void RegisterCollectionTypes() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Get();
}
