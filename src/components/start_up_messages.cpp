/*
 * Holds back Qt's log messages while the window is being opened, so that a fatal start prints a
 * single line to stderr. The constructor installs hold, which queues messages in file-level state
 * because a Qt message handler is a plain function. started(), which the destructor also runs,
 * puts Qt's default handler back and prints the queue in order.
 */
#include "start_up_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace components {
namespace {

struct Held {
    QString category;
    QString text;
    QString formatted;
};

std::string program_name;
std::vector<Held> held;
bool holding = false;

QString one_line(QString text) {
    text.replace('\n', ' ');
    return text.simplified();
}

// Why no window could be opened, in the words of the platform plugin where it gave any.
QString reason(const QString& fatal) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    // The first held message of a qt.qpa category wins over the fatal text, which serves only when
    // there is none.
    for (const Held& message : held)
        if (message.category.startsWith("qt.qpa"))
            return one_line(message.text);
    return one_line(fatal);
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", program_name.c_str(),
                     reason(text).toLocal8Bit().constData());
        // _Exit runs no destructors or atexit handlers, so the line is flushed here; the held
        // messages go unprinted.
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({QString::fromUtf8(context.category != nullptr ? context.category : ""), text,
                    qFormatLogMessage(type, context, text)});
}

} // namespace

StartUpMessages::StartUpMessages(std::string program) {
    program_name = std::move(program);
    holding = true;
    qInstallMessageHandler(&hold);
}

StartUpMessages::~StartUpMessages() {
    started();
}

void StartUpMessages::started() {
    // A second call, as from the destructor after started(), stops here.
    if (!holding)
        return;
    holding = false;
    qInstallMessageHandler(nullptr);
    for (const Held& message : held)
        std::fprintf(stderr, "%s\n", message.formatted.toLocal8Bit().constData());
    held.clear();
}

} // namespace components
