// What the shared component classes expect of a back end: the window system's side of each class.
// A back end is a folder beside this file (qt/, win32/, web/) that the build puts on the include
// path. In it, native_application.h, native_form.h, native_button.h, native_edit.h,
// native_label.h and native_image.h each define the class of that name in namespace components
// (NativeApplication, NativeForm, ...), and each header checks its class against its concept
// below right after it,
//     static_assert(native_button_contract<NativeButton>);
// so a member missing in one back end fails that back end's every build, naming the requirement.
// The shared class derives from its Native class: TButton from NativeButton, and so on. Beside
// these classes a back end defines read_resource (resource.h) over the program's own resources,
// and its CMakeLists.txt defines mc_embed_resource, which puts a compiled layout among them.
//
// One thread runs it all: the shared code calls these members on the thread of the event loop, and
// a back end calls the shared code back on it alone, never from within another such call unless
// said below. A member named here is public, so that the concepts see it; the shared class alone
// calls it (the program uses Caption, Text, Canvas and the like). Texts are UTF-8 both ways.
#pragma once

#include "component.h"

#include <concepts>
#include <span>
#include <string>
#include <string_view>

namespace components {

class TCanvas;
class TForm;

// A control of a form, and the form itself: a component (component.h) whose window system's
// members the back end implements, none calling anything back. A control's bounds and set_bounds
// are its place in its form's client area, pure virtual in TComponent, so every back end's
// control defines them (a form's are TForm's: its client area, which set_client_area puts on the
// screen). set_accessible_name and set_accessible_description (what a screen reader announces)
// do nothing unless the back end overrides them, as not every back end does: Win32's standard
// controls tell an accessibility client their own texts. Each concept below asks for its class to
// be made, which shows that nothing else is left pure virtual.
template <class N>
concept native_component_contract = std::derived_from<N, TComponent>;

// The probes below complete a control as its shared class does, overriding the callbacks the back
// end declares pure virtual, to check what is left can be made. A callback missing in the back
// end, or not virtual there, is an error in the probe ("marked override, but does not override").
namespace contract_probe {

template <class NativeForm>
struct Form final : NativeForm {
    Bounds bounds() const override { return {}; }
    void set_bounds(const Bounds&) override {}
};

template <class NativeButton>
struct Button final : NativeButton {
    using NativeButton::NativeButton;
    void deliver_click() override {}
};

template <class NativeImage>
struct Image final : NativeImage {
    using NativeImage::NativeImage;
    TCanvas* shown_canvas() override { return nullptr; }
};

} // namespace contract_probe

// The application object's side (application.h): the window system started for the program, its
// event loop and its boxes. TApplication makes one, in main, before any form.
template <class N>
concept native_application_contract = requires(N& application, TForm& form, TForm* main_form,
                                               const std::string& text, std::string_view name) {
    // Starts the window system (argc and argv as main got them; no argument is read); where none
    // can start, ends the process here with one line on stderr that says why, and exit code 1.
    requires std::constructible_from<N, int, char**>;
    // Settings for every window to come (such as the font); called once, before any form.
    application.initialize();
    // The program's icon (a resource's name) and the desktop entry its windows belong to, by
    // main before the first form; does nothing where the system finds both by itself.
    application.SetIcon(name, name);
    // The program's name, the error boxes' title: the executable's name without directory and
    // extension. Static, as TApplication::Title is; called while the application object exists.
    { N::program_title() } -> std::same_as<std::string>;
    // Shows form, the main window, and runs the event loop until that window is closed (exit
    // code 0) or quit_event_loop ends it; returns the exit code. The forms are destroyed
    // after it returns, so a system whose event loop outlives main must not return.
    { application.run_event_loop(form) } -> std::same_as<int>;
    // Ends the event loop, exit code 0, once the handler that calls it has returned; called
    // from a click's handler, after the error box's Cancel.
    application.quit_event_loop();
    // The standard error box: title, text (lines broken by '\n'; plain, never markup) with
    // the error icon and OK, the default, and Cancel; modal, owned by main_form (nullptr
    // before it exists). Returns once answered: true for OK, false for Cancel, Esc or the close
    // box. Called from a click's handler, once per error until the first Cancel: while it is
    // shown, the windows repaint (the picture shows the run's drawing) but the form takes no
    // input, so no click reaches a handler. All of any text can be read and the buttons stay
    // on the screen (the box scrolls, or shows the text's middle shortened).
    { application.ask_error_box(main_form, text, text) } -> std::same_as<bool>;
    // Destroys the error box, if one was made, before the forms go; from ~TApplication.
    application.close_error_box();
    // The box for a start that failed (the stored layout cannot be read; no window exists):
    // title and text with OK alone, modal; returns once answered. The program then ends.
    application.show_start_failure(text, text);
};

// The form's side (form.h): a top-level window, the parent of its controls. TForm's constructor
// makes it; the stored layout then checks that it has a window, sets its caption, creates its
// controls (TForm owns each from then on, and destroys them, the last created first, before
// this window), calls every control's loaded(), then set_client_area and set_tab_order, once
// each. run_event_loop shows it. A control may outlive its window, though: the form's window,
// closed first, takes its child windows with it.
template <class N>
concept native_form_contract = requires(N& form, std::string_view caption,
                                        const Bounds& client_area,
                                        std::span<TComponent* const> tab_stops) {
    requires native_component_contract<N>;
    // The window, hidden until shown: resizable, with the system's frame, title bar and buttons.
    requires std::default_initializable<contract_probe::Form<N>>;
    // Raises LayoutError, naming the form by the text given, where its window could not be made;
    // called once its name is known, before anything else is set.
    form.require_window(caption);
    // The window's title.
    form.set_native_caption(caption);
    // Puts the client area (the window without its frame) at client_area's left and top on the
    // screen, client_area's width by height.
    form.set_client_area(client_area);
    // Tab and Shift+Tab go through these controls, the form's own, in this order, and only them;
    // the first takes the focus, and whichever had it takes it back when the window is activated
    // again.
    form.set_tab_order(tab_stops);
};

// The push button's side (button.h). Never the default button: Enter in an edit box clicks
// nothing.
template <class N>
concept native_button_contract = requires(N& button, std::string_view caption) {
    requires native_component_contract<N>;
    // A child control of the form, made with the class's callback in place.
    requires std::constructible_from<contract_probe::Button<N>, TForm&>;
    // The button's text.
    button.set_native_caption(caption);
    // The callback, pure virtual here, that TButton overrides: the back end calls it once per
    // click, by the mouse, by Space, or by Enter while the button has the focus (a key held down
    // clicks once). It runs the click's handler, which may take long and may show the error box;
    // no event is handled meanwhile but those of the box.
    button.deliver_click();
};

// The one-line edit box's side (edit.h).
template <class N>
concept native_edit_contract = requires(N& edit, const N& shown, std::string_view text) {
    requires native_component_contract<N>;
    // A child control of the form that takes typing and pasting.
    requires std::constructible_from<N, TForm&>;
    // The text in the box now, which may hold a NUL typed or pasted; TEdit drops it.
    { shown.native_text() } -> std::same_as<std::string>;
    // Shows text, which has no NUL, in the box.
    edit.set_native_text(text);
};

// The label's side (label.h): a static text with no background of its own (the form's shows
// through), which Tab never stops at.
template <class N>
concept native_label_contract = requires(N& label, std::string_view caption, TComponent& control) {
    requires native_component_contract<N>;
    // A child control of the form.
    requires std::constructible_from<N, TForm&>;
    // Shows the caption plain, on one line: while the layout is read, and for each result a run
    // sets. TLabel then calls fit_caption.
    label.set_native_caption(caption);
    // Sizes the label to its caption (its bounds' width and height, its place kept): after each
    // caption is set, and once the form is loaded (its font final).
    label.fit_caption();
    // Has a screen reader speak the label's new accessible name once the event being handled is
    // over, wherever the focus is; called after a caption change of a label marked Live. Does
    // nothing where the screen reader hears the change by itself.
    label.announce_caption();
    // The label names control, another control of its form, for a screen reader; focus and tab
    // order stay as they are. Called from loaded(), at most once.
    label.name_control(control);
};

// The picture's side (image.h): a child control that paints its canvas's raster unscaled at its
// top left, and nothing of its own (the form's background) before the canvas exists. It paints
// only when the event loop asks, and then calls the canvas's painted().
template <class N>
concept native_image_contract = requires(N& image) {
    requires native_component_contract<N>;
    // A child control of the form, made with the class's callback in place.
    requires std::constructible_from<contract_probe::Image<N>, TForm&>;
    // Marks the picture for repainting the next time the event loop runs (a click's handler
    // returns, or the error box is shown); paints nothing now. Cheap: once per batch of drawing,
    // from within a click's handler.
    image.request_repaint();
    // The callback, pure virtual here, that TImage overrides: the canvas to paint, nullptr before
    // the program first uses it. Calls nothing back; the back end asks it each time it paints.
    { image.shown_canvas() } -> std::same_as<TCanvas*>;
};

} // namespace components
