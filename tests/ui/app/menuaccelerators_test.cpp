// The accelerators a menu gives to items whose captions name none, or a taken one.
#include "ui/app/menuaccelerators.h"

#include <gtest/gtest.h>

namespace {

// A row is a whole menu, since what one caption gets depends on the others. Letters that captions
// bring themselves are reserved first, then the remaining captions are served in order with their
// first free letter or digit: once D, Z, r and S are given, "Sonne in Flöha" finds S taken and
// becomes "S&onne in Flöha".
TEST(MenuAccelerators, AssignsByTheRules)
{
    const struct {
        const char* what;
        QStringList captions;
        // One result per caption, in the same order. A caption that loses its own letter and finds
        // no other comes back without its ampersand: "&A", "&A" gives "&A", "A".
        QStringList expected;
    } cases[] = {
        {"menu bar", {"&Datei", "Vorlagen"}, {"&Datei", "&Vorlagen"}},
        {"templates",
         {"Das Wetter in der Welt", "Zyklone über Europa", "Druckgebiete in Deutschland",
          "Starkregen in Sachsen", "Sonne in Flöha"},
         {"&Das Wetter in der Welt", "&Zyklone über Europa", "D&ruckgebiete in Deutschland",
          "&Starkregen in Sachsen", "S&onne in Flöha"}},
        {"own accelerators and a separator stay",
         {"&Neu", "Ö&ffnen...", "Speichern &unter...", "-", "&Beenden"},
         {"&Neu", "Ö&ffnen...", "Speichern &unter...", "-", "&Beenden"}},
        {"own letter taken by an earlier item", {"&Neu", "&Nachher"}, {"&Neu", "N&achher"}},
        {"own letter taken, in the other case", {"&Neu", "E&nde"}, {"&Neu", "&Ende"}},
        {"own letters are kept before others are given", {"Sortieren", "&Speichern"},
         {"S&ortieren", "&Speichern"}},
        {"a lost letter with nothing left", {"&A", "&A"}, {"&A", "A"}},
        {"&& is a literal ampersand", {"&Rot", "R&&R Ende"}, {"&Rot", "R&&R &Ende"}},
        {"&& before the letter", {"&& Co"}, {"&& &Co"}},
        {"own accelerator after &&", {"A&&&B", "Ab"}, {"A&&&B", "&Ab"}},
        {"no usable character", {"...", "ÄÖÜ ß", "-"}, {"...", "ÄÖÜ ß", "-"}},
        {"every letter used", {"&Ab", "&Ba", "ab"}, {"&Ab", "&Ba", "ab"}},
        {"umlauts are not A to Z", {"Über", "Öl"}, {"Ü&ber", "Ö&l"}},
        {"digits count", {"1. Karte", "1"}, {"&1. Karte", "1"}},
        {"separators use no letter", {"-", "-x"}, {"-", "-&x"}},
    };
    for (const auto& c : cases) {
        // The comparison is one source line for all rows, so a failure needs the row's name to be
        // traced.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(menuAccelerators(c.captions), c.expected);
    }
}

}  // namespace
