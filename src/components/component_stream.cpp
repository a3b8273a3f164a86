/*
 * Turns a tree of stored objects into a flat byte stream and back. The writer appends to one
 * growing buffer; the reader moves a single position forward through the input, and both recurse
 * once per child. Empty strings serve as end markers, which is why the writer refuses empty names.
 * Whatever the reader cannot accept raises LayoutError with the byte position it had reached.
 */
#include "component_stream.h"

#include <limits>
#include <string_view>

namespace components {
namespace {

constexpr std::string_view signature = "TPF0";
// Bounds the reader's recursion, so that a damaged stream cannot exhaust the stack. The depth is
// checked before the end marker is read: the root is at depth 0, and an object at depth 32 fails
// even without children, as its empty child list is read at depth 33.
constexpr std::size_t deepest_nesting = 32;

class Writer {
public:
    void bytes(std::string_view text) {
        for (const char c : text)
            out_.push_back(static_cast<std::byte>(c));
    }
    void u8(std::uint8_t v) { out_.push_back(static_cast<std::byte>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void i32(std::int32_t v) {
        const auto bits = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
    // The length counts bytes, not characters, and is at most 65535. A length of 300 is written as
    // 2C 01.
    void string(std::string_view text) {
        if (text.size() > std::numeric_limits<std::uint16_t>::max())
            throw LayoutError("layout string too long: " + std::string(text.substr(0, 40)) + "...");
        u16(static_cast<std::uint16_t>(text.size()));
        bytes(text);
    }
    void name(std::string_view text, const char* what) {
        if (text.empty())
            throw LayoutError(std::string("layout has an empty ") + what);
        string(text);
    }
    void object(const StoredObject& object) {
        name(object.class_name, "class name");
        name(object.name, "component name");
        for (const auto& property : object.properties) {
            name(property.name, "property name");
            u8(static_cast<std::uint8_t>(property.value.kind));
            // Strings and handlers share one payload form; only the tag tells them apart.
            if (property.value.kind == StoredValue::Kind::integer)
                i32(property.value.integer);
            else
                string(property.value.text);
        }
        // Closes the property list even when there are no properties; the one after the children
        // closes theirs. An object with neither therefore ends in four zero bytes.
        string("");
        for (const auto& child : object.children)
            this->object(child);
        string("");
    }
    std::vector<std::byte> take() { return std::move(out_); }

private:
    std::vector<std::byte> out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::byte> in)
        : in_(in) {}

    StoredObject stream() {
        // The size is tested first, so that a very short input is reported as lacking the
        // signature and not as cut off.
        if (in_.size() < signature.size() || take(signature.size()) != signature)
            fail("it does not start with the signature TPF0");
        StoredObject root;
        if (!object(root, 0))
            fail("it holds no component");
        if (pos_ != in_.size())
            fail("bytes follow the root component");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw LayoutError("damaged form layout at byte " + std::to_string(pos_) + ": " + why);
    }

    // pos_ never passes the end, so the subtraction cannot wrap. The view points into the input;
    // string() makes the copy that the tree keeps.
    std::string_view take(std::size_t count) {
        if (in_.size() - pos_ < count)
            fail("it ends in the middle of a value");
        const auto* start = reinterpret_cast<const char*>(in_.data() + pos_);
        pos_ += count;
        return {start, count};
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint16_t u16() {
        // Read in a statement of its own, because the operands of | have no fixed order of
        // evaluation.
        const std::uint16_t low = u8();
        return static_cast<std::uint16_t>(low | (std::uint16_t{u8()} << 8));
    }
    std::int32_t i32() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8)
            bits |= std::uint32_t{u8()} << shift;
        return static_cast<std::int32_t>(bits);
    }
    std::string string() { return std::string(take(u16())); }

    // Reads one object into `object`; false at the end marker of a child list.
    bool object(StoredObject& object, std::size_t depth) {
        if (depth > deepest_nesting)
            fail("components are nested too deeply");
        object.class_name = string();
        if (object.class_name.empty())
            return false;
        object.name = string();
        if (object.name.empty())
            fail("a " + object.class_name + " has no name");
        for (std::string name = string(); !name.empty(); name = string()) {
            StoredProperty property{.name = name, .value = {}};
            const auto tag = static_cast<StoredValue::Kind>(u8());
            switch (tag) {
            case StoredValue::Kind::integer:
                property.value = StoredValue::of(i32());
                break;
            case StoredValue::Kind::string:
                property.value = StoredValue::of(string());
                break;
            case StoredValue::Kind::handler:
                property.value = StoredValue::handler(string());
                break;
            default:
                fail("property " + name + " of " + object.name + " has an unknown value type");
            }
            object.properties.push_back(std::move(property));
        }
        // The child is reset after each move, since object() appends to its lists. The call that
        // returns false has consumed the end marker.
        for (StoredObject child; this->object(child, depth + 1); child = {})
            object.children.push_back(std::move(child));
        return true;
    }

    std::span<const std::byte> in_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::byte> write_component_stream(const StoredObject& root) {
    Writer writer;
    writer.bytes(signature);
    writer.object(root);
    return writer.take();
}

StoredObject read_component_stream(std::span<const std::byte> stream) {
    return Reader(stream).stream();
}

} // namespace components
