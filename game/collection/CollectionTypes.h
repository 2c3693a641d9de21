#pragma once
// Registers the components and records of game/collection/ with the component registry.
void RegisterCollectionTypes();
