// Build tool: compiles a form layout's text into the component stream the program embeds.
#include "layout_text.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layout_compiler LAYOUT_TEXT STREAM_OUT\n";
        return 2;
    }
    // Binary mode hands over the bytes as they are; the parser itself drops a carriage return
    // before a line end.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        // Parsed and encoded before the output is opened, so a layout error leaves an existing
        // file as it was.
        const auto stream = components::write_component_stream(components::parse_layout_text(text));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(stream.data()),
                  static_cast<std::streamsize>(stream.size()));
        // Flushing brings out a failure to write bytes still in the buffer; a file that could not
        // be opened is caught here as well.
        if (!out.flush()) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
    } catch (const components::LayoutError& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
