// The binary component stream a stored form layout is kept in, and the tree it describes.
//
// Encoding (all integers little-endian):
//   stream   = "TPF0" object
//   object   = class:string name:string property* end child:object* end
//   property = name:string tag:u8 payload
//              tag 'I': payload int32                    (positions, sizes, tab order)
//              tag 'S': payload string                   (captions and texts, UTF-8)
//              tag 'H': payload string                   (an event handler, by its name)
//   string   = length:u16 bytes, never empty where a name or class is expected
//   end      = a string of length 0, closing a property list or a child list
// Nothing may follow the root object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace components {

struct StoredValue {
    enum class Kind : char { integer = 'I', string = 'S', handler = 'H' };
    Kind kind = Kind::integer;
    std::int32_t integer = 0;
    std::string text; // a string, or a handler's name

    static StoredValue of(std::int32_t v) {
        return {.kind = Kind::integer, .integer = v, .text = {}};
    }
    static StoredValue of(std::string v) {
        return {.kind = Kind::string, .integer = 0, .text = std::move(v)};
    }
    static StoredValue handler(std::string name) {
        return {.kind = Kind::handler, .integer = 0, .text = std::move(name)};
    }
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

struct StoredProperty {
    std::string name;
    StoredValue value;
    friend bool operator==(const StoredProperty&, const StoredProperty&) = default;
};

struct StoredObject {
    std::string class_name;
    std::string name;
    std::vector<StoredProperty> properties;
    std::vector<StoredObject> children;
    friend bool operator==(const StoredObject&, const StoredObject&) = default;
};

// A stream that is damaged, or a layout that names what does not exist; what() says which.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::byte> write_component_stream(const StoredObject& root);
StoredObject read_component_stream(std::span<const std::byte> stream);

} // namespace components
