# A folder with a CMakeLists.txt is a module. Its sources are the .cpp files in and below it, less those of the
# modules below it. The names of libraries are joined with "_", and those of programs, tests among them, with "-".

# Adds every module in and below a folder.
function(dusk_add_folders folder)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH module)
    add_subdirectory(${module})
  endforeach()
endfunction()

function(dusk_folder_sources result)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
  list(REMOVE_ITEM lists CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH module)
    file(GLOB_RECURSE theirs ${module}/*.cpp)
    list(REMOVE_ITEM sources "" ${theirs})
  endforeach()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# dusk_module(<name> [NEEDS <module>...] [USES <library>...]) makes the library dusk_<name>.
function(dusk_module name)
  cmake_parse_arguments(ARG "" "" "NEEDS;USES" ${ARGN})
  dusk_folder_sources(sources)
  list(TRANSFORM ARG_NEEDS PREPEND dusk_)
  add_library(dusk_${name} STATIC ${sources})
  target_include_directories(dusk_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(dusk_${name} PUBLIC ${ARG_NEEDS} PRIVATE ${ARG_USES})
  if(DUSK_SANITIZERS)
    # Descriptions are mostly glue: optimising them would triple their time to compile.
    list(FILTER sources INCLUDE REGEX "_types\\.cpp$")
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -O0)
  endif()
endfunction()

# dusk_program(<name> [NEEDS <module>...] [USES <library>...]) makes an executable.
function(dusk_program name)
  cmake_parse_arguments(ARG "" "" "NEEDS;USES" ${ARGN})
  dusk_folder_sources(sources)
  list(TRANSFORM ARG_NEEDS PREPEND dusk_)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_NEEDS} ${ARG_USES})
endfunction()

# dusk_tests(<name> [THREADED] [NEEDS <module>...] [USES <library>...]) makes <name>-tests.
# THREADED tests also run under ThreadSanitizer.
function(dusk_tests name)
  if(NOT DUSK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "THREADED" "" "NEEDS;USES" ${ARGN})
  dusk_program(${name}-tests NEEDS ${ARG_NEEDS} test_support USES ${ARG_USES} GTest::gmock_main)
  target_compile_options(${name}-tests PRIVATE -O0)
  set(label plain)
  if(ARG_THREADED)
    set(label threaded)
    add_dependencies(threaded-tests ${name}-tests)
  endif()
  # OpenAL would otherwise start a sound server's threads, even to mix into memory.
  gtest_discover_tests(${name}-tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 300 ENVIRONMENT ALSOFT_DRIVERS=null)
endfunction()

# dusk_fuzzer(<name> [NEEDS <module>...]) makes fuzz-<name> from a folder with a corpus/ in it. In the fuzz preset it
# is a libFuzzer program; elsewhere it replays the corpus, as a test.
function(dusk_fuzzer name)
  if(DUSK_FUZZ)
    dusk_program(fuzz-${name} ${ARGN})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  elseif(DUSK_TESTS)
    dusk_program(fuzz-${name} ${ARGN})
    target_link_libraries(fuzz-${name} PRIVATE dusk_fuzz_replay)
    add_test(NAME fuzz.${name} COMMAND fuzz-${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  endif()
endfunction()

include(GoogleTest)
add_custom_target(threaded-tests)
