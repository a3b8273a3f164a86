/*
 * Connects a caption label to screen-reader announcements and its named control.
 */
#include "native_label.h"

#include "accessibility.h"

namespace components {

NativeLabel::NativeLabel(TForm& owner)
    : QtControl<QLabel>(parent_widget(owner)) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void NativeLabel::announce_caption() {
    announce_change(*this);
}

void NativeLabel::name_control(TComponent& control) {
    // Casts across sibling bases; a component that is no QWidget yields null, clearing the buddy.
    setBuddy(dynamic_cast<QWidget*>(&control));
}

} // namespace components
