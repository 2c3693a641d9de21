/*
 * Registers the game's types once per process, however many fixtures and tests ask.
 */
#include "tests/game/course/CourseTestSupport.h"

#include "app/Boot.h"

namespace course::test {

void RegisterTypesOnce() {
    static const bool registered = [] {
        obby::RegisterAllTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace course::test
