// The program's window: two edit boxes for R and N, the start button, the picture and the two
// estimates.
#pragma once

#include "components/button.h"
#include "components/edit.h"
#include "components/form.h"
#include "components/image.h"
#include "components/label.h"

namespace ui {

class TForm1 : public components::TForm {
public:
    components::TButton* Button1 = nullptr;
    components::TEdit* Edit1 = nullptr;
    components::TEdit* Edit2 = nullptr;
    components::TImage* Image1 = nullptr;
    components::TLabel* Label1 = nullptr;
    components::TLabel* Label2 = nullptr;
    components::TLabel* Label3 = nullptr;
    components::TLabel* Label4 = nullptr;
    components::TLabel* Label5 = nullptr;
    components::TLabel* Label6 = nullptr;

    // One estimation run: R from Edit1, N from Edit2, drawn on Image1; S to Label5, pi to Label6.
    void Button1Click(components::TComponent* Sender);

    std::string_view class_name() const override { return "TForm1"; }
    std::span<const components::PublishedField> published_fields() const override;
    std::span<const components::PublishedMethod> published_methods() const override;
};

// The window, once start-up has created it.
inline TForm1* Form1 = nullptr;

} // namespace ui
