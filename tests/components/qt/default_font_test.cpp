// The library's default font: the desktop's family where it can be drawn to the stored captions'
// widths with room for a 16-character number, a metric-compatible family where it cannot.
#include "components/qt/default_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace components {
namespace {

struct desktop_case {
    const char* desktop_family;
    const char* chosen_family;
};

class DefaultFont : public ::testing::TestWithParam<desktop_case> {
protected:
    void SetUp() override {
        for (const char* family : {GetParam().desktop_family, GetParam().chosen_family})
            if (QFontInfo(QFont(family)).family() != family)
                GTEST_SKIP() << family << " is not installed";
        saved_ = QGuiApplication::font();
        QGuiApplication::setFont(QFont(GetParam().desktop_family, 9));
    }
    void TearDown() override { QGuiApplication::setFont(saved_); }

private:
    QFont saved_;
};

int label_width(const QFont& font, const char* caption) {
    QLabel label;
    label.setFont(font);
    label.setText(caption);
    label.adjustSize();
    return label.width();
}

TEST_P(DefaultFont, DrawsTheStoredCaptionsToTheirWidthsWithRoomForA16CharacterNumber) {
    const QFont font = default_font();
    EXPECT_EQ(QFontInfo(font).family(), GetParam().chosen_family);
    EXPECT_GT(font.pixelSize(), 0) << "sized in pixels, to scale with the layout";
    for (const auto& [caption, width] :
         {std::pair{"R=  ", 22}, {"S=  ", 21}, {"Pi=  ", 25}, {"N=  ", 24}, {"Label5", 35}})
        EXPECT_NEAR(label_width(font, caption), width, 2) << caption;
    for (const char* number : {"34285.7142857142", "3.42857142857142", "88888888888888,8"})
        EXPECT_LE(label_width(font, number), 106) << number;
}

INSTANTIATE_TEST_SUITE_P(, DefaultFont,
                         ::testing::Values(desktop_case{"DejaVu Sans", "DejaVu Sans"},
                                           desktop_case{"Liberation Sans", "Liberation Sans"},
                                           // Too wide at any size that matches: the fallback.
                                           desktop_case{"DejaVu Sans Mono", "Liberation Sans"}));

} // namespace
} // namespace components
