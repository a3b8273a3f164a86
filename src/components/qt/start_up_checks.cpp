#include "start_up_checks.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace components {
namespace {

// Far more than the program uses on an ordinary desktop (about a dozen, a few more with a screen
// reader's bus), so that no library below Qt ever finds no descriptor free.
constexpr rlim_t open_files_needed = 64;

// The probe's own failures are no news.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

[[noreturn]] void cannot_open_the_window(const std::string& program, const std::string& why) {
    std::fprintf(stderr, "%s: cannot open the window: %s\n", program.c_str(), why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

OpenFileRoom::OpenFileRoom(const std::string& program) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= open_files_needed)
        return;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= open_files_needed) {
        limit.rlim_cur = open_files_needed;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return;
    }
    cannot_open_the_window(program, "only " + std::to_string(limit.rlim_cur) +
                                        " files may be open at once (ulimit -n), and it needs " +
                                        std::to_string(open_files_needed));
}

void check_screen_can_be_drawn_on(const std::string& program) {
    // Only X servers are known to offer such depths; a window of the program's is not shown yet.
    if (QGuiApplication::platformName() != "xcb")
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    bool drawable = false;
    const QtMessageHandler messages = qInstallMessageHandler(&quiet);
    {
        QWindow probe(screen);
        probe.resize(1, 1);
        probe.create();
        QBackingStore store(&probe);
        store.resize(QSize(1, 1));
        store.beginPaint(QRegion(0, 0, 1, 1));
        const QPaintDevice* device = store.paintDevice();
        drawable = device != nullptr && device->paintEngine() != nullptr;
        store.endPaint();
    }
    qInstallMessageHandler(messages);
    if (!drawable)
        cannot_open_the_window(program, "the screen has " + std::to_string(screen->depth()) +
                                            " bits per pixel, a colour depth Qt cannot draw in "
                                            "(16 or 24 are needed)");
}

} // namespace components
