// The program the tests start as a user would: the one this build made, or another copy of it
// (the installed one) that the test's caller names in MC_PROGRAM_UNDER_TEST.
#pragma once

#include <QString>
#include <QtGlobal>

namespace testing_support {

inline QString program_under_test() {
    return qEnvironmentVariableIsEmpty("MC_PROGRAM_UNDER_TEST")
               ? QString(MC_PROGRAM_PATH)
               : qEnvironmentVariable("MC_PROGRAM_UNDER_TEST");
}

} // namespace testing_support
