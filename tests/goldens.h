#pragma once

// Screens written out by hand, for the tests that compare the program with them: in
// process and in a real terminal alike.

#include <string>
#include <vector>

namespace quorbel::testing {

inline constexpr const char* kNoticeEnd = "(press any key to continue)";

// The start-up notice, all 25 rows.
inline const std::vector<std::string> kNoticeRows = {
    "",
    "             ARVENDO's Shareware",
    "",
    "             QUORBEL",
    "",
    "A collection of handy routines for the amateur radio operator and the",
    "short-wave listener. You may copy it and pass it on freely, as long as it",
    "is passed on whole, unchanged, and without any charge for it.",
    "",
    "",
    "If you find QUORBEL useful, a contribution of 10 dollars is asked for.",
    "It helps to keep the program alive and is most appreciated.",
    "",
    "Send your contribution to:  ARVENDO Software",
    "                            123 Any Street",
    "                            Anytown, ST 00000",
    "                            Example Country",
    "thank you",
    "",
    kNoticeEnd,
    "",
    "",
    "",
    "",
    "",
};

}  // namespace quorbel::testing
