// Watches a program's window on the running X server named by DISPLAY, for checks that start the
// program as a person would (scripts/fresh-check.sh): waits for the mapped top-level window with
// the given title, checks every second for the given time that it stays mapped and answers, then
// clicks its close box. Exit code 0 when all of that held, 1 when not, 2 for a bad command line.
#include "../tests/support/x11_session.h"

#include <QThread>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace std::chrono_literals;

bool read_seconds(const char* text, int& seconds) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, seconds);
    return error == std::errc() && stop == end && seconds >= 0;
}

} // namespace

int main(int argc, char** argv) {
    int up = 0, wait = 0;
    if (argc != 4 || !read_seconds(argv[2], up) || !read_seconds(argv[3], wait)) {
        std::fprintf(stderr, "usage: window_probe TITLE UP_SECONDS WAIT_SECONDS\n"
                             "Waits up to WAIT_SECONDS for the window TITLE on $DISPLAY, checks\n"
                             "that it stays up for UP_SECONDS, then closes it.\n");
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    testing_support::X11Session x(display != nullptr ? display : "", std::chrono::seconds(wait));
    if (!x.running()) {
        std::fprintf(stderr, "window_probe: cannot connect to the X server\n");
        return 1;
    }
    const unsigned long window = x.find_window(argv[1], std::chrono::seconds(wait));
    if (window == 0) {
        std::fprintf(stderr, "window_probe: no window \"%s\" within %d s\n", argv[1], wait);
        return 1;
    }
    std::printf("window_probe: window \"%s\" is up\n", argv[1]);
    for (int second = 1; second <= up; ++second) {
        QThread::sleep(1); // the time it has to stay up, not a wait for something
        if (!x.shown(window) || !x.answers(window, 60s)) {
            std::fprintf(stderr,
                         "window_probe: the window went away or stopped answering after %d s\n",
                         second);
            return 1;
        }
    }
    std::printf("window_probe: up and answering for %d s; closing it\n", up);
    x.close(window);
    return 0;
}
