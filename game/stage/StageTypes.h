#pragma once
// Registers the components and records of game/stage/ with the component registry.
void RegisterStageTypes();
