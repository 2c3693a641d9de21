#pragma once
// Registers the components and records of game/screens/ with the component registry.
void RegisterScreenTypes();
