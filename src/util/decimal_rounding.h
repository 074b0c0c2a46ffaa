#pragma once
// The rounding functions of the expression evaluator. Each scales x by a power of ten, drops
// the fraction and scales back. The scaled value is held in a double, not a 32-bit integer,
// so values beyond two thousand million keep their digits; where the scaled value has no
// fraction left to drop (at and beyond 2^52, or an infinite scale), x is already rounded
// and is returned as it is.
namespace planovix::util {

// round(x:n): half up to n decimals, n truncated to an integer.
double RoundHalfUp(double x, double n);
// rounddown(x:n): towards minus infinity to n decimals, n floored to an integer.
double RoundDownDecimals(double x, double n);
// roundcasedown(x:n): cut down to n significant digits, counting the digits before the point
// as log10(x) + 1 truncated (0 down to x > 0.01); 0 when x <= 0.
double RoundDownSignificant(double x, double n);

}  // namespace planovix::util
