/*
 * Checks the range before the table access, so -1 gives nullptr.
 */
#include "model/regions.h"

namespace Regions {

const RegionEntry* byIndex(int index)
{
    return index >= 0 && index < Count ? &entries[std::size_t(index)] : nullptr;
}

}  // namespace Regions
