// The library's default font: the desktop's family where it can be drawn to the stored captions'
// widths with room for a 16-character number, a metric-compatible family where it cannot.
#include "components/qt/default_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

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

// Whatever fonts there are, the widest result of fixed form, 15 digits and either separator, fits
// the 106 pixels a result has before the client area's edge.
TEST(DefaultFontWhateverTheFonts, A16CharacterResultFitsItsRoom) {
    const QFont font = default_font();
    std::cout << "default font: " << QFontInfo(font).family().toStdString() << " "
              << font.pixelSize() << " px\n";
    for (char digit = '0'; digit <= '9'; ++digit)
        for (const char separator : {'.', ','}) {
            const QString number = QString(15, QChar(digit)).insert(5, QChar(separator));
            EXPECT_LE(label_width(font, number.toLatin1().constData()), 106)
                << number.toStdString() << " in " << QFontInfo(font).family().toStdString() << " "
                << font.pixelSize() << " px";
        }
}

// The test above in a process of its own that sees one font alone, wide and far from the
// layouts' widths, as a system with neither Liberation Sans nor Arimo may offer.
TEST(DefaultFontWhateverTheFonts, WithOnlyAWideFontAResultStillFits) {
    const QString wide_font = "/usr/share/fonts/opentype/urw-base35/URWBookman-Light.otf";
    if (!QFileInfo::exists(wide_font))
        GTEST_SKIP() << wide_font.toStdString() << " is not installed (fonts-urw-base35)";
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    ASSERT_TRUE(QDir(directory.path()).mkdir("fonts"));
    ASSERT_TRUE(QFile::link(wide_font, directory.filePath("fonts/URWBookman-Light.otf")));
    QFile configuration(directory.filePath("fonts.conf"));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" +
                        directory.filePath("fonts").toUtf8() + "</dir>\n<cachedir>" +
                        directory.filePath("cache").toUtf8() + "</cachedir>\n</fontconfig>\n");
    configuration.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", configuration.fileName());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess test;
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::MergedChannels);
    test.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=DefaultFontWhateverTheFonts.A16CharacterResultFitsItsRoom"});
    ASSERT_TRUE(test.waitForFinished(60000));
    const std::string output = test.readAll().toStdString();
    EXPECT_NE(output.find("default font: URW Bookman"), std::string::npos)
        << "the font was not the only one seen:\n"
        << output;
    EXPECT_EQ(test.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(test.exitCode(), 0) << output;
}

} // namespace
} // namespace components
