#pragma once

namespace quorbel {

// How far Wheeler's formula for a single-layer coil (d^2 n^2 / (18 d + 40 l) microhenrys,
// inches) strays from the exact current-sheet inductance, mu0 pi a^2 n^2 K / l, where K is
// Nagaoka's coefficient. Plain double arithmetic: a figure for a note, not a result.

// Nagaoka's coefficient for a coil of diameter / length `shape` (above 0): 1 for a long
// coil, falling towards 0 for a flat one; from the complete elliptic integrals of the
// first and second kind, by the arithmetic-geometric mean.
double nagaoka_coefficient(double shape);

// By how many per cent Wheeler's formula reads below the exact inductance, for a coil
// of length / diameter `slenderness` (above 0): about 11 at 0.1, 1.6 at 0.3, under 0.6
// from 0.4 on (negative where it reads high).
double wheeler_reads_low_percent(double slenderness);

}  // namespace quorbel
