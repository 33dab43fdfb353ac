#pragma once
// Elementary functions that give the same bits in every build. The render setup truncates results of exp, pow, sin,
// cos and atan2 to integers, so one ulp of difference between C libraries can change pixels. These versions work in
// double-double arithmetic (about 104 bits) with plain additions and multiplications only, and round once at the
// end: the result is the correctly rounded value except in astronomically rare cases, and identical everywhere.
namespace velquor {

double StableExp(double x);
double StableLog(double x);       // x > 0
double StablePow(double x, double y);  // x >= 0; pow(0, 0) = 1
double StableSin(double x);       // accurate for |x| up to a few thousand
double StableCos(double x);
double StableAtan2(double y, double x);  // atan2(0, 0) = 0

}  // namespace velquor
