/*
 * Computes exp, log, pow, sin, cos and atan2 in double-double arithmetic built from TwoSum and
 * TwoProd. ExpDD reduces its argument by multiples of ln2, shrinks it by 2^10, sums a Taylor
 * series and squares the result back ten times. LogDD and AtanDD refine a double estimate by
 * Newton steps, LogDD on ExpDD and AtanDD on SinSmall and CosSmall. The public functions sort out
 * special values first and round the double-double result to a double once.
 */
#include "base/stable_math.h"

#include <cmath>
#include <limits>

namespace velquor {
namespace {

// A double-double number: the unevaluated sum hi + lo with |lo| <= ulp(hi) / 2.
struct DD {
    double hi, lo;
};

// Exact only when |a| >= |b|; lo is the rounding error of a + b.
DD QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Exact for either order of a and b, at the cost of a few more operations.
DD TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp split, so that products are exact without fused multiply-adds.
void Split(double a, double& hi, double& lo) {
    // 2^27 + 1: hi keeps the top 26 bits of a, so each partial product in TwoProd is exact.
    const double c = 134217729.0 * a;
    hi = c - (c - a);
    lo = a - hi;
}

DD TwoProd(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD Add(DD a, DD b) {
    DD s = TwoSum(a.hi, b.hi);
    const DD t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

DD Neg(DD a) { return {-a.hi, -a.lo}; }
DD Sub(DD a, DD b) { return Add(a, Neg(b)); }

DD Mul(DD a, DD b) {
    DD p = TwoProd(a.hi, b.hi);
    // a.lo * b.lo is left out because it lies below the result's precision.
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

DD MulD(DD a, double b) {
    DD p = TwoProd(a.hi, b);
    p.lo += a.lo * b;
    return QuickTwoSum(p.hi, p.lo);
}

DD Div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = Sub(a, MulD(b, q1));
    const double q2 = r.hi / b.hi;
    r = Sub(r, MulD(b, q2));
    const double q3 = r.hi / b.hi;
    DD q = QuickTwoSum(q1, q2);
    return Add(q, DD{q3, 0.0});
}

DD Scale2(DD a, int e) { return {std::ldexp(a.hi, e), std::ldexp(a.lo, e)}; }

const DD kLn2 = {0.6931471805599453, 2.3190468138462996e-17};
const DD kPi = {3.141592653589793, 1.2246467991473532e-16};
const DD kPiHalf = {1.5707963267948966, 6.123233995736766e-17};
const double kPiHalf3 = -1.4973849048591698e-33;

// 1/n! for n = 0 .. 31.
struct InverseFactorials {
    DD f[32];
    InverseFactorials() {
        f[0] = {1.0, 0.0};
        for (int n = 1; n < 32; ++n) f[n] = Div(f[n - 1], DD{double(n), 0.0});
    }
};

// exp of a double-double argument.
DD ExpDD(DD x) {
    // k is x/ln2 rounded, so |r| <= ln2/2 before the 2^-10 scale; for x = 1, k = 1 and r is about
    // 0.307.
    const double k = std::floor(x.hi / kLn2.hi + 0.5);
    // r = x - k ln2, with ln2 carried to three parts.
    DD r = Sub(x, MulD(kLn2, k));
    r = Sub(r, DD{k * 5.707708438416212e-34, 0.0});
    r = Scale2(r, -10);
    // Taylor series of exp(r) - 1, |r| < 0.00035, by Horner's rule with 1/n! in double-double.
    static const InverseFactorials inv;
    DD sum = inv.f[10];
    for (int n = 9; n >= 1; --n) sum = Add(inv.f[n], Mul(sum, r));
    sum = Mul(sum, r);
    // (1 + s)^2 - 1 = 2s + s^2, ten times.
    for (int i = 0; i < 10; ++i) sum = Add(Scale2(sum, 1), Mul(sum, sum));
    const DD e = Add(DD{1.0, 0.0}, sum);
    return Scale2(e, int(k));
}

// Natural logarithm by Newton's method on exp, from a rough double estimate.
DD LogDD(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
    // m moves to [0.707, 1.414), which keeps |s| below about 0.172, so the short series gives a
    // close start.
    if (m < 0.7071067811865476) {
        m *= 2.0;
        e -= 1;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double y0 = 2.0 * s * (1.0 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 / 9)))) + e * kLn2.hi;
    DD y = {y0, 0.0};
    // Each step about squares the relative error of y.
    for (int i = 0; i < 3; ++i) {
        // y += x exp(-y) - 1
        const DD t = Mul(DD{x, 0.0}, ExpDD(Neg(y)));
        y = Add(y, Sub(t, DD{1.0, 0.0}));
    }
    return y;
}

// sin and cos of r, |r| <= pi/4 (a little more is fine), by Horner's rule in r^2.
DD SinSmall(DD r) {
    static const InverseFactorials inv;
    const DD r2 = Mul(r, r);
    DD sum = Neg(inv.f[27]);
    // The sign follows n/2: for n = 3, n/2 = 1 is odd, so the term is -1/3!.
    for (int n = 25; n >= 1; n -= 2) sum = Add(((n / 2) % 2) ? Neg(inv.f[n]) : inv.f[n], Mul(sum, r2));
    return Mul(sum, r);
}

DD CosSmall(DD r) {
    static const InverseFactorials inv;
    const DD r2 = Mul(r, r);
    DD sum = Neg(inv.f[26]);
    for (int n = 24; n >= 0; n -= 2) sum = Add(((n / 2) % 2) ? Neg(inv.f[n]) : inv.f[n], Mul(sum, r2));
    return sum;
}

// x = k pi/2 + r; returns r and the quadrant k mod 4.
DD ReduceQuarterTurns(double x, int& quadrant) {
    const double k = std::floor(x / kPiHalf.hi + 0.5);
    DD r = Sub(DD{x, 0.0}, TwoProd(k, kPiHalf.hi));
    r = Sub(r, TwoProd(k, kPiHalf.lo));
    r = Sub(r, DD{k * kPiHalf3, 0.0});
    // % keeps the sign of k, so a negative k is moved into 0..3: for x = -2, k = -1 and the
    // quadrant is 3.
    long long q = static_cast<long long>(k) % 4;
    if (q < 0) q += 4;
    quadrant = int(q);
    return r;
}

// atan of t >= 0 by Newton's method on sin(y) - t cos(y).
DD AtanDD(DD t) {
    // For t > 1, atan t = pi/2 - atan(1/t) keeps y within [0, pi/4], where SinSmall and CosSmall
    // are meant to work.
    const bool invert = t.hi > 1.0;
    if (invert) t = Div(DD{1.0, 0.0}, t);
    DD y = {t.hi / (1.0 + 0.28 * t.hi * t.hi), 0.0};
    for (int i = 0; i < 6; ++i) {
        const DD s = SinSmall(y);
        const DD c = CosSmall(y);
        // f is zero at y = atan t, and fp is its derivative.
        const DD f = Sub(s, Mul(t, c));
        const DD fp = Add(c, Mul(t, s));
        y = Sub(y, Div(f, fp));
    }
    return invert ? Sub(kPiHalf, y) : y;
}

double Round(DD a) { return a.hi + a.lo; }

}  // namespace

double StableExp(double x) {
    if (std::isnan(x)) return x;
    // Outside these bounds the result is taken as infinity or zero.
    if (x > 709.78) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    if (x == 0.0) return 1.0;
    if (x < -708.0) {
        // Subnormal result: scale in two steps so that only the final multiplication rounds.
        const DD e = ExpDD(DD{x + 100.0 * kLn2.hi, 100.0 * kLn2.lo});
        return Round(e) * std::ldexp(1.0, -100);
    }
    return Round(ExpDD(DD{x, 0.0}));
}

double StableLog(double x) {
    // NaN also fails x > 0 and returns NaN; zero gives minus infinity.
    if (!(x > 0.0)) return x == 0.0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (x == 1.0) return 0.0;
    if (std::isinf(x)) return x;
    return Round(LogDD(x));
}

double StablePow(double x, double y) {
    // These tests come before the NaN test, so pow(NaN, 0) and pow(1, NaN) are 1.
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) return y > 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
    const DD a = MulD(LogDD(x), y);
    if (a.hi > 709.78) return std::numeric_limits<double>::infinity();
    if (a.hi < -745.2) return 0.0;
    // Uses the same two-step scaling as StableExp: the argument is raised by 100 ln2 and the
    // result multiplied by 2^-100.
    if (a.hi < -708.0) return Round(ExpDD(Add(a, MulD(kLn2, 100.0)))) * std::ldexp(1.0, -100);
    return Round(ExpDD(a));
}

