/*
 * Keeps a table of named byte blocks, filled as EmbeddedResource objects are constructed, and
 * hands out copies by name; the table holds only views, so names and bytes must outlive it.
 */
#include "resource.h"

#include "embedded_resource.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace components {
namespace {

std::vector<std::pair<std::string_view, std::span<const unsigned char>>>& embedded() {
    // Built at the first call, so an EmbeddedResource constructed during static initialization
    // finds the table ready whatever the order of the sources.
    static std::vector<std::pair<std::string_view, std::span<const unsigned char>>> resources;
    return resources;
}

} // namespace

EmbeddedResource::EmbeddedResource(std::string_view name, std::span<const unsigned char> bytes) {
    embedded().emplace_back(name, bytes);
}

std::optional<std::vector<std::byte>> read_resource(const std::string& name) {
    const auto& resources = embedded();
    const auto found = std::find_if(resources.begin(), resources.end(),
                                    [&](const auto& resource) { return resource.first == name; });
    // With two entries of one name, the one registered first is found.
    if (found == resources.end())
        return std::nullopt;
    const auto bytes = std::as_bytes(found->second);
    return std::vector<std::byte>(bytes.begin(), bytes.end());
}

} // namespace components
