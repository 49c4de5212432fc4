# The compiler, its warnings and the sanitizers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Duskreach needs Clang 19 or newer (g++ 12 miscompiles its coroutines). Use a preset, or ./run.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

find_program(CCACHE ccache)
if(CCACHE)
  # With relative paths, all checkouts on a machine share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options(
  -Wall -Wextra -Wpedantic -Werror -Wfloat-conversion -Wimplicit-fallthrough -Wnon-virtual-dtor -Wsuggest-override
  -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
  -Wno-deprecated-declarations  # The std::stable_sort of libstdc++ 12 trips it.
  -ffp-contract=off  # Results are single precision in written order.
  -fdebug-compilation-dir=.)
add_compile_definitions(DUSK_DEBUG_BUILD=$<BOOL:${DUSK_DEBUG_BUILD}>)
add_link_options(-fuse-ld=lld)

# For code whose cost is mostly calls into a shared library (the binding's into Lua): each call goes straight through
# the table of addresses, without a jump through a stub. Empty where the compiler or the platform has no such option.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-plt DUSK_HAS_NO_PLT)
set(DUSK_DIRECT_CALLS $<$<BOOL:${DUSK_HAS_NO_PLT}>:-fno-plt>)
# For code whose time is in a few short functions run over and over (the binding's, and the hand-written bindings that
# it is weighed against): each function starts a line of the instruction cache, so that how fast it runs does not move
# with the size of whatever the linker put before it.
check_cxx_compiler_flag(-falign-functions=64 DUSK_HAS_ALIGN_FUNCTIONS)
set(DUSK_HOT_CODE $<$<BOOL:${DUSK_HAS_ALIGN_FUNCTIONS}>:-falign-functions=64>)

if(DUSK_SANITIZERS)
  add_compile_options(-fsanitize=${DUSK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${DUSK_SANITIZERS})
endif()
