/*
 * Feeds layout texts, written inline as strings, to the reader and the form loader, and checks the
 * objects, controls and messages that come out. ReadLayout is tried alone first, giving either a
 * tree of objects or an error. The later tests go through LoadForm, which takes a form already
 * constructed, a FormClass table and the text, and gives back an error or nothing. Most of them
 * share one small form class, its table and a valid body that leaves every field filled. Expected
 * messages carry line numbers, so the line breaks inside the test strings are part of the
 * expectations.
 */
#include "FormLoader.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TStringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>

#include <memory>

namespace {

TEST(LayoutReader, ReadsObjectsPropertiesAndValues) {
  const auto parsed = ReadLayout(R"(# comment
F: TForm1 {
  Caption = "say \"hi\" \\ there"   # trailing comment
  Left = -5
  Font.Style = [fsBold, fsItalic]
  Empty = []
  Color = clBtnFace
  B: TButton {
    OnClick = Click
  }
})");
  // The message after << is evaluated only when the assertion fails, so std::get<LayoutError> is
  // not reached while the variant holds a LayoutObject, where it would throw.
  ASSERT_TRUE(std::holds_alternative<LayoutObject>(parsed)) << std::get<LayoutError>(parsed).Problem;
  const auto& root = std::get<LayoutObject>(parsed);
  EXPECT_EQ(root.Name, "F");
  EXPECT_EQ(root.ClassName, "TForm1");
  EXPECT_EQ(root.Line, 2);
  // B is counted among the children, not here. The assertion stops the test on a wrong size, as
  // the lines below index into the vector.
  ASSERT_EQ(root.Properties.size(), 5u);
  EXPECT_EQ(root.Properties[0].Value.Text, "say \"hi\" \\ there");
  EXPECT_EQ(root.Properties[1].Value.Integer, -5);
  EXPECT_EQ(root.Properties[2].Name, "Font.Style");
  EXPECT_EQ(root.Properties[2].Value.Identifiers, (std::vector<String>{"fsBold", "fsItalic"}));
  // Empty brackets still make a Set, so an empty set differs from a property with no value, which
  // is an error.
  EXPECT_EQ(root.Properties[3].Value.Type, LayoutValue::Kind::Set);
  EXPECT_EQ(root.Properties[4].Value.Type, LayoutValue::Kind::Identifier);
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Line, 8);
  EXPECT_EQ(root.Children[0].Properties[0].Line, 9);
}

// A small form class to load layouts into.
class TTestForm : public TForm {
public:
  using TForm::TForm;
  // The control fields stay null until LoadForm fills them through the Field entries of the table
  // below; the form's layout must name its controls exactly as those entries do.
  TButton* Button1 = nullptr;
  TLabel* Label1 = nullptr;
  TStringGrid* Grid1 = nullptr;
  int Clicks = 0;
  void Button1Click(TObject*) { ++Clicks; }
};

// Ties names in the layout text to members of TTestForm. A control without an entry here is
// refused, and so is a layout that leaves an entry without its control. Load passes the path to
// DescribeLayoutError, so the expected messages begin with it.
const FormClass TestFormClass{"TTestForm",
                              "tests/Test.form",
                              [](TComponent* owner) -> TForm* { return new TTestForm(owner); },
                              {Field("Button1", &TTestForm::Button1), Field("Label1", &TTestForm::Label1),
                               Field("Grid1", &TTestForm::Grid1)},
                              {Handler("Button1Click", &TTestForm::Button1Click)}};

const char* const GoodBody = R"(
  Button1: TButton {
    Left = 10
    Top = 20
    Width = 75
    Height = 25
    Caption = "OK"
    OnClick = Button1Click
  }
  Label1: TLabel { Left = 1 }
  Grid1: TStringGrid {}
)";

// Returns an empty string on success and the full message otherwise. The new form replaces
// whatever the caller's pointer held and stays with the caller, so its controls can be examined
// after the call.
String Load(const String& text, std::unique_ptr<TTestForm>& form) {
  form = std::make_unique<TTestForm>(nullptr);
  const auto error = LoadForm(*form, TestFormClass, text);
  return error ? DescribeLayoutError(TestFormClass.LayoutFile, *error) : "";
}

