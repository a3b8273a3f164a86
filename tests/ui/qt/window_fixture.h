// A fresh window read from the program's own layout, a fresh run state and a fixed millisecond
// counter for every test.
#pragma once

#include "../../support/fresh_run_state.h"
#include "components/form_reader.h"
#include "ui/Unit1.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace testing_support {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_run_state(&fixed_tick);
        form = std::make_unique<ui::TForm1>();
        components::read_form_resource(*form);
    }
    void TearDown() override { estimation::set_tick_source(nullptr); }

    void type_and_click(const char* radius, const char* count) {
        form->Edit1->SetText(radius);
        form->Edit2->SetText(count);
        form->Button1->click();
    }

    // The form's control of that name, or nullptr.
    QWidget* control_named(std::string_view name) const {
        for (QObject* child : form->children())
            if (auto* component = dynamic_cast<components::TComponent*>(child);
                component != nullptr && component->Name() == name)
                return qobject_cast<QWidget*>(child);
        return nullptr;
    }

    std::unique_ptr<ui::TForm1> form;

private:
    static std::uint32_t fixed_tick() { return 777; }
};

} // namespace testing_support
