// The readable text a form layout is written in, kept in the repository and compiled into a
// component stream at build time.
//
//   # a comment
//   form TForm1 Form1          the window: its class and name, then its properties
//       Caption "Form1"
//       Left 238
//   control TButton Button1    each control in creation order, then its properties
//       Caption "Пуск"         a string: UTF-8 in double quotes, \" and \\ escaped
//       TabOrder 1             an integer
//       OnClick Button1Click   a bare name: an event handler
//
// Indentation is for the reader only.
#pragma once

#include "component_stream.h"

#include <string_view>

namespace components {

// Raises LayoutError naming the line of anything it cannot read.
StoredObject parse_layout_text(std::string_view text);

} // namespace components
