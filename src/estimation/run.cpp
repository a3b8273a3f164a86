#include "run.h"

#include "extended.h"

namespace estimation {

RunTexts result_texts(std::int32_t radius, std::int32_t count, std::int32_t hits) {
    // Exact numerators: 4 R^2 reaches 2^64 at R = -2^31, so the area's needs 128 bits. Each is
    // rounded once to extended, then divided in extended; 0 / 0 raises EInvalidOp before either
    // text is formed (M is 0 whenever N is).
    const auto magnitude = static_cast<std::uint64_t>(radius < 0 ? -std::int64_t{radius} : radius);
    const uint128 area_numerator =
        uint128{4} * magnitude * magnitude * static_cast<std::uint32_t>(hits);
    const uint128 pi_numerator = uint128{4} * static_cast<std::uint32_t>(hits);
    RunTexts texts;
    texts.area = FloatToStr(divide(to_extended(area_numerator), count));
    texts.pi = FloatToStr(divide(to_extended(pi_numerator), count));
    return texts;
}

} // namespace estimation
