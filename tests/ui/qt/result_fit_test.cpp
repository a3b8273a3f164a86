// Every result of fixed form is readable whole at the default window size, and typed texts keep
// clear of their boxes' borders: run by CTest at several scale factors and with the desktop's
// platform theme (see tests/CMakeLists.txt).
#include "../../support/stored_layout.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing_support::stored_main_window;
using testing_support::StoredControl;

// The window as the desktop shows it: the platform theme CTest asks for, where it is installed.
class ResultFit : public testing_support::WindowTest {
protected:
    void SetUp() override {
        const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
        if (!theme.isEmpty() && !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                                   "/platformthemes/libq" + theme + ".so"))
            GTEST_SKIP() << "the " << theme.toStdString() << " platform theme is not installed";
        WindowTest::SetUp();
        form->show();
        form->Button1->setFocus(); // no text cursor in the boxes
    }

    // The font and the scale, for the failure messages.
    std::string font_name() const {
        const QFontInfo font(form->font());
        return font.family().toStdString() + " " + std::to_string(font.pixelSize()) +
               " px at scale " + std::to_string(form->devicePixelRatioF());
    }
};

QImage rendered(QWidget& widget, QSize size) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The rightmost column, in device pixels, with anything drawn on white; -1 when none.
int rightmost_ink(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return x;
    return -1;
}

TEST_F(ResultFit, TheCaptionsHaveTheirStoredWidthsWithin2Pixels) {
    // Stored at 96 dpi; in the layout's own pixels they are the same at every scale.
    for (const StoredControl& stored : stored_main_window().controls)
        if (stored.class_name == "TLabel") {
            const QWidget* label = control_named(stored.name);
            ASSERT_NE(label, nullptr) << stored.name;
            EXPECT_NEAR(label->width(), stored.width, 2) << stored.name << " in " << font_name();
        }
}

TEST_F(ResultFit, EveryResultOfFixedFormLiesInsideTheClientArea) {
    const int client_width = form->width();
    ASSERT_EQ(client_width, stored_main_window().form.width);
    // R = 100 and every N to 2000: results up to 16 characters, among them the widest.
    components::TLabel* widest = nullptr;
    std::string widest_text;
    int widest_width = 0;
    for (int n = 1; n <= 2000; ++n) {
        type_and_click("100", std::to_string(n).c_str());
        for (components::TLabel* label : {form->Label5, form->Label6}) {
            ASSERT_LE(label->Caption().size(), 16u);
            ASSERT_LE(label->geometry().right() + 1, client_width)
                << label->Caption() << " for N = " << n << " in " << font_name();
            if (label->width() > widest_width) {
                widest = label;
                widest_text = label->Caption();
                widest_width = label->width();
            }
        }
    }
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(widest_text.size(), 16u);

    // As drawn on the screen, at its scale: the last glyph ends inside the label, not clipped.
    widest->SetCaption(widest_text);
    const QSize natural = widest->size();
    widest->resize(natural.width() + 40, natural.height());
    const QImage image = rendered(*widest, widest->size());
    widest->adjustSize();
    const int ink = rightmost_ink(image);
    ASSERT_GE(ink, 0);
    EXPECT_LT(ink, natural.width() * image.devicePixelRatio())
        << widest_text << " is drawn past its label in " << font_name();
}

TEST_F(ResultFit, TypedTextsKeepClearOfTheBoxesBorders) {
    for (const StoredControl& stored : stored_main_window().controls) {
        if (stored.class_name != "TEdit")
            continue;
        auto* edit = dynamic_cast<components::TEdit*>(control_named(stored.name));
        ASSERT_NE(edit, nullptr) << stored.name;
        edit->SetText("");
        const QImage empty = rendered(*edit, edit->size());
        edit->SetText("-8Égy"); // digits and what else may be typed: accents, descenders
        const QImage typed = rendered(*edit, edit->size());
        edit->SetText("");
        ASSERT_EQ(edit->height(), stored.height);

        // The box's inside: from its middle out to the first pixel of its border.
        const QRgb inside = empty.pixel(empty.width() / 2, empty.height() / 2);
        const int middle_y = empty.height() / 2;
        int top = middle_y, bottom = middle_y, left = empty.width() / 2;
        while (top > 0 && empty.pixel(empty.width() / 2, top - 1) == inside)
            --top;
        while (bottom < empty.height() - 1 && empty.pixel(empty.width() / 2, bottom + 1) == inside)
            ++bottom;
        while (left > 0 && empty.pixel(left - 1, middle_y) == inside)
            --left;

        int text_top = typed.height(), text_bottom = -1, text_left = typed.width();
        for (int y = 0; y < typed.height(); ++y)
            for (int x = 0; x < typed.width(); ++x)
                if (typed.pixel(x, y) != empty.pixel(x, y)) {
                    text_top = std::min(text_top, y);
                    text_bottom = std::max(text_bottom, y);
                    text_left = std::min(text_left, x);
                }
        ASSERT_GE(text_bottom, 0) << "no text drawn";
        // At least one pixel of the box's own background between the text and each border.
        EXPECT_GT(text_top, top) << edit->Name() << " in " << font_name();
        EXPECT_LT(text_bottom, bottom) << edit->Name() << " in " << font_name();
        EXPECT_GT(text_left, left) << edit->Name() << " in " << font_name();
    }
}

} // namespace
} // namespace ui
