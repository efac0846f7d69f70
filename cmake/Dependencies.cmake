# Every outside library the project links, found once here.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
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
