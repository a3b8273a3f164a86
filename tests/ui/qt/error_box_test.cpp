// The error box with hostile and huge texts, through the real window, in two styles: the text is
// shown plain and whole, the box stays on the screen, the user's text cannot reorder the box's
// sentences, and no text makes the program read a file.
#include "../../support/error_box_texts.h"
#include "../../support/eventually.h"
#include "../../support/modal_boxes.h"
#include "components/application.h"
#include "components/qt/error_box.h"
#include "window_fixture.h"
#include "window_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ui {
namespace {

using testing_support::Answer;
using testing_support::answer_box;
using testing_support::WindowTest;

// Opens a named pipe for writing as soon as anything opens it for reading, then closes it, so a
// reader blocked in open() goes on (and the test fails on what it then shows) instead of hanging.
class PipeUnblocker {
public:
    explicit PipeUnblocker(std::string path)
        : path_(std::move(path))
        , thread_([this] {
            testing_support::eventually(
                [this] {
                    // With O_NONBLOCK, opening a pipe for writing fails while nobody has it open
                    // for reading, so a valid descriptor proves that there is a reader.
                    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        opened_ = true;
                        ::close(fd);
                    }
                    // Returns done_ and not opened_: the polling goes on after the first reader,
                    // so that a second one is let go too, until the destructor or the deadline
                    // ends it.
                    return done_.load();
                },
                std::chrono::seconds(20));
        }) {}
    ~PipeUnblocker() {
        // Set before the join; otherwise the join would last until the polling reaches its
        // deadline of 20 seconds.
        done_ = true;
        thread_.join();
    }
    // The thread holds this object's address, so the object must stay where it was made.
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;
    bool anything_read() const { return opened_; }

private:
    std::string path_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> opened_ = false;
    // Declared last because members are initialized in this order: the thread uses path_, done_
    // and opened_ as soon as it starts.
    std::thread thread_;
};

struct Hostile {
    const char* what;
    std::string radius;
    bool scrolls;                // taller than the screen
    const char* shown = nullptr; // how the quoted text shows, when not as typed
};

// Three characters for each count, the last one a blank: words(10922) has 32766, and one more
// digit makes 32767.
std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "99 ";
    return text;
}

struct Place {
    int line; // counted over the whole text
    qreal x;
};

// Where the character at index of the box's text stands: its line, and x on it.
Place place_of(const components::ErrorBox& box, int index) {
    // A text layout counts positions from the start of its own block, so the block's position is
    // taken off: index 45 in a block that starts at 40 is position 5. The line is added up the
    // same way: the second line (1) of a block whose first line is 2 gives 3. The text must be
    // laid out already, so this is called while the box is shown.
    const QTextBlock block = box.text_view()->document()->findBlock(index);
    const QTextLine line = block.layout()->lineForTextPosition(index - block.position());
    return {block.firstLineNumber() + line.lineNumber(), line.cursorToX(index - block.position())};
}

// The parameter is the name of a Qt style, in lower case.
class ErrorBoxTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Kept as a name, not a pointer: QApplication owns its style and deletes it when another
        // one is set.
        previous_style_ = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(GetParam()));
        // Without this check a style that Qt could not create would let the tests run, and pass,
        // in some other style.
        ASSERT_EQ(QApplication::style()->name().toLower(), QString(GetParam()));
        form->show();
    }
    void TearDown() override {
        // The style belongs to the whole application, so it would otherwise carry over into the
        // tests that run next.
        QApplication::setStyle(QStyleFactory::create(previous_style_));
        WindowTest::TearDown();
    }

    QString previous_style_;
};

