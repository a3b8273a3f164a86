/*
 * Checks that a stored layout becomes a live form, and that a faulty one ends in a LayoutError
 * saying what is wrong. Layout text is parsed, written as a component stream and read into a
 * TTestForm, whose published tables let the reader match stored names to members. The failure
 * tests derive their input from one valid layout, by replacing a line, cutting off a control or
 * shortening the stream, so each error has a single known cause.
 */
#include "components/button.h"
#include "components/edit.h"
#include "components/form.h"
#include "components/form_reader.h"
#include "components/label.h"
#include "components/layout_text.h"

#include <array>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace components {
namespace {

using ::testing::HasSubstr;

class TTestForm : public TForm {
public:
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    int clicks = 0;
    void Clicked(TComponent*) { ++clicks; }

    std::string_view class_name() const override { return "TTestForm"; }
    std::span<const PublishedField> published_fields() const override { return fields; }
    std::span<const PublishedMethod> published_methods() const override { return methods; }

private:
    // A control's stored name must appear here with a matching pointer type, and a field that no
    // control fills is an error too, so these entries and the layout below have to change
    // together.
    static constexpr std::array<PublishedField, 2> fields = {{
        {"Edit1", &field<&TTestForm::Edit1>},
        {"Button1", &field<&TTestForm::Button1>},
    }};
    static constexpr std::array<PublishedMethod, 1> methods = {{
        {"Clicked", &method<TTestForm, &TTestForm::Clicked>},
    }};
};

// Edit1 comes last so that one test can drop it by cutting the text at its "control" line. The
// failure cases also search for these exact lines, indentation included, so a reworded line here
// breaks them.
const std::string good_layout = R"(
form TTestForm Test
    Caption "A test"
    Left 10
    Top 20
    ClientWidth 300
    ClientHeight 200
control TButton Button1
    Left 5
    Top 6
    Width 70
    Height 25
    Caption "Go"
    TabOrder 1
    OnClick Clicked
control TEdit Edit1
    Left 80
    Top 6
    Width 60
    Height 23
    Text "abc"
    TabOrder 0
)";

// Goes through the text parser and the stream writer, so a LayoutError seen by a caller may come
// from any of the three stages.
void read(TTestForm& form, const std::string& layout) {
    read_form(form, write_component_stream(parse_layout_text(layout)));
}

TEST(FormReader, BuildsTheControlsBindsFieldsAndHandlers) {
    TTestForm form;
    read(form, good_layout);
    EXPECT_EQ(form.Name(), "Test");
    EXPECT_EQ(form.Caption(), "A test");
    EXPECT_EQ(form.geometry(), QRect(10, 20, 300, 200));
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.Edit1, nullptr);
    EXPECT_EQ(form.Button1->geometry(), QRect(5, 6, 70, 25));
    EXPECT_EQ(form.Button1->Caption(), "Go");
    EXPECT_EQ(form.Edit1->Text(), "abc");
    EXPECT_EQ(form.Edit1->parentWidget(), &form);
    // Clicking the real button shows that the handler name "Clicked" was resolved and connected to
    // this very form.
    form.Button1->click();
    EXPECT_EQ(form.clicks, 1);
}

struct Broken {
    std::string from; // replaced in the good layout ...
    std::string to;   // ... by this
    std::string message;
};

TEST(FormReader, NamesWhatALayoutGetsWrong) {
    const std::vector<Broken> cases = {
        {"control TEdit Edit1", "control TMemo Edit1", "unknown component class TMemo of Edit1"},
        {"control TEdit Edit1", "control TEdit Edit7", "TTestForm has no field Edit7"},
        {"control TEdit Edit1", "control TLabel Edit1", "field Edit1 of TTestForm is not a TLabel"},
        {"    Text \"abc\"", "    Colour 3", "Edit1 (TEdit) has no property Colour"},
        {"    Text \"abc\"", "    Text 3", "property Text of Edit1 must be a string"},
        {"    Left 80", "    Left \"80\"", "property Left of Edit1 must be an integer"},
        {"OnClick Clicked", "OnClick Pressed", "TTestForm has no handler Pressed"},
        {"    Text \"abc\"", "    OnClick Clicked", "Edit1 (TEdit) has no event OnClick"},
        {"    Caption \"Go\"", "    OnPress Clicked", "Button1 (TButton) has no event OnPress"},
        {"form TTestForm Test", "form TForm1 Test", "it is of class TForm1, not TTestForm"},
        {"    Caption \"A test\"", "    Colour 1", "Test (TTestForm) has no property Colour"},
        {"control TEdit Edit1", "control TButton Button1", "Button1 is stored twice"},
    };
    for (const auto& [from, to, message] : cases) {
        std::string layout = good_layout;
        const auto at = layout.find(from);
        // Without a match, replace() would throw std::out_of_range, which says nothing about which
        // case has gone stale.
        ASSERT_NE(at, std::string::npos) << from;
        layout.replace(at, from.size(), to);
        TTestForm form;
        try {
            read(form, layout);
            // Reached only when the faulty layout was accepted; the failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "read: " << to;
        } catch (const LayoutError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << to;
        }
    }
}

TEST(FormReader, AFieldWithoutAComponentIsAnError) {
    // What remains is a well-formed layout with Button1 alone, so the only thing wrong is that
    // Edit1 stays unfilled.
    std::string layout = good_layout.substr(0, good_layout.find("control TEdit Edit1"));
    TTestForm form;
    try {
        read(form, layout);
        ADD_FAILURE();
    } catch (const LayoutError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no component for field Edit1 of TTestForm"));
    }
}

TEST(FormReader, DamagedStreamsFailCleanly) {
    const auto stream = write_component_stream(parse_layout_text(good_layout));
    // Tries each proper prefix, from the empty stream to one byte short of the whole; the full
    // length is left out because it must succeed.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        TTestForm form;
        EXPECT_THROW(read_form(form, std::span(stream).first(length)), LayoutError) << length;
    }
}

TEST(FormReader, AMissingResourceIsNamed) {
    TTestForm form;
    try {
        // The resource name is the class name in capitals, and no such resource exists for this
        // form.
        read_form_resource(form);
        ADD_FAILURE();
    } catch (const LayoutError& error) {
        EXPECT_THAT(error.what(), HasSubstr("resource TTESTFORM is missing"));
    }
}

} // namespace
} // namespace components
