# Every outside library the project links, found once here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# Every shared library costs each process's start its loading and symbol binding (most of what a
# headless command's start spends beyond a bare program). SQLite (from its static archive) and the
# log's spdlog with its fmt (header-only) are therefore built into the program; Bullet and the
# standard library ship no static build and stay shared.
find_package(SQLite3 REQUIRED)
find_library(RACER_SQLITE3_ARCHIVE libsqlite3.a)
if(RACER_SQLITE3_ARCHIVE)
  # With what the archive itself calls: the maths library, threads and dlopen.
  set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${RACER_SQLITE3_ARCHIVE})
  set_property(TARGET SQLite::SQLite3 APPEND PROPERTY INTERFACE_LINK_LIBRARIES m Threads::Threads ${CMAKE_DL_LIBS})
endif()
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
add_library(racer_spdlog INTERFACE)
target_compile_definitions(racer_spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
target_include_directories(racer_spdlog INTERFACE
  $<TARGET_PROPERTY:spdlog::spdlog_header_only,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(racer_spdlog INTERFACE fmt::fmt-header-only Threads::Threads)
find_package(CLI11 REQUIRED CONFIG)
# Bullet's own CMake config has no targets; its pkg-config file is the float build.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# The window backend: SDL2 for the window and input, libepoxy for GL entry points (desktop GL
# and GLES alike), stb for the font rasteriser and PNG writing (Debian builds stb's
# implementations into libstb.so, so no source defines them).
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(RACER_BUILD_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(RACER_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
