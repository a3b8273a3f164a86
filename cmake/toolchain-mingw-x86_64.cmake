# Cross-building for 64-bit Windows with Debian's g++-mingw-w64-x86-64 (cmake/toolchain-mingw.cmake);
# the programs built run under Wine's 64-bit loader.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mc_wine_run_options "")
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