TEST(FormLoader, BuildsControlsFillsFieldsAndBindsEvents) {
  std::unique_ptr<TTestForm> form;
  // The first literal is wrapped in String because GoodBody is a plain pointer, and two character
  // pointers cannot be joined with +.
  ASSERT_EQ(Load(String("Form: TTestForm {\n Width = 300\n") + GoodBody + "}", form), "");
  EXPECT_EQ(form->Name(), "Form");
  EXPECT_EQ(form->Width(), 300);
  ASSERT_NE(form->Button1, nullptr);
  EXPECT_EQ(form->Button1->Parent(), form.get());
  EXPECT_EQ(form->Button1->Caption(), "OK");
  EXPECT_EQ(form->Button1->Left(), 10);
  EXPECT_EQ(form->Button1->Height(), 25);
  // Click runs OnClick, which the loader bound by name to Button1Click on this same form, so the
  // counter goes from 0 to 1.
  form->Button1->Click();
  EXPECT_EQ(form->Clicks, 1);
  EXPECT_EQ(form->FindComponent("Label1"), form->Label1);
}

// The form's font, named one part at a time, is the window's and its controls' once they are
// placed: the family named when it is installed, else narrow stand-ins drawn a little tighter;
// a part set on the loaded form takes at once.
TEST(FormLoader, TheFormsFontIsTheWindowsAndItsControls) {
  // DejaVu Sans is installed wherever the tests run, on Windows too.
  const struct {
    const char* Family;
    bool Installed;
  } cases[] = {{"DejaVu Sans", true}, {"No Such Family Anywhere", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Family);
    std::unique_ptr<TTestForm> form;
    ASSERT_EQ(Load(String("Form: TTestForm {\n Font.Height = 13\n Font.Name = \"") + c.Family +
                       "\"\n Font.Style = [fsBold]\n" + GoodBody + "}",
                   form),
              "");
    const QFont font = form->Widget()->font();
    EXPECT_EQ(font.families().front(), c.Installed ? c.Family : "DejaVu Sans Condensed");
    EXPECT_EQ(font.letterSpacing(), c.Installed ? 0 : 97);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(form->Label1->Widget()->font(), font);
    // The layout gives Label1 no height, so the label takes it from the font, here and again after
    // the size changes to 17.
    EXPECT_EQ(form->Label1->Height(), QFontMetrics(font).height());
    form->SetFontHeight(17);
    EXPECT_EQ(form->Label1->Widget()->font().pixelSize(), 17);
    EXPECT_EQ(form->Label1->Height(), QFontMetrics(form->Widget()->font()).height());
  }
}

// One faulty text and the whole message it must give. Text is a String rather than a pointer
// because several cases are assembled at run time.
struct BadLayout {
  const char* Name;
  String Text;
  const char* Message;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace. It prints
// the short name in place of the whole case, whose text can run to thousands of lines.
void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.Name; }

class FormLoaderErrors : public testing::TestWithParam<BadLayout> {};

// A faulty layout that loads after all gives an empty string, which matches none of the messages,
// so it fails here too.
TEST_P(FormLoaderErrors, NameTheFileTheLineAndTheProblem) {
  std::unique_ptr<TTestForm> form;
  EXPECT_EQ(Load(GetParam().Text, form), GetParam().Message);
}

// The same body as a String, so that a literal can be joined to it directly with +.
const String Good = GoodBody;

