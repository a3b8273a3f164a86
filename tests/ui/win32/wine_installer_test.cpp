// The Windows installer under Wine, used as a school's IT uses it: installed silently into a fresh
// Wine prefix (msiexec /i ... /qn) over an older version, started from its Start-menu entry on a
// private X server, removed silently again (msiexec /x ... /qn). What was installed is read from
// the prefix itself: its files, and the registry as the Wine server saves it (system.reg for the
// machine, user.reg for the user) once the server has ended, for `wine reg query` prints nothing
// into a pipe. The tests run in order, each on what the one before left.
//
// Usage: wine_installer_tests [GoogleTest options] INSTALLER.msi OLDER.msi WINDOW_REPORT.exe
// WINEPREFIX (scripts/windows-test.sh runs it with the package's MSI and one of the same program
// with a lower version, in a new prefix).
//
// Where Wine differs from Windows in what these tests see:
// - Wine puts the Start-menu entry of a package for all users into the installing user's Start
//   menu; Windows into the one of all users (C:\ProgramData). The tests look in both.
// - Wine keeps the product's icon as ProductIcon of the product's Installer key and writes no
//   DisplayIcon into its entry in the list of installed programs, where Windows does; and it
//   writes the entry's EstimatedSize as 0, which Windows works out from the installed files.
// - Wine writes a file whose name has letters beyond ASCII (the entry's "π") only in a locale that
//   can encode them; in the C locale msiexec makes no Start-menu entry and still reports success.
//   The tests run Wine in C.UTF-8, whatever the caller's locale.
#include "../../support/x11_session.h"
#include "window_texts.h"
#include "wine_desktop.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::WineDesktop;

constexpr int patience_ms = 60000;
constexpr int prefix_patience_ms = 240000; // the first program makes the prefix

struct Paths {
    QString installer, older_installer, window_report, prefix;
};
Paths paths;

// Where the package puts things, in the prefix's drive C.
const QString install_folder = "Program Files/Monte Carlo Pi";
const QString entry_name = QString::fromUtf8("Monte Carlo π.lnk");
// The registry keeps letters beyond ASCII as \x escapes of their code.
const std::string product_name = "Monte Carlo \\x3c0";
const std::string uninstall_key =
    "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\";

QString drive_c() {
    return paths.prefix + "/drive_c/";
}

// With no display, and no menu entries made on this machine for the Start-menu entries of the
// prefix (winemenubuilder writes them into the user's home).
QProcessEnvironment installer_environment() {
    return testing_support::wine_environment(paths.prefix, "", "winemenubuilder.exe=d");
}

// Runs a program and returns its exit code (-1: it did not end in time or crashed); its output is
// kept in `output` when asked for.
int run(const QString& program, const QStringList& arguments, int wait_ms,
        QByteArray* output = nullptr) {
    QProcess process;
    process.setProcessEnvironment(installer_environment());
    process.setStandardInputFile(QProcess::nullDevice());
    if (output == nullptr)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(wait_ms)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Runs msiexec with these arguments and waits until the prefix's server has ended with its last
// program, so that the registry files hold what it wrote.
int msiexec(const QStringList& arguments) {
    const int code =
        run("/usr/lib/wine/wine64", QStringList{"msiexec"} + arguments, prefix_patience_ms);
    run("/usr/lib/wine/wineserver", {"--wait"}, patience_ms);
    return code;
}

// One table of an MSI as msiinfo exports it: the rows after the three heading lines, each split
// at its tabs.
std::vector<QStringList> msi_table(const QString& msi, const QString& table) {
    QByteArray text;
    if (run("msiinfo", {"export", msi, table}, patience_ms, &text) != 0)
        return {};
    std::vector<QStringList> rows;
    const QStringList lines = QString::fromUtf8(text).remove('\r').split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 3; i < lines.size(); ++i)
        rows.push_back(lines[i].split('\t'));
    return rows;
}

