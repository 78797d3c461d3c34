#pragma once

#include "FormClass.h"
#include "LayoutReader.h"

#include <optional>
#include <string_view>

// Builds Form from the stored layout Text of its class: creates each control by class name, sets
// its properties by name, fills the form's fields and binds its events by handler name. Stops at
// the first problem and returns it; Form is then half-built and must be thrown away. Every field
// of the class must be filled.
std::optional<LayoutError> LoadForm(TForm& Form, const FormClass& Class, std::string_view Text);

// "file:line: problem", as start-up reports a layout that cannot be loaded.
String DescribeLayoutError(const String& File, const LayoutError& Error);
