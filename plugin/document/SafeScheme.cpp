/*
 * Checks a list position against a fixed table of twenty; any position not in it, out-of-range
 * ones included, gives false.
 */
#include "plugin/document/SafeScheme.h"

#include <algorithm>
#include <iterator>

namespace QIR_MODEL_NS {

bool SafeTransparentPosition(int position)
{
    static constexpr int allowed[] = {0, 3, 4, 16, 18, 21, 22, 23, 27, 28, 32, 33, 34, 36, 37, 42, 43, 44, 45, 47};
    return std::find(std::begin(allowed), std::end(allowed), position) != std::end(allowed);
}

} // namespace QIR_MODEL_NS
