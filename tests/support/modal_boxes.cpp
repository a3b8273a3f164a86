#include "modal_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

bool answering = false;

} // namespace

SeenBox answer_box(const std::function<void()>& action, QMessageBox::StandardButton answer) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen.shown)
            return;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.default_button = box->standardButton(box->defaultButton());
        seen.escape_button = box->standardButton(box->escapeButton());
        box->button(answer)->click();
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
    static QElapsedTimer unattended_timer;
    QElapsedTimer* unattended = &unattended_timer;
    watchdog->setInterval(100);
    QObject::connect(watchdog, &QTimer::timeout, [unattended] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || answering) {
            unattended->invalidate();
            return;
        }
        if (!unattended->isValid())
            unattended->start();
        else if (unattended->elapsed() > 2000) {
            ADD_FAILURE() << "an unexpected modal box: " << modal->windowTitle().toStdString();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                             : box->reject();
            else
                modal->close();
        }
    });
    watchdog->start();
}

} // namespace testing_support
