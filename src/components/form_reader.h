// Creates a form's controls from its stored layout.
#pragma once

#include <cstddef>
#include <span>

namespace components {

class TForm;

// Reads the component stream into the form: its own properties, then each control in creation
// order, bound to the form's published field of that name, events bound to its published
// handlers. Raises LayoutError, naming what is wrong, for a damaged stream or anything it names
// that does not exist.
void read_form(TForm& form, std::span<const std::byte> stream);

// The same from the resource named by the form's class name in capitals (TForm1: "TFORM1").
void read_form_resource(TForm& form);

} // namespace components
