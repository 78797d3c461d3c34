// The layout reader on arbitrary bytes: a tree, or an error on a line of at least 1 with a
// problem to say; and a tree written back as text reads back the same.

#include "LayoutReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Write(const LayoutValue& v, String& out) {
  switch (v.Type) {
  case LayoutValue::Kind::Integer: out += std::to_string(v.Integer); break;
  case LayoutValue::Kind::Identifier: out += v.Text; break;
  case LayoutValue::Kind::String:
    out += '"';
    for (const char c : v.Text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
    break;
  case LayoutValue::Kind::Set:
    out += '[';
    for (std::size_t i = 0; i < v.Identifiers.size(); ++i)
      out += (i ? ", " : "") + v.Identifiers[i];
    out += ']';
    break;
  }
}

void Write(const LayoutObject& o, String& out) {
  out += o.Name + ": " + o.ClassName + " {\n";
  for (const LayoutProperty& p : o.Properties) {
    out += p.Name + " = ";
    Write(p.Value, out);
    out += '\n';
  }
  for (const LayoutObject& child : o.Children)
    Write(child, out);
  out += "}\n";
}

bool Same(const LayoutValue& a, const LayoutValue& b) {
  return a.Type == b.Type && a.Integer == b.Integer && a.Text == b.Text && a.Identifiers == b.Identifiers;
}

// Everything but the line numbers, which the text written back places anew.
bool Same(const LayoutObject& a, const LayoutObject& b) {
  if (a.Name != b.Name || a.ClassName != b.ClassName || a.Properties.size() != b.Properties.size() ||
      a.Children.size() != b.Children.size())
    return false;
  for (std::size_t i = 0; i < a.Properties.size(); ++i)
    if (a.Properties[i].Name != b.Properties[i].Name || !Same(a.Properties[i].Value, b.Properties[i].Value))
      return false;
  for (std::size_t i = 0; i < a.Children.size(); ++i)
    if (!Same(a.Children[i], b.Children[i])) return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const auto parsed = ReadLayout(std::string_view(reinterpret_cast<const char*>(Data), Size));
  if (const auto* error = std::get_if<LayoutError>(&parsed)) {
    if (error->Line < 1 || error->Problem.empty()) std::abort();
    return 0;
  }
  const LayoutObject& tree = std::get<LayoutObject>(parsed);
  String text;
  Write(tree, text);
  const auto again = ReadLayout(text);
  if (!std::holds_alternative<LayoutObject>(again) || !Same(tree, std::get<LayoutObject>(again)))
    std::abort();
  return 0;
}
