#include "error_box.h"

#include "qt_text.h"
#include "text/error_text.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

namespace components {
namespace {

// How many average characters a line of the box holds at most (the width of a message box), and
// at least, however narrow the screen.
constexpr int widest_line = 60;
constexpr int narrowest_line = 10;

// The whole box as plain text, laid out as the Windows message box copies itself: its title,
// text and buttons, each between dashed lines.
QString box_as_text(const QString& title, const QString& text) {
    const QString rule(27, u'-');
    return rule + '\n' + title + '\n' + rule + '\n' + text + '\n' + rule + "\nOK   Cancel\n" +
           rule + '\n';
}

} // namespace

QString shown_error_text(std::string_view message, std::optional<estimation::QuotedText> quoted) {
    return qt_text(error_text(message, quoted));
}

ErrorBox::ErrorBox(QWidget* parent)
    : QDialog(parent)
    , icon_(new QLabel(this))
    , text_(new QTextEdit(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setModal(true);
    setSizeGripEnabled(false);
    // A box to answer, not to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    icon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    show_icon();

    // A read-only plain-text view that looks like a label: no markup is ever read, so no text
    // can load a file, show a picture or open a link.
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    text_->viewport()->setAutoFillBackground(false);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->document()->setDocumentMargin(0);
    QTextOption option = text_->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight); // the box's own sentences read left to right
    text_->document()->setDefaultTextOption(option);
    // The view copies a selection of its own; the box's copy keys go to the box.
    text_->installEventFilter(this);

    ok_ = buttons_->button(QDialogButtonBox::Ok);
    cancel_ = buttons_->button(QDialogButtonBox::Cancel);
    ok_->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(icon_, 0, 0);
    layout->addWidget(text_, 0, 1);
    layout->addWidget(buttons_, 1, 0, 1, 2);
}

bool ErrorBox::ask(const QString& title, const QString& shown_text) {
    setWindowTitle(title);
    text_->setPlainText(shown_text);
    setAccessibleDescription(shown_text);
    fit_text();
    ok_->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // The window system's side of the box goes with each answer: Qt keeps a record for every
    // activation of a window for as long as the window lives, so a box kept whole would grow
    // with each error. The widgets, their icons included, stay for the next box.
    destroy();
    return ok;
}

QString ErrorBox::text() const {
    return text_->toPlainText();
}

void ErrorBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        show_icon();
    QDialog::changeEvent(event);
}

bool ErrorBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ErrorBox::copy() {
    const QTextCursor selection = text_->textCursor();
    QGuiApplication::clipboard()->setText(selection.hasSelection()
                                              ? selection.selection().toPlainText()
                                              : box_as_text(windowTitle(), text()));
}

void ErrorBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ErrorBox::show_icon() {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_->setPixmap(style()
                         ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                         .pixmap(QSize(size, size), devicePixelRatio()));
}

void ErrorBox::fit_text() {
    const QWidget* anchor = parentWidget() != nullptr ? parentWidget()->window() : this;
    const QScreen* screen =
        anchor->screen() != nullptr ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();

    // What the box needs beside the text: margins, the icon, the buttons, and a window frame
    // (the window manager's, which is not known before the box is shown: allow for a generous
    // title bar and border).
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, layout()->spacing());
    const int frame = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 16;
    const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int beside = margins.left() + margins.right() + icon_->sizeHint().width() + spacing;
    const int below = margins.top() + margins.bottom() + spacing + buttons_->sizeHint().height();

    const QFontMetrics metrics(text_->font());
    const int widest = std::max(std::min(metrics.averageCharWidth() * widest_line,
                                         available.width() - frame - beside - scroll_bar),
                                metrics.averageCharWidth() * narrowest_line);
    const int tallest =
        std::max(available.height() - frame - below, 3 * QFontMetrics(text_->font()).lineSpacing());

    // Measured on a copy: the view lays out its own document to its own width.
    const std::unique_ptr<QTextDocument> document(text_->document()->clone());
    document->setDefaultFont(text_->document()->defaultFont());
    document->setDefaultTextOption(text_->document()->defaultTextOption());
    document->setDocumentMargin(text_->document()->documentMargin());
    document->setTextWidth(-1);
    const int width = std::min(static_cast<int>(std::ceil(document->idealWidth())), widest);
    document->setTextWidth(width);
    const int height = static_cast<int>(std::ceil(document->size().height()));
    const bool scrolls = height > tallest;
    // Chosen here, not as needed: a scroll bar left from a longer text would narrow the view
    // and so make the text need it.
    text_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A text that scrolls is a framed pane that Tab reaches, to scroll it by keyboard; one that
    // fits reads as a label and Tab goes between OK and Cancel only.
    text_->setFrameShape(scrolls ? QFrame::StyledPanel : QFrame::NoFrame);
    text_->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    const int border = 2 * text_->frameWidth();
    text_->setFixedSize(width + (scrolls ? scroll_bar : 0) + border,
                        (scrolls ? tallest - border : height) + border);
    text_->verticalScrollBar()->setValue(0);
}

} // namespace components
