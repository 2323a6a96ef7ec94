#include "calculators/rf/entry_notes.h"

#include <gtest/gtest.h>

namespace quorbel {
namespace {

TEST(EntryNotes, APlainFrequencyOfAThousandOrMoreIsProbablyKilohertz) {
  EXPECT_EQ(frequency_unit_note("7150", 7150), "read as 7150 MHz; for kHz write 7150k");
  EXPECT_EQ(frequency_unit_note("1000", 1000), "read as 1000 MHz; for kHz write 1000k");
  EXPECT_EQ(frequency_unit_note("7.15e3", 7150), "read as 7.15e3 MHz; for kHz write 7.15e3k");
  // Below a thousand, or with its unit, it is what was meant.
  EXPECT_EQ(frequency_unit_note("999.9", 999.9f), "");
  EXPECT_EQ(frequency_unit_note("7150MHz", 7150), "");
  EXPECT_EQ(frequency_unit_note("7.15G", 7150), "");
  EXPECT_EQ(frequency_unit_note("1296M", 1296), "");
}

TEST(EntryNotes, AShortCoilGetsWheelersErrorAgainstNagaoka) {
  EXPECT_EQ(coil_shape_note(1, 0.1f),
            "the formula reads low here: about 10.8 % for "
            "length/diameter 0.1");
  EXPECT_EQ(coil_shape_note(2, 0.6f),
            "the formula reads low here: about 1.6 % for "
            "length/diameter 0.3");
  EXPECT_EQ(coil_shape_note(1, 0.4f), "");
  EXPECT_EQ(coil_shape_note(3.3f, 3.1f), "");
  EXPECT_EQ(coil_shape_note(1, 0), "");
  EXPECT_EQ(coil_shape_note(0, 1), "");
}

// A table words only its first note and counts the rest by the cheap check alone.
TEST(EntryNotes, TheCheapCheckOfAShortCoilAgreesWithItsNote) {
  const Single sizes[] = {0, 0.05f, 0.1f, 0.39f, 0.4f, 0.41f, 1, 3.1f, 3.3f};
  for (const Single diameter : sizes) {
    for (const Single length : sizes) {
      EXPECT_EQ(coil_is_short(diameter, length), !coil_shape_note(diameter, length).empty())
          << diameter << " " << length;
    }
  }
}

}  // namespace
}  // namespace quorbel