QString msi_property(const QString& msi, const QString& name) {
    for (const QStringList& row : msi_table(msi, "Property"))
        if (row.size() == 2 && row[0] == name)
            return row[1];
    return {};
}

// A GUID as Windows Installer writes it into the names of its registry keys: {01234567-89AB-CDEF-
// 0123-456789ABCDEF} becomes 76543210BA98FEDC1032547698BADCFE.
std::string packed(const QString& guid) {
    const std::string hex = QString(guid).remove('{').remove('}').remove('-').toStdString();
    if (hex.size() != 32)
        return guid.toStdString();
    std::string packed;
    for (const auto& [start, length] : {std::pair{0, 8}, std::pair{8, 4}, std::pair{12, 4}}) {
        const std::string group = hex.substr(start, length);
        packed.append(group.rbegin(), group.rend());
    }
    for (std::size_t i = 16; i < 32; i += 2) {
        packed += hex[i + 1];
        packed += hex[i];
    }
    return packed;
}

// A registry file as the Wine server saves it: each key's name (as written between the brackets,
// its backslashes doubled) with its lines of values, name="value" or name=type:data.
using RegistryKeys = std::map<std::string, std::map<std::string, std::string>>;
RegistryKeys read_registry(const QString& file_name) {
    QFile file(paths.prefix + "/" + file_name);
    RegistryKeys keys;
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    std::map<std::string, std::string>* values = nullptr;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith('[')) {
            const qsizetype end = line.lastIndexOf(']');
            values = &keys[line.mid(1, end - 1).toStdString()];
        } else if (values != nullptr && line.startsWith('"')) {
            const qsizetype equals = line.indexOf("\"=");
            if (equals > 0)
                (*values)[line.mid(1, equals - 1).toStdString()] =
                    line.mid(equals + 2).toStdString();
        } else if (values != nullptr && line.startsWith("@=")) {
            (*values)["@"] = line.mid(2).toStdString();
        }
    }
    return keys;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The product codes of the entries named as ours in the list of installed programs of a registry
// file.
std::vector<std::string> our_entries(const RegistryKeys& keys) {
    std::vector<std::string> codes;
    for (const auto& [key, values] : keys) {
        const auto name = values.find("DisplayName");
        if (key.starts_with(uninstall_key) && name != values.end() &&
            name->second == quoted(product_name))
            codes.push_back(key.substr(uninstall_key.size()));
    }
    return codes;
}

// The files and folders under drive C whose path names the program, and the Start-menu entries.
QStringList our_files() {
    QStringList found;
    QDirIterator files(drive_c(),
                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next().mid(drive_c().size());
        if (path.contains("monte", Qt::CaseInsensitive) || path.endsWith(entry_name))
            found << path;
    }
    return found;
}

