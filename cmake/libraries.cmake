# Third-party libraries, all from the packages in tools/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)

# The C++ build of Lua, so that its errors unwind C++ frames.
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)
find_library(LPEG_LIBRARY liblua5.4-lpeg.a REQUIRED)
pkg_check_modules(Protobuf REQUIRED IMPORTED_TARGET protobuf)

pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FreeType REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(OpenAL REQUIRED IMPORTED_TARGET openal)

# Recast and Detour come with neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(Recast::Recast INTERFACE IMPORTED)
target_include_directories(Recast::Recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
foreach(part DetourTileCache DetourCrowd Detour Recast)
  find_library(${part}_LIBRARY ${part} REQUIRED)
  target_link_libraries(Recast::Recast INTERFACE ${${part}_LIBRARY})
endforeach()
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(Xml2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(Pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(Xlsxwriter REQUIRED IMPORTED_TARGET xlsxwriter)
