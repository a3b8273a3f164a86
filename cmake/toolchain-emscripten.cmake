# Building for the browser with Debian's Emscripten (wasm32). The programs built (the tests, and the
# test discovery at build time) run under Node.js; this Emscripten's glue would fetch a module's
# .wasm through Node's global fetch, which cannot read a file path, so that fetch is switched off.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

find_program(MC_NODE node PATHS /usr/bin NO_DEFAULT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MC_NODE} --no-experimental-fetch CACHE STRING "" FORCE)

# The program and its tests raise and catch C++ exceptions; the heap grows with what a run needs.
# The module uses SIMD128 (the point loop's fastest path), which every current browser runs.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -msimd128")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