INSTANTIATE_TEST_SUITE_P(
    Layouts, FormLoaderErrors,
    testing::Values(
        BadLayout{"empty", "  # nothing\n", "tests/Test.form:2: the description is empty"},
        BadLayout{"no_colon", "Form TTestForm {}", "tests/Test.form:1: expected ':' after the object name"},
        BadLayout{"no_brace", "Form: TTestForm\n Left = 1",
                  "tests/Test.form:2: expected '{' after the class name"},
        BadLayout{"unclosed", "Form: TTestForm {\n Left = 1\n", "tests/Test.form:3: missing '}' for Form"},
        BadLayout{"no_value", "Form: TTestForm {\n Left = \n}", "tests/Test.form:3: expected a value"},
        BadLayout{"no_equals", "Form: TTestForm {\n Left 1\n}",
                  "tests/Test.form:2: expected '=' or ':' after Left"},
        BadLayout{"bad_string", "Form: TTestForm {\n Caption = \"open\n}",
                  "tests/Test.form:2: unterminated string"},
        BadLayout{"bad_escape", "Form: TTestForm {\n Caption = \"a\\n\"\n}",
                  "tests/Test.form:2: unknown escape in string (only \\\" and \\\\)"},
        BadLayout{"bad_number", "Form: TTestForm {\n Left = 12px\n}", "tests/Test.form:2: malformed number"},
        BadLayout{"bad_set", "Form: TTestForm {\n Font.Style = [fsBold fsItalic]\n}",
                  "tests/Test.form:2: expected ',' or ']' in the set"},
        BadLayout{"trailing", "Form: TTestForm {" + Good + "}\n}",
                  "tests/Test.form:13: text after the end of the form"},
        BadLayout{"wrong_form_class", "Form: TOther {" + Good + "}",
                  "tests/Test.form:1: the layout is of class TOther, not TTestForm"},
        BadLayout{"unknown_class", "Form: TTestForm {\n X: TWidget {}\n}",
                  "tests/Test.form:2: unknown class TWidget"},
        BadLayout{"not_a_control", "Form: TTestForm {\n X: TComponent {}\n}",
                  "tests/Test.form:2: TComponent cannot be placed on a form"},
        BadLayout{"nested_form", "Form: TTestForm {\n X: TForm {}\n}",
                  "tests/Test.form:2: TForm cannot be placed on a form"},
        BadLayout{"nested_control", "Form: TTestForm {\n Button1: TButton {\n  L: TLabel {}\n }\n}",
                  "tests/Test.form:3: TButton cannot hold controls"},
        BadLayout{"unknown_property", "Form: TTestForm {\n Label1: TLabel {\n  Colour = 1\n }\n}",
                  "tests/Test.form:3: TLabel has no property Colour"},
        BadLayout{"property_of_another_class",
                  "Form: TTestForm {\n Label1: TLabel {\n  OnClick = Button1Click\n }\n}",
                  "tests/Test.form:3: TLabel has no property OnClick"},
        BadLayout{"wrong_type", "Form: TTestForm {\n Width = \"wide\"\n}",
                  "tests/Test.form:2: Width: expected an integer from -2147483648 to 2147483647"},
        BadLayout{"out_of_range", "Form: TTestForm {\n Width = 2147483648\n}",
                  "tests/Test.form:2: Width: expected an integer from -2147483648 to 2147483647"},
        BadLayout{"string_for_name", "Form: TTestForm {\n Caption = Form1\n}",
                  "tests/Test.form:2: Caption: expected a string, not a name"},
        BadLayout{"unknown_constant", "Form: TTestForm {\n Color = clPurple\n}",
                  "tests/Test.form:2: Color: unknown value 'clPurple'"},
        BadLayout{"unknown_flag", "Form: TTestForm {\n Font.Style = [fsBlink]\n}",
                  "tests/Test.form:2: Font.Style: unknown flag 'fsBlink'"},
        BadLayout{"unknown_handler",
                  "Form: TTestForm {\n Button1: TButton {\n  OnClick = Button9Click\n }\n}",
                  "tests/Test.form:3: OnClick: unknown handler 'Button9Click'"},
        BadLayout{"bad_boolean", "Form: TTestForm {\n Label1: TLabel {\n  AutoSize = yes\n }\n}",
                  "tests/Test.form:3: AutoSize: expected true or false"},
        BadLayout{"fixed_cells", "Form: TTestForm {\n Grid1: TStringGrid { FixedCols = 1 }\n}",
                  "tests/Test.form:2: FixedCols: only 0 is supported"},
        BadLayout{"huge_number", "Form: TTestForm {\n Left = 99999999999999999999\n}",
                  "tests/Test.form:2: number out of range"},
        BadLayout{"cr_line_ends", "Form: TTestForm {\r # a comment\r Left = 12px\r}",
                  "tests/Test.form:3: malformed number"},
        BadLayout{"crlf_line_ends", "Form: TTestForm {\r\n # a comment\r\n Left = 12px\r\n}",
                  "tests/Test.form:3: malformed number"},
        BadLayout{"cr_in_string", "Form: TTestForm {\r Caption = \"open\r}",
                  "tests/Test.form:2: unterminated string"},
        BadLayout{"deep_nesting",
                  [] {
                    String text = "Form: TTestForm {\n";
                    for (int i = 0; i < 20000; ++i)
                      text += "L: TLabel {\n";
                    return text;
                  }(),
                  "tests/Test.form:33: objects nested more than 32 deep"},
        BadLayout{"duplicate", "Form: TTestForm {" + Good + "\n Button1: TButton {}\n}",
                  "tests/Test.form:13: a second control named Button1"},
        BadLayout{"no_field", "Form: TTestForm {" + Good + " Button2: TButton {}\n}",
                  "tests/Test.form:12: TTestForm has no field Button2"},
        BadLayout{"wrong_field_class", "Form: TTestForm {\n Button1: TEdit {}\n}",
                  "tests/Test.form:2: the field Button1 cannot hold a TEdit"},
        BadLayout{"missing_field", "Form: TTestForm {\n Button1: TButton {}\n}",
                  "tests/Test.form:1: the layout has no control for the field Label1"}));

