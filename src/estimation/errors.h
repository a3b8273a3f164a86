// The errors a run raises: each carries the message the error box shows.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace estimation {

// Where a message quotes a text of the user's, in bytes of the message.
struct QuotedText {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Base of every error the program reports to the user. Message() is the whole message text, by
// length, so no character of a quoted text can cut it short as what() would.
class Exception : public std::runtime_error {
public:
    explicit Exception(std::string message, std::optional<QuotedText> quoted = std::nullopt)
        : std::runtime_error(message)
        , message_(std::move(message))
        , quoted_(quoted) {}

    const std::string& Message() const noexcept { return message_; }
    // The part of the message that is the user's own text, for a display that must keep it from
    // reordering the sentence around it.
    std::optional<QuotedText> quoted() const noexcept { return quoted_; }

private:
    std::string message_;
    std::optional<QuotedText> quoted_;
};

// A text that is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An invalid floating-point operation; the run raises it for 0 / 0.
class EInvalidOp : public Exception {
public:
    EInvalidOp()
        : Exception("Invalid floating point operation") {}
};

} // namespace estimation
