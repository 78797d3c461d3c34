#include "GridClipboard.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::vector<String> Read(const String& Text) {
  GridClipboard::ValueReader reader(Text);
  std::vector<String> values;
  while (!reader.Done())
    values.emplace_back(), reader.Next(values.back());
  return values;
}

// A value of Length characters, some of them a letter whose UTF-8 bytes come close to a tab's.
String Value(int Length, char Letter) {
  String value;
  while (static_cast<int>(value.size()) < Length)
    value += Length - value.size() >= 2 && value.size() % 3 == 0 ? String("\xC3\x89") : String(1, Letter);
  return value;
}

// Values of every length up to two words around every kind of break, so that each break falls at
// every place of the eight characters read at once, and close to the text's end; a tab in a text
// of several lines, and the line end that closes a text, as a spreadsheet's copy has.
TEST(GridClipboard, EachValueEndsAtItsOwnTabOrLineEndWhereverItFalls) {
  for (const String brk : {"\t", "\n", "\r\n", "\r"})
    for (const String close : {"", "\n", "\r\n"})
      for (int first = 0; first <= 17; ++first)
        for (int second = 0; second <= 17; ++second) {
          const String a = Value(first, 'a'), b = Value(second, 'b');
          for (const bool tabAfter : {false, true}) {
            const String text = tabAfter ? a + brk + b + "\tz" + close : a + "\t" + b + brk + "z" + close;
            EXPECT_EQ(Read(text), (std::vector<String>{a, b, "z"})) << testing::PrintToString(text);
          }
        }
}

TEST(GridClipboard, ATextEndingInABreakEndsInAnEmptyValueUnlessTheBreakClosesALine) {
  EXPECT_EQ(Read("12345678\t"), (std::vector<String>{"12345678", ""}));
  EXPECT_EQ(Read("12345678\n"), (std::vector<String>{"12345678"}));
  EXPECT_EQ(Read("1\t\t3"), (std::vector<String>{"1", "", "3"}));
  EXPECT_EQ(Read(""), (std::vector<String>{}));
  EXPECT_EQ(Read("\r\n"), (std::vector<String>{}));
}

// A text of exactly as many values as a paste takes passes the count, and one more value is
// refused, whatever breaks part them: every kind, values of lengths that put each break, a CR LF's
// two halves included, at every place of the eight characters counted at once.
TEST(GridClipboard, TheCountOfValuesSeesEachBreakOnceWhereverItFalls) {
  const auto counted = [](const String& Text) {
    try {
      GridClipboard::ValueReader(Text).CheckCount();
      return true;
    } catch (const Exception&) {
      return false;
    }
  };
  for (const std::vector<String>& breaks :
       {std::vector<String>{"\t"}, {"\r\n"}, {"\t", "\r\n", "\n", "\r\n", "\r", "\t", "\r\n"}}) {
    // A period of values and breaks, written again up to the limit.
    constexpr std::int64_t period = 40;
    String once;
    for (std::int64_t i = 0; i < period; ++i)
      once +=
          String(static_cast<std::size_t>(i % 5), 'x') + breaks[static_cast<std::size_t>(i) % breaks.size()];
    String text;
    text.reserve(static_cast<std::size_t>(GridClipboard::MaxCells / period + 1) * once.size());
    for (std::int64_t i = 0; i < GridClipboard::MaxCells / period; ++i)
      text += once;
    for (std::int64_t i = GridClipboard::MaxCells / period * period; i + 1 < GridClipboard::MaxCells; ++i)
      text += "x" + breaks[static_cast<std::size_t>(i) % breaks.size()];
    // The last value, then the line end that closes a spreadsheet's copy, which adds none.
    EXPECT_TRUE(counted(text + "z\r\n")) << testing::PrintToString(breaks);
    EXPECT_FALSE(counted(text + "z" + breaks.back() + "y")) << testing::PrintToString(breaks);
  }
}

// A copy gives each cell's text and a tab between cells, a line end between rows, however the
// empty cells lie: first, between texts, last, or the whole row, across pages and far out.
TEST(GridClipboard, ACopyHoldsATabBetweenEveryTwoCellsEmptyOrNot) {
  CellStore cells;
  CellStore::Change change;
  for (const auto& [col, row, text] : std::vector<std::tuple<std::int32_t, std::int32_t, String>>{
           {1, 0, "a"}, {2, 0, "b"}, {70, 0, "c"}, {0, 1, "d"}, {INT_MAX - 1, 0, "e"}, {5, 3, "f"}})
    cells.Write(col, row, text, change);
  const struct {
    TGridRect Range;
    String Text;
  } cases[] = {
      {{0, 0, 3, 0}, "\ta\tb\t"},
      {{1, 0, 2, 0}, "a\tb"},
      {{3, 0, 5, 0}, "\t\t"},
      {{2, 0, 70, 0}, "b" + String(68, '\t') + "c"},
      {{0, 0, 1, 1}, "\ta\nd\t"},
      {{INT_MAX - 3, 0, INT_MAX - 1, 0}, "\t\te"},
      // More pages than hold text, an empty row between rows that hold some.
      {{0, 0, 300, 4},
       "\ta\tb" + String(68, '\t') + "c" + String(230, '\t') + "\nd" + String(300, '\t') + "\n" +
           String(300, '\t') + "\n" + String(5, '\t') + "f" + String(295, '\t') + "\n" + String(300, '\t')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GridClipboard::Copy(cells, c.Range), c.Text) << testing::PrintToString(c.Text);
}

} // namespace
