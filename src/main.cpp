// Start-up: read the number format, create the application and its window, run until closed.
#include "components/application.h"
#include "estimation/decimal_separator.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    estimation::set_decimal_separator(estimation::locale_decimal_separator());
    components::TApplication application(argc, argv);
    application.Initialize();
    application.SetIcon(":/icons/org.montecarlopi.MonteCarloPi.svg",
                        "org.montecarlopi.MonteCarloPi");
    application.CreateForm(ui::Form1);
    return application.Run();
}
