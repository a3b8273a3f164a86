/*
 * Cuts a path down to its bare file name, falling back to MC_PROGRAM_NAME when nothing is left.
 */
#include "program_name.h"

namespace components {

std::string program_name(std::string_view path) {
#ifdef _WIN32
    constexpr std::string_view separators = "\\/";
#else
    constexpr std::string_view separators = "/";
#endif
    std::string_view name = path;
    // The directory goes first, so its dots don't count: /opt/app.v2/tool gives tool.
    if (const auto separator = name.find_last_of(separators); separator != std::string_view::npos)
        name.remove_prefix(separator + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return name.empty() ? std::string(MC_PROGRAM_NAME) : std::string(name);
}

} // namespace components
