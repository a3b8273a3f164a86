#include "Unit1.h"

#include "estimation/run.h"

#include <array>

namespace ui {
namespace {

using components::field;

// Tables of the form's published names, one row each: a name beside the member or handler of that
// name says what it binds without the members' names on every row.
// NOLINTBEGIN(modernize-use-designated-initializers)
constexpr std::array<components::PublishedField, 10> fields = {{
    {"Button1", &field<&TForm1::Button1>},
    {"Edit1", &field<&TForm1::Edit1>},
    {"Edit2", &field<&TForm1::Edit2>},
    {"Image1", &field<&TForm1::Image1>},
    {"Label1", &field<&TForm1::Label1>},
    {"Label2", &field<&TForm1::Label2>},
    {"Label3", &field<&TForm1::Label3>},
    {"Label4", &field<&TForm1::Label4>},
    {"Label5", &field<&TForm1::Label5>},
    {"Label6", &field<&TForm1::Label6>},
}};

constexpr std::array<components::PublishedMethod, 1> methods = {{
    {"Button1Click", &components::method<TForm1, &TForm1::Button1Click>},
}};
// NOLINTEND(modernize-use-designated-initializers)

} // namespace

void TForm1::Button1Click(components::TComponent*) {
    // Both texts exist before either label changes, so an error thrown by the run, such as
    // EConvertError for "12a", leaves the previous results on show.
    const estimation::RunTexts texts =
        estimation::run_estimation(Edit1->Text(), Edit2->Text(), Image1->Canvas());
    Label5->SetCaption(texts.area);
    Label6->SetCaption(texts.pi);
}

std::span<const components::PublishedField> TForm1::published_fields() const {
    return fields;
}
std::span<const components::PublishedMethod> TForm1::published_methods() const {
    return methods;
}

} // namespace ui
