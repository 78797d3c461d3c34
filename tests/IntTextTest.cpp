#include "IntText.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct TextCase {
  const char* Text;
  std::optional<std::int32_t> Value;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << "'" << c.Text << "'"; }

class StrToIntCases : public testing::TestWithParam<TextCase> {};

// Each text as a view and as a String, which is read through the NUL that ends it.
template <class Text> void ExpectReadOrRefused(const Text& text, std::optional<std::int32_t> value) {
  EXPECT_EQ(TryStrToInt(text), value);
  if (value) {
    EXPECT_EQ(StrToInt(text), *value);
  } else {
    try {
      StrToInt(text);
      FAIL() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST_P(StrToIntCases, ReadsOrRefuses) {
  const TextCase& c = GetParam();
  ExpectReadOrRefused(std::string_view(c.Text), c.Value);
  ExpectReadOrRefused(String(c.Text), c.Value);
}

constexpr std::nullopt_t Fails = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    IntegerText, StrToIntCases,
    testing::Values(
        // decimal, signs, leading zeros
        TextCase{"0", 0}, TextCase{"8", 8}, TextCase{"-3", -3}, TextCase{"+12", 12}, TextCase{"010", 10},
        TextCase{"007", 7}, TextCase{"-0", 0}, TextCase{"0000000000000000000042", 42},
        // the 32-bit bounds on both sides
        TextCase{"2147483647", INT_MAX}, TextCase{"2147483648", Fails}, TextCase{"-2147483648", INT_MIN},
        TextCase{"-2147483649", Fails}, TextCase{"99999999999999999999", Fails},
        // hexadecimal with every prefix
        TextCase{"$10", 16}, TextCase{"x10", 16}, TextCase{"X10", 16}, TextCase{"0x10", 16},
        TextCase{"0X10", 16}, TextCase{"$1f", 31}, TextCase{"$1F", 31}, TextCase{"-0x10", -16},
        TextCase{"+$A", 10}, TextCase{"$FFFFFFFF", -1}, TextCase{"$7FFFFFFF", INT_MAX},
        TextCase{"$80000000", INT_MIN}, TextCase{"-$80000000", INT_MIN}, TextCase{"-$FFFFFFFF", 1},
        TextCase{"$000000000001", 1},
        // the eight-digit limit
        TextCase{"$100000000", Fails}, TextCase{"$FFFFFFFFF", Fails}, TextCase{"0x123456789", Fails},
        // blanks: leading spaces only
        TextCase{"  7", 7}, TextCase{" -5", -5}, TextCase{"7 ", Fails}, TextCase{"\t7", Fails},
        TextCase{"- 7", Fails},
        // nothing to read
        TextCase{"", Fails}, TextCase{"   ", Fails}, TextCase{"-", Fails}, TextCase{"+", Fails},
        TextCase{"$", Fails}, TextCase{"0x", Fails}, TextCase{"-$", Fails}, TextCase{"x", Fails},
        // everything else
        TextCase{"abc", Fails}, TextCase{"1.5", Fails}, TextCase{"1e3", Fails}, TextCase{"--1", Fails},
        TextCase{"+-1", Fails}, TextCase{"$G", Fails}, TextCase{"0x1G", Fails}, TextCase{"00x10", Fails},
        TextCase{"12a", Fails}, TextCase{"１２", Fails}));

// Decimals of more digits than 64 bits hold, whose value would wrap round into the range, and
// blanks after the last digit, whatever kind of number it ends.
INSTANTIATE_TEST_SUITE_P(
    LongAndTrailing, StrToIntCases,
    testing::Values(
        // 2^64 + 1, 2^64, 2^64 + 2^31 - 1, 2^63, 10^19 + 7: none is a 32-bit value
        TextCase{"18446744073709551617", Fails}, TextCase{"18446744073709551616", Fails},
        TextCase{"18446744075857035263", Fails}, TextCase{"-18446744073709551615", Fails},
        TextCase{"9223372036854775808", Fails}, TextCase{"10000000000000000007", Fails},
        TextCase{"4294967297", Fails}, TextCase{"-4294967295", Fails},
        // leading zeros past the 18 digits read at once, on both sides of the bounds
        TextCase{"0000000000000000002147483647", INT_MAX}, TextCase{"-0000000000000000002147483648", INT_MIN},
        TextCase{"0000000000000000002147483648", Fails}, TextCase{"0000000000000000000000000000", 0},
        // a blank after the last digit
        TextCase{"42 ", Fails}, TextCase{"7  ", Fails}, TextCase{"-3 ", Fails}, TextCase{"  7 ", Fails},
        TextCase{"2147483647 ", Fails}, TextCase{"-2147483648 ", Fails},
        TextCase{"0000000000000000000042 ", Fails}, TextCase{"$7FFFFFFF ", Fails}, TextCase{"0x10 ", Fails},
        TextCase{"-$10 ", Fails}, TextCase{"0 ", Fails}));

// Texts read by the common case's digit loop up to its bounds: the most characters it reads at
// once, and a NUL among the characters, which is no digit, as it is not to the general reader.
INSTANTIATE_TEST_SUITE_P(CommonCaseBounds, StrToIntCases,
                         testing::Values(TextCase{"9999999999999999999", Fails},
                                         TextCase{"-999999999999999999", Fails},
                                         TextCase{"1000000000000000000", Fails},
                                         TextCase{"-2147483648", INT_MIN}, TextCase{"-1-", Fails},
                                         TextCase{"1-", Fails}, TextCase{"1x5", Fails}, TextCase{"-", Fails},
                                         TextCase{"9", 9}, TextCase{"-9", -9}));

TEST(StrToInt, ANulInsideAStringIsNoDigit) {
  using namespace std::string_literals;
  for (const String& text : {"12\0"s, "-7\0"s, String{'1', '\0', '5'}, "\0"s}) {
    EXPECT_EQ(TryStrToInt(text), std::nullopt);
    EXPECT_EQ(TryStrToInt(std::string_view(text)), std::nullopt);
    EXPECT_THROW(StrToInt(text), EConvertError);
  }
}

TEST(IntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(15), "15");
  EXPECT_EQ(IntToStr(-3), "-3");
  EXPECT_EQ(IntToStr(INT_MAX), "2147483647");
  EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
}

TEST(WrappingProduct, WrapsLikeTheMachine) {
  EXPECT_EQ(WrappingProduct(5, 40), 200);
  EXPECT_EQ(WrappingProduct(-3, 40), -120);
  EXPECT_EQ(WrappingProduct(53687091, 40), 2147483640);
  EXPECT_EQ(WrappingProduct(53687092, 40), -2147483616);
  EXPECT_EQ(WrappingProduct(INT_MAX, 40), -40);
  EXPECT_EQ(WrappingProduct(INT_MIN, 40), 0);
}

} // namespace
