/*
 * Turns layout text into a tree of one form and its controls, line by line. parse_layout_text
 * splits off each line and gives it to a LineParser, whose position moves forward as words and
 * values are taken from it. A form or control line makes a new current object, and any other line
 * adds a property to that object, so the order of lines decides what a property belongs to. The
 * first error ends the parse with a LayoutError.
 */
#include "layout_text.h"

#include <charconv>

namespace components {
namespace {

class LineParser {
public:
    LineParser(std::string_view line, int number)
        : line_(line)
        , number_(number) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw LayoutError("layout line " + std::to_string(number_) + ": " + why);
    }

    void skip_blanks() {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }
    // A # counts as the end only between tokens; one inside quotes is consumed by quoted() and
    // stays in the text.
    bool at_end() {
        skip_blanks();
        return pos_ == line_.size() || line_[pos_] == '#';
    }

    std::string word() {
        skip_blanks();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && is_name_char(line_[pos_]))
            ++pos_;
        if (start == pos_)
            fail("a name is expected");
        return std::string(line_.substr(start, pos_ - start));
    }

    StoredValue value() {
        skip_blanks();
        if (pos_ == line_.size())
            fail("a value is expected");
        const char first = line_[pos_];
        if (first == '"')
            return StoredValue::of(quoted());
        // from_chars stops at the first character that is no digit, so 12abc yields 12 here and
        // expect_end then rejects the abc. A lone minus or 2147483648 fails at once.
        if (first == '-' || (first >= '0' && first <= '9')) {
            std::int32_t number = 0;
            const char* begin = line_.data() + pos_;
            const char* end = line_.data() + line_.size();
            const auto [stop, error] = std::from_chars(begin, end, number);
            if (error != std::errc())
                fail("not a 32-bit integer");
            pos_ += static_cast<std::size_t>(stop - begin);
            return StoredValue::of(number);
        }
        return StoredValue::handler(word());
    }

    void expect_end() {
        if (!at_end())
            fail("unexpected text after the value");
    }

private:
    static bool is_name_char(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    }

    std::string quoted() {
        std::string text;
        // Starts past the opening quote and leaves the position after the closing one. A backslash
        // that ends the line breaks out, to be reported as an unclosed string.
        for (++pos_; pos_ < line_.size(); ++pos_) {
            char c = line_[pos_];
            if (c == '"') {
                ++pos_;
                return text;
            }
            if (c == '\\') {
                if (++pos_ == line_.size())
                    break;
                c = line_[pos_];
                if (c != '"' && c != '\\')
                    fail(std::string("unknown escape \\") + c);
            }
            text += c;
        }
        fail("the string is not closed");
    }

    std::string_view line_;
    int number_;
    std::size_t pos_ = 0;
};

} // namespace

StoredObject parse_layout_text(std::string_view text) {
    StoredObject form;
    StoredObject* current = nullptr;
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The number grows before blank and comment lines are skipped, so errors name the line as
        // an editor counts it.
        LineParser parser(line, ++number);
        if (parser.at_end())
            continue;

        const std::string keyword = parser.word();
        if (keyword == "form" || keyword == "control") {
            // A form line is right exactly while there is no current object, and a control line
            // exactly when there is one.
            if ((keyword == "form") != (current == nullptr))
                parser.fail(current == nullptr ? "the layout must start with its form"
                                               : "a layout has one form");
            // Braced initializers are evaluated left to right, so the class is read before the
            // name.
            StoredObject object{.class_name = parser.word(),
                                .name = parser.word(),
                                .properties = {},
                                .children = {}};
            parser.expect_end();
            if (keyword == "form") {
                form = std::move(object);
                current = &form;
            } else {
                form.children.push_back(std::move(object));
                // push_back may move the earlier children, so the pointer is taken anew from the
                // stored element.
                current = &form.children.back();
            }
            continue;
        }
        if (current == nullptr)
            parser.fail("a property before the form");
        StoredValue value = parser.value();
        parser.expect_end();
        current->properties.push_back({keyword, std::move(value)});
    }
    if (current == nullptr)
        throw LayoutError("layout: no form");
    return form;
}

} // namespace components
