# Writes a C++ source that embeds the file INPUT in the module as the resource NAME:
# cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P embed_resource.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
    bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}: the resource ${NAME}.
#include \"embedded_resource.h\"

namespace {

const unsigned char bytes[] = {
    ${bytes}
};
const components::EmbeddedResource resource(\"${NAME}\", bytes);

} // namespace
")
