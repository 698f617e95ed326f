#include "basis/Textform.h"

#include <gtest/gtest.h>

#include <optional>

namespace varnek::basis {
namespace {

enum class Farbe { Rot, Gruen };
std::string Text(Farbe f) { return f == Farbe::Rot ? "Rot" : "Gruen"; }

struct Innen {
  int A = 1;
  std::string Text() const { return Textform("Innen").Feld("A", A).Ende(); }
};

TEST(Textform, FelderInReihenfolge) {
  const std::optional<std::string> keiner;
  const std::string t = Textform("Wahl")
                            .Feld("Port", 18080)
                            .Feld("Name", std::string("x"))
                            .Feld("Kennwort", keiner)
                            .Feld("Autostart", true)
                            .Feld("Farbe", Farbe::Gruen)
                            .Feld("Teile", std::vector<int>{1, 2})
                            .Feld("Innen", Innen{})
                            .Feld("Faktor", 0.5)
                            .Ende();
  EXPECT_EQ(t,
            "Wahl { Port = 18080, Name = x, Kennwort = , Autostart = True, Farbe = Gruen, "
            "Teile = [1, 2], Innen = Innen { A = 1 }, Faktor = 0.5 }");
  EXPECT_EQ(Textform("Leer").Ende(), "Leer {}");
}

}  // namespace
}  // namespace varnek::basis
