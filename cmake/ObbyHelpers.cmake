# obby_module(NAME <name> SOURCES ... DEPS ...)
# A static library engine_<name> (or the given target name) with warnings as errors.
function(obby_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${OBBY_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE obby_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# obby_test(<name> SOURCES ... DEPS ... [ENV ...])
# A GoogleTest executable whose cases ctest sees one by one, run headless.
function(obby_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main obby_warnings)
  target_compile_definitions(${target} PRIVATE OBBY_SOURCE_DIR="${OBBY_SOURCE_DIR}"
                                               OBBY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;OBBY_CONTENT_DIR=${OBBY_SOURCE_DIR}/content")
  if(ARG_ENV)
    list(APPEND env ${ARG_ENV})
  endif()
  # gtest_discover_tests splits a list given as ENVIRONMENT into stray property names, so the
  # variables reach the tests (and their discovery) through `env` as the test launcher.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# obby_bench(<name> SOURCES ... DEPS ...)
function(obby_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark obby_warnings)
  target_compile_definitions(${target} PRIVATE OBBY_SOURCE_DIR="${OBBY_SOURCE_DIR}")
endfunction()
