// What a screen reader is told about the window: each control's role, name and label, and the new
// results once a run has ended, without the focus moving.
#include "../../support/stored_layout.h"
#include "window_fixture.h"
#include "window_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <map>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing_support::WindowTest;

// Qt creates the interface on demand and keeps ownership of it, so callers must not delete it. It
// is null when Qt has none for the widget, which the tests check before they use a control.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The notifications the window holds that are showing, by name.
QStringList shown_notifications(QWidget& window) {
    QStringList names;
    QAccessibleInterface* frame = accessible(&window);
    // Only direct accessible children are looked at. A hidden notification is skipped, so an empty
    // list means that nothing is being announced, not that no such object exists.
    for (int i = 0; i < frame->childCount(); ++i)
        if (QAccessibleInterface* child = frame->child(i);
            child->role() == QAccessible::Notification && !child->state().invisible)
            names << child->text(QAccessible::Name);
    return names;
}

// Every stored control: the role of its class, the name and the description stored for it; a
// label that shows a value is named by its prefix and the value.
TEST_F(WindowTest, EveryControlHasTheRoleANameAndADescription) {
    // The window is checked apart from the loop, since the stored layout keeps the form separate
    // from its list of controls. It needs no description here.
    QAccessibleInterface* window = accessible(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), window_texts::window_caption);

    // Maps the stored class to the role a screen reader should be given. A control of a new class
    // fails the test by name until its class is added here.
    const std::map<std::string, QAccessible::Role> roles = {
        {"TImage", QAccessible::Graphic},
        {"TEdit", QAccessible::EditableText},
        {"TButton", QAccessible::Button},
        {"TLabel", QAccessible::StaticText},
    };
    // The controls come from the stored layout, and each is looked up in the running window by its
    // name, so one that is stored but not created fails at the null check.
    for (const testing_support::StoredControl& stored :
         testing_support::stored_main_window().controls) {
        const std::string& name = stored.name;
        QAccessibleInterface* control = accessible(control_named(name));
        ASSERT_NE(control, nullptr) << name;
        // Stops the test before at(), which would throw for a class that is not in the map.
        ASSERT_TRUE(roles.contains(stored.class_name)) << name << ": a class of no known role";
        EXPECT_EQ(control->role(), roles.at(stored.class_name)) << name;
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty()) << name;
        // A stored name may be empty, and then only the check above applies, that the control has
        // some name. Label5 and Label6 have their full names compared after the loop.
        if (!stored.accessible_name.empty()) {
            EXPECT_EQ(control->text(QAccessible::Name).toStdString(), stored.accessible_name)
                << name;
        }
        // This check is not covered by the comparison that follows: if the stored description were
        // empty as well, the two would be equal and a control without a description would pass.
        EXPECT_FALSE(control->text(QAccessible::Description).isEmpty()) << name;
        EXPECT_EQ(control->text(QAccessible::Description).toStdString(),
                  stored.accessible_description)
            << name;
    }
    EXPECT_EQ(accessible(form->Label5)->text(QAccessible::Name),
              window_texts::Label5_accessible_name);
    EXPECT_EQ(accessible(form->Label6)->text(QAccessible::Name),
              window_texts::Label6_accessible_name);
}

TEST_F(WindowTest, TheEditBoxesAreLabelledByTheirCaptions) {
    // The relation is checked from both ends, as a screen reader may start at either one. Exactly
    // one partner is required each way, so a second label on the same box would fail too.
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
    form->activateWindow();
    // Focus belongs to the active window. Activation is only a request to the window system, so
    // the test waits for it before it relies on focusWidget().
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit1->SetText("100");
    form->Edit2->SetText("1000");
    form->Button1->setFocus();
    // The click handler runs inside this call, yet nothing may be announced when it returns. The
    // announcement has to come from the event loop, which processEvents() runs next.
    QTest::keyClick(form->Button1, Qt::Key_Space);
    EXPECT_TRUE(shown_notifications(*form).isEmpty()) << "announced before the handler returned";
    QCoreApplication::processEvents();
    // Joins each prefix, a space and the label's present caption, with a comma between the two
    // results. Since the values are read from the labels after the run, the test needs no fixed
    // numbers. The first prefix is turned into a std::string so that + joins text.
    const QString results = QString::fromStdString(
        std::string(window_texts::Label5_accessible_name_prefix) + " " + form->Label5->Caption() +
        ", " + window_texts::Label6_accessible_name_prefix + " " + form->Label6->Caption());
    // Comparing the whole list checks the text and also that there is one notification for both
    // results.
    EXPECT_EQ(shown_notifications(*form), QStringList{results});
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_EQ(form->childAt(0, 0), nullptr) << "the announcement must not catch the mouse";

    // The next run replaces the announcement; the tab order is untouched.
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QCoreApplication::processEvents();
    // After two runs a count of 2 would mean that the first announcement was still showing beside
    // the second.
    EXPECT_EQ(shown_notifications(*form).size(), 1);
    // From Button1 the focus must reach Edit2 and then Edit1 with one Tab each. A notification
    // that accepted focus would appear as an extra stop between them.
    QTest::keyClick(form->Button1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
}

TEST_F(WindowTest, TabbingIntoABoxStillSelectsItsText) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit2->SetText("1000");
    // Two Tabs lead from Edit1 over Button1 to Edit2. Entering a box this way must select all its
    // text, so that typing replaces the old value.
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QTest::keyClick(form->Button1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_EQ(form->Edit2->selectedText(), "1000");
    QTest::keyClick(form->Edit2, Qt::Key_Tab); // into the empty Edit1
    ASSERT_EQ(QApplication::focusWidget(), form->Edit1);
    // With a single digit this would prove little. If the text were selected again after the first
    // key, the "2" would overwrite the "1" and the box would end with "2" instead of "12".
    QTest::keyClicks(form->Edit1, "12");
    EXPECT_EQ(form->Edit1->Text(), "12");
}

} // namespace
} // namespace ui
