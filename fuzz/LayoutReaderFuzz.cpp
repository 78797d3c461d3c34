// The layout reader on arbitrary bytes: an error on a line of the text with a problem to say, or
// a tree of names that are names, strings of one line each, nested no deeper than the reader
// allows, every line of it within the text; and a tree written back as text reads back the same.

#include "LayoutReader.h"
#include "TextLines.h"

#include <algorithm>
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

bool IsName(std::string_view Name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (Name.empty() || !letter(Name[0])) return false;
  return std::all_of(Name.begin(), Name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// A property's name is names apart by dots.
bool IsDottedName(std::string_view Name) {
  for (std::size_t dot; (dot = Name.find('.')) != std::string_view::npos; Name.remove_prefix(dot + 1))
    if (!IsName(Name.substr(0, dot))) return false;
  return IsName(Name);
}

bool WellFormed(const LayoutObject& o, int Depth, int Lines) {
  // The form is at depth 1, and the reader refuses objects nested more than 32 deep.
  if (Depth > 32 || !IsName(o.Name) || !IsName(o.ClassName) || o.Line < 1 || o.Line > Lines) return false;
  for (const LayoutProperty& p : o.Properties) {
    if (!IsDottedName(p.Name) || p.Line < o.Line || p.Line > Lines) return false;
    if (p.Value.Type == LayoutValue::Kind::String && p.Value.Text.find_first_of("\r\n") != String::npos)
      return false;
    if (p.Value.Type == LayoutValue::Kind::Identifier && !IsName(p.Value.Text)) return false;
    if (p.Value.Type == LayoutValue::Kind::Set &&
        !std::all_of(p.Value.Identifiers.begin(), p.Value.Identifiers.end(),
                     [](const String& n) { return IsName(n); }))
      return false;
  }
  return std::all_of(o.Children.begin(), o.Children.end(), [&](const LayoutObject& child) {
    return child.Line >= o.Line && WellFormed(child, Depth + 1, Lines);
  });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  const int lines = LinesIn(input);
  const auto parsed = ReadLayout(input);
  if (const auto* error = std::get_if<LayoutError>(&parsed)) {
    if (error->Line < 1 || error->Line > lines || error->Problem.empty()) std::abort();
    return 0;
  }
  const LayoutObject& tree = std::get<LayoutObject>(parsed);
  if (!WellFormed(tree, 1, lines)) std::abort();
  String text;
  Write(tree, text);
  const auto again = ReadLayout(text);
  if (!std::holds_alternative<LayoutObject>(again) || !Same(tree, std::get<LayoutObject>(again)))
    std::abort();
  return 0;
}
