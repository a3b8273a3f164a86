#include "../../support/error_box_texts.h"
#include "../../support/modal_boxes.h"
#include "../../support/stored_layout.h"
#include "components/application.h"
#include "components/raster.h"
#include "estimation/run.h"
#include "window_fixture.h"
#include "window_texts.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing_support::Answer;
using testing_support::answer_box;
using testing_support::stored_main_window;
using testing_support::StoredControl;
using testing_support::WindowTest;

// Far beyond what activating a window takes on a loaded machine.
constexpr int activation_patience_ms = 60000;

TEST_F(WindowTest, LayoutComesFromTheStoredStream) {
    const testing_support::StoredWindow& stored = stored_main_window();
    EXPECT_EQ(form->Name(), stored.form.name);
    EXPECT_EQ(form->Caption(), stored.form.caption);
    EXPECT_EQ(form->geometry(), stored.form.bounds<QRect>()); // the client area
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Created in the stored order: the form's children list keeps it. Each is the published
    // field of its name, where it is stored; a label sizes itself to its caption.
    std::vector<QWidget*> order;
    // The children may include objects that are not widgets; these are left out, so that positions
    // in order and in the stored controls correspond.
    for (QObject* child : form->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            order.push_back(widget);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(order.size(), stored.controls.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const StoredControl& control = stored.controls[i];
        const std::string& name = control.name;
        QWidget* widget = order[i];
        auto* component = dynamic_cast<components::TComponent*>(widget);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->Name(), name);
        EXPECT_EQ(widget->pos(), QPoint(control.left, control.top)) << name;
        // A label's size depends on the font of the machine, so it is held against its own size
        // hint and not against the stored size.
        if (auto* label = dynamic_cast<components::TLabel*>(widget)) {
            EXPECT_EQ(label->Caption(), control.caption) << name;
            EXPECT_EQ(label->size(), label->sizeHint()) << name;
            EXPECT_FALSE(label->autoFillBackground()) << name;
        } else {
            EXPECT_EQ(widget->size(), QSize(control.width, control.height)) << name;
        }
        if (auto* button = dynamic_cast<components::TButton*>(widget)) {
            EXPECT_EQ(button->Caption(), control.caption) << name;
        }
        if (auto* edit = dynamic_cast<components::TEdit*>(widget)) {
            EXPECT_EQ(edit->Text(), control.text) << name;
        }
        if (auto* image = dynamic_cast<components::TImage*>(widget)) {
            // The image has no canvas until a click draws on it.
            EXPECT_FALSE(image->has_canvas()) << name;
        }
    }
    EXPECT_EQ(form->Button1->Caption(), window_texts::Button1_caption);
    EXPECT_EQ(form->Edit1->Text(), "");
    EXPECT_EQ(form->Edit2->Text(), "");
}

TEST_F(WindowTest, TheProgramsIconIsTheWindowsIcon) {
    // The form exists already, so the icon has to reach a window made before it was set.
    components::Application().SetIcon(":/icons/org.montecarlopi.MonteCarloPi.svg",
                                      "org.montecarlopi.MonteCarloPi");
    const QPixmap icon = form->windowIcon().pixmap(64, 64);
    ASSERT_FALSE(icon.isNull()) << "the SVG icon did not load";
    EXPECT_EQ(icon.toImage().pixelColor(32, 4).name(), "#1d2b3a"); // the icon's dark frame
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.montecarlopi.MonteCarloPi");
}

TEST_F(WindowTest, LabelsResizeWithEveryResult) {
    // The fixed tick count makes the result the same on each run, so its caption reliably differs
    // in size from the first one.
    const QSize before = form->Label5->size();
    type_and_click("100", "1000");
    EXPECT_NE(form->Label5->Caption(), window_texts::Label5_caption);
    EXPECT_EQ(form->Label5->size(), form->Label5->sizeHint());
    EXPECT_NE(form->Label5->size(), before);
}

