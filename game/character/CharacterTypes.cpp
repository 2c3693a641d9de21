#include "game/character/CharacterTypes.h"

#include "engine/assets/ComponentRegistry.h"

void RegisterCharacterTypes() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Get();
}