TEST_P(ErrorBoxTest, ShowsEveryTextPlainWholeAndOnTheScreen) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const std::string fifo = directory.filePath("pipe").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Made after the pipe and the directory, so it is destroyed first: its thread has ended before
    // the directory is removed.
    PipeUnblocker unblocker(fifo);

    // In the expected texts U+2068 opens an isolate and U+2069 closes one, and the two must
    // balance around the user's text. "A pop and an override" brings one U+2069 of its own, so two
    // U+2068 stand before it; "an isolate left open" brings an unclosed U+2067, so two U+2069
    // follow it. A line break ends an isolate, so the parts before and after it are isolated
    // separately.
    const std::vector<Hostile> cases = {
        {"an image of an endless file", "<img src=\"/dev/zero\">", false},
        {"an image of a named pipe", "<img src=\"" + fifo + "\">", false},
        {"bold and a line break", "<b>bold</b><br>x", false},
        {"a link", "<a href=\"https://example.org/\">link</a>", false},
        {"an entity", "&lt;&amp;", false},
        {"256 characters", std::string(256, '9'), false},
        {"300 characters", std::string(300, '9'), false},
        {"10000 characters", std::string(10000, '9'), true},
        {"10400 characters with blanks", words(3467), true},
        {"32767 characters with blanks", words(10922) + "9", true},
        // Texts that could reorder the sentence around them, isolated.
        {"right-to-left letters", "\u0645\u0631\u062d\u0628\u0627 12", false,
         "\u2068\u0645\u0631\u062d\u0628\u0627 12\u2069"},
        {"a right-to-left override", "ab\u202ecd", false, "\u2068ab\u202ecd\u2069"},
        {"a right-to-left mark", "12\u200f", false, "\u206812\u200f\u2069"},
        // Texts that try to end the isolation early: a pop of their own, or a line break.
        {"a pop and an override", "ab\u2069\u202ecd", false, "\u2068\u2068ab\u2069\u202ecd\u2069"},
        {"an isolate left open", "ab\u2067cd", false, "\u2068ab\u2067cd\u2069\u2069"},
        {"a line feed and an override", "ab\n\u202ecd", false,
         "\u2068ab\u2069\n\u2068\u202ecd\u2069"},
        {"a carriage return and an override", "ab\r\u202ecd", false, // shown as a line break
         "\u2068ab\u2069\n\u2068\u202ecd\u2069"},
        {"a paragraph separator and an override", "ab\u2029\u202ecd", false,
         "\u2068ab\u2069\n\u2068\u202ecd\u2069"},
        // Any other text, as typed.
        {"letters and digits of left-to-right scripts", "\u041f\u0443\u0441\u043a 100 ", false},
    };
    for (const auto& [what, radius, scrolls, shown_as] : cases) {
        form->Edit1->SetText(radius);
        form->Edit2->SetText("10");
        // Makes sure the edit box kept the text unchanged; if it did not, the case would test some
        // other text than the one it names.
        ASSERT_EQ(form->Edit1->Text(), radius) << what;
        // The box's own sentence, in the order it must read from left to right.
        std::vector<Place> sentence;
        // The places are measured in the callback, while the box is open and its text laid out;
        // the results checked below are those answer_box hands back after the box has been
        // answered.
        const auto box = answer_box([&] { form->Button1->click(); }, Answer::ok,
                                    [&](components::ErrorBox& shown) {
                                        const QString text = shown.text();
                                        // Searched from the end, so the same words inside the
                                        // user's text are not taken for the box's own.
                                        const auto closing = static_cast<int>(text.lastIndexOf(
                                            window_texts::error_box_invalid_integer_after));
                                        // Index 0 is where the box's text starts, and the other
                                        // three lie from the end of the quoted text on. If the
                                        // user's text reordered its surroundings, these would no
                                        // longer run from left to right.
                                        for (const int at : {0, closing, closing + 2, closing + 23})
                                            sentence.push_back(place_of(shown, at));
                                    });
        ASSERT_TRUE(box.shown) << what;
        const QString quoted =
            shown_as != nullptr ? QString::fromUtf8(shown_as) : components::qt_text(radius);
        // Comparing the whole text shows at once that nothing was cut off, that no markup was
        // interpreted and that the isolates stand where they should.
        EXPECT_EQ(box.text, window_texts::error_box_invalid_integer_before + quoted +
                                window_texts::error_box_invalid_integer_after +
                                QString::fromStdString(testing_support::error_box_advice))
            << what;
        EXPECT_TRUE(box.plain_text) << what;
        // Holds for the longest texts too, because the text scrolls inside the box instead of
        // making it taller than the screen.
        EXPECT_TRUE(box.available.contains(box.frame)) << what;
        EXPECT_TRUE(box.available.contains(box.ok)) << what;
        EXPECT_TRUE(box.available.contains(box.cancel)) << what;
        EXPECT_EQ(box.scrolls, scrolls) << what;
        // Also fails if the callback never ran, in which case the loop below would have nothing to
        // compare.
        ASSERT_EQ(sentence.size(), 4u) << what;
        // Places on different lines are skipped, since x says nothing about their order: a quoted
        // text that wraps can put the closing words on a later line but farther left than the
        // start.
        for (std::size_t i = 1; i < sentence.size(); ++i)
            if (sentence[i - 1].line == sentence[i].line) { // on one line
                EXPECT_LT(sentence[i - 1].x, sentence[i].x)
                    << what << ": reads right to left at " << i;
            }
    }
    EXPECT_FALSE(unblocker.anything_read()) << "the named pipe was opened";
}

