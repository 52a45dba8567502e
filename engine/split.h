#pragma once
// The garrison split as numbers: the balance slider's position gives the melee share in percent,
// the rest is ranged, and the melee share of the soldiers on the wall gives the melee defenders.

#include <cstdint>

// The melee share in percent at a slider position (-100 all melee .. 0 all ranged).
constexpr std::int32_t MeleePercent(int sliderPosition)
{
    return -sliderPosition;
}

// The ranged share in percent beside a melee share.
constexpr std::int32_t RangedPercent(std::int32_t meleePercent)
{
    return 100 - meleePercent;
}

// Melee soldiers for a garrison: percent x troops / 100, truncated; wide enough for any garrison
// a field can hold. The rest of the garrison is ranged.
constexpr std::int64_t MeleeTroops(std::int32_t meleePercent, std::int32_t troops)
{
    return std::int64_t{meleePercent} * troops / 100;
}
