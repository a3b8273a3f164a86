// A static text that sizes itself to its caption and has no background of its own.
#pragma once

#include "component.h"

#include <QLabel>

namespace components {

class TLabel : public QLabel, public TComponent {
public:
    explicit TLabel(QWidget* parent);
    QWidget& widget() override { return *this; }

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(std::string_view caption);

    // AccessibleNamePrefix: a label that shows a value is announced as "prefix: caption".
    bool set_property(std::string_view name, const StoredValue& value) override;
    void loaded() override { adjustSize(); }

private:
    QString accessible_prefix_;
};

} // namespace components
