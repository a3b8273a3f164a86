// The program's 200 x 200 picture as the screen shows it, for the Wine program tests.
#pragma once

#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wine_program {

// The 200 x 200 picture read back from the screen (0xRRGGBB), and what a run of R = 100 draws on
// it, its circle inscribed in the square on the picture's outermost rows and columns. Pixels in
// `hidden`, covered by another window, are left out; an unreadable picture shows nothing.
struct Picture {
    static constexpr int size = 200;
    std::vector<std::uint32_t> pixels;
    QRect hidden;

    bool seen(int column, int row) const {
        return pixels.size() == std::size_t{size} * size && !hidden.contains(column, row);
    }
    std::uint32_t at(int column, int row) const {
        return pixels[static_cast<std::size_t>(row) * size + static_cast<std::size_t>(column)];
    }
    template <typename Predicate>
    long count(Predicate predicate) const {
        long result = 0;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column)
                if (seen(column, row) && predicate(column, row, at(column, row)))
                    ++result;
        return result;
    }
    long white() const {
        return count([](int, int, std::uint32_t p) { return p == 0xFFFFFF; });
    }
    long neither_black_nor_white() const {
        return count([](int, int, std::uint32_t p) { return p != 0 && p != 0xFFFFFF; });
    }
    // Black pixels closer to the centre than `distance`, and black pixels inside the square's
    // border farther from it.
    long black_within(double distance) const {
        return count([&](int column, int row, std::uint32_t p) {
            return p == 0 && std::hypot(column - 99.5, row - 99.5) < distance;
        });
    }
    long black_beyond(double distance) const {
        return count([&](int column, int row, std::uint32_t p) {
            return p == 0 && column > 0 && row > 0 && column < size - 1 && row < size - 1 &&
                   std::hypot(column - 99.5, row - 99.5) > distance;
        });
    }
    // Where the square's border is not black; empty when it is all there.
    std::string border_gaps() const {
        std::string gaps;
        for (int i = 0; i < size; ++i)
            for (const auto& [column, row] :
                 {std::pair{i, 0}, std::pair{i, size - 1}, std::pair{0, i}, std::pair{size - 1, i}})
                if (seen(column, row) && at(column, row) != 0)
                    gaps += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        return gaps;
    }
    // The angles, every 15 degrees, near which the circle shows no black pixel.
    std::string circle_gaps() const {
        std::string gaps;
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const double angle = degrees * std::acos(-1.0) / 180;
            const int column = static_cast<int>(std::lround(99.5 + 99 * std::cos(angle)));
            const int row = static_cast<int>(std::lround(99.5 + 99 * std::sin(angle)));
            bool black = false, visible = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = std::clamp(column + dx, 0, size - 1);
                    const int y = std::clamp(row + dy, 0, size - 1);
                    visible = visible || seen(x, y);
                    black = black || (seen(x, y) && at(x, y) == 0);
                }
            if (visible && !black)
                gaps += " " + std::to_string(degrees);
        }
        return gaps;
    }
};

} // namespace wine_program
