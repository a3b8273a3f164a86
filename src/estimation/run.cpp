#include "run.h"

#include "extended.h"

namespace estimation {

RunTexts result_texts(std::int32_t radius, std::int32_t count, std::int32_t hits) {
    if (count == 0)
        throw EInvalidOp();
    // Exact numerators: 4 R^2 reaches 2^64 at R = -2^31, so the area's needs 128 bits. It is
    // rounded once to extended, then divided in extended.
    const auto magnitude = static_cast<std::uint64_t>(radius < 0 ? -std::int64_t{radius} : radius);
    const uint128 area_numerator =
        uint128{4} * magnitude * magnitude * static_cast<std::uint32_t>(hits);
    const long double divisor = count;
    RunTexts texts;
    texts.area = FloatToStr(to_extended(area_numerator) / divisor);
    texts.pi = FloatToStr(static_cast<long double>(4 * std::int64_t{hits}) / divisor);
    return texts;
}

} // namespace estimation
