// What the program needs of the process and of the screen before it can show its window, checked
// where Qt would otherwise crash or hang: each lack ends the program with one line on stderr that
// says what is missing, and exit code 1, as a missing display does.
#pragma once

#include <string>

namespace components {

// Made before Qt starts: room for the files Qt and the libraries below it keep open (the
// connection to the display, each thread's event descriptors, fonts and plugins while they load).
// A soft limit below that is raised where the hard limit allows.
struct OpenFileRoom {
    explicit OpenFileRoom(const std::string& program);
};

// Made before Qt starts: room in the address space for Qt and the window. Where a limit of memory
// (ulimit -v) leaves too little, Qt runs out of it somewhere in its start-up, at another place for
// each limit and each Qt version (a thread, a plugin, the display's connection, an image), and
// ends with its own lines, a crash or a hang; the program ends before Qt starts instead. The limit
// is a choice of the user's, so it is never raised.
struct MemoryRoom {
    explicit MemoryRoom(const std::string& program);
};

// Once Qt has started: a screen Qt can draw on. An X server may offer a colour depth Qt has no
// image format for (8 bits per pixel): every paint of the window would fail. Says why the screen
// cannot be drawn on, or nothing where it can.
std::string why_the_screen_cannot_be_drawn_on();

} // namespace components
