// Makes the README's picture of the window: a run with R = 100 and N = 1000, headless.
#include "components/application.h"
#include "ui/Unit1.h"

#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_screenshot OUTPUT.png\n");
        return 2;
    }
    // Qt reads this when the application object is constructed, so it has to be set earlier. A
    // platform the caller chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    components::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(ui::Form1);
    if (ui::Form1 == nullptr)
        return 1;
    ui::Form1->show();
    ui::Form1->Edit1->SetText("100");
    ui::Form1->Edit2->SetText("1000");
    ui::Form1->Button1->click();
    // No event loop runs in main, so the picture shows the state click() left on returning.
    return ui::Form1->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
