// Qt's messages while the application object starts. Qt ends the process with abort() when no
// platform plugin can start (no display, a display that cannot be opened, an unknown platform);
// here that ends the program with one line on stderr that says why, and exit code 1. So does, at
// any time, a thread Qt could not start, which it would wait for without end.
#pragma once

#include <string>

namespace components {

class StartUpMessages {
public:
    // Holds Qt's messages back from here on; program is the name the one line begins with.
    explicit StartUpMessages(std::string program);
    ~StartUpMessages();
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

    // The application object has started: messages go to Qt's own handler again (but for a
    // thread that could not start), and what was held back is printed.
    void started();

    // The application object has started, but the window cannot be had: what was held back is
    // dropped, and the program ends with one line that says why, and exit code 1.
    [[noreturn]] void cannot_open_the_window(const std::string& why);
};

} // namespace components
