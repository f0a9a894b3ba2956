# Dependencies built by scripts/setup.sh into .deps/, and those Debian ships
# for mingw-w64 (zlib) or as sources (GoogleTest).

set(_prefix "${STAMPSHEET_DEPS}/prefix")
if(NOT EXISTS "${_prefix}/lib/libjsoncpp.a" OR NOT EXISTS "${_prefix}/lib/libminizip.a")
  message(FATAL_ERROR "Dependencies missing in ${STAMPSHEET_DEPS}: run scripts/setup.sh first")
endif()

add_library(deps::boost INTERFACE IMPORTED)
# Only a folder holding a link to Boost's headers: /usr/include itself would
# bring glibc's headers onto the mingw include path.
target_include_directories(deps::boost SYSTEM INTERFACE "${STAMPSHEET_DEPS}/boost-include")

add_library(deps::zlib STATIC IMPORTED)
set_target_properties(deps::zlib PROPERTIES IMPORTED_LOCATION /usr/x86_64-w64-mingw32/lib/libz.a)

add_library(deps::jsoncpp STATIC IMPORTED)
set_target_properties(deps::jsoncpp PROPERTIES IMPORTED_LOCATION "${_prefix}/lib/libjsoncpp.a")
target_include_directories(deps::jsoncpp SYSTEM INTERFACE "${_prefix}/include")

add_library(deps::minizip STATIC IMPORTED)
set_target_properties(deps::minizip PROPERTIES IMPORTED_LOCATION "${_prefix}/lib/libminizip.a")
target_include_directories(deps::minizip SYSTEM INTERFACE "${_prefix}/include")
target_link_libraries(deps::minizip INTERFACE deps::zlib)

set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory("${GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