// The focus starts in the first control of the stored tab order; Tab goes round it, Shift+Tab
// back.
TEST_F(WindowTest, FocusStartsInEdit1AndTabGoesToTheButtonThenEdit2) {
    // Without an active window QApplication has no focus widget to compare.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), activation_patience_ms));
    const std::vector<std::string> order = stored_main_window().tab_order();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(QApplication::focusWidget(), control_named(order.front()));
    // Runs to order.size() inclusive so that the last Tab wraps round: from Edit1 to Button1,
    // Edit2 and, with 3 % 3 = 0, Edit1 again.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control_named(order[i % order.size()]))
            << "Tab to " << order[i % order.size()];
    }
    // Starts from Edit1, where the Tab round ended, and visits indexes 2, 1 and 0. The test comes
    // before the decrement because an unsigned i never falls below zero.
    for (std::size_t i = order.size(); i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), control_named(order[i]))
            << "Shift+Tab to " << order[i];
    }
}

TEST_F(WindowTest, EnterInAnEditBoxDoesNothingAndSpaceOnTheButtonClicks) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), activation_patience_ms));
    // In a dialog, Enter in an edit box clicks a default or auto-default button, so both
    // properties have to be off.
    EXPECT_FALSE(form->Button1->isDefault());
    EXPECT_FALSE(form->Button1->autoDefault());
    // Valid input, so that an unwanted click would show as a new caption in Label5.
    form->Edit1->SetText("100");
    form->Edit2->SetText("1000");
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QTest::keyClick(form->Edit2, Qt::Key_Enter);
    EXPECT_EQ(form->Label5->Caption(), window_texts::Label5_caption);
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Space);
    EXPECT_NE(form->Label5->Caption(), window_texts::Label5_caption);
}

TEST_F(WindowTest, EmptyBoxesShowTheConversionErrorAndTheBlackPicture) {
    const auto box = answer_box([&] { type_and_click("", ""); }, Answer::ok);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, QString::fromStdString(components::TApplication::Title()));
    // The literal pins the title itself; the line above would also pass if Title() and the box
    // were wrong together.
    EXPECT_EQ(box.title, "ui_tests");
    // The line breaks shown as breaks; the empty quoted text as it is, two adjacent quotes.
    EXPECT_EQ(box.text, QString::fromStdString(testing_support::empty_text_box_text));
    EXPECT_TRUE(box.error_icon);
    EXPECT_EQ(box.buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(box.ok_is_default);

    // The failed click has created the canvas but drawn nothing on it: all 40000 pixels are still
    // black.
    ASSERT_TRUE(form->Image1->has_canvas());
    const components::Raster& picture = form->Image1->Canvas().raster();
    EXPECT_EQ(picture.width(), 200);
    EXPECT_EQ(picture.height(), 200);
    for (const auto pixel : picture.pixels())
        ASSERT_EQ(pixel, estimation::black);
    // Neither label was written, as the error came before there was a result.
    EXPECT_EQ(form->Label5->Caption(), window_texts::Label5_caption);
    EXPECT_EQ(form->Label6->Caption(), window_texts::Label6_caption);

    // OK carries on: the window still runs.
    type_and_click("100", "10");
    EXPECT_NE(form->Label6->Caption(), window_texts::Label6_caption);
}

