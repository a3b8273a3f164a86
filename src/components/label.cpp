#include "label.h"

#include "accessibility.h"

namespace components {

TLabel::TLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void TLabel::SetCaption(std::string_view caption) {
    setText(qt_text(caption));
    adjustSize();
    if (!accessible_prefix_.isEmpty())
        setAccessibleName(accessible_prefix_ + " " + text());
    if (live_ && loaded_)
        announce_change(*this);
}

bool TLabel::set_property(std::string_view name, const StoredValue& value) {
    if (name == "Caption") {
        SetCaption(string_value(name, value));
        return true;
    }
    if (name == "AccessibleNamePrefix") {
        accessible_prefix_ = QString::fromStdString(string_value(name, value));
        SetCaption(Caption());
        return true;
    }
    if (name == "FocusControl") {
        focus_control_ = string_value(name, value);
        return true;
    }
    if (name == "Live") {
        live_ = integer_value(name, value) != 0;
        return true;
    }
    return TComponent::set_property(name, value);
}

void TLabel::loaded() {
    adjustSize();
    loaded_ = true;
    if (focus_control_.empty())
        return;
    // A buddy without a mnemonic in the caption adds no shortcut: only the label relation.
    for (QObject* sibling : parent()->children())
        if (auto* control = dynamic_cast<TComponent*>(sibling);
            control != nullptr && control != this && control->Name() == focus_control_) {
            setBuddy(&control->widget());
            return;
        }
    throw LayoutError("form layout: the FocusControl of " + Name() + ", " + focus_control_ +
                      ", is not on its form");
}

} // namespace components