// The bounds keep the values stored, but the window is never larger than the screen can show:
// a 32-bit width would otherwise ask for gigabytes of window.
TEST(FormLoader, KeepsExtremeBoundsButAsksForNoMoreThanTheScreen) {
  for (const std::int64_t v : {std::int64_t{INT_MIN}, std::int64_t{INT_MAX}, std::int64_t{0}}) {
    SCOPED_TRACE(v);
    std::unique_ptr<TTestForm> form;
    const String n = std::to_string(v);
    // The body is included because a layout that leaves a field without its control would be
    // refused before the bounds could be checked.
    ASSERT_EQ(Load("Form: TTestForm {\n Left = " + n + "\n Top = " + n + "\n Width = " + n +
                       "\n Height = " + n + "\n" + Good + "}",
                   form),
              "");
    // Compared before Show, since a shown window writes its frame back into the form's bounds when
    // it is resized.
    EXPECT_EQ(form->Width(), v);
    EXPECT_EQ(form->Left(), v);
    form->Show();
    // Lets the events that showing the window leaves behind be handled before its frame is
    // measured.
    QApplication::processEvents();
    const QRect available = form->Widget()->screen()->availableGeometry();
    EXPECT_LE(form->Widget()->frameGeometry().width(), available.width());
    EXPECT_LE(form->Widget()->frameGeometry().height(), available.height());
  }
}

// A grid with fixed cells is refused, not quietly drawn without them.
TEST(FormLoader, RefusesFixedCells) {
  // A form whose only field is the grid, so the layout needs no other control to be complete.
  class TGridForm : public TForm {
  public:
    using TForm::TForm;
    TStringGrid* G = nullptr;
  };
  const FormClass gridClass{"TGridForm",
                            "g.form",
                            [](TComponent* o) -> TForm* { return new TGridForm(o); },
                            {Field("G", &TGridForm::G)},
                            {}};
  TGridForm form(nullptr);
  // LoadForm is called directly because Load always builds a TTestForm. FixedRows stands on the
  // third line of the text; the shared cases cover FixedCols.
  const auto error = LoadForm(form, gridClass, "F: TGridForm {\n G: TStringGrid {\n  FixedRows = 1\n }\n}");
  ASSERT_TRUE(error);
  EXPECT_EQ(DescribeLayoutError("g.form", *error), "g.form:3: FixedRows: only 0 is supported");
}

} // namespace
