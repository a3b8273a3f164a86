// The browser's number format, read through its internationalisation API.
#pragma once

#include <string>
#include <string_view>

namespace estimation {

// The first character of the decimal separator of that language's number format, in UTF-8 (a
// BCP 47 tag such as "de-DE"; empty for the runtime's default); "." when the language is not
// well-formed or its format shows no separator.
std::string decimal_separator_of_language(std::string_view language);

} // namespace estimation
