#include "ui/hosts/SystemDarstellung.h"

#include <functional>

#include "basis/Textform.h"
#include "ui/graphics/DoppelGleich.h"

namespace varnek::ui {

SystemDarstellung SystemDarstellung::Headless() {
  SystemDarstellung d;
  d.Akzent = Color{0xFF, 0x00, 0x78, 0xD4};
  d.Systemschrift = u"Segoe UI";
  return d;
}

std::size_t SystemDarstellung::Hash() const {
  std::size_t h = Akzent.Hash();
  h = HashVerbinde(h, (Dunkel ? 1u : 0u) | (HoherKontrast ? 2u : 0u) | (BewegungReduziert ? 4u : 0u));
  h = HashVerbinde(h, Systemschrift ? std::hash<std::u16string>{}(*Systemschrift) : 0x51);
  return HashVerbinde(h, Kontrastfarben ? Kontrastfarben->Hash() : 0x52);
}

std::string SystemDarstellung::Text() const {
  return basis::Textform("SystemDarstellung")
      .Feld("Akzent", Akzent)
      .Feld("Dunkel", Dunkel)
      .Feld("HoherKontrast", HoherKontrast)
      .Feld("Systemschrift", Systemschrift)
      .Feld("Kontrastfarben", Kontrastfarben)
      .Feld("BewegungReduziert", BewegungReduziert)
      .Ende();
}

}  // namespace varnek::ui
