#pragma once

#include "System.h"

#include <cstdint>
#include <vector>

// A property's value as a stored layout gives it: what a class's registered properties read.
struct LayoutValue {
  enum class Kind { Integer, String, Identifier, Set };
  Kind Type = Kind::Integer;
  std::int64_t Integer = 0;
  String Text;                     // a string's contents, or an identifier
  std::vector<String> Identifiers; // a set's members
};
