#!/usr/bin/env python3
"""Writes calculators/rf/exact_answers.h: random entries of the measurement calculations (each
held as the Single the program reads) and what each shown value must be, from the exact
result computed with mpmath at 60 digits. Where the exact value lies within a hair of a
rounding tie both neighbours are given. Run from the top of the tree:
    python3 tools/exact_rf_answers.py > calculators/rf/exact_answers.h
"""
import random
import struct
from decimal import Decimal, ROUND_HALF_UP, ROUND_FLOOR
import mpmath

mpmath.mp.dps = 60
random.seed(31)
TIE = mpmath.mpf("1e-12")  # relative distance from a tie that either neighbour may take


def single(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def hexf(x):
    return float(x).hex() + "f"


def entry(lo, hi, digits=4):
    """A typed entry of `digits` significant digits between lo and hi, as its Single."""
    e = mpmath.mpf(10) ** random.uniform(mpmath.log10(lo), mpmath.log10(hi))
    return single(float(mpmath.nstr(e, digits)))


def m(x):
    return mpmath.mpf(x)


def dec(x):
    return Decimal(mpmath.nstr(x, 50, min_fixed=-100, max_fixed=100))


def strip(text):
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def both(x, quantize):
    """The shown text, and the other neighbour when x is within a hair of a tie."""
    shown = quantize(dec(x))
    lower = quantize(dec(x * (1 - TIE)))
    upper = quantize(dec(x * (1 + TIE)))
    other = upper if lower == shown else lower
    return shown, ("" if other == shown else other)


def decimals2(d):
    return strip(str(d.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)))


def seven_digits(text):
    """The number display's seven digits over a two-decimal text (lengths below 10^7)."""
    d = Decimal(text)
    if d == 0:
        return "0"
    exp = d.adjusted()
    if exp >= 7:
        return text
    q = Decimal(1).scaleb(exp - 6)
    return strip(str(d.quantize(min(q, Decimal("0.01")), rounding=ROUND_HALF_UP)))


def length(d):
    return seven_digits(decimals2(d))


def significant4(d):
    if d == 0:
        return "0"
    q = Decimal(1).scaleb(d.adjusted() - 3)
    r = d.quantize(q, rounding=ROUND_HALF_UP)
    if r.adjusted() != d.adjusted():  # carried into a new digit
        r = d.quantize(q * 10, rounding=ROUND_HALF_UP)
    return strip(format(r, "f"))


PREFIXES = ["p", "n", "u", "m", "", "k", "M", "G"]


def si4(d):
    r = Decimal(significant4(d))
    k = (r.adjusted()) // 3
    k = max(-4, min(3, k))
    return strip(format(r.scaleb(-3 * k), "f")) + " " + PREFIXES[k + 4]


def row(values, outputs):
    cells = [hexf(v) for v in values]
    for shown, other in outputs:
        cells.append('{"%s", "%s"}' % (shown, other))
    return "    {" + ", ".join(cells) + "},"


def trim_rows(n):
    out = []
    for _ in range(n):
        now, feet = entry(1.8, 450), entry(0.5, 300)
        wanted = entry(now * 0.9, now * 1.1)
        new = m(feet) * m(now) / m(wanted)
        out.append(row([now, wanted, feet], [both(new, length), both(m(feet) - new, length)]))
    return out


def swr_rows(n):
    out = []
    for _ in range(n):
        fwd = entry(0.1, 2000)
        refl = single(fwd * random.uniform(0.0005, 0.95))
        refl = entry(refl, refl, 3)
        ratio = m(refl) / m(fwd)
        rho = mpmath.sqrt(ratio)
        out.append(row([fwd, refl], [
            both((1 + rho) / (1 - rho), significant4),
            both(-10 * mpmath.log10(ratio), decimals2),
            both(-10 * mpmath.log10(1 - ratio), decimals2),
            both(rho, significant4),
            both(100 * ratio, significant4),
        ]))
    return out


