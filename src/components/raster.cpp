#include "raster.h"

#include "estimation/uint128.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace components {
namespace {

constexpr Color pen = estimation::black;

// Inclusive pixel range of one axis of a box, in 64 bits so 2^32-wide boxes do not wrap.
struct Span {
    std::int64_t first;
    std::int64_t last;
    bool contains(std::int64_t v) const { return first <= v && v <= last; }
};

std::optional<Span> covered(std::int32_t from, std::int32_t to) {
    if (from < to)
        return Span{.first = from, .last = std::int64_t{to} - 1};
    if (from > to)
        return Span{.first = std::int64_t{to} + 1, .last = from};
    return std::nullopt;
}

// The ellipse inscribed in a box of columns a ... b and rows c ... d, as the set of pixels whose
// centre lies inside or on it. In doubled coordinates about the box's centre, pixel (x, y) is at
// (dx, dy) = (2x - a - b, 2y - c - d) and the semi-axes are w = b - a + 1 and h = d - c + 1, so it
// is inside when dx^2 h^2 <= w^2 (h^2 - dy^2). Both sides stay below 2^128 for boxes up to 2^32
// pixels wide. For a box of odd or even size alike, the middle pixels of each side are inside.
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

class InscribedEllipse {
public:
    InscribedEllipse(Span columns, Span rows)
        : columns_(columns)
        , rows_(rows)
        , w_(columns.last - columns.first + 1)
        , h_(rows.last - rows.first + 1) {}

    // The columns of row y inside the ellipse (a row is one run, the ellipse being convex).
    std::optional<Span> row(std::int64_t y) const {
        if (!rows_.contains(y))
            return std::nullopt;
        // Search the left half for the first inside column; the row is symmetric about the centre.
        std::int64_t lo = columns_.first;
        std::int64_t hi = columns_.first + (w_ - 1) / 2;
        if (!inside(hi, y))
            return std::nullopt;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (inside(mid, y))
                hi = mid;
            else
                lo = mid + 1;
        }
        return Span{.first = lo, .last = columns_.first + columns_.last - lo};
    }

private:
    bool inside(std::int64_t x, std::int64_t y) const {
        using estimation::uint128;
        const std::int64_t dx = 2 * x - columns_.first - columns_.last;
        const std::int64_t dy = 2 * y - rows_.first - rows_.last;
        // |dx| < w and |dy| < h, so the squares fit 64 unsigned bits.
        const std::uint64_t dx2 = magnitude(dx) * magnitude(dx);
        const std::uint64_t dy2 = magnitude(dy) * magnitude(dy);
        const auto w2 = static_cast<std::uint64_t>(w_) * static_cast<std::uint64_t>(w_);
        const auto h2 = static_cast<std::uint64_t>(h_) * static_cast<std::uint64_t>(h_);
        if (dy2 > h2)
            return false;
        return uint128{dx2} * h2 <= uint128{w2} * (h2 - dy2);
    }

    Span columns_;
    Span rows_;
    std::int64_t w_;
    std::int64_t h_;
};

// How many pixels a raster of this size holds. Sizes that are negative, or whose product the
// address space cannot hold (a 32-bit size_t would wrap it into a small allocation that the
// pixel writes then overrun), are refused.
std::size_t pixel_count(int width, int height) {
    if (width < 0 || height < 0)
        throw std::length_error("raster size is negative");
    const std::uint64_t count =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > std::vector<Color>().max_size())
        throw std::length_error("raster too large for the address space");
    return static_cast<std::size_t>(count);
}

} // namespace

Raster::Raster(int width, int height)
    : width_(width)
    , height_(height)
    , pixels_(pixel_count(width, height), 0) {}

void Raster::fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  Color color) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, width_ - 1);
    bottom = std::min<std::int64_t>(bottom, height_ - 1);
    for (std::int64_t y = top; y <= bottom; ++y)
        for (std::int64_t x = left; x <= right; ++x)
            pixels_[index(static_cast<int>(x), static_cast<int>(y))] = color;
}

void Raster::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const auto columns = covered(x1, x2);
    const auto rows = covered(y1, y2);
    if (!columns || !rows)
        return;
    fill(columns->first + 1, rows->first + 1, columns->last - 1, rows->last - 1, brush_);
    fill(columns->first, rows->first, columns->last, rows->first, pen);
    fill(columns->first, rows->last, columns->last, rows->last, pen);
    fill(columns->first, rows->first, columns->first, rows->last, pen);
    fill(columns->last, rows->first, columns->last, rows->last, pen);
}

void Raster::FillRect(const Rect& rect) {
    const auto columns = covered(rect.left, rect.right);
    const auto rows = covered(rect.top, rect.bottom);
    if (columns && rows)
        fill(columns->first, rows->first, columns->last, rows->last, brush_);
}

void Raster::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const auto columns = covered(x1, x2);
    const auto rows = covered(y1, y2);
    if (!columns || !rows)
        return;
    const InscribedEllipse ellipse(*columns, *rows);
    const std::int64_t top = std::max<std::int64_t>(rows->first, 0);
    const std::int64_t bottom = std::min<std::int64_t>(rows->last, height_ - 1);
    if (top > bottom)
        return;
    // The outline is every inside pixel with a 4-neighbour outside; the rest of the inside takes
    // the brush. Rows are computed once each, with the rows above and below for the neighbours.
    std::optional<Span> above = ellipse.row(top - 1);
    std::optional<Span> here = ellipse.row(top);
    for (std::int64_t y = top; y <= bottom; ++y) {
        const std::optional<Span> below = ellipse.row(y + 1);
        if (here) {
            const std::int64_t left = std::max<std::int64_t>(here->first, 0);
            const std::int64_t right = std::min<std::int64_t>(here->last, width_ - 1);
            for (std::int64_t x = left; x <= right; ++x) {
                const bool edge = x == here->first || x == here->last ||
                                  !(above && above->contains(x)) || !(below && below->contains(x));
                pixels_[index(static_cast<int>(x), static_cast<int>(y))] = edge ? pen : brush_;
            }
        }
        above = here;
        here = below;
    }
}

} // namespace components
