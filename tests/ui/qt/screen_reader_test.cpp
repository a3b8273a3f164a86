// The real program with a real screen reader: Orca on a private X server, D-Bus session and
// accessibility bus. What Orca says is read from its debug log, where it writes every utterance it
// sends to speech ("SPEECH OUTPUT: '...'"); its speech is on, but it finds no speech server, so
// nothing is said aloud. The log is a pseudo-terminal, so Orca writes it line by line rather than
// in blocks.
#include "../../support/x11_session.h"
#include "desktop_bus.h"
#include "window_texts.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <X11/keysym.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::DesktopBus;
using testing_support::X11Session;

// A text of the window, to be matched literally in what Orca says.
QString escaped(const char* text) {
    return QRegularExpression::escape(QString::fromUtf8(text));
}

// Orca's log, a pseudo-terminal read all along, so that Orca is never held up writing it.
class OrcaLog {
public:
    OrcaLog() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        path_ = QString::fromLocal8Bit(ptsname(master_));
        reader_ = std::thread([this] {
            char buffer[65536];
            pollfd ready{master_, POLLIN, 0};
            while (!stop_) {
                if (poll(&ready, 1, 50) <= 0 || (ready.revents & POLLIN) == 0)
                    continue;
                const ssize_t got = read(master_, buffer, sizeof buffer);
                if (got <= 0)
                    continue;
                const std::lock_guard lock(mutex_);
                text_.append(buffer, got);
            }
        });
    }
    ~OrcaLog() {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        if (master_ >= 0)
            close(master_);
    }
    OrcaLog(const OrcaLog&) = delete;
    OrcaLog& operator=(const OrcaLog&) = delete;

    // The terminal Orca writes to; empty when none could be had.
    QString path() const { return path_; }
    QByteArray text() const {
        const std::lock_guard lock(mutex_);
        return text_;
    }

private:
    int master_ = -1;
    QString path_;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    QByteArray text_;
    std::thread reader_;
};

// What Orca logs as it starts to listen to the applications' events, last before its event loop:
// Orca 43 (Debian 12) and Orca 48 (Debian 13) word it differently.
const std::vector<QByteArray> orca_listening = {"ORCA: Starting registry",
                                                "ORCA: Starting Atspi main event loop"};

class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"orca", "dbus-daemon"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed, so Orca cannot start";
        if (!x.running())
            GTEST_SKIP() << "no X server (Xvfb) could be started for Orca";
        ASSERT_TRUE(home.isValid());
        environment = private_environment();

        bus = std::make_unique<DesktopBus>(environment);
        ASSERT_TRUE(bus->running()) << "no D-Bus session bus";
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());

        ASSERT_FALSE(log.path().isEmpty()) << "no pseudo-terminal for Orca's log";
        // Speech on, as for a user, but no speech server to speak: Orca then logs each utterance
        // and says nothing aloud. (With speech off, Orca 48 logs only what it says of the focus,
        // not the messages it presents, an announcement among them.) Its speech server, Speech
        // Dispatcher, is looked for on a socket of the scratch home's and not started.
        QProcessEnvironment orca_environment = environment;
        orca_environment.insert("SPEECHD_ADDRESS",
                                "unix_socket:" + home.filePath("run/no-speech-dispatcher"));
        orca_environment.insert("SPEECHD_CMD", "/bin/false");
        orca.setProcessEnvironment(orca_environment);
        orca.setProcessChannelMode(QProcess::MergedChannels);
        orca.start("orca", {"--enable", "speech", "--debug-file", log.path()});
        if (!orca.waitForStarted(5000))
            GTEST_SKIP() << "Orca could not start";
        if (!wait_for_log(orca_listening, 30s)) {
            if (orca.state() != QProcess::Running)
                GTEST_SKIP() << "Orca could not start: " << orca.readAll().toStdString();
            // Running, but not as this test knows it: no reason to skip.
            FAIL() << "Orca runs but has not logged that it listens; its log ends:\n"
                   << log.text().right(3000).toStdString();
        }

        QProcessEnvironment program_environment = environment;
        // Qt's accessibility bridge keeps a key event it gave up waiting on when Orca is slow to
        // answer (as under a sanitized build on a loaded machine): a leak of Qt's, not ours, which
        // the other tests of the sanitized build would show.
        program_environment.insert("ASAN_OPTIONS",
                                   environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        program.setProcessEnvironment(program_environment);
        // Its complaints of a screen reader slow to answer for a key are noise unless it fails.
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(MC_PROGRAM_PATH, {});
        ASSERT_TRUE(program.waitForStarted(5000));
        window = x.find_window(window_texts::window_caption, 15s);
        ASSERT_NE(window, 0u) << "the window did not appear";
        x.focus(window);
    }

    void TearDown() override {
        if (HasFailure())
            std::fprintf(stderr, "%s", program.readAllStandardError().constData());
        for (QProcess* process : {&program, &orca})
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished();
            }
    }

    // Everything the program's own environment would have on a desktop, in a scratch home, with no
    // accessibility forced on: the program finds the screen reader through the bus, as at a desk.
    QProcessEnvironment private_environment() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
              "QT_ACCESSIBILITY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME"})
            e.remove(name);
        const QString runtime = home.filePath("run");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        e.insert("HOME", home.path());
        e.insert("XDG_RUNTIME_DIR", runtime);
        e.insert("XDG_CONFIG_HOME", home.filePath("config"));
        e.insert("XDG_DATA_HOME", home.filePath("data"));
        e.insert("XDG_CACHE_HOME", home.filePath("cache"));
        e.insert("GSETTINGS_BACKEND", "memory");
        e.insert("DISPLAY", x.display_name());
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.insert("LC_ALL", "C.UTF-8");
        return e;
    }

    // Whether Orca logs one of the lines, up to `wait` or until it ends.
    bool wait_for_log(const std::vector<QByteArray>& lines, std::chrono::milliseconds wait) {
        bool logged = false;
        testing_support::eventually(
            [&] {
                const QByteArray text = log.text();
                logged = std::any_of(lines.begin(), lines.end(),
                                     [&](const QByteArray& line) { return text.contains(line); });
                return logged || orca.state() != QProcess::Running;
            },
            wait);
        return logged;
    }

    // What Orca has said so far, one utterance an entry; an utterance may span lines.
    QStringList spoken() const {
        // SPEECH OUTPUT: 'what was said' {voice}
        static const QRegularExpression utterance(R"(SPEECH OUTPUT: '(.*?)' ?\{[^{}\n]*\}\r?$)",
                                                  QRegularExpression::DotMatchesEverythingOption |
                                                      QRegularExpression::MultilineOption);
        QStringList said;
        for (auto match = utterance.globalMatch(QString::fromUtf8(log.text())); match.hasNext();)
            said << match.next().captured(1).remove('\r');
        return said;
    }

    // The first utterance after the first `after` ones that matches, or an empty match.
    QRegularExpressionMatch wait_for_speech(const QString& pattern, qsizetype after,
                                            std::chrono::milliseconds wait = 30s) {
        const QRegularExpression expected(pattern);
        QRegularExpressionMatch found;
        if (testing_support::eventually(
                [&] {
                    const QStringList said = spoken();
                    for (qsizetype i = after; i < said.size(); ++i)
                        if (found = expected.match(said[i]); found.hasMatch())
                            return true;
                    return false;
                },
                wait))
            return found;
        ADD_FAILURE() << "Orca did not say /" << pattern.toStdString() << "/; it said:\n"
                      << spoken().mid(after).join("\n").toStdString();
        return {};
    }

    X11Session x;
    QTemporaryDir home;
    QProcessEnvironment environment;
    OrcaLog log;
    std::unique_ptr<DesktopBus> bus;
    QProcess orca;
    QProcess program;
    unsigned long window = 0;
};

