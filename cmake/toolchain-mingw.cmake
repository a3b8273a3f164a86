# What the two Windows toolchain files share: Debian's mingw-w64 g++ for CMAKE_SYSTEM_PROCESSOR (set
# by the including file), the posix threads variant (g++ 12's win32 variant has no std::thread or
# std::mutex), static linking, and Wine to run the programs built (the tests, and the test discovery
# at build time): cmake/wine-run.sh with the options in mc_wine_run_options, in a Wine prefix of the
# build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(mc_mingw_triplet ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${mc_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mc_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mc_mingw_triplet}-windres)

# One self-contained .exe each: no libstdc++, libgcc or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${mc_wine_run_options} ${CMAKE_BINARY_DIR}/wineprefix)

set(CMAKE_FIND_ROOT_PATH /usr/${mc_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
