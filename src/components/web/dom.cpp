/*
 * Carries the C++ side's calls to the page script's mcPage object through EM_JS functions, whose
 * bodies are JavaScript. Texts go as an address and a byte count because a string_view need not
 * end in NUL, and elements go as plain int handles. Results larger than one int come back through
 * the module's memory: fit_content lends a two-int array, and value lends a string's buffer after
 * asking how long it must be.
 */
#include "dom.h"

#include <emscripten.h>

// Each function hands its texts over by address and length; page.js keeps the elements.
// clang-format off
EM_JS(int, mc_dom_create, (const char* tag, int tag_size, const char* id, int id_size,
                           int parent), {
    return mcPage.create(UTF8ToString(tag, tag_size), UTF8ToString(id, id_size), parent);
});
EM_JS(void, mc_dom_remove, (int element), { mcPage.remove(element); });
EM_JS(void, mc_dom_set_bounds, (int element, int left, int top, int width, int height), {
    mcPage.setBounds(element, left, top, width, height);
});
// size arrives as a byte address, while HEAP32 is indexed in 4-byte ints: address 1000 is index
// 250 for the width, and 251 holds the height.
EM_JS(void, mc_dom_fit_content, (int element, int* size), {
    const fitted = mcPage.fitContent(element);
    HEAP32[size >> 2] = fitted.width;
    HEAP32[(size >> 2) + 1] = fitted.height;
});
// UTF8ToString stops at a NUL even before size bytes, so a text with one inside arrives cut there.
EM_JS(void, mc_dom_set_text, (int element, const char* text, int size), {
    mcPage.setText(element, UTF8ToString(text, size));
});
// Returns the value's whole length in UTF-8 bytes, without the NUL, however small the buffer. With
// size 0 nothing is written, so text may then be null.
EM_JS(int, mc_dom_value, (int element, char* text, int size), {
    const value = mcPage.value(element);
    if (size > 0)
        stringToUTF8(value, text, size);
    return lengthBytesUTF8(value);
});
EM_JS(void, mc_dom_set_value, (int element, const char* text, int size), {
    mcPage.setValue(element, UTF8ToString(text, size));
});
EM_JS(void, mc_dom_set_attribute, (int element, const char* name, int name_size,
                                   const char* value, int value_size), {
    mcPage.setAttribute(element, UTF8ToString(name, name_size), UTF8ToString(value, value_size));
});
EM_JS(void, mc_dom_set_description, (int element, const char* text, int size), {
    mcPage.setDescription(element, UTF8ToString(text, size));
});
EM_JS(void, mc_dom_append_again, (int element), { mcPage.appendAgain(element); });
EM_JS(void, mc_dom_focus, (int element), { mcPage.focus(element); });
EM_JS(void, mc_dom_show, (int element), { mcPage.show(element); });
EM_JS(void, mc_dom_set_document_title, (const char* text, int size), {
    document.title = UTF8ToString(text, size);
});
// clang-format on

namespace components::dom {
namespace {

int size_of(std::string_view text) {
    // The EM_JS functions take int lengths, so a text must stay below 2 GiB.
    return static_cast<int>(text.size());
}

} // namespace

Element create(std::string_view tag, std::string_view id, Element parent) {
    return mc_dom_create(tag.data(), size_of(tag), id.data(), size_of(id), parent);
}

void remove(Element element) {
    mc_dom_remove(element);
}

void set_bounds(Element element, int left, int top, int width, int height) {
    mc_dom_set_bounds(element, left, top, width, height);
}

Size fit_content(Element element) {
    int size[2] = {};
    mc_dom_fit_content(element, size);
    return {size[0], size[1]};
}

void set_text(Element element, std::string_view text) {
    mc_dom_set_text(element, text.data(), size_of(text));
}

std::string value(Element element) {
    // The first call only measures, the second fills. The extra byte takes the NUL that
    // stringToUTF8 writes, and the resize drops it again: a 3-byte value gets a 4-byte buffer and
    // ends as 3. This relies on both calls seeing the same value.
    std::string text(static_cast<std::size_t>(mc_dom_value(element, nullptr, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        mc_dom_value(element, text.data(), static_cast<int>(text.size()))));
    return text;
}

void set_value(Element element, std::string_view text) {
    mc_dom_set_value(element, text.data(), size_of(text));
}

void set_attribute(Element element, std::string_view name, std::string_view value) {
    mc_dom_set_attribute(element, name.data(), size_of(name), value.data(), size_of(value));
}

void set_description(Element element, std::string_view description) {
    mc_dom_set_description(element, description.data(), size_of(description));
}

void append_again(Element element) {
    mc_dom_append_again(element);
}

void focus(Element element) {
    mc_dom_focus(element);
}

void show(Element element) {
    mc_dom_show(element);
}

void set_document_title(std::string_view title) {
    mc_dom_set_document_title(title.data(), size_of(title));
}

} // namespace components::dom
