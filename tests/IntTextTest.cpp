#include "IntText.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

struct TextCase {
  const char* Text;
  std::optional<std::int32_t> Value;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << "'" << c.Text << "'"; }

class StrToIntCases : public testing::TestWithParam<TextCase> {};

TEST_P(StrToIntCases, ReadsOrRefuses) {
  const TextCase& c = GetParam();
  EXPECT_EQ(TryStrToInt(c.Text), c.Value);
  if (c.Value) {
    EXPECT_EQ(StrToInt(c.Text), *c.Value);
  } else {
    try {
      StrToInt(c.Text);
      FAIL() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(c.Text) + "' is not a valid integer value");
    }
  }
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
