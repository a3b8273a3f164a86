#include "components/program_name.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace components {
namespace {

// The name a program file gives the program, and the build's name where it gives none.
TEST(ProgramName, IsTheFileNameWithoutDirectoryAndExtension) {
    struct Case {
        std::string path;
        std::string name;
    };
    std::vector<Case> cases = {
        {"monte-carlo-pi", "monte-carlo-pi"},
        {"/usr/bin/monte-carlo-pi", "monte-carlo-pi"},
        {"./pi", "pi"},
        {"build/pi.test.exe", "pi.test"}, // the last extension alone
        {"/opt/pi./run", "run"},          // a dot in the directory is none of the name's
        {"/tmp/.pi", ".pi"},              // a dot that begins the name is part of it
        {"/tmp/.pi.exe", ".pi"},
        {"\xCF\x80", "\xCF\x80"}, // π
        {"", "monte-carlo-pi"},   // no file: the build's name
        {"/usr/bin/", "monte-carlo-pi"},
    };
#ifdef _WIN32
    cases.push_back({"C:\\Program Files\\Monte Carlo Pi\\monte-carlo-pi.exe", "monte-carlo-pi"});
    cases.push_back({"C:\\pi\\", "monte-carlo-pi"});
#else
    cases.push_back({"/tmp/a\\b", "a\\b"}); // a backslash is a letter of a Linux file's name
#endif
    for (const auto& [path, name] : cases)
        EXPECT_EQ(program_name(path), name) << path;
}

} // namespace
} // namespace components
