#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The middle figure of repeated runs (the upper of the two middle ones for an
// even count), so one slow run caused by the machine does not move it.
inline double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace bench
