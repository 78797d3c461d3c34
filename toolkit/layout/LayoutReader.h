#pragma once

#include "LayoutValue.h"
#include "System.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

// The stored description of a form, as text:
//
//   # a comment runs to the end of its line
//   Form1: TForm1 {               an object: its name, its class, then its body
//     Caption = "Form1"           a string, in double quotes; \" and \\ escape
//     Left = 83                   an integer, optionally negative
//     Color = clBtnFace           an identifier: a named constant or a handler
//     Font.Style = []             a set of identifiers: [a, b]
//     Label1: TLabel {            objects nest
//       ...
//     }
//   }
//
// Properties and objects may come in any order; each is applied in the order written.

struct LayoutProperty {
  String Name;
  LayoutValue Value;
  int Line = 0;
};

struct LayoutObject {
  String Name;
  String ClassName;
  int Line = 0;
  std::vector<LayoutProperty> Properties;
  std::vector<LayoutObject> Children;
};

struct LayoutError {
  int Line = 0;
  String Problem;
};

std::variant<LayoutObject, LayoutError> ReadLayout(std::string_view Text);
