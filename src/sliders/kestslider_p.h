#pragma once

#include <limits>

// Truncates toward zero like a cast, but saturates where a cast would overflow
// (undefined behaviour): far-off values still map to the nearest representable one.
template<typename T>
T kestTruncated(double value)
{
    if (value >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return T(value);
}

// a + b, saturated at the ends of the type instead of overflowing.
template<typename T>
T kestSaturatedSum(T a, T b)
{
    if (b > 0 && a > std::numeric_limits<T>::max() - b)
        return std::numeric_limits<T>::max();
    if (b < 0 && a < std::numeric_limits<T>::min() - b)
        return std::numeric_limits<T>::min();
    return a + b;
}
