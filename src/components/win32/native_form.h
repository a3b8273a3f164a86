// The form as a top-level window: resizable, with the system menu and the minimise and maximise
// boxes, the window background, and its controls as its child windows.
#pragma once

#include "component.h"
#include "native_contract.h"
#include "window_handle.h"

#include <span>
#include <string_view>

namespace components {

class NativeForm : public TComponent {
public:
    NativeForm();
    ~NativeForm() override;

    WindowHandle handle() const { return window_; }
    // The dots per inch of the monitor the window lies on, to which its layout is scaled.
    int dpi() const { return dpi_; }
    // Raises LayoutError, naming the form by `description`, when its window could not be made.
    void require_window(std::string_view description) const;
    // Shows the window; closing it from here on ends the event loop.
    void show_as_main_window();

    void set_native_caption(std::string_view caption);
    // The client area at its place on the screen, the frame outside it.
    void set_client_area(const Bounds& client_area);
    // The controls in this order for Tab (the dialog keys follow the child windows' order); the
    // first one takes the focus whenever the window becomes active.
    void set_tab_order(std::span<TComponent* const> tab_stops);

private:
    friend struct form_messages;
    std::intptr_t handle_message(WindowHandle window, unsigned message, std::uintptr_t w,
                                 std::intptr_t l);

    WindowHandle window_ = nullptr;
    WindowHandle focus_ = nullptr; // the control to give the focus back to on activation
    bool main_window_ = false;
    int dpi_ = 96;
    unsigned long creation_error_ = 0; // the system's, when there is no window
};

static_assert(native_form_contract<NativeForm>);

} // namespace components
