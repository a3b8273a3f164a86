// The errors a run raises: each carries the message the error box shows.
#pragma once

#include <stdexcept>
#include <string>

namespace estimation {

// Base of every error the program reports to the user; what() is the message text.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