def dbm_rows(n):
    out = []
    for _ in range(n):
        dbm = single(round(random.uniform(-140, 60), random.choice([0, 1, 2])))
        watts = mpmath.power(10, (m(dbm) - 30) / 10)
        out.append(row([dbm], [both(watts, si4), both(mpmath.sqrt(50 * watts), si4)]))
    return out


def watts_rows(n):
    out = []
    for _ in range(n):
        watts = entry(1e-11, 1e4)
        out.append(row([watts], [both(10 * mpmath.log10(m(watts)) + 30, decimals2),
                                 both(mpmath.sqrt(50 * m(watts)), si4)]))
    return out


def vf_rows(n):
    out = []
    for _ in range(n):
        mhz = entry(1.8, 450)
        quarter = m(299792458) / (4 * m(mhz) * 10**6) / m("0.3048")
        feet = entry(quarter * m("0.6"), quarter * m("0.99"))
        vf = 4 * m(mhz) * 10**6 * m(feet) * m("0.3048") / 299792458
        out.append(row([feet, mhz], [both(vf, significant4)]))
    return out


def coil_turns_rows(n):
    out = []
    for _ in range(n):
        uh, d, l = entry(0.05, 500), entry(0.1, 6), entry(0.1, 12)
        turns = mpmath.sqrt(m(uh) * (18 * m(d) + 40 * m(l))) / m(d)
        out.append(row([uh, d, l], [both(turns, significant4)]))
    return out


def lc_rows(n):
    out = []
    for _ in range(n):
        uh, pf, mhz = entry(0.01, 1000), entry(1, 10000), entry(0.1, 500)
        f = 1000 / (2 * mpmath.pi * mpmath.sqrt(m(uh) * m(pf)))
        w = 2 * mpmath.pi * m(mhz)
        c = 10**6 / (w * w * m(uh))
        l = 10**6 / (w * w * m(pf))
        out.append(row([uh, pf, mhz], [both(f * 10**6, si4), both(c * m("1e-12"), si4),
                                       both(l * m("1e-6"), si4)]))
    return out


def reactance_rows(n):
    out = []
    for _ in range(n):
        uh, pf, mhz = entry(0.01, 1000), entry(1, 10000), entry(0.1, 500)
        w = 2 * mpmath.pi * m(mhz)
        out.append(row([uh, pf, mhz], [both(w * m(uh), si4), both(10**6 / (w * m(pf)), si4)]))
    return out


def table(name, columns, rows):
    print("// " + columns)
    print("inline constexpr %s[] = {" % name)
    print("\n".join(rows))
    print("};\n")


print("#pragma once\n")
print("// Written by tools/exact_rf_answers.py; each shown text is followed by the other")
print("// neighbour where the exact value lies within a hair of a tie (else empty).\n")
print('#include "calculators/rf/exact_answer_rows.h"\n')
print("namespace quorbel::testing {\n")
table("TrimRow kExactTrims", "now MHz, wanted MHz, feet: new length, change", trim_rows(40))
table("SwrRow kExactSwrs", "forward W, reflected W: SWR, return loss, mismatch loss, rho, share",
      swr_rows(40))
table("LevelRow kExactDbmLevels", "dBm: power (SI W), volts (SI V)", dbm_rows(40))
table("LevelRow kExactWattLevels", "W: dBm, volts (SI V)", watts_rows(40))
table("StubRow kExactStubs", "feet, MHz: velocity factor", vf_rows(40))
table("WindingRow kExactWindings", "uH, diameter in, length in: turns", coil_turns_rows(40))
table("ResonanceRow kExactResonances", "uH, pF, MHz: f of L and C (Hz), C of L and f (F), "
      "L of C and f (H)", lc_rows(40))
table("ReactanceRow kExactReactances", "uH, pF, MHz: X of L, X of C (ohm)", reactance_rows(40))
print("}  // namespace quorbel::testing")