TEST_F(ScreenReader, OrcaSpeaksEachControlTheResultsOfARunAndTheErrorBox) {
    // An edit box by its label, and from Orca 48 on by its accessible name too; a button's role is
    // a "push button" to Orca 43, a "button" to Orca 48.
    wait_for_speech("^" + escaped(window_texts::window_caption) + " frame", 0);
    wait_for_speech(QString("^%1 (%2 )?text")
                        .arg(escaped(window_texts::Label1_accessible_name),
                             escaped(window_texts::Edit1_accessible_name)),
                    0);
    x.type("100");
    auto before = spoken().size();
    x.press(XK_Tab);
    wait_for_speech("^" + escaped(window_texts::Button1_accessible_name) + " (push )?button",
                    before);
    before = spoken().size();
    x.press(XK_Tab);
    wait_for_speech(QString("^%1 (%2 )?text")
                        .arg(escaped(window_texts::Label2_accessible_name),
                             escaped(window_texts::Edit2_accessible_name)),
                    before); // the empty box
    x.type("1000");
    x.press_with_shift(XK_Tab);

    // The results, without the focus leaving the button.
    before = spoken().size();
    x.press(XK_space);
    const auto results = wait_for_speech(
        escaped(window_texts::Label5_accessible_name_prefix) + R"( (\d+(?:\.\d+)?), )" +
            escaped(window_texts::Label6_accessible_name_prefix) + R"( (\d(?:\.\d+)?)\.?$)",
        before);
    ASSERT_TRUE(results.hasMatch());
    const double area = results.captured(1).toDouble(), pi = results.captured(2).toDouble();
    EXPECT_NEAR(area, 100.0 * 100.0 * pi, 1e-6 * area); // S = R² · pi for R = 100
    EXPECT_GT(pi, 2.5);
    EXPECT_LT(pi, 3.8);

    // N = 0: the error box's message, as it opens.
    x.press(XK_Tab);
    x.type("0"); // replaces the selected "1000"
    x.press_with_shift(XK_Tab);
    before = spoken().size();
    x.press(XK_space);
    wait_for_speech("dialog " + escaped(window_texts::error_box_invalid_operation) +
                        R"(\s+Press OK to ignore)",
                    before);
    const unsigned long box = x.find_window(window_texts::error_box_title, 5s);
    ASSERT_NE(box, 0u);
    x.focus(box);
    x.press(XK_Escape);
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
