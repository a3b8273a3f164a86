# The program's Windows icon, drawn at build time from its SVG (data/), the one picture every
# platform's icon comes from.
#
# mc_windows_icon(<out_var>) adds, in the calling directory, the command that makes
# monte-carlo-pi.ico in its binary folder and sets <out_var> to the icon's path. The icon holds the
# sizes Windows asks for: 16, 32 and 48 pixels (the title bar, the task bar, Explorer's lists) as
# 32-bit bitmaps with alpha, and 256 pixels (Explorer's large views) stored as PNG, as Windows
# keeps its largest size. List the path among the sources of the target whose resource script
# includes the icon, so that it is made before the script is compiled.
#
# Without the tools (Debian's librsvg2-bin and icoutils, which scripts/windows-test.sh installs)
# the function is not defined and the program is built without an icon; the package check finds
# that.
find_program(MC_RSVG_CONVERT rsvg-convert)
find_program(MC_ICOTOOL icotool)
if(NOT MC_RSVG_CONVERT OR NOT MC_ICOTOOL)
    message(STATUS "No rsvg-convert or icotool: the Windows program is built without its icon")
    return()
endif()

function(mc_windows_icon out_var)
    set(svg ${PROJECT_SOURCE_DIR}/data/org.montecarlopi.MonteCarloPi.svg)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
    set(icon ${folder}/monte-carlo-pi.ico)
    set(draw)
    set(pictures)
    foreach(size 16 32 48 256)
        list(APPEND draw COMMAND ${MC_RSVG_CONVERT} --width=${size} --height=${size}
            --output=${folder}/${size}.png ${svg})
    endforeach()
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        ${draw}
        COMMAND ${MC_ICOTOOL} --create --output=${icon}
            ${folder}/16.png ${folder}/32.png ${folder}/48.png --raw=${folder}/256.png
        DEPENDS ${svg}
        COMMENT "Drawing the Windows icon from ${svg}"
        VERBATIM)
    set(${out_var} ${icon} PARENT_SCOPE)
endfunction()
