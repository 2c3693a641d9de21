#include "game/course/CourseTypes.h"

#include "engine/assets/ComponentRegistry.h"

void RegisterCourseTypes() {
    [[maybe_unused]] auto& registry = engine::ComponentRegistry::Get();
}
