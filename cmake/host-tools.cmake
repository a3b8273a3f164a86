# The build tools built for the machine that runs the build, when the program is cross-built: the
# same sources configured a second time, for the host's compiler, with the tools alone
# (MC_HOST_TOOLS_ONLY). Sets MC_HOST_LAYOUT_COMPILER, the layout compiler to run.
include(ExternalProject)

set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(MC_HOST_LAYOUT_COMPILER ${host_dir}/src/components/layout_compiler)
ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DMC_HOST_TOOLS_ONLY=ON -DMC_WERROR=${MC_WERROR}
        -DMC_BUILD_TESTS=OFF -DMC_BUILD_BENCHMARKS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target layout_compiler
    BUILD_BYPRODUCTS ${MC_HOST_LAYOUT_COMPILER}
    BUILD_ALWAYS ON # its own build knows when the tool is out of date
    INSTALL_COMMAND "")
