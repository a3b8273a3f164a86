// A resource built into the module: each generated source of a layout stream defines one, which
// registers itself by name before main() starts.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace components {

struct EmbeddedResource {
    EmbeddedResource(std::string_view name, std::span<const unsigned char> bytes);
};

} // namespace components
