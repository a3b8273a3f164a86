/*
 * Looks a resource up by name in the running executable and returns a copy of its bytes, or
 * nullopt when it can't be found or loaded.
 */
#include "resource.h"

#include "wide_text.h"

#include <windows.h>

namespace components {

// The executable's RCDATA resources.
std::optional<std::vector<std::byte>> read_resource(const std::string& name) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found =
        FindResourceW(module, wide_text(name).c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (found == nullptr)
        return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, found);
    // The pointer leads into the loaded module's memory, so nothing is freed here.
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    const auto* bytes = static_cast<const std::byte*>(data);
    return std::vector<std::byte>(bytes, bytes + SizeofResource(module, found));
}

} // namespace components
