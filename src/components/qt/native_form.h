// The form as a top-level Qt widget, its controls its child widgets.
#pragma once

#include "native_contract.h"
#include "native_control.h"

#include <QRect>
#include <span>
#include <string_view>

namespace components {

class NativeForm : public QtControl<QWidget> {
public:
    NativeForm();

    // Qt makes a widget's window when it is shown, and ends the program where it cannot.
    void require_window(std::string_view) const {}

    void set_native_caption(std::string_view caption);
    // The client area at its place on the screen: Qt keeps the frame outside a widget's geometry.
    // Where that would put the window partly outside the screen's available area, it is moved
    // just enough to lie inside.
    void set_client_area(const Bounds& client_area);
    // Chains the controls in this order for Tab; the first one takes the focus.
    void set_tab_order(std::span<TComponent* const> tab_stops);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool frame_checked_ = false;
};

static_assert(native_form_contract<NativeForm>);

} // namespace components
