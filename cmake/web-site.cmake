# The program as an installable web app that works offline, build/web/site/, for any static web
# host, at its root or at any path below it (every address in it is relative): index.html, the
# page of monte-carlo-pi.html that also names the manifest and registers the service worker; the
# manifest (src/components/web/manifest.webmanifest); the program's icon as SVG and drawn from it
# at the sizes browsers ask for (192 and 512 pixels, and 512 as a maskable icon for launchers that
# cut icons to their own shape); and the worker, sw.js, which names the version of all of these.
# Included by web-page.cmake, whose variables (web_dir, MC_PYTHON) it uses.
find_program(MC_RSVG_CONVERT rsvg-convert PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(site ${CMAKE_BINARY_DIR}/site)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/org.montecarlopi.MonteCarloPi.svg)
set(maskable_svg ${CMAKE_BINARY_DIR}/icon-maskable.svg)

add_custom_command(OUTPUT ${site}/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${MC_PYTHON} ${web_dir}/make_page.py $<TARGET_FILE:monte-carlo-pi> ${web_dir}/page.css
        ${site}/index.html --site ${web_dir}/register_worker.js
    DEPENDS monte-carlo-pi ${web_dir}/make_page.py ${web_dir}/page.css
        ${web_dir}/register_worker.js
    COMMENT "Making the site's page index.html"
    VERBATIM)

add_custom_command(OUTPUT ${site}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/manifest.webmanifest ${site}/manifest.webmanifest
    DEPENDS ${web_dir}/manifest.webmanifest
    VERBATIM)

set(icons ${site}/icon.svg ${site}/icon-192.png ${site}/icon-512.png
    ${site}/icon-maskable-512.png)
add_custom_command(OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${icon_svg} ${site}/icon.svg
    COMMAND ${MC_RSVG_CONVERT} --width=192 --height=192 --output=${site}/icon-192.png ${icon_svg}
    COMMAND ${MC_RSVG_CONVERT} --width=512 --height=512 --output=${site}/icon-512.png ${icon_svg}
    COMMAND ${MC_PYTHON} ${web_dir}/make_maskable_icon.py ${icon_svg} ${maskable_svg}
    COMMAND ${MC_RSVG_CONVERT} --width=512 --height=512 --output=${site}/icon-maskable-512.png
        ${maskable_svg}
    DEPENDS ${icon_svg} ${web_dir}/make_maskable_icon.py
    COMMENT "Drawing the site's icons from ${icon_svg}"
    VERBATIM)

set(site_files index.html manifest.webmanifest icon.svg icon-192.png icon-512.png
    icon-maskable-512.png)
list(TRANSFORM site_files PREPEND ${site}/ OUTPUT_VARIABLE site_paths)
add_custom_command(OUTPUT ${site}/sw.js
    COMMAND ${MC_PYTHON} ${web_dir}/make_worker.py ${web_dir}/service_worker.js ${site}
        ${site}/sw.js ${site_files}
    DEPENDS ${site_paths} ${web_dir}/make_worker.py ${web_dir}/service_worker.js
    COMMENT "Making the site's service worker sw.js"
    VERBATIM)
add_custom_target(web_site ALL DEPENDS ${site}/sw.js)
