#pragma once

#if !defined(__SIZEOF_INT128__)
#error "the exact arithmetic needs unsigned __int128 (g++ or clang on a 64-bit host)"
#endif

namespace quorbel {

// The one 128-bit type of the exact arithmetic (g++ and clang on 64-bit hosts).
__extension__ typedef unsigned __int128 U128;

}  // namespace quorbel
