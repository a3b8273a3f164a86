// A one-line edit box.
#pragma once

#include "component.h"

#include <QLineEdit>

namespace components {

class TEdit : public QLineEdit, public TComponent {
public:
    // Never delivers a NUL: one typed, pasted or set is dropped.
    explicit TEdit(QWidget* parent);
    QWidget& widget() override { return *this; }

    std::string Text() const { return text().toStdString(); }
    void SetText(std::string_view text);

    bool set_property(std::string_view name, const StoredValue& value) override;
};

} // namespace components
