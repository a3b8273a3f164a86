# The program as one web page, build/web/monte-carlo-pi.html: the module inside its script
# (SINGLE_FILE), the script and the page's style inside the page, which loads nothing else and so
# works from disk as from any static web server. The script is for browsers alone, evaluates no
# strings as code and leaves the runtime standing when main() hands the page its event loop. The
# module, small, is compiled from the script's own bytes as the page loads: asynchronously, this
# Emscripten would first try to fetch it from its data: address, which the page's policy forbids.
target_link_options(monte-carlo-pi PRIVATE
    -sSINGLE_FILE=1 -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0 -sEXIT_RUNTIME=0
    -sWASM_ASYNC_COMPILATION=0)

set(web_dir ${PROJECT_SOURCE_DIR}/src/components/web)
set(page ${CMAKE_BINARY_DIR}/monte-carlo-pi.html)
find_program(MC_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(OUTPUT ${page}
    COMMAND ${MC_PYTHON} ${web_dir}/make_page.py $<TARGET_FILE:monte-carlo-pi> ${web_dir}/page.css
        ${page}
    DEPENDS monte-carlo-pi ${web_dir}/make_page.py ${web_dir}/page.css
    COMMENT "Making the page monte-carlo-pi.html")
add_custom_target(web_page ALL DEPENDS ${page})

# The same page as an installable web app that works offline, build/web/site/.
include(${PROJECT_SOURCE_DIR}/cmake/web-site.cmake)
