// Thousands of consecutive clicks on the real window with random and hostile texts, every error box
// answered OK: after each, the labels and the picture are exactly what the last good run left, and
// memory stays flat from the first thousand runs to the last.
#include "../../support/modal_boxes.h"
#include "components/qt/error_box.h"
#include "components/raster.h"
#include "estimation/run.h"
#include "window_fixture.h"

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace ui {
namespace {

using testing_support::Answer;
using testing_support::answer_box;
using testing_support::WindowTest;

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

const std::vector<std::string> hostile = {
    "",
    " ",
    "\t",
    "abc",
    std::string(256, '9'),
    std::string(255, ' ') + "1",
    "４２",
    "Пуск",
    "-0",
    "+",
    "-",
    "$",
    "0x",
    "%2",
    "&8",
    "1e3",
    "1.5",
    "9999999999",
    "-2147483648",
    "2147483647",
    "2147483648",
    "$FFFFFFFF",
    "\t7",
    "7 ",
    "ø",
    "😀",
    "\"",
    "0",
    "-5",
    "x7",
    "%1111",
    "&777",
};

std::string pick(std::mt19937& random, const std::vector<std::string>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

TEST_F(WindowTest, SurvivesThousandsOfRunsAndErrors) {
    // At least this many runs and this many error boxes, the boxes about half of all runs.
    const int runs_wanted = qEnvironmentVariableIntValue("SOAK_RUNS") > 0
                                ? qEnvironmentVariableIntValue("SOAK_RUNS")
                                : 3000;
    const int boxes_wanted = qEnvironmentVariableIntValue("SOAK_BOXES") > 0
                                 ? qEnvironmentVariableIntValue("SOAK_BOXES")
                                 : 2000;
    std::mt19937 random(20261221);
    const auto number = [&](int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    };
    long after_box_500 = 0;
    int errors = 0;
    int run = 0;
    form->show();
    while (run < runs_wanted || errors < boxes_wanted) {
        ++run;
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        const std::string radius =
            kind < 3   ? pick(random, hostile)
            : kind < 4 ? pick(random, {"2147483647", "-2147483648", "46341", "536870912", "-46341"})
                       : number(-150, 300);
        // Counts stay small for speed: hostile texts, but no 2147483647 points.
        std::string count = kind >= 4 && kind <= 6 ? pick(random, hostile)
                            : kind == 7            ? pick(random, {"0", "-1", "100000", "1"})
                                                   : number(-20, 3000);
        if (count == "2147483647")
            count = "2147483648";

        // What the run must do, worked out on a copy of the picture from the same state.
        using namespace estimation;
        const auto state = std::make_tuple(R, N, M, I, X, Y);
        components::Raster expected_picture = form->Image1->has_canvas()
                                                  ? form->Image1->Canvas().raster()
                                                  : components::Raster(200, 200);
        QString expected_box;
        RunTexts expected{form->Label5->Caption(), form->Label6->Caption()};
        try {
            expected = run_estimation(radius, count, expected_picture);
        } catch (const Exception& error) {
            expected_box = components::shown_error_text(error.Message(), error.quoted());
        }
        const auto expected_state = std::make_tuple(R, N, M, I, X, Y);
        std::tie(R, N, M, I, X, Y) = state;

        form->Edit1->SetText(radius);
        form->Edit2->SetText(count);
        const auto box = answer_box([&] { form->Button1->click(); }, Answer::ok);
        QApplication::processEvents();

        const std::string what =
            "run " + std::to_string(run) + ": R \"" + radius + "\", N \"" + count + "\"";
        ASSERT_EQ(box.shown, !expected_box.isEmpty()) << what;
        if (box.shown) {
            ASSERT_EQ(box.text, expected_box) << what;
            if (++errors == 500)
                after_box_500 = resident_kib();
        }
        ASSERT_EQ(form->Label5->Caption(), expected.area) << what;
        ASSERT_EQ(form->Label6->Caption(), expected.pi) << what;
        ASSERT_TRUE(expected_state == std::make_tuple(R, N, M, I, X, Y)) << what;
        const auto& picture = form->Image1->Canvas().raster();
        ASSERT_TRUE(std::equal(picture.pixels().begin(), picture.pixels().end(),
                               expected_picture.pixels().begin()))
            << what;
        ASSERT_TRUE(form->isVisible() && form->isEnabled()) << what;
    }
    const long at_the_end = resident_kib();
    std::printf("[ soak     ] %d runs, %d error boxes; resident %ld KiB after box 500, %ld KiB "
                "after the last\n",
                run, errors, after_box_500, at_the_end);
    RecordProperty("resident_kib_after_box_500", static_cast<int>(after_box_500));
    RecordProperty("resident_kib_at_end", static_cast<int>(at_the_end));
    // One box serves every error and a run allocates nothing that outlives it, so memory does not
    // grow with the count of boxes; the bound only allows for the allocator's own slack.
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back (its quarantine) and so grows by design; there
    // LeakSanitizer checks that nothing is lost.
    std::printf("[ soak     ] memory bound not checked: AddressSanitizer's quarantine grows\n");
#else
    EXPECT_LT(at_the_end - after_box_500, 1024) << "memory grew";
#endif
}

} // namespace
} // namespace ui
