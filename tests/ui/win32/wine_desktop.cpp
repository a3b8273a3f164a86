#include "wine_desktop.h"

#include <QDir>
#include <QFile>

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Debian's wine64 package: the 64-bit loader and the server, as cmake/wine-run.sh uses them.
const QString wine = "/usr/lib/wine/wine64";
const QString wine_server = "/usr/lib/wine/wineserver";

// Far beyond what a loaded two-core machine needs; making a new prefix takes longest, about 20 s
// with four cores.
constexpr auto patience = 60s;
constexpr auto prefix_patience = 240s;

int milliseconds(std::chrono::milliseconds wait) {
    return static_cast<int>(wait.count());
}

std::string unescaped(const QByteArray& field) {
    std::string text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\' || i + 1 == field.size()) {
            text += c;
            continue;
        }
        switch (field[++i]) {
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'n':
            text += '\n';
            break;
        default:
            text += field[i];
        }
    }
    return text;
}

// One line of the report: KIND CLASS TEXT LEFT TOP WIDTH HEIGHT STYLE FOCUSED [ACTIVE].
bool parse(const QByteArray& line, ReportedWindow& window) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() < 9)
        return false;
    window.class_name = unescaped(fields[1]);
    window.text = unescaped(fields[2]);
    window.place =
        QRect(fields[3].toInt(), fields[4].toInt(), fields[5].toInt(), fields[6].toInt());
    window.style = fields[7].toULong(nullptr, 16);
    window.focused = fields[8] == "1";
    window.active = fields.size() > 9 && fields[9] == "1";
    return true;
}

} // namespace

QProcessEnvironment wine_environment(const QString& prefix, const QString& display,
                                     const QString& more_overrides) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("WINEPREFIX", prefix);
    environment.insert("WINEDEBUG", "-all");
    QString overrides = "mscoree,mshtml=";
    if (!more_overrides.isEmpty())
        overrides += ";" + more_overrides;
    environment.insert("WINEDLLOVERRIDES", overrides);
    environment.insert("LC_ALL", "C.UTF-8");
    return environment;
}

WineDesktop::WineDesktop(const QString& prefix, const QString& window_report, QSize screen)
    : prefix_(QDir(prefix).absolutePath())
    , window_report_(window_report)
    , x_(std::make_unique<X11Session>(screen))
    , screen_(screen) {
    if (!x_->running()) {
        failure_ = "no X server (Xvfb) could be started";
        return;
    }
    environment_ = wine_environment(prefix_, x_->display_name());

    if (!x_->start_window_manager()) {
        failure_ = "the window manager (Openbox) did not start";
        return;
    }

    // The prefix's server may still be up from the core tests, with no display: it is ended,
    // and a new one keeps the services and Wine's desktop on this display until the end (or the
    // next change of dots per inch).
    QDir().mkpath(prefix_);
    failure_ = start_wine();
}

QString WineDesktop::start_wine() {
    run_wine_tool(wine_server, {"--kill"}, patience);
    run_wine_tool(wine_server, {"--wait"}, patience);
    if (!run_wine_tool(wine_server, {"--persistent"}, patience))
        return "the Wine server did not start";
    wine_started_ = true;
    // The first program starts the services (and makes the prefix when it is new); one of no
    // output, for the services keep the output of the program that started them.
    if (!run_wine_tool(wine, {"cmd.exe", "/c", "exit"}, prefix_patience))
        return "Wine did not start its services in " + prefix_;
    return {};
}

WineDesktop::~WineDesktop() {
    // Every Windows program of the prefix ends with its server, before the display goes away.
    if (wine_started_) {
        run_wine_tool(wine_server, {"--kill"}, patience);
        run_wine_tool(wine_server, {"--wait"}, patience);
    }
}

bool WineDesktop::run_wine_tool(const QString& tool, const QStringList& arguments,
                                std::chrono::milliseconds wait) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, arguments);
    if (!process.waitForFinished(milliseconds(wait))) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool WineDesktop::set_text(const QString& title, int child_number, const QString& piece,
                           int times) {
    return run_wine_tool(
        wine, {window_report_, title, QString::number(child_number), piece, QString::number(times)},
        patience);
}

bool WineDesktop::tell_dpi_changed(const QString& title, int dpi) {
    return run_wine_tool(wine, {window_report_, title, QString::number(dpi)}, patience);
}

bool WineDesktop::set_dpi(int dpi) {
    if (dpi == dpi_)
        return true;
    if (!run_wine_tool(wine,
                       {"reg", "add", R"(HKCU\Control Panel\Desktop)", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", QString::number(dpi), "/f"},
                       patience))
        return false;
    // Wine 10 gives its monitors the dots per inch it read when its desktop started, and a
    // program started later keeps to them whatever the registry now says (Wine 8 read LogPixels
    // again for each program): the desktop starts anew with the prefix's server.
    failure_ = start_wine();
    if (!failure_.isEmpty())
        return false;
    dpi_ = dpi;
    return true;
}

void WineDesktop::start_without_display(QProcess& process, const QString& program) {
    QProcessEnvironment environment = environment_;
    environment.insert("DISPLAY", "");
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(wine, {program});
}

void WineDesktop::start(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setProcessEnvironment(environment_);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(wine, QStringList{program} + arguments);
}

WindowReport WineDesktop::report(const QString& title) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(wine, {window_report_, title});
    WindowReport report;
    if (!process.waitForFinished(milliseconds(patience))) {
        process.kill();
        process.waitForFinished();
        return report;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return report;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        ReportedWindow window;
        if (line.startsWith("window\t") && parse(line, window)) {
            report.window = window;
            report.found = true;
        } else if (line.startsWith("child\t") && parse(line, window)) {
            report.children.push_back(window);
        }
    }
    return report;
}

} // namespace testing_support
