# The Windows executable: a GUI program (no console) whose resources are its manifest, its version
# information and, when the build can make one, its icon; the layout resource comes with the ui
# library. Linked statically (the toolchain's flags), so it needs no DLL beyond Windows' own.
enable_language(RC)
set_target_properties(monte-carlo-pi PROPERTIES WIN32_EXECUTABLE ON)

set(resources_dir ${CMAKE_CURRENT_BINARY_DIR}/resources)
set(MC_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/monte-carlo-pi.manifest
    ${resources_dir}/monte-carlo-pi.manifest @ONLY)

set(icon_line "")
set(resource_depends ${resources_dir}/monte-carlo-pi.manifest)
include(${PROJECT_SOURCE_DIR}/cmake/windows-icon.cmake OPTIONAL)
if(COMMAND mc_windows_icon)
    mc_windows_icon(icon_file) # made from the SVG at build time
    set(icon_line "1 ICON \"${icon_file}\"")
    list(APPEND resource_depends ${icon_file})
    target_sources(monte-carlo-pi PRIVATE ${icon_file}) # so the icon is made before the script
endif()

string(REPLACE "." "," MC_VERSION_COMMAS ${MC_VERSION_QUAD})
file(WRITE ${resources_dir}/program.rc.in [=[
#include <winuser.h>
#include <winver.h>

// The program's icon: the first icon resource, which the window class and the shell take.
@icon_line@

CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST "@resources_dir@/monte-carlo-pi.manifest"

VS_VERSION_INFO VERSIONINFO
FILEVERSION @MC_VERSION_COMMAS@
PRODUCTVERSION @MC_VERSION_COMMAS@
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904B0"
        BEGIN
            VALUE "FileDescription", "Monte Carlo estimate of a circle's area and of pi"
            VALUE "FileVersion", "@PROJECT_VERSION@"
            VALUE "InternalName", "monte-carlo-pi"
            VALUE "OriginalFilename", "monte-carlo-pi.exe"
            VALUE "ProductName", "monte-carlo-pi"
            VALUE "ProductVersion", "@PROJECT_VERSION@"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1200
    END
END
]=])
configure_file(${resources_dir}/program.rc.in ${resources_dir}/program.rc @ONLY)
set_source_files_properties(${resources_dir}/program.rc PROPERTIES
    OBJECT_DEPENDS "${resource_depends}")
target_sources(monte-carlo-pi PRIVATE ${resources_dir}/program.rc)
