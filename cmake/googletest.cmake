# GoogleTest: Debian's build of it, or, for a cross-build (which has none for its processor), one
# compiled here from the sources Debian ships, named by MC_GTEST_SOURCE.
set(MC_GTEST_SOURCE "" CACHE PATH "GoogleTest sources to build with the tests, e.g. /usr/src/googletest.")
if(MC_GTEST_SOURCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # It names its libraries GTest::gtest, GTest::gmock and so on, as the installed package does.
    add_subdirectory(${MC_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()
