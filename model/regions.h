#pragma once

#include <array>
#include <string_view>

struct RegionEntry {
    // The region selector's item index, and the first line of a map file.
    int index;
    // The selector's item text, in UTF-8.
    std::string_view caption;
    // What a screen reader says the map area shows, in UTF-8.
    std::string_view spokenName;
    // The embedded map picture shown under the cells, or empty for none.
    std::string_view picture;
    // The prepared drawing over this map, opened from the working directory, or empty.
    std::string_view templateFile;
};

// The six items of the region selector, in its order. Any other index, -1 above all,
// means no item selected and no picture.
namespace Regions {

inline constexpr int Count = 6;
inline constexpr std::string_view NoMapSpokenName = "keine Karte";

inline constexpr std::array<RegionEntry, Count> entries{{
    {0, "- Welt", "Welt", "welt", "wetter_welt.txt"},
    {1, "- Europa", "Europa", "europa", "zyklone_europa.txt"},
    {2, "- Deutschland", "Deutschland", "deutschland", "druckgebiete_dtl.txt"},
    {3, "- Sachsen", "Sachsen", "sachsen", "regen_sachsen.txt"},
    {4, "- Flöha", "Flöha", "floeha", "sonne_floeha.txt"},
    {5, "- Leer", NoMapSpokenName, "", ""},
}};

// The entry of a selector index, or nullptr for one outside 0 to 5.
const RegionEntry* byIndex(int index);

}  // namespace Regions
