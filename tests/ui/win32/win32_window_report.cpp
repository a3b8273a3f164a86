// win32_window_report.exe TITLE: what another program's window holds, as the Wine program tests
// read it, for they cannot see inside a window from X: the top-level window with exactly this
// title, then each of its direct child windows in Z order, one line each, fields separated by tabs:
//
//   window  CLASS  TEXT  LEFT  TOP  WIDTH  HEIGHT  STYLE  FOCUSED  ACTIVE
//   child   CLASS  TEXT  LEFT  TOP  WIDTH  HEIGHT  STYLE  FOCUSED
//
// The window's rectangle is its client area on the screen, a child's its place in the parent's
// client area. TEXT is UTF-8 with tab, carriage return, line feed and backslash written as \t,
// \r, \n and \\. STYLE is the window style in hexadecimal. FOCUSED is 1 for the window that has
// the keyboard focus in the window's thread, ACTIVE 1 when the window is that thread's active
// window. Exit code 1 when no such window exists or it does not answer within a few seconds (as
// while a run keeps it busy), 2 on a wrong command line.
//
// win32_window_report.exe TITLE CHILD TEXT TIMES: sets the text of that window's CHILD-th direct
// child (from 0, in Z order) to TEXT TIMES over, as a paste would, by WM_SETTEXT: thousands of
// keys would take minutes. Reports nothing; exit codes as above.
//
// win32_window_report.exe TITLE DPI: tells that window, as Windows does when it has moved to a
// monitor of other dots per inch, that it now lies at DPI (WM_DPICHANGED), with no suggested
// rectangle, which could not be handed to another program. Reports nothing; exit codes as above.
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// A busy program is asked again by the caller; a dead one must not hold the report up.
constexpr UINT answer_timeout_ms = 5000;

std::string utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

std::string escaped(const std::string& text) {
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '\t':
            result += "\\t";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\\':
            result += "\\\\";
            break;
        default:
            result += c;
        }
    }
    return result;
}

std::wstring class_of(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The text as the window's own procedure gives it: an edit control holds its text itself, so
// the copy the system keeps for the window is not enough. WM_GETTEXT is carried across processes.
bool text_of(HWND window, std::wstring& text) {
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, answer_timeout_ms,
                            &length) == 0)
        return false;
    std::vector<wchar_t> buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                            reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                            answer_timeout_ms, &copied) == 0)
        return false;
    text.assign(buffer.data(), copied);
    return true;
}

std::string fields(HWND window, const RECT& place, bool focused) {
    const auto style = static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE));
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%ld\t%ld\t%ld\t%ld\t%lx\t%d", place.left, place.top,
                  place.right - place.left, place.bottom - place.top, style, focused ? 1 : 0);
    return numbers;
}

int set_text(HWND window, const wchar_t* child_number, const wchar_t* piece, const wchar_t* times) {
    HWND child = GetWindow(window, GW_CHILD);
    for (long n = std::wcstol(child_number, nullptr, 10); child != nullptr && n > 0; --n)
        child = GetWindow(child, GW_HWNDNEXT);
    if (child == nullptr)
        return 1;
    std::wstring text;
    for (long n = std::wcstol(times, nullptr, 10); n > 0; --n)
        text += piece;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_ABORTIFHUNG, answer_timeout_ms, &result) != 0 &&
                   result == TRUE
               ? 0
               : 1;
}

// Places in the screen's own pixels, whatever the dots per inch: a program unaware of them is
// shown the places of a window that is aware of them scaled to 96 dpi (by Wine 10, as by
// Windows; Wine 8 shows them unscaled). Looked up at run time, as the program does.
void see_real_pixels() {
    using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(HANDLE);
    const auto set_awareness =
        reinterpret_cast<SetProcessDpiAwarenessContextFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    const auto per_monitor_v2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    if (set_awareness != nullptr)
        set_awareness(per_monitor_v2);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3 && argc != 5) {
        std::fputs("usage: win32_window_report TITLE [CHILD TEXT TIMES | DPI]\n", stderr);
        return 2;
    }
    see_real_pixels();
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr)
        return 1;
    if (argc == 5)
        return set_text(window, argv[2], argv[3], argv[4]);
    if (argc == 3) {
        const auto dpi = static_cast<WORD>(std::wcstol(argv[2], nullptr, 10));
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), 0,
                                   SMTO_ABORTIFHUNG, answer_timeout_ms, &result) != 0
                   ? 0
                   : 1;
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread))
        return 1;

    std::string report;
    std::wstring text;
    if (!text_of(window, text))
        return 1;
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    report += "window\t" + escaped(utf8(class_of(window))) + "\t" + escaped(utf8(text)) + "\t" +
              fields(window, client, thread.hwndFocus == window) + "\t" +
              (thread.hwndActive == window ? "1" : "0") + "\n";

    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!text_of(child, text))
            return 1;
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        report += "child\t" + escaped(utf8(class_of(child))) + "\t" + escaped(utf8(text)) + "\t" +
                  fields(child, place, thread.hwndFocus == child) + "\n";
    }
    // One write: the caller reads a whole report or none. Binary: lines end in \n alone.
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
