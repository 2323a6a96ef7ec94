/*
 * Offers the radio horizon on the command line as the calculation `horizon`: a height in feet
 * gives a distance in miles, and --to with a second height adds the distance between the two
 * antennas. check_other_height refuses a second height that is not above 0, and horizon then fills
 * the results in the order of kResults. The screen in radio_horizon.cpp takes the first
 * calculation of radio_horizon_commands() and shows its first result, so both ways in share one
 * computation.
 */
#include <array>
#include <string>

#include "calculators/rf/horizon_path.h"
#include "calculators/rf/radio_horizon.h"
#include "calculators/rf/worked_rf.h"

namespace quorbel {

namespace {

constexpr std::array kEntries{EntryDescription{
    .name = "FEET", .label = "height", .unit = "ft", .quantity = Quantity::length_feet}};

constexpr std::string_view kOtherHeight = "--to";

constexpr std::array kOptions{
    OptionDescription{.name = kOtherHeight,
                      .value_name = "FEET",
                      .kind = OptionKind::number,
                      .help = "another antenna's height: the distance between the two (horizon)",
                      .quantity = Quantity::length_feet}};

// The screen shows the first row through results.front(), so the single antenna's distance must
// stay first. The second row belongs to --to and is kept off the screen.
constexpr std::array kResults{
    ResultDescription{.label = "maximum horizontal distance",
                      .unit = "mi",
                      .length = Length::miles,
                      .screen_label = "MAXIMUM HORIZONTAL DISTANCE IS: ",
                      .screen_unit = " MILES"},
    ResultDescription{.label = "distance between the antennas",
                      .unit = "mi",
                      .length = Length::miles,
                      .on_screen = false,
                      .shown_as = ShownAs::length,
                      .only_with = kOtherHeight},
};

std::optional<Refusal> horizon(std::span<const Entry> entries, const Settings& settings,
                               Results& results) {
  // For 50 ft the steps are 3.99 x 50 = 199.5, half of it 99.75, and the root 9.987 miles. A
  // height whose product is beyond a Single raises ArithmeticFault here and does not come back as
  // a refusal.
  results.add_number(horizon_distance(entries[0].number).distance);
  if (const std::optional<Single> other = settings.number(kOtherHeight)) {
    results.add_computed(horizon_path(entries[0].number, *other).miles);
  } else {
    // Holds the second row's place, so that the values still line up with kResults.
    results.add_absent();
  }
  return std::nullopt;
}

// Leaving --to out is accepted; a given height of 0 or less is refused before it can reach the
// square root.
std::optional<SettingRefusal> check_other_height(const Settings& settings) {
  const std::optional<Single> other = settings.number(kOtherHeight);
  if (!other || *other > 0) return std::nullopt;
  return SettingRefusal{kOtherHeight, "an antenna's height is above 0"};
}

// The factor and its bits are repeated from kHorizonFactor as plain text, and so is what follows
// from them: 3.99 / 2 = 1.995, whose root is 1.4124, against 1.4142 for sqrt(2h). A new factor
// means new figures here.
constexpr std::string_view kHorizonExplanation =
    "horizon: the greatest distance in miles at which a VHF/UHF antenna h feet\n"
    "high reaches the horizon\n"
    "  P = K x h   with K = 3.99 held as the Single 0x407F5C2A,\n"
    "              3.990000247955322..., one step above the Single nearest\n"
    "              3.99\n"
    "  S = P / 2\n"
    "  D = square root of S   (correctly rounded)\n"
    "In effect D = sqrt(1.995 x h) = 1.4124 x sqrt(h) miles, about 0.1 % short\n"
    "of the radio horizon over the usual 4/3 earth radius, sqrt(2h) =\n"
    "1.4142 x sqrt(h) miles.\n"
    "How far to trust it: the horizon depends on how far the air bends the\n"
    "ray, which the forms below put as a factor k on the earth's radius (the\n"
    "distance grows as the square root of k), h in feet for miles and in\n"
    "metres for km:\n"
    "  geometric, no bending (k = 1)   1.22 x sqrt(h) mi   3.57 x sqrt(h) km\n"
    "  optical, light (k about 7/6)    1.32 x sqrt(h) mi   3.86 x sqrt(h) km\n"
    "  radio, VHF/UHF (k = 4/3)        1.41 x sqrt(h) mi   4.12 x sqrt(h) km\n"
    "The weather moves k from below 1 to far above 4/3 (ducting), and with it\n"
    "the range. h is the height above the surrounding terrain, not above sea\n"
    "level; the earth here is smooth, so hills in the way come nearer. Two\n"
    "antennas reach each other up to the sum of their horizons.\n";

constexpr std::string_view kPathExplanation =
    "With --to h2 (feet), the distance between the antennas is D + D2,\n"
    "the stored horizons of both, summed exactly in binary64 and shown as a\n"
    "length.\n";

std::string explain_horizon() {
  // Both parts become strings first, as two string_views cannot be joined with +.
  return with_rounding(std::string(kHorizonExplanation) + std::string(kPathExplanation));
}

constexpr std::array kCommands{
    Calculation{.name = "horizon",
                .summary = "radio horizon of a VHF/UHF antenna",
                .kind = EntryKind::number,
                .entries = kEntries,
                .results = kResults,
                .guarded = true,
                .screen = radio_horizon,
                .compute = horizon,
                .explain = explain_horizon,
                .check = check_other_height,
                .options = kOptions,
                .work = work_horizon,
                .example = "50"},
};

}  // namespace

// The span refers to a static array, so it stays valid while the program runs.
std::span<const Calculation> radio_horizon_commands() {
  return kCommands;
}

}  // namespace quorbel
