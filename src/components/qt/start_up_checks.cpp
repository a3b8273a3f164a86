#include "start_up_checks.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace components {
namespace {

// Far more than the program uses on an ordinary desktop (about a dozen, a few more with a screen
// reader's bus), so that no library below Qt ever finds no descriptor free.
constexpr rlim_t open_files_needed = 64;

// The address space Qt and the window take beyond what the program has when it starts (its
// libraries, Qt's among them), with room to spare: 23 to 27 MiB were measured with Qt 6.4 and 6.8
// (the platform plugin, its threads, fonts, the icon's plugins, the window and its images).
constexpr std::size_t memory_room_needed = std::size_t{64} << 20;

// The program's address space now, in bytes, where the system says.
std::optional<std::size_t> address_space_in_use() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    const long page_size = sysconf(_SC_PAGESIZE);
    if (!(statm >> pages) || page_size <= 0)
        return std::nullopt;
    return pages * static_cast<std::size_t>(page_size);
}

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

MemoryRoom::MemoryRoom(const std::string& program) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    // Whether the room can be had is asked of the system itself: a mapping that reserves the
    // addresses alone, given back at once.
    void* room = mmap(nullptr, memory_room_needed, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room != MAP_FAILED) {
        munmap(room, memory_room_needed);
        return;
    }
    std::string needs = std::to_string(memory_room_needed / 1024) + " KiB more than";
    if (const auto in_use = address_space_in_use())
        needs += " the " + std::to_string(*in_use / 1024) + " KiB";
    cannot_open_the_window(program,
                           "memory is limited to " + std::to_string(limit.rlim_cur / 1024) +
                               " KiB (ulimit -v), and it needs " + needs + " it has as it starts");
}

std::string why_the_screen_cannot_be_drawn_on() {
    // Only X servers are known to offer such depths; a window of the program's is not shown yet.
    if (QGuiApplication::platformName() != "xcb")
        return {};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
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
    if (drawable)
        return {};
    return "the screen has " + std::to_string(screen->depth()) +
           " bits per pixel, a colour depth Qt cannot draw in (16 or 24 are needed)";
}

} // namespace components
