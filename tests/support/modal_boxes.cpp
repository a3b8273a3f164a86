/*
 * Drives modal boxes from timer callbacks, because a modal box runs an event loop of its own and
 * blocks the test code that caused it. answer_box polls while the action runs, copies what the
 * first error box shows into a SeenBox, then answers it so that the action can return. The
 * watchdog polls for as long as the application object lives and fails the test when a modal box
 * stays up. The flag answering links the two: while it is set, the watchdog leaves the box to
 * answer_box.
 */
#include "modal_boxes.h"

#include "components/qt/error_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

bool answering = false;

// Nothing in the document came from markup: no pictures, links or changes of weight.
bool is_plain(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat() || format.isAnchor() ||
                format.fontWeight() != document.defaultFont().weight())
                return false;
        }
    return true;
}

// Mapped to global coordinates because a child's own geometry is relative to its parent, while the
// tests compare the buttons with the screen's area.
QRect on_screen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

SeenBox answer_box(const std::function<void()>& action, Answer answer,
                   const std::function<void(components::ErrorBox&)>& inspect) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<components::ErrorBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen.shown || !box->isVisible())
            return;
        // Set before the wait below, which processes events and so could let a further timeout in:
        // the check above then returns, and a box is recorded and answered once.
        seen.shown = true;
        // As the user sees it: shown, laid out and active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.plain_text = is_plain(*box->text_view()->document());
        const auto* icon = box->findChild<QLabel*>();
        seen.error_icon = icon != nullptr && !icon->pixmap().isNull();
        if (auto* buttons = box->findChild<QDialogButtonBox*>())
            seen.buttons = buttons->standardButtons();
        seen.ok_is_default = box->ok_button()->isDefault();
        seen.frame = box->frameGeometry();
        seen.available = box->screen()->availableGeometry();
        seen.ok = on_screen(box->ok_button());
        seen.cancel = on_screen(box->cancel_button());
        seen.scrolls = box->text_view()->verticalScrollBar()->isVisible();
        if (inspect)
            inspect(*box);
        // The answer comes last: it ends the box, and the readings above and inspect need it open
        // and laid out.
        switch (answer) {
        case Answer::ok:
            box->ok_button()->click();
            break;
        case Answer::cancel:
            box->cancel_button()->click();
            break;
        case Answer::escape_key:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        }
    });
    answering = true;
    poll.start();
    action();
    poll.stop();
    answering = false;
    return seen;
}

void start_modal_watchdog() {
    auto* watchdog = new QTimer(qApp);
    // Static, so that the pointer the callback holds outlives this function. While the timer is
    // invalid, no unattended box was up at the last look.
    static QElapsedTimer unattended_timer;
    QElapsedTimer* unattended = &unattended_timer;
    watchdog->setInterval(100);
    QObject::connect(watchdog, &QTimer::timeout, [unattended] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || answering) {
            unattended->invalidate();
            return;
        }
        // The first look at a box starts the clock and later ones read it, so with 100 ms between
        // looks a box fails the test a little over two seconds after it came.
        if (!unattended->isValid())
            unattended->start();
        else if (unattended->elapsed() > 2000) {
            ADD_FAILURE() << "an unexpected modal box: " << modal->windowTitle().toStdString();
            if (auto* box = dynamic_cast<components::ErrorBox*>(modal))
                box->ok_button()->click();
            else
                modal->close();
        }
    });
    watchdog->start();
}

} // namespace testing_support
