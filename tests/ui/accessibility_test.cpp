// What a screen reader is told about the window: each control's role, name and label, and the new
// results once a run has ended, without the focus moving.
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <vector>

namespace ui {
namespace {

using testing_support::WindowTest;

// Qt creates the interface on demand and keeps ownership of it, so callers must not delete it. It
// is null when Qt has none for the widget.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The notifications the window holds that are showing, by name.
QStringList shown_notifications(QWidget& window) {
    QStringList names;
    QAccessibleInterface* frame = accessible(&window);
    // Goes through the window's direct accessible children only, in their order. A notification
    // that exists but is hidden is left out, so an empty list means that nothing is being
    // announced.
    for (int i = 0; i < frame->childCount(); ++i)
        if (QAccessibleInterface* child = frame->child(i);
            child->role() == QAccessible::Notification && !child->state().invisible)
            names << child->text(QAccessible::Name);
    return names;
}

// One expected row of the table below: the widget, and the role and name a screen reader should
// get for it.
struct Described {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
};

TEST_F(WindowTest, EveryControlHasTheRoleANameAndADescription) {
    // The last two names join a prefix with the label's caption, which before any run is still
    // "Label5" or "Label6". These rows therefore hold only for a window on which nothing has been
    // calculated.
    const std::vector<Described> controls = {
        {form.get(), QAccessible::Window, "Form1"},
        {form->Image1, QAccessible::Graphic, "Picture of the experiment"},
        {form->Edit1, QAccessible::EditableText, "Radius R"},
        {form->Edit2, QAccessible::EditableText, "Number of points N"},
        {form->Button1, QAccessible::Button, "Пуск"},
        {form->Label1, QAccessible::StaticText, "R"},
        {form->Label2, QAccessible::StaticText, "N"},
        {form->Label3, QAccessible::StaticText, "S"},
        {form->Label4, QAccessible::StaticText, "Pi"},
        {form->Label5, QAccessible::StaticText, "S= Label5"},
        {form->Label6, QAccessible::StaticText, "Pi= Label6"},
    };
    for (const auto& [widget, role, name] : controls) {
        QAccessibleInterface* control = accessible(widget);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), role) << name.toStdString();
        EXPECT_EQ(control->text(QAccessible::Name), name);
        // The window itself is checked for role and name but needs no description.
        if (widget != form.get()) {
            EXPECT_FALSE(control->text(QAccessible::Description).isEmpty()) << name.toStdString();
        }
    }
}

TEST_F(WindowTest, TheEditBoxesAreLabelledByTheirCaptions) {
    // Checks the link from both ends, because a screen reader may start at either one: the edit
    // box must name exactly one label, and that label exactly one edit box.
    for (const auto& [edit, label] :
         {std::pair{form->Edit1, form->Label1}, {form->Edit2, form->Label2}}) {
        const auto labels = accessible(edit)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << label->Caption();
        EXPECT_EQ(labels.front().first->object(), label);
        const auto labelled = accessible(label)->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1);
        EXPECT_EQ(labelled.front().first->object(), edit);
    }
}

TEST_F(WindowTest, ARunAnnouncesBothResultsOnceWithoutMovingTheFocus) {
    form->show();
    QApplication::setActiveWindow(form.get());
    // Keyboard focus belongs to the active window, so without this wait focusWidget() could be
    // null further down and the checks would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit1->SetText("100");
    form->Edit2->SetText("1000");
    form->Button1->setFocus();
    // Space presses and releases the button, and its handler runs inside this call. The list must
    // still be empty afterwards, as the announcement is made only when the event loop next runs,
    // which processEvents() brings about.
    QTest::keyClick(form->Button1, Qt::Key_Space);
    EXPECT_TRUE(shown_notifications(*form).isEmpty()) << "announced before the handler returned";
    QCoreApplication::processEvents();
    // The expected text is built from what the labels show after the run, so the test does not
    // depend on the calculated values. It has the form "S= value, Pi= value" and is one
    // notification, not two.
    const QString results = QString::fromStdString("S= " + form->Label5->Caption() +
                                                   ", Pi= " + form->Label6->Caption());
    EXPECT_EQ(shown_notifications(*form), QStringList{results});
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_EQ(form->childAt(0, 0), nullptr) << "the announcement must not catch the mouse";

    // The next run replaces the announcement; the tab order is untouched.
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QCoreApplication::processEvents();
    // Two runs have been made by now, so a count of 2 would mean that the first announcement was
    // left standing.
    EXPECT_EQ(shown_notifications(*form).size(), 1);
    // Two Tabs go from Button1 to Edit2 and then to Edit1. An announcement that took part in the
    // tab order would show up as an extra stop.
    QTest::keyClick(form->Button1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
}

TEST_F(WindowTest, TabbingIntoABoxStillSelectsItsText) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit2->SetText("1000");
    // Edit1 leads to Button1 and Button1 to Edit2, so the box that already holds "1000" is entered
    // by keyboard, and its whole text must be selected.
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QTest::keyClick(form->Button1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_EQ(form->Edit2->selectedText(), "1000");
    QTest::keyClick(form->Edit2, Qt::Key_Tab); // into the empty Edit1
    ASSERT_EQ(QApplication::focusWidget(), form->Edit1);
    // Two digits are typed on purpose: if the selection were made again after the first key, the
    // "2" would replace the "1" and the box would hold only "2".
    QTest::keyClicks(form->Edit1, "12");
    EXPECT_EQ(form->Edit1->Text(), "12");
}

} // namespace
} // namespace ui
