// Answering the error boxes a test expects, and failing on any box it does not.
#pragma once

#include <QDialogButtonBox>
#include <QRect>
#include <QString>
#include <functional>

namespace components {
class ErrorBox;
}

namespace testing_support {

enum class Answer { ok, cancel, escape_key };

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;            // as shown
    bool plain_text = false; // no markup can be read into it
    bool error_icon = false;
    QDialogButtonBox::StandardButtons buttons;
    bool ok_is_default = false;
    QRect frame;     // the box on the screen
    QRect available; // the screen's available area
    QRect ok;        // the buttons on the screen
    QRect cancel;
    bool scrolls = false;
};

// Runs action (which should show one error box), answers the box and says what it showed; shown
// stays false when no box came. inspect, when given, sees the box on the screen before the answer.
SeenBox answer_box(const std::function<void()>& action, Answer answer,
                   const std::function<void(components::ErrorBox&)>& inspect = {});

// Rejects, and fails the running test on, any modal box nobody is waiting for.
void start_modal_watchdog();

} // namespace testing_support
