#pragma once
// The calculation's number. All arithmetic runs in 80-bit extended precision: the machine's
// `long double` where it has 64 mantissa bits, the same rounding carried out in software elsewhere
// (a browser's WebAssembly).

#include "engine/extended.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

using Real = std::conditional_t<std::numeric_limits<long double>::digits == 64, long double, Extended>;

// The functions of Real the calculation uses, the standard ones for long double.
inline Real SquareRoot(Real value)
{
    using std::sqrt;
    return sqrt(value);
}
inline Real Truncated(Real value)
{
    using std::trunc;
    return trunc(value);
}
inline Real NearestWhole(Real value)
{
    using std::nearbyint;
    return nearbyint(value);
}
inline Real Magnitude(Real value)
{
    using std::fabs;
    return fabs(value);
}
inline bool IsFinite(Real value)
{
    using std::isfinite;
    return isfinite(value);
}
inline bool IsInfinite(Real value)
{
    using std::isinf;
    return isinf(value);
}
