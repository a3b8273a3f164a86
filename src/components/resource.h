// The program's own resources: data built into the executable, found by name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace components {

// The bytes of the resource of that name; nothing when the program has none.
std::optional<std::vector<std::byte>> read_resource(const std::string& name);

} // namespace components
