// Answering the modal boxes a test expects, and failing on those it does not.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace testing_support {

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    QMessageBox::StandardButton escape_button = QMessageBox::NoButton;
};

// Runs action (which should show one message box), answers the box with `answer` and says what
// it showed; shown stays false when no box came.
SeenBox answer_box(const std::function<void()>& action, QMessageBox::StandardButton answer);

// Rejects, and fails the running test on, any modal box nobody is waiting for.
void start_modal_watchdog();

} // namespace testing_support
