# Every outside library, found once. Names and quirks are those measured on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)

# Module mode gives absolute include paths; config mode's relative ones break the build.
find_package(Bullet REQUIRED MODULE)
add_library(obby_bullet INTERFACE)
target_include_directories(obby_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(obby_bullet INTERFACE ${BULLET_LIBRARIES})

if(OBBY_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(OBBY_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# glm: radians everywhere, depth 0..1 is not used (GL convention).
add_library(obby_glm INTERFACE)
target_link_libraries(obby_glm INTERFACE glm::glm)
target_compile_definitions(obby_glm INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
