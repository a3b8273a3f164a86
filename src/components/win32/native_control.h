// A component as a child window of its form: a standard window class's control (BUTTON, EDIT,
// STATIC) or one of the program's own, in the system's default GUI font. Its stored bounds are in
// the layout's pixels; on the screen they are scaled to the form's dots per inch, as is the font.
#pragma once

#include "component.h"
#include "window_handle.h"

#include <string>
#include <string_view>

namespace components {

class TForm;

class Win32Control : public TComponent {
public:
    Win32Control(TForm& owner, const wchar_t* window_class, unsigned long style,
                 unsigned long extended_style = 0);
    // Leaves the window, should it still exist, to go with its form's; from here on no message
    // of the window reaches the control.
    ~Win32Control() override;

    // In the layout's pixels.
    Bounds bounds() const override { return bounds_; }
    void set_bounds(const Bounds& bounds) override;
    WindowHandle handle() const { return window_; }
    // The control of one of the form's child windows; nullptr for any other window.
    static Win32Control* of(WindowHandle window);
    // The form's window is being destroyed, and this control's with it.
    void forget_window() { window_ = nullptr; }

    // A notification the control sent its form (WM_COMMAND).
    virtual void command(unsigned short) {}
    // Whether the control paints a background of its own (a label does not).
    virtual bool has_background() const { return true; }
    // The form has moved to a monitor of other dots per inch: the font and the place follow.
    virtual void set_dpi(int dpi);

protected:
    void set_window_text(std::string_view text);
    std::string shown_text() const; // the window's text, UTF-8
    int dpi() const { return dpi_; }
    // Where the control lies on the screen, in the form's client area: its bounds scaled.
    virtual Bounds screen_bounds() const;
    // Puts the window at its screen bounds.
    void place();

private:
    WindowHandle window_;
    Bounds bounds_;
    int dpi_;
};

// The font of every control at `dpi`: the system's default GUI font, the one the stored layouts
// were made with (their captions' widths, and the room they leave for a result of 16
// characters), scaled from the dots per inch it is made for.
void* control_font(int dpi); // an HFONT

// The form as the parent window of its controls, and its dots per inch.
WindowHandle form_window(TForm& owner);
int form_dpi(TForm& owner);

} // namespace components
