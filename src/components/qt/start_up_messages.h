// Qt's messages while the application object starts. Qt ends the process with abort() when no
// platform plugin can start (no display, a display that cannot be opened, an unknown platform);
// here that ends the program with one line on stderr that says why, and exit code 1.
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

    // The application object has started: Qt's own handler again, and what was held back printed.
    void started();
};

} // namespace components
