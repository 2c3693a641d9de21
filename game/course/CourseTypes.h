#pragma once
// Registers the components and records of game/course/ with the component registry.
void RegisterCourseTypes();
