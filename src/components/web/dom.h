// The page's elements as the component library sees them: numbered handles into the page script's
// table of elements (page.js), and the few operations the controls need. Texts are UTF-8 and are
// always set as plain text, never parsed as markup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace components::dom {

using Element = int;

struct Size {
    int width = 0;
    int height = 0;
};

// A new element, placed in parent (0: the page's body), with that id (none when empty).
Element create(std::string_view tag, std::string_view id, Element parent);
void remove(Element element);
void set_bounds(Element element, int left, int top, int width, int height);
// Lets the element take the size of its content and tells that size, in CSS pixels.
Size fit_content(Element element);
void set_text(Element element, std::string_view text);
// The value of an input; set_value sets it.
std::string value(Element element);
void set_value(Element element, std::string_view text);
// An attribute set, or removed when value is empty.
void set_attribute(Element element, std::string_view name, std::string_view value);
// A description a screen reader reads after the element's name, from a hidden text of its own.
void set_description(Element element, std::string_view description);
// Moves element to the end of its parent's children.
void append_again(Element element);
void focus(Element element);
// Makes an element drawn until then only for measuring visible.
void show(Element element);
void set_document_title(std::string_view title);

} // namespace components::dom
