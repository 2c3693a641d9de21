#pragma once
// The content checks of the course, joined to `obby --validate`:
//   - every land template under "StagesNew/" has a Stage root with Data and CheckPoint set, its
//     checkpoint names the same stage as the land, the checkpoint's trigger encloses the
//     checkpoint's own position (a character placed there enters it), and a reset volume (a
//     trigger collider) lies below the checkpoint, under its position;
//   - every stage record has its land template ("StagesNew/" + asset name);
//   - ids are unique across stages, skins and hats (they share "FEATURE_UNLOCKED_" + id).
// Registered once; the validator runs them on every check.
void RegisterStageContentRules();
