// StrToInt against a second, deliberately plain reading of the acceptance rules built on
// std::from_chars: the same texts accepted with the same value, the rest rejected with the message.
#include "estimation/errors.h"
#include "estimation/str_to_int.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<std::int32_t> plain_reading(std::string_view text) {
    if (text.size() > 255)
        return std::nullopt;
    std::string_view rest = text;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    for (const auto& [prefix, prefix_base] :
         {std::pair{"0x", 16}, {"0X", 16}, {"$", 16}, {"x", 16}, {"X", 16}, {"%", 2}, {"&", 8}})
        if (rest.starts_with(prefix)) {
            base = prefix_base;
            rest.remove_prefix(std::string_view(prefix).size());
            break;
        }
    if (rest.empty() || rest.front() == '-' || rest.front() == '+')
        return std::nullopt; // from_chars would take a sign we must not
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
    if (error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;
    const std::uint64_t limit = base != 10 ? 0xFFFF'FFFFu : negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    if (value > limit)
        return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos)
        return 0; // an edit box never delivers a NUL, and the message is a C string
    const std::optional<std::int32_t> expected = plain_reading(text);
    try {
        const std::int32_t value = estimation::StrToInt(text);
        if (!expected || *expected != value)
            std::abort();
    } catch (const estimation::EConvertError& error) {
        if (expected || error.what() != "\"" + text + "\" is an invalid integer")
            std::abort();
    }
    return 0;
}
