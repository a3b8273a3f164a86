# Cross-building for 32-bit Windows with Debian's g++-mingw-w64-i686 (cmake/toolchain-mingw.cmake);
# the programs built run under Wine's 32-bit loader, in a 32-bit Wine prefix.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mc_wine_run_options --32-bit)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
