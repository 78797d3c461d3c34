/*
 * Reads layout text into a tree of objects by recursive descent, with one token of lookahead. The
 * lexer skips blanks and comments, counts lines and hands out tokens; the parser holds the current
 * one and moves on only once it has accepted it. Neither throws for bad input: the lexer returns a
 * Bad token carrying its message, and the parser records an error and returns false up through its
 * callers. Names of classes, properties and constants are not checked here, only their form.
 */
#include "LayoutReader.h"

#include <cctype>
#include <optional>
#include <string>

namespace {

// Text holds a name, a string with its escapes undone, a single punctuation character or, for Bad,
// the message to report. A token left as made marks the end of the text.
struct Token {
  enum class Kind { Name, Integer, String, Punct, End, Bad };
  Kind Type = Kind::End;
  String Text;
  std::int64_t Integer = 0;
  int Line = 1;
};

// The cast matters where char is signed: a byte above 127 would reach the library call as a
// negative number, which is undefined.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
public:
  explicit Lexer(std::string_view text) : fText(text) {}

  Token Next() {
    SkipBlanksAndComments();
    Token t;
    // Taken after the skipping, so it is the line the token starts on, not the one where the
    // previous token ended.
    t.Line = fLine;
    if (fPos >= fText.size()) return t;
    const char c = fText[fPos];
    if (IsNameStart(c)) {
      const std::size_t start = fPos;
      while (fPos < fText.size() && IsNameChar(fText[fPos]))
        ++fPos;
      t.Type = Token::Kind::Name;
      t.Text = String(fText.substr(start, fPos - start));
    } else if (IsDigit(c) || (c == '-' && fPos + 1 < fText.size() && IsDigit(fText[fPos + 1]))) {
      ReadInteger(t);
    } else if (c == '"') {
      ReadString(t);
    } else {
      // Any other character passes as punctuation, and the parser decides whether it fits.
      ++fPos;
      t.Type = Token::Kind::Punct;
      t.Text = String(1, c);
    }
    return t;
  }

private:
  void SkipBlanksAndComments() {
    while (fPos < fText.size()) {
      const char c = fText[fPos];
      if (EndsLine(fPos)) {
        ++fLine;
        ++fPos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++fPos;
      } else if (c == '#') {
        // Stops before the line end, so that the loop above counts it.
        while (fPos < fText.size() && fText[fPos] != '\n' && fText[fPos] != '\r')
          ++fPos;
      } else {
        return;
      }
    }
  }

  // A line ends in LF, CR LF or CR alone; of CR LF, the LF counts.
  bool EndsLine(std::size_t pos) const {
    return fText[pos] == '\n' || (fText[pos] == '\r' && (pos + 1 >= fText.size() || fText[pos + 1] != '\n'));
  }

  void ReadInteger(Token& t) {
    const bool negative = fText[fPos] == '-';
    if (negative) ++fPos;
    std::int64_t value = 0;
    bool tooLarge = false;
    // Digits past the range are read but no longer counted, so nothing overflows.
    while (fPos < fText.size() && IsDigit(fText[fPos])) {
      if (!tooLarge) value = value * 10 + (fText[fPos] - '0');
      // The limit is 2^40, itself still allowed. One more digit on a value within it gives at most
      // about 1.1 * 10^13, far inside 64 bits.
      tooLarge = tooLarge || value > (std::int64_t{1} << 40);
      ++fPos;
    }
    // 83px is one malformed number, not 83 followed by a name. 1.5 passes here as 1, and the
    // parser then stops at the dot.
    if (fPos < fText.size() && IsNameChar(fText[fPos])) {
      t.Type = Token::Kind::Bad;
      t.Text = "malformed number";
    } else if (tooLarge) {
      t.Type = Token::Kind::Bad;
      t.Text = "number out of range";
    } else {
      t.Type = Token::Kind::Integer;
      t.Integer = negative ? -value : value;
    }
  }

  void ReadString(Token& t) {
    ++fPos;
    // A string cannot run over a line end, so a forgotten quote is reported on its own line
    // instead of swallowing the rest of the text.
    while (fPos < fText.size() && fText[fPos] != '"' && fText[fPos] != '\n' && fText[fPos] != '\r') {
      char c = fText[fPos++];
      if (c == '\\') {
        if (fPos >= fText.size() || (fText[fPos] != '"' && fText[fPos] != '\\')) {
          t.Type = Token::Kind::Bad;
          t.Text = "unknown escape in string (only \\\" and \\\\)";
          return;
        }
        // The escaped character is taken here, past the loop's test, so \" does not end the
        // string.
        c = fText[fPos++];
      }
      t.Text += c;
    }
    if (fPos >= fText.size() || fText[fPos] != '"') {
      t.Type = Token::Kind::Bad;
      t.Text = "unterminated string";
      return;
    }
    ++fPos;
    t.Type = Token::Kind::String;
  }

  // Only a view: the text must outlive the lexer.
  std::string_view fText;
  std::size_t fPos = 0;
  int fLine = 1;
};

