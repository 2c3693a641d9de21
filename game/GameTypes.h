#pragma once
// Registers every game component and record with the component registry, area by area. Called
// once by the app at start, after the engine's, the toolkit's and the services' types.
void RegisterGameTypes();