struct Answered {
    const char* what;
    Answer answer;
    bool ok;
};

// On a box of its own: Cancel in the program's box ends the program.
TEST_P(ErrorBoxTest, AnsweredByKeyboardWithTheFocusOnOk) {
    components::ErrorBox box(form.get());
    const QString text = components::shown_error_text(words(10922), std::nullopt);
    const std::vector<Answered> cases = {
        {"OK", Answer::ok, true},
        {"Cancel", Answer::cancel, false},
        {"Esc", Answer::escape_key, false},
    };
    for (const auto& [what, answer, ok] : cases) {
        // Starts as the opposite of what is expected, so the case fails if ask() never gives its
        // answer: for OK it starts as false.
        bool result = !ok;
        const auto seen =
            answer_box([&] { result = box.ask("title", text); }, answer,
                       [&](components::ErrorBox& shown) {
                           EXPECT_EQ(QApplication::focusWidget(), shown.ok_button());
                           QTest::keyClick(shown.ok_button(), Qt::Key_Tab);
                           EXPECT_EQ(QApplication::focusWidget(), shown.cancel_button());
                           // Takes the focus back to OK, so the answer is given from the state in
                           // which the box opened.
                           QTest::keyClick(shown.cancel_button(), Qt::Key_Backtab);
                       });
        ASSERT_TRUE(seen.shown) << what;
        EXPECT_TRUE(seen.scrolls) << what;
        EXPECT_EQ(result, ok) << what;
    }
}

struct Copy {
    const char* what;
    QKeySequence keys;
    bool long_text;     // scrolls, so the text view takes the focus too
    bool focus_in_text; // else on OK
    int selected = 0;   // characters selected from the start of the text
};

// The copy keys copy the whole box, as the Windows message box does, so that a user can paste it
// into a report; a selection of the user's is copied as it is.
TEST_P(ErrorBoxTest, TheCopyKeysCopyTheWholeBoxOrTheSelection) {
    components::ErrorBox box(form.get());
    const QString short_text =
        components::shown_error_text("\"1x\" is an invalid integer", std::nullopt);
    const QString long_text = components::shown_error_text(words(10922), std::nullopt);
    const std::vector<Copy> cases = {
        {"Ctrl+C on OK", QKeySequence(Qt::ControlModifier | Qt::Key_C), false, false},
        {"Ctrl+Insert on OK", QKeySequence(Qt::ControlModifier | Qt::Key_Insert), false, false},
        {"Ctrl+C on OK, a long text", QKeySequence(Qt::ControlModifier | Qt::Key_C), true, false},
        {"Ctrl+C in the text", QKeySequence(Qt::ControlModifier | Qt::Key_C), true, true},
        {"Ctrl+C with a selection", QKeySequence(Qt::ControlModifier | Qt::Key_C), true, true, 5},
    };
    for (const auto& [what, keys, long_one, focus_in_text, selected] : cases) {
        const QString text = long_one ? long_text : short_text;
        // Each case starts from this text, so a copy key that does nothing is noticed; the text
        // copied by the case before could be just the one expected.
        QGuiApplication::clipboard()->setText("before");
        const auto seen = answer_box([&] { box.ask("monte-carlo-pi", text); }, Answer::ok,
                                     [&](components::ErrorBox& shown) {
                                         QWidget* target = shown.ok_button();
                                         if (focus_in_text) {
                                             target = shown.text_view();
                                             target->setFocus();
                                         }
                                         if (selected > 0) {
                                             // textCursor() returns a copy, so the selection takes
                                             // effect only through setTextCursor(). The anchor
                                             // stays at 0 while the position moves: with selected
                                             // = 5, characters 0 to 4 are selected.
                                             QTextCursor cursor = shown.text_view()->textCursor();
                                             cursor.setPosition(0);
                                             cursor.setPosition(selected, QTextCursor::KeepAnchor);
                                             shown.text_view()->setTextCursor(cursor);
                                         }
                                         QTest::keySequence(target, keys);
                                     });
        ASSERT_TRUE(seen.shown) << what;
        // Without a selection the copy holds the title given to ask(), the text and the names of
        // the buttons, between rules of dashes; with one, just the selected characters.
        const QString expected = selected > 0 ? text.left(selected)
                                              : "---------------------------\nmonte-carlo-pi\n"
                                                "---------------------------\n" +
                                                    text +
                                                    "\n---------------------------\nOK   Cancel\n"
                                                    "---------------------------\n";
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected.toStdString())
            << what;
    }
}

