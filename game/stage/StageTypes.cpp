#include "game/stage/StageTypes.h"

#include "engine/assets/ComponentRegistry.h"

void RegisterStageTypes() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Get();
}
