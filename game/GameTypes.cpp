#include "game/GameTypes.h"

#include "game/character/CharacterTypes.h"
#include "game/collection/CollectionTypes.h"
#include "game/course/CourseTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/stage/StageTypes.h"

void RegisterGameTypes() {
    // Records first (collection, stage), so components that name them find their types.
    RegisterCollectionTypes();
    RegisterStageTypes();
    RegisterCharacterTypes();
    RegisterCourseTypes();
    RegisterScreenTypes();
}
