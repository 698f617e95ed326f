/*
 * Exercises the name rules (cleaning, comparison, length limit, duplicates) and the equality and
 * text form of a group.
 */
#include "installer/wahl/Gruppe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "basis/Guid.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Gruppen, Namen) {
  EXPECT_EQ(Gruppen::Bereinige("  Gerichts\t fälle \n x "), "Gerichts fälle x");
  EXPECT_EQ(Gruppen::Bereinige(" \t\u3000 "), std::nullopt);
  EXPECT_EQ(Gruppen::Bereinige(std::nullopt), std::nullopt);
  EXPECT_TRUE(Gruppen::Gleich(" STEUERN", "steuern "));
  // A missing name and a blank one both clean to nothing and therefore match.
  EXPECT_TRUE(Gruppen::Gleich(std::nullopt, "  "));

  Gruppe steuern;
  steuern.Id = basis::Guid::Neu();
  steuern.Name = "steuern";
  const std::vector<Gruppe> da = {steuern};
  // The message quotes the stored spelling, not the one typed in.
  EXPECT_EQ(Gruppen::Pruefe(" Steuern ", da), "Eine Gruppe „steuern“ gibt es schon.");
  EXPECT_EQ(Gruppen::Pruefe("Steuern", da, steuern.Id), std::nullopt);
  EXPECT_EQ(Gruppen::Pruefe(" \t ", da), "Bitte einen Namen für die Gruppe eingeben.");
  EXPECT_EQ(Gruppen::Pruefe(std::string(60, 'a'), da), std::nullopt);
  EXPECT_EQ(Gruppen::Pruefe(std::string(61, 'a'), da), "Der Name ist zu lang (höchstens 60 Zeichen).");
  // The raw text has 70 characters, but the 11 blanks collapse to one: 30 + 1 + 29 = 60, just
  // within the limit.
  EXPECT_EQ(Gruppen::Pruefe(std::string(30, 'a') + std::string(11, ' ') + std::string(29, 'b'), da), std::nullopt);
  // Here the clef takes two UTF-16 units: 30 + 2 + 29 = 61.
  EXPECT_EQ(Gruppen::Pruefe(std::string(30, 'a') + "𝄞" + std::string(29, 'b'), da),
            "Der Name ist zu lang (höchstens 60 Zeichen).");
}

TEST(Gruppen, Vorgaben) {
  Gruppe g;
  g.Ziel = "   ";
  EXPECT_FALSE(g.HatVorgaben());
  g.RoteLinien = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"keine Klage"});
  EXPECT_TRUE(g.HatVorgaben());
  EXPECT_TRUE(g.Eingangsordner().empty());
  // The copy shares the list pointer, which is why it still compares equal.
  Gruppe h = g;
  EXPECT_EQ(h, g);
  h.RoteLinien = std::make_shared<const std::vector<std::string>>(*g.RoteLinien);
  EXPECT_NE(h, g);  // lists compare as objects
  g.Angelegt.Versatz = std::chrono::minutes(60);
  // Only the instant counts, so the different offsets do not matter.
  EXPECT_EQ(g.Angelegt, h.Angelegt);
  // The instant is the epoch, and the 60-minute offset moves the printed local time to 01:00.
  EXPECT_EQ(g.Angelegt.Text(), "1970-01-01T01:00:00+01:00");
}

}  // namespace
}  // namespace varnek::fristwerk::installer
