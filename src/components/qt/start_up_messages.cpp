#include "start_up_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace components {
namespace {

struct Held {
    QString category;
    QString text;
    QString formatted;
};

// Qt may report from its own threads while it starts, so everything here is under the lock.
std::mutex lock;
std::string program_name;
std::vector<Held> held;
bool holding = false;
// What libraries below Qt write straight to stderr meanwhile (the Wayland client library does),
// kept in a file until Qt has started.
std::FILE* captured = nullptr;
int saved_stderr = -1;
// Qt's own handler, which messages go on to once the application object has started.
QtMessageHandler qt_handler = nullptr;

// Where a limit on memory is set, a note of it: a library or a plugin that cannot be loaded may
// have lacked the room.
std::string memory_limit_note() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    return " (memory is limited to " + std::to_string(limit.rlim_cur / 1024) + " KiB: ulimit -v)";
}

QString one_line(QString text) {
    text.replace('\n', ' ');
    return text.simplified();
}

QString first_captured_line() {
    if (captured == nullptr)
        return {};
    std::fflush(stderr);
    if (std::fseek(captured, 0, SEEK_SET) != 0)
        return {};
    char line[512] = {};
    return std::fgets(line, sizeof line, captured) != nullptr
               ? one_line(QString::fromLocal8Bit(line))
               : QString();
}

// Why no window could be opened: the platform's own words where it gave any, else the words of
// a library below it, else Qt's.
QString reason(const QString& fatal) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    for (const Held& message : held)
        if (message.category.startsWith("qt.qpa.") && message.category != "qt.qpa.plugin")
            return one_line(message.text);
    if (QString below = first_captured_line(); !below.isEmpty())
        return below;
    for (const Held& message : held)
        if (message.category.startsWith("qt.qpa."))
            return one_line(message.text);
    return one_line(fatal);
}

void restore_stderr() {
    if (saved_stderr < 0)
        return;
    std::fflush(stderr);
    ::dup2(saved_stderr, STDERR_FILENO);
    ::close(saved_stderr);
    saved_stderr = -1;
}

// Qt reports a thread it could not start and goes on without it, to wait for it for ever (the
// connection to the desktop bus does, and the display's event reader). Under a limit of memory or
// of processes that leaves no room for a thread's stack, the program ends here instead.
constexpr std::string_view thread_failure = "QThread::start: Thread creation error";

bool is_thread_failure(const QString& text) {
    return text.startsWith(QLatin1StringView(thread_failure.data(), thread_failure.size()));
}

[[noreturn]] void end_for_thread_failure(const QString& text) {
    // The system's reason follows in parentheses.
    QString why = text.mid(static_cast<qsizetype>(thread_failure.size())).trimmed();
    if (why.startsWith('(') && why.endsWith(')'))
        why = why.mid(1, why.size() - 2);
    std::string note = memory_limit_note();
    if (note.empty())
        note = " (too little memory, or too few processes allowed: ulimit -u)";
    std::fprintf(stderr, "%s: cannot start a thread: %s%s\n", program_name.c_str(),
                 one_line(why).toLocal8Bit().constData(), note.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// After start-up: every message to Qt's own handler, but for a thread that could not start.
void watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (is_thread_failure(text)) {
        const std::lock_guard guard(lock);
        end_for_thread_failure(text);
    }
    if (qt_handler != nullptr) {
        qt_handler(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
    if (type == QtFatalMsg)
        std::abort();
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard guard(lock);
    if (is_thread_failure(text)) {
        restore_stderr();
        end_for_thread_failure(text);
    }
    if (type == QtFatalMsg) {
        const QString why = reason(text);
        restore_stderr();
        std::fprintf(stderr, "%s: cannot open the window: %s%s\n", program_name.c_str(),
                     why.toLocal8Bit().constData(), memory_limit_note().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({QString::fromUtf8(context.category != nullptr ? context.category : ""), text,
                    qFormatLogMessage(type, context, text)});
}

} // namespace

StartUpMessages::StartUpMessages(std::string program) {
    const std::lock_guard guard(lock);
    program_name = std::move(program);
    holding = true;
    std::fflush(stderr);
    captured = std::tmpfile();
    saved_stderr = captured != nullptr ? ::dup(STDERR_FILENO) : -1;
    if (saved_stderr >= 0)
        ::dup2(::fileno(captured), STDERR_FILENO);
    qt_handler = qInstallMessageHandler(&hold);
}

StartUpMessages::~StartUpMessages() {
    started();
}

void StartUpMessages::started() {
    qInstallMessageHandler(&watch);
    const std::lock_guard guard(lock);
    if (!holding)
        return;
    holding = false;
    restore_stderr();
    if (captured != nullptr) { // passed on as written, unless the file cannot be read back
        char buffer[4096];
        if (std::fseek(captured, 0, SEEK_SET) == 0)
            for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, captured)) > 0;)
                std::fwrite(buffer, 1, read, stderr);
        std::fclose(captured);
        captured = nullptr;
    }
    for (const Held& message : held)
        std::fprintf(stderr, "%s\n", message.formatted.toLocal8Bit().constData());
    held.clear();
}

void StartUpMessages::cannot_open_the_window(const std::string& why) {
    const std::lock_guard guard(lock);
    restore_stderr();
    std::fprintf(stderr, "%s: cannot open the window: %s\n", program_name.c_str(), why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace components
