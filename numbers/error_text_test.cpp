/*
 * Checks the message for each listed number, both straight from error_text and through
 * ArithmeticFault's what().
 */
#include "numbers/error_text.h"

#include <gtest/gtest.h>

#include "numbers/wide.h"

namespace quorbel {
namespace {

TEST(ErrorText, EveryErrorHasItsTextAlsoAsAFaultsDescription) {
  struct Row {
    int number;
    const char* text;
  };
  // The last two numbers, 0 and 7, have no message and pin the fallback.
  const Row rows[] = {
      {kErrorOverflow, "Overflow"},
      {kErrorDivisionByZero, "Division by zero"},
      {kErrorTypeMismatch, "Type mismatch"},
      {kErrorInputPastEnd, "Input past end of file"},
      {0, "Unprintable error"},
      {7, "Unprintable error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(error_text(row.number), row.text);
    // what() gives a C string, so this compares characters, not pointers.
    EXPECT_STREQ(ArithmeticFault(row.number, FaultSite{}).what(), row.text);
  }
}

}  // namespace
}  // namespace quorbel
