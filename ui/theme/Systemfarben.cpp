#include "ui/theme/Systemfarben.h"

#include "basis/Textform.h"
#include "ui/graphics/DoppelGleich.h"

namespace varnek::ui {

bool Systemfarben::IstDunkel() const noexcept {
  return 0.2126 * Fenster.R + 0.7152 * Fenster.G + 0.0722 * Fenster.B < 128;
}

std::size_t Systemfarben::Hash() const {
  std::size_t h = Fenster.Hash();
  for (const Color* c :
       {&FensterText, &Hervorhebung, &HervorhebungText, &Schaltflaeche, &SchaltflaecheText, &Verweis, &TextAus})
    h = HashVerbinde(h, c->Hash());
  return h;
}

std::string Systemfarben::Text() const {
  return basis::Textform("Systemfarben")
      .Feld("Fenster", Fenster)
      .Feld("FensterText", FensterText)
      .Feld("Hervorhebung", Hervorhebung)
      .Feld("HervorhebungText", HervorhebungText)
      .Feld("Schaltflaeche", Schaltflaeche)
      .Feld("SchaltflaecheText", SchaltflaecheText)
      .Feld("Verweis", Verweis)
      .Feld("TextAus", TextAus)
      .Feld("IstDunkel", IstDunkel())
      .Ende();
}

}  // namespace varnek::ui
