#pragma once
// The content check's rules for course objects (joined to `obby --validate`):
//   - colour code: red kills, green is a checkpoint, blue carries, yellow throws; an object of
//     one kind drawn in the colour of another is an error, and so is one that shows none of its
//     own colour (invisible volumes are exempt);
//   - route hints: every hint of a land lies inside the land, and the last one at the next
//     land's checkpoint (the last land of a world: at its gate or finish zone).
#include <string_view>

#include "engine/core/Color.h"

/// The kinds of the colour code; None for colours that belong to no kind (greys, white, purple,
/// orange...).
enum class HazardColour { None, Kills, Checkpoint, Carries, Throws };

/// The kind whose colour `c` is (by hue, for colours saturated and bright enough to read).
HazardColour ColourKind(engine::Color c);
std::string_view ColourKindName(HazardColour kind);

void RegisterCourseContentRules();
