// The main of every test that drives real widgets: headless unless told otherwise, one application
// object for the process, and a watchdog that fails a test instead of hanging on a box it did not
// expect.
#include "components/application.h"
#include "modal_boxes.h"

#include <QTimer>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    components::TApplication application(argc, argv);
    application.Initialize();
    testing_support::start_modal_watchdog();
    return RUN_ALL_TESTS();
}