TEST_F(WindowTest, AGoodRunShowsThePictureAndTheEstimates) {
    type_and_click("100", "1000");

    // The same run on a raster of our own, from the same state and counter.
    estimation::R = estimation::N = estimation::M = estimation::I = 0;
    // The same size as Image1's picture, so that the pixels can be compared one to one.
    components::Raster expected(200, 200);
    // With the globals at zero and the counter fixed at 777 the points fall in the same places, so
    // texts and pixels can be compared exactly.
    const auto texts = estimation::run_estimation("100", "1000", expected);
    EXPECT_EQ(form->Label5->Caption(), texts.area);
    EXPECT_EQ(form->Label6->Caption(), texts.pi);
    // Catches both runs being wrong alike: the estimate has to lie between 2.94 and 3.34, which
    // leaves room for the scatter of 1000 points.
    EXPECT_NEAR(std::stod(texts.pi), 3.14, 0.2);

    const components::Raster& picture = form->Image1->Canvas().raster();
    // Only the picture's end bounds the comparison, so the expected raster must not be smaller.
    ASSERT_TRUE(
        std::equal(picture.pixels().begin(), picture.pixels().end(), expected.pixels().begin()));
    for (int i = 0; i < 200; ++i) { // the square's outline on the picture's border
        EXPECT_EQ(picture.pixel(i, 0), estimation::black);
        EXPECT_EQ(picture.pixel(0, i), estimation::black);
        EXPECT_EQ(picture.pixel(199, i), estimation::black);
        EXPECT_EQ(picture.pixel(i, 199), estimation::black);
    }

    // On screen: the raster unscaled at (12, 12) of the client area, nothing around it.
    form->show();
    const QImage shown = form->grab().toImage();
    // The mask drops the alpha byte: opaque black is 0xFF000000 in the grabbed image and 0 after
    // it. Picture pixel (199, 199) is looked for at (211, 211).
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(shown.pixel(12 + x, 12 + y) & 0xFFFFFF, picture.pixel(x, y)) << x << "," << y;
    // One pixel left of the picture, halfway down: the outline must not spill over.
    EXPECT_NE(shown.pixel(11, 100) & 0xFFFFFF, 0u);
}

TEST_F(WindowTest, ZeroPointsAfterAGoodRunDrawsTheSquareAndKeepsTheResults) {
    type_and_click("100", "1000");
    const std::string area = form->Label5->Caption();
    const std::string pi = form->Label6->Caption();
    // The first run leaves a square of radius 100, points and two results for this click to erase
    // or keep.
    const auto box = answer_box([&] { type_and_click("50", "0"); }, Answer::ok);
    ASSERT_TRUE(box.shown);
    // N and M are both 0 afterwards, and 0 / 0 is an invalid operation in floating point, not a
    // division by zero.
    EXPECT_TRUE(box.text.startsWith(QString(window_texts::error_box_invalid_operation) + "\n\n"))
        << box.text.toStdString();
    EXPECT_EQ(form->Label5->Caption(), area);
    EXPECT_EQ(form->Label6->Caption(), pi);
    const components::Raster& picture = form->Image1->Canvas().raster();
    // The square lies round the middle of the picture: radius 50 puts its corner at 100 - 50 = 50,
    // where radius 100 had it at 0.
    EXPECT_EQ(picture.pixel(50, 50), estimation::black); // the new square
    EXPECT_EQ(picture.pixel(49, 49), estimation::white); // the old one erased, points and all
    EXPECT_EQ(picture.pixel(0, 0), estimation::white);
    EXPECT_EQ(picture.pixel(51, 100), estimation::white); // inside, no points
    EXPECT_EQ(picture.pixel(50, 100), estimation::black);
    // The globals hold the new input although the click failed, while the labels still show the
    // run before.
    EXPECT_EQ(estimation::R, 50);
    EXPECT_EQ(estimation::N, 0);
    EXPECT_EQ(estimation::M, 0);
}

TEST_F(WindowTest, ABadCountLeavesTheNewRadiusForTheNextErase) {
    type_and_click("100", "100");
    const auto box = answer_box([&] { type_and_click("30", "many"); }, Answer::ok);
    EXPECT_TRUE(box.text.startsWith(
        QString::fromStdString(testing_support::invalid_integer_sentence("many") + "\n\n")));
    // The radius is stored before the count is converted, so R is already 30 while N is still the
    // 100 of the first run.
    EXPECT_EQ(estimation::R, 30);
    EXPECT_EQ(estimation::N, 100);
    const components::Raster& picture = form->Image1->Canvas().raster();
    for (const auto pixel : picture.pixels()) // the old square erased, no new one drawn
        ASSERT_EQ(pixel, estimation::white);
}

} // namespace
} // namespace ui