// Runs each TEST_P above once in each style. The names must be in lower case, as SetUp compares
// them with the lower-cased name of the style in use.
INSTANTIATE_TEST_SUITE_P(Styles, ErrorBoxTest, ::testing::Values("fusion", "windows"));

TEST_F(WindowTest, TheMessageReachesTheBoxWholeANulIncluded) {
    // The length 3 is needed because a constructor without it would stop at the NUL. The literal
    // is in two pieces because "\02" would be read as one octal escape. In the message the quoted
    // 4, NUL and 2 stand at indexes 1 to 3, the part that QuotedText{1, 3} marks.
    const std::string message = "\"" +
                                std::string("4\0"
                                            "2",
                                            3) +
                                "\" is an invalid integer";
    const auto box = answer_box(
        [&] {
            components::Application().HandleException(
                estimation::EConvertError(message, estimation::QuotedText{1, 3}));
        },
        Answer::ok);
    ASSERT_TRUE(box.shown);
    // The NUL is added as a QChar, since fromUtf8 on a plain literal ends at the first NUL. No
    // isolates are expected, because digits are shown as typed.
    EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("\"4") + QChar(0) +
                                    QString::fromUtf8("2\" is an invalid")))
        << box.text.toStdString();
    // The full stop: added, not doubled, and not after an empty message.
    const QString advice = QString::fromStdString(testing_support::error_box_advice);
    EXPECT_EQ(components::shown_error_text("x", std::nullopt), "x." + advice);
    EXPECT_EQ(components::shown_error_text("x.", std::nullopt), "x." + advice);
    EXPECT_EQ(components::shown_error_text("", std::nullopt), advice);
}

// Takes the three ways a text gets into an edit box in turn: insert(), paste() and SetText(). Each
// time the NUL is dropped and the characters after it are kept.
TEST_F(WindowTest, EditBoxesNeverDeliverANul) {
    const QString with_nul = QString("4") + QChar(0) + "2";
    form->Edit1->insert(with_nul); // typed
    EXPECT_EQ(form->Edit1->Text(), "42");
    QGuiApplication::clipboard()->setText(with_nul);
    form->Edit2->paste(); // pasted
    // A clipboard may itself change a text with a NUL; what was pasted is then another text, and
    // the comparison is left out.
    if (QGuiApplication::clipboard()->text() == with_nul) {
        EXPECT_EQ(form->Edit2->Text(), "42");
    }
    form->Edit1->SetText(std::string("1\0"
                                     "0",
                                     3)); // set
    EXPECT_EQ(form->Edit1->Text(), "10");
}

struct Key {
    const char* what;
    Qt::Key key;
    bool clicks;
};

TEST_F(WindowTest, EnterAndSpaceOnTheButtonClickEnterInAnEditBoxDoesNot) {
    form->show();
    form->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const std::vector<std::pair<QWidget*, Key>> cases = {
        {form->Button1, {"Space on the button", Qt::Key_Space, true}},
        {form->Button1, {"Return on the button", Qt::Key_Return, true}},
        {form->Button1, {"Enter on the button", Qt::Key_Enter, true}},
        {form->Button1, {"A on the button", Qt::Key_A, false}},
        {form->Edit1, {"Return in Edit1", Qt::Key_Return, false}},
        {form->Edit2, {"Enter in Edit2", Qt::Key_Enter, false}},
    };
    int run = 0;
    for (const auto& [widget, key] : cases) {
        form->Edit1->SetText("100");
        // N goes from 1001 in the first case to 1006 in the last, so no case repeats the input of
        // another.
        form->Edit2->SetText(std::to_string(1000 + ++run));
        // A known caption: if it has changed after the key, the click's handler ran.
        form->Label5->SetCaption("before");
        widget->setFocus();
        QTest::keyClick(widget, key.key);
        EXPECT_EQ(form->Label5->Caption() != "before", key.clicks) << key.what;
        // A key, whether it clicks or not, must leave the focus where it was.
        EXPECT_EQ(QApplication::focusWidget(), widget) << key.what;
    }
    // In a dialog, Qt lets Enter in an edit box click a default or auto-default button, so the
    // button must be neither.
    EXPECT_FALSE(form->Button1->isDefault());
    EXPECT_FALSE(form->Button1->autoDefault());
}

} // namespace
} // namespace ui
