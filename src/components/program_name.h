// The program's name, which its error boxes' title and its start-up messages go by.
#pragma once

#include <string>
#include <string_view>

namespace components {

// The name of the program file at path: its file name without the directory and the extension
// (from the last dot, unless the dot begins the name); where path names no file, as for a
// program started without one or for the web page, the name the build gives the program.
std::string program_name(std::string_view path);

} // namespace components
