#pragma once
// Registers the components and records of game/character/ with the component registry.
void RegisterCharacterTypes();
