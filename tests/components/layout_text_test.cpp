/*
 * Checks the two stored forms of a layout: the text people write and the binary component stream.
 * Both are read into a StoredObject tree, so comparing whole trees shows that nothing was lost or
 * altered on the way. Malformed text has to be reported by line where there is one to name, and a
 * damaged stream may fail only with LayoutError. The stream tests start from the bytes written for
 * the shared sample and spoil them in a known place.
 */
#include "components/component_stream.h"
#include "components/layout_text.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace components {
namespace {

using ::testing::HasSubstr;

constexpr const char* sample = R"(# a comment
form TForm1 Form1
    Caption "Form \"1\" \\"
    Left -238

control TButton Button1   # trailing comment
    Caption "Пуск"
    OnClick Button1Click
)";

TEST(LayoutText, ReadsFormsControlsAndEveryKindOfValue) {
    const StoredObject form = parse_layout_text(sample);
    const StoredObject expected{"TForm1",
                                "Form1",
                                {{"Caption", StoredValue::of(std::string("Form \"1\" \\"))},
                                 {"Left", StoredValue::of(-238)}},
                                {{"TButton",
                                  "Button1",
                                  {{"Caption", StoredValue::of(std::string("Пуск"))},
                                   {"OnClick", StoredValue::handler("Button1Click")}},
                                  {}}}};
    EXPECT_EQ(form, expected);
}

TEST(LayoutText, NamesTheLineOfWhatItCannotRead) {
    // Lines count from 1. The last case has only a comment, so its error concerns the layout as a
    // whole and no line is expected in the message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Caption \"x\"\n", "line 1: a property before the form"},
        {"control TButton B\n", "line 1: the layout must start with its form"},
        {"form TForm1 F\nform TForm1 G\n", "line 2: a layout has one form"},
        {"form TForm1 F\n  Caption \"open\n", "line 2: the string is not closed"},
        {"form TForm1 F\n  Caption \"\\n\"\n", "line 2: unknown escape \\n"},
        {"form TForm1 F\n  Left 99999999999\n", "line 2: not a 32-bit integer"},
        {"form TForm1 F\n  Left 1 2\n", "line 2: unexpected text after the value"},
        {"form TForm1\n", "line 1: a name is expected"},
        {"form TForm1 F\n  Left\n", "line 2: a value is expected"},
        {"# nothing\n", "no form"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parse_layout_text(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const LayoutError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
        }
    }
}

TEST(ComponentStream, RoundTripsAndStartsWithItsSignature) {
    const StoredObject form = parse_layout_text(sample);
    const std::vector<std::byte> stream = write_component_stream(form);
    ASSERT_GE(stream.size(), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.data()), 4), "TPF0");
    // Equality covers classes, names, properties and children, so a value that changed type in the
    // stream would fail here as well.
    EXPECT_EQ(read_component_stream(stream), form);
}

TEST(ComponentStream, EveryDamageIsALayoutErrorNeverACrash) {
    const std::vector<std::byte> stream = write_component_stream(parse_layout_text(sample));
    // Every truncation.
    for (std::size_t length = 0; length < stream.size(); ++length)
        EXPECT_THROW(read_component_stream(std::span(stream).first(length)), LayoutError) << length;
    // Every single-byte change either reads as some layout or fails cleanly.
    for (std::size_t at = 0; at < stream.size(); ++at)
        for (const int value : {0x00, 0x01, 0x7F, 0xFF}) {
            // A fresh copy keeps each change on its own. The result is ignored because some
            // changes, such as another letter in a caption, still give a valid layout; an
            // exception of another type would escape the catch and fail the test.
            std::vector<std::byte> damaged = stream;
            damaged[at] = static_cast<std::byte>(value);
            try {
                read_component_stream(damaged);
            } catch (const LayoutError&) {
            }
        }
    std::vector<std::byte> trailing = stream;
    // A complete object followed by even one zero byte is refused, so the reader must check that
    // it has used up its input.
    trailing.push_back(std::byte{0});
    EXPECT_THROW(read_component_stream(trailing), LayoutError);
    std::vector<std::byte> signature = stream;
    signature[3] = std::byte{'1'};
    try {
        read_component_stream(signature);
        ADD_FAILURE();
    } catch (const LayoutError& error) {
        EXPECT_THAT(error.what(), HasSubstr("signature TPF0"));
    }
}

TEST(ComponentStream, RejectsUnknownValueTypesAndDeepNesting) {
    StoredObject form = parse_layout_text(sample);
    std::vector<std::byte> stream = write_component_stream(form);
    // The first property's tag follows "TPF0", the class, the name and the property's name.
    const std::size_t tag = 4 + 2 + 6 + 2 + 5 + 2 + 7;
    // The offset is 4 + (2 + 6) + (2 + 5) + (2 + 7) = 28, with two bytes ahead of each of TForm1,
    // Form1 and Caption. Checking for the string tag first stops the test if the sample or the
    // format moves it.
    ASSERT_EQ(stream[tag], std::byte{'S'});
    stream[tag] = std::byte{'Q'};
    EXPECT_THROW(read_component_stream(stream), LayoutError);

    StoredObject deep{"TForm1", "Form1", {}, {}};
    StoredObject* inner = &deep;
    // Each label becomes the only child of the one before, giving 40 levels below the form. The
    // pointer stays valid because the vector it points into never grows again.
    for (int i = 0; i < 40; ++i) {
        inner->children.push_back({"TLabel", "L" + std::to_string(i), {}, {}});
        inner = &inner->children.back();
    }
    EXPECT_THROW(read_component_stream(write_component_stream(deep)), LayoutError);
}

} // namespace
} // namespace components