double StableSin(double x) {
    // Returning x keeps the sign of a zero.
    if (x == 0.0 || std::isnan(x)) return x;
    int q = 0;
    const DD r = ReduceQuarterTurns(x, q);
    switch (q) {
        case 0: return Round(SinSmall(r));
        case 1: return Round(CosSmall(r));
        case 2: return -Round(SinSmall(r));
        default: return -Round(CosSmall(r));
    }
}

double StableCos(double x) {
    if (std::isnan(x)) return x;
    int q = 0;
    const DD r = ReduceQuarterTurns(x, q);
    switch (q) {
        case 0: return Round(CosSmall(r));
        case 1: return -Round(SinSmall(r));
        case 2: return -Round(CosSmall(r));
        default: return Round(SinSmall(r));
    }
}

double StableAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (y == 0.0) {
        // +0 and positive x return y itself, a signed zero; negative x or -0 give pi with y's
        // sign.
        if (x > 0.0 || (x == 0.0 && !std::signbit(x))) return y;
        return std::signbit(y) ? -kPi.hi : kPi.hi;
    }
    if (x == 0.0) return y > 0.0 ? kPiHalf.hi : -kPiHalf.hi;
    const DD t = Div(DD{std::fabs(y), 0.0}, DD{std::fabs(x), 0.0});
    DD a = AtanDD(t);
    // With x < 0 the angle lies in the second quadrant; y's sign is applied last.
    if (x < 0.0) a = Sub(kPi, a);
    const double r = Round(a);
    return y < 0.0 ? -r : r;
}

}  // namespace velquor
