#include "game/screens/ScreenTypes.h"

#include "engine/assets/ComponentRegistry.h"

void RegisterScreenTypes() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Get();
}
