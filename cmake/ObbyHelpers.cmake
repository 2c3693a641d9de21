# Headers nearly every library file includes, precompiled once per library that asks (OBBY_PCH).
set(OBBY_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map> <variant> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <engine/core/GameObject.h> <engine/core/Log.h>)

# obby_library(<target> SOURCES ... DEPS ... [PRIVATE_DEPS ...] [PCH [PCH_HEADERS <header> ...]])
# A static library with our warnings. PCH (with OBBY_PCH on) precompiles OBBY_PCH_HEADERS and the
# PCH_HEADERS most of the library's own files include. Only libraries of many units gain: measured
# in the sanitizer tree, the game's 30 units took 38% less compile time, while libraries of two to
# four units took longer (precompiling cost more than the units saved).
function(obby_library target)
  cmake_parse_arguments(ARG "PCH" "" "SOURCES;DEPS;PRIVATE_DEPS;PCH_HEADERS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${OBBY_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE obby_warnings ${ARG_PRIVATE_DEPS})
  if(OBBY_PCH AND ARG_PCH)
    target_precompile_headers(${target} PRIVATE ${OBBY_PCH_HEADERS} ${ARG_PCH_HEADERS})
  endif()
endfunction()

# obby_test(<name> SOURCES ... DEPS ... [ENV ...] [LABELS ...] [NO_UNITY] [GL])
# A GoogleTest executable whose cases ctest sees one by one, run headless. Its cases carry the
# label `integration` when the test lives under tests/integration/ (whole-program runs), else
# `unit`; LABELS adds more. A tree builds only the kinds it asks for (OBBY_UNIT_TESTS,
# OBBY_INTEGRATION_TESTS): the presets build the unit tests in the sanitizer tree and the
# integration tests in the optimised one.
#
# With OBBY_UNITY_TESTS (on in the presets) a test binary's files are compiled a few at a time
# as one unit, which saves most of their compile time: the headers and the registry's templates
# are compiled once per group instead of once per file. Files of one binary therefore share one
# scope: name file-local helpers after what they do (not `Case` or `Fixture`), or give the binary
# NO_UNITY.
#
# GL marks a binary that opens a real GL context. The sanitizer tree checks every other test for
# leaks; the GL driver keeps allocations of its own past exit (in modules it has unloaded by then,
# so no suppression can name them), and those binaries run without the leak check.
function(obby_test target)
  cmake_parse_arguments(ARG "NO_UNITY;GL" "" "SOURCES;DEPS;ENV;LABELS" ${ARGN})
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${OBBY_SOURCE_DIR}/tests/integration/" integration_at)
  if(integration_at EQUAL 0)
    set(kind integration)
  else()
    set(kind unit)
  endif()
  if((kind STREQUAL "unit" AND NOT OBBY_UNIT_TESTS) OR (kind STREQUAL "integration" AND NOT OBBY_INTEGRATION_TESTS))
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES} ${OBBY_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  set_source_files_properties(${OBBY_SOURCE_DIR}/tests/support/TestEnvironment.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main obby_warnings)
  target_compile_definitions(${target} PRIVATE OBBY_SOURCE_DIR="${OBBY_SOURCE_DIR}"
                                               OBBY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(OBBY_UNITY_TESTS AND NOT ARG_NO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${OBBY_UNITY_BATCH})
  endif()
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;OBBY_CONTENT_DIR=${OBBY_SOURCE_DIR}/content")
  if(ARG_GL)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(ARG_ENV)
    list(APPEND env ${ARG_ENV})
  endif()
  set(labels ${kind} ${ARG_LABELS})
  # gtest_discover_tests splits a list given as ENVIRONMENT into stray property names, so the
  # variables reach the tests (and their discovery) through `env` as the test launcher.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${labels}")
endfunction()

# obby_content_check(<name> COMMAND ...)
# A check that committed content is what its generator writes (labelled `content`). It runs in
# the optimised tree only, with the integration tests: a generator is slow under the sanitizers,
# and the check is about the content, not the code.
function(obby_content_check name)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  if(NOT OBBY_INTEGRATION_TESTS)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS content)
endfunction()

# obby_bench(<name> SOURCES ... DEPS ...)
function(obby_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${OBBY_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  set_source_files_properties(${OBBY_SOURCE_DIR}/tests/support/TestEnvironment.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark obby_warnings)
  target_compile_definitions(${target} PRIVATE OBBY_SOURCE_DIR="${OBBY_SOURCE_DIR}")
endfunction()
