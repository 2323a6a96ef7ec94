// What explain says about how far each formula can be trusted.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/explain.h"
#include "numbers/significant.h"

namespace quorbel::cli {
namespace {

std::string text_of(std::string_view calculation) {
  return explanation_of(calculation).value_or("");
}

// The line of `text` that holds `part`, or nothing.
std::string line_with(const std::string& text, std::string_view part) {
  const std::size_t at = text.find(part);
  if (at == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

// The horizon's three forms, with factors worked out here from the earth's mean radius
// (3958.8 miles, 6371 km) and the refraction factor k on it.
TEST(FormulaTrust, TheHorizonNamesItsGeometricOpticalAndRadioForms) {
  const std::string text = text_of("horizon");
  const struct {
    std::string_view form;
    double k;
  } forms[] = {{"geometric", 1.0}, {"optical", 7.0 / 6.0}, {"radio, VHF/UHF", 4.0 / 3.0}};
  for (const auto& form : forms) {
    const std::string line = line_with(text, std::string("  ") + std::string(form.form));
    SCOPED_TRACE(line);
    ASSERT_FALSE(line.empty()) << form.form;
    const double miles = std::sqrt(2 * 3958.8 * form.k / 5280);  // h in feet
    const double km = std::sqrt(2 * 6371 * form.k / 1000);       // h in metres
    EXPECT_NE(line.find(format_significant(miles, 3) + " x sqrt(h) mi"), std::string::npos);
    EXPECT_NE(line.find(format_significant(km, 3) + " x sqrt(h) km"), std::string::npos);
  }
  EXPECT_NE(line_with(text, "geometric").find("k = 1"), std::string::npos);
  for (const char* part : {"surrounding terrain", "ducting", "square root of k"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.find("optical horizon is about 1.22"), std::string::npos);
}

// Against Nagaoka's coefficient, in figures worked out apart from the program.
TEST(FormulaTrust, TheCoilGivesItsErrorForShortCoils) {
  const std::string text = text_of("coil");
  const std::string shapes = line_with(text, "length / diameter");
  const std::string errors = line_with(text, "reads low by");
  EXPECT_EQ(shapes, "  length / diameter    0.4    0.3    0.2     0.1    0.05");
  EXPECT_EQ(errors, "  reads low by       0.5 %  1.6 %  4.1 %  10.8 %  19.3 %");
  EXPECT_NE(text.find("0.4 x d"), std::string::npos);
  EXPECT_NE(text.find("wire's thickness"), std::string::npos);
}

TEST(FormulaTrust, CoaxFactorsAreNominalAndRg8xIsBelowTheMakers) {
  const std::string text = text_of("coax");
  for (const char* part :
       {"makers' nominal", "measure", "RG8X row's 0.75", "0.78 to 0.82", "cut it long and trim"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // A stub of 0.75 against 0.78 to 0.82 is short by 1 - 0.75 / factor.
  EXPECT_EQ(format_significant(100 * (1 - 0.75 / 0.78), 1), "4");
  EXPECT_EQ(format_significant(100 * (1 - 0.75 / 0.82), 1), "9");
  EXPECT_NE(text.find("about 4 to 9 % short"), std::string::npos);
}

TEST(FormulaTrust, AntennaLengthsAreAStartToCutLongAndTrim) {
  const std::string text = text_of("antenna");
  for (const char* part : {"rules of thumb", "a few per cent long", "trim"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace quorbel::cli
