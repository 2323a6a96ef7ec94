#pragma once

namespace quorbel {

// The one 128-bit type of the exact arithmetic (g++ and clang on 64-bit hosts).
__extension__ typedef unsigned __int128 U128;

}  // namespace quorbel
