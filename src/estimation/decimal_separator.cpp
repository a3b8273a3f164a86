/*
 * Keeps one separator for the whole process in a function-local static, created as "." on first
 * use.
 */
#include "decimal_separator.h"

#include <utility>

namespace estimation {
namespace {

std::string& current_separator() {
    static std::string separator = ".";
    return separator;
}

} // namespace

const std::string& decimal_separator() {
    return current_separator();
}

void set_decimal_separator(std::string separator) {
    current_separator() = std::move(separator);
}

} // namespace estimation