class Parser {
public:
  // Far beyond any form, and far within the reader's stack.
  static constexpr int MaxDepth = 32;

  explicit Parser(std::string_view text) : fLexer(text) { Advance(); }

  std::variant<LayoutObject, LayoutError> Read() {
    if (fToken.Type == Token::Kind::End) return Fail("the description is empty");
    LayoutObject root;
    // Every path that returns false has set fError first, which makes this dereference valid.
    if (!ReadObject(root)) return *fError;
    if (fToken.Type != Token::Kind::End) return Fail("text after the end of the form");
    return root;
  }

private:
  void Advance() { fToken = fLexer.Next(); }
  // The type is tested first because an end token has empty text.
  bool IsPunct(char c) const { return fToken.Type == Token::Kind::Punct && fToken.Text[0] == c; }

  // When the current token is Bad, its own message wins: "unterminated string" says more than
  // "expected a value".
  LayoutError Fail(String problem) {
    if (fToken.Type == Token::Kind::Bad) problem = fToken.Text;
    fError = LayoutError{fToken.Line, std::move(problem)};
    return *fError;
  }

  bool Expect(char c, const String& what) {
    if (!IsPunct(c)) {
      Fail("expected " + what);
      return false;
    }
    Advance();
    return true;
  }

  bool ReadName(String& out, const char* what) {
    if (fToken.Type != Token::Kind::Name) {
      Fail(String("expected ") + what);
      return false;
    }
    out = fToken.Text;
    Advance();
    return true;
  }

  // Name ':' Class '{' ... '}', with the name already read. Depth counts the form as 1.
  bool ReadObjectRest(LayoutObject& object, int depth) {
    // The form is 1 and a control on it 2, so the 33rd level is refused. The error is set
    // directly, not through Fail, to give the line of the object's name and not that of the
    // current token.
    if (depth > MaxDepth) {
      fError = LayoutError{object.Line, "objects nested more than " + std::to_string(MaxDepth) + " deep"};
      return false;
    }
    return Expect(':', "':' after the object name") && ReadName(object.ClassName, "a class name") &&
           Expect('{', "'{' after the class name") && ReadBody(object, depth);
  }

  bool ReadObject(LayoutObject& object) {
    object.Line = fToken.Line;
    return ReadName(object.Name, "an object name") && ReadObjectRest(object, 1);
  }

  bool ReadBody(LayoutObject& object, int depth) {
    while (!IsPunct('}')) {
      // Without this test, a missing brace would be reported as a missing property name.
      if (fToken.Type == Token::Kind::End) {
        Fail("missing '}' for " + object.Name);
        return false;
      }
      const int line = fToken.Line;
      String name;
      // Properties and objects both start with a name; the token after it tells them apart, a
      // colon meaning an object.
      if (!ReadName(name, "a property or an object")) return false;
      if (IsPunct(':')) {
        LayoutObject child;
        child.Name = std::move(name);
        child.Line = line;
        if (!ReadObjectRest(child, depth + 1)) return false;
        object.Children.push_back(std::move(child));
        continue;
      }
      // The parts are joined into one property name: Font, dot, Style becomes "Font.Style".
      while (IsPunct('.')) {
        Advance();
        String part;
        if (!ReadName(part, "a name after '.'")) return false;
        name += "." + part;
      }
      LayoutProperty property{std::move(name), {}, line};
      if (!Expect('=', "'=' or ':' after " + property.Name) || !ReadValue(property.Value)) return false;
      object.Properties.push_back(std::move(property));
    }
    Advance();
    return true;
  }

  bool ReadValue(LayoutValue& value) {
    switch (fToken.Type) {
    case Token::Kind::Integer:
      value.Type = LayoutValue::Kind::Integer;
      value.Integer = fToken.Integer;
      break;
    case Token::Kind::String:
      value.Type = LayoutValue::Kind::String;
      value.Text = fToken.Text;
      break;
    // Whether the name is a constant or a handler is left to the setter of the property.
    case Token::Kind::Name:
      value.Type = LayoutValue::Kind::Identifier;
      value.Text = fToken.Text;
      break;
    default:
      // ReadSet takes the closing bracket itself, so the Advance below must not run for a set.
      if (IsPunct('[')) return ReadSet(value);
      Fail("expected a value");
      return false;
    }
    Advance();
    return true;
  }

  bool ReadSet(LayoutValue& value) {
    value.Type = LayoutValue::Kind::Set;
    Advance();
    while (!IsPunct(']')) {
      // A comma is required before every member but the first. [] gives an empty set, while [a,]
      // fails because a name must follow the comma.
      if (!value.Identifiers.empty() && !Expect(',', "',' or ']' in the set")) return false;
      String member;
      if (!ReadName(member, "a set member")) return false;
      value.Identifiers.push_back(std::move(member));
    }
    Advance();
    return true;
  }

  Lexer fLexer;
  Token fToken;
  std::optional<LayoutError> fError;
};

} // namespace

std::variant<LayoutObject, LayoutError> ReadLayout(std::string_view Text) { return Parser(Text).Read(); }
