// The standard error box: an error's message and what OK and Cancel do. The text is always plain,
// wraps at any character and scrolls inside the box when it is taller than the screen allows, so
// the whole of any text can be read and OK and Cancel stay on the screen. The copy keys copy the
// whole box as text, title, message and buttons, for pasting into a report.
#pragma once

#include "estimation/errors.h"
#include "qt_text.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <string_view>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace components {

// The box's text for an error's message (error_text), as Qt's text.
QString shown_error_text(std::string_view message, std::optional<estimation::QuotedText> quoted);

class ErrorBox : public QDialog {
public:
    explicit ErrorBox(QWidget* parent);

    // Shows the box modally with this title and shown text: true for OK; false for Cancel, Esc
    // and the close box.
    bool ask(const QString& title, const QString& shown_text);

    QString text() const;
    QPushButton* ok_button() const { return ok_; }
    QPushButton* cancel_button() const { return cancel_; }
    QTextEdit* text_view() const { return text_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void show_icon();
    // The copy keys: the text selected in the box, or else the whole box.
    void copy();
    // Sizes the text to what it needs, within the screen's available area.
    void fit_text();

    QLabel* icon_;
    QTextEdit* text_;
    QDialogButtonBox* buttons_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace components
