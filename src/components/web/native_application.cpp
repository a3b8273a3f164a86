#include "native_application.h"

#include "form.h"
#include "program_name.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mc_dom_show_error_box, (const char* title, int title_size, const char* text,
                                    int text_size, void* application), {
    mcPage.showErrorBox(UTF8ToString(title, title_size), UTF8ToString(text, text_size),
                        application);
});
EM_JS(void, mc_dom_show_start_failure, (const char* title, int title_size, const char* text,
                                        int text_size), {
    mcPage.showStartFailure(UTF8ToString(title, title_size), UTF8ToString(text, text_size));
});
EM_JS(void, mc_dom_end_program, (), { mcPage.endProgram(); });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void mc_web_error_box_answered(components::NativeApplication* app,
                                                               int ok) {
    app->error_box_answered(ok != 0);
}

namespace components {

NativeApplication::NativeApplication(int, char**) {}

std::string NativeApplication::program_title() {
    return program_name({}); // the page is no file of the program's
}

int NativeApplication::run_event_loop(TForm& main_form) {
    main_form.show_as_main_window();
    // Back to the page with main()'s objects, the application and its window, left standing.
    emscripten_exit_with_live_runtime();
    __builtin_unreachable();
}

void NativeApplication::quit_event_loop() {
    // main() cannot be returned to: the page takes away the window, its controls and the box, and
    // the runtime ends here, with everything it holds, with the exit code of a window closed.
    mc_dom_end_program();
    emscripten_force_exit(0);
}

bool NativeApplication::ask_error_box(TForm*, const std::string& title, const std::string& text) {
    mc_dom_show_error_box(title.data(), static_cast<int>(title.size()), text.data(),
                          static_cast<int>(text.size()), this);
    return true;
}

void NativeApplication::error_box_answered(bool ok) {
    if (!ok)
        quit_event_loop();
}

void NativeApplication::show_start_failure(const std::string& title, const std::string& text) {
    mc_dom_show_start_failure(title.data(), static_cast<int>(title.size()), text.data(),
                              static_cast<int>(text.size()));
}

} // namespace components