// The Start-menu entries of ours: in the menu of all users (where Windows puts them) or in a
// user's (where Wine does).
QStringList start_menu_entries() {
    QStringList menus = {"ProgramData/Microsoft/Windows/Start Menu/Programs"};
    for (const QString& user :
         QDir(drive_c() + "users").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        menus << "users/" + user + "/AppData/Roaming/Microsoft/Windows/Start Menu/Programs";
    QStringList found;
    for (const QString& menu : menus)
        if (QFileInfo::exists(drive_c() + menu + "/" + entry_name))
            found << menu + "/" + entry_name;
    return found;
}

class WineInstaller : public ::testing::Test {
protected:
    static QString installer() { return paths.installer; }
    static QString older_installer() { return paths.older_installer; }
};

// Installed for all users, silently: the program and its licence in Program Files, its Start-menu
// entry, and its entry in the list of installed programs, named, versioned and with its
// publisher, in the machine's registry.
TEST_F(WineInstaller, AnOlderVersionInstallsSilentlyForAllUsers) {
    ASSERT_TRUE(our_files().isEmpty())
        << "the prefix is not new: " << our_files().join(", ").toStdString();
    ASSERT_EQ(msiexec({"/i", older_installer(), "/qn"}), 0);

    const QString older_code = msi_property(older_installer(), "ProductCode");
    const QString version = msi_property(older_installer(), "ProductVersion");
    ASSERT_FALSE(older_code.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(drive_c() + install_folder + "/monte-carlo-pi.exe"));
    EXPECT_TRUE(QFileInfo::exists(drive_c() + install_folder + "/LICENSE.txt"));
    EXPECT_EQ(start_menu_entries().size(), 1) << start_menu_entries().join(", ").toStdString();

    const RegistryKeys machine = read_registry("system.reg");
    ASSERT_EQ(our_entries(machine), std::vector<std::string>{older_code.toStdString()});
    const auto& entry = machine.at(uninstall_key + older_code.toStdString());
    EXPECT_EQ(entry.at("DisplayVersion"), quoted(version.toStdString()));
    EXPECT_EQ(entry.at("Publisher"), quoted("Monte Carlo pi developers"));
    EXPECT_TRUE(
        entry.at("UninstallString").ends_with("\"MsiExec.exe /X" + older_code.toStdString() + "\""))
        << entry.at("UninstallString");
    EXPECT_TRUE(our_entries(read_registry("user.reg")).empty()) << "installed for one user";
}

// The newer version replaces the older one: one entry in the list, the newer one's, one program,
// one Start-menu entry; the older one's product is gone from the registry.
TEST_F(WineInstaller, ANewerVersionReplacesTheOlderInPlace) {
    ASSERT_EQ(msiexec({"/i", installer(), "/qn"}), 0);

    const QString code = msi_property(installer(), "ProductCode");
    const QString older_code = msi_property(older_installer(), "ProductCode");
    ASSERT_NE(code, older_code) << "each version has a product code of its own";
    const RegistryKeys machine = read_registry("system.reg");
    ASSERT_EQ(our_entries(machine), std::vector<std::string>{code.toStdString()});
    EXPECT_EQ(machine.at(uninstall_key + code.toStdString()).at("DisplayVersion"),
              quoted(msi_property(installer(), "ProductVersion").toStdString()));
    for (const auto& [key, values] : machine)
        EXPECT_EQ(key.find(packed(older_code)), std::string::npos) << key;

    // The program, its licence and the icon the installer keeps for the list of programs.
    const QStringList expected_files = {install_folder, install_folder + "/LICENSE.txt",
                                        install_folder + "/monte-carlo-pi.exe",
                                        "windows/Installer/" + code + "/monte_carlo_pi.ico"};
    QStringList files = our_files();
    for (const QString& entry : start_menu_entries())
        files.removeOne(entry);
    files.sort();
    EXPECT_EQ(files.join("\n").toStdString(), expected_files.join("\n").toStdString());
    EXPECT_EQ(start_menu_entries().size(), 1) << start_menu_entries().join(", ").toStdString();
    for (const QStringList& file : msi_table(installer(), "File")) {
        ASSERT_GE(file.size(), 4);
        const QString name = file[2].section('|', -1); // SHORT|LONG, or a name that is both
        EXPECT_EQ(QFileInfo(drive_c() + install_folder + "/" + name).size(), file[3].toLongLong())
            << name.toStdString() << " is not the newer version's";
    }

    // The list's icon: the MSI's, kept by the installer.
    const auto product =
        machine.find("Software\\\\Classes\\\\Installer\\\\Products\\\\" + packed(code));
    ASSERT_NE(product, machine.end());
    const std::string icon = product->second.at("ProductIcon"); // "C:\\windows\\...\\NAME.ico"
    QString icon_path = QString::fromStdString(icon).remove('"').replace("\\\\", "/");
    ASSERT_TRUE(icon_path.startsWith("C:/", Qt::CaseInsensitive)) << icon;
    QFile icon_file(drive_c() + icon_path.mid(3));
    ASSERT_TRUE(icon_file.open(QIODevice::ReadOnly)) << icon;
    EXPECT_TRUE(icon_file.read(4) == QByteArray("\0\0\1\0", 4)) << icon << " is no icon";
}

// The Start-menu entry starts the installed program: its window appears, and closes.
TEST_F(WineInstaller, TheStartMenuEntryStartsTheProgram) {
    const QStringList entries = start_menu_entries();
    ASSERT_EQ(entries.size(), 1);
    const std::vector<QStringList> shortcuts = msi_table(installer(), "Shortcut");
    ASSERT_EQ(shortcuts.size(), 1u);
    EXPECT_EQ(shortcuts[0].value(4).toStdString(), "[#program_exe]")
        << "the entry names the program itself";

    WineDesktop desktop(paths.prefix, paths.window_report);
    ASSERT_TRUE(desktop.failure().isEmpty()) << desktop.failure().toStdString();
    QProcess start;
    // start.exe opens the entry as Explorer does, and waits for the program it starts.
    desktop.start(start, "start.exe", {"/wait", "/unix", drive_c() + entries[0]});
    ASSERT_TRUE(start.waitForStarted(patience_ms)) << "Wine did not start";
    const unsigned long window = desktop.x().find_window(window_texts::window_caption,
                                                         std::chrono::milliseconds(patience_ms));
    ASSERT_NE(window, 0u) << "the program's window did not appear";
    EXPECT_TRUE(desktop.report(window_texts::window_caption).found);
    desktop.x().close(window);
    EXPECT_TRUE(desktop.x().wait_until_gone(window, std::chrono::milliseconds(patience_ms)));
    EXPECT_TRUE(start.waitForFinished(patience_ms)) << "the program did not end";
}

// Removed silently: no file, folder or Start-menu entry of ours, no file left in the installer's
// cache, and no registry key or value that names the product, its codes or its components.
TEST_F(WineInstaller, RemovalLeavesNothingOfOurs) {
    ASSERT_EQ(msiexec({"/x", installer(), "/qn"}), 0);

    EXPECT_TRUE(our_files().isEmpty()) << our_files().join(", ").toStdString();
    const QDir cache(drive_c() + "windows/Installer");
    EXPECT_TRUE(cache.entryList(QDir::Files).isEmpty())
        << cache.entryList(QDir::Files).join(", ").toStdString();

    std::vector<std::string> ours = {"monte carlo", "monte-carlo", "monte_carlo"};
    for (const QString& msi : {installer(), older_installer()}) {
        for (const char* name : {"ProductCode", "UpgradeCode"}) {
            const QString code = msi_property(msi, name);
            ours.push_back(code.toLower().toStdString());
            ours.push_back(QString::fromStdString(packed(code)).toLower().toStdString());
        }
        for (const QStringList& component : msi_table(msi, "Component"))
            ours.push_back(
                QString::fromStdString(packed(component.value(1))).toLower().toStdString());
    }
    for (const QString file_name : {"system.reg", "user.reg"}) {
        for (const auto& [key, values] : read_registry(file_name)) {
            std::string text = key;
            for (const auto& [name, value] : values)
                text += "\n" + name + "=" + value;
            const std::string lower = QString::fromStdString(text).toLower().toStdString();
            for (const std::string& mark : ours)
                EXPECT_TRUE(lower.find(mark) == std::string::npos)
                    << file_name.toStdString() << " keeps [" << text << "]";
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 5) {
        std::cerr << "usage: " << argv[0]
                  << " [GoogleTest options] INSTALLER.msi OLDER.msi WINDOW_REPORT.exe WINEPREFIX\n";
        return 2;
    }
    paths = {QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(),
             QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath(),
             QString::fromLocal8Bit(argv[3]),
             QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath()};
    return RUN_ALL_TESTS();
}
