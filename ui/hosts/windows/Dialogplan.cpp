#include "ui/hosts/windows/Dialogplan.h"

#include <functional>

#include "basis/Textform.h"

namespace varnek::ui {

namespace {

std::size_t Mische(std::size_t h, const std::optional<std::u16string>& t) {
  return h * 31 + (t ? std::hash<std::u16string>{}(*t) : 0x9e3779b9u);
}

}  // namespace

std::size_t Dialogplan::Hash() const {
  std::size_t h = Flags;
  h = Mische(h, Titel);
  h = h * 31 + std::hash<const void*>{}(Filter.get());
  h = Mische(h, Standardendung);
  h = Mische(h, Dateiname);
  return Mische(h, Startpfad);
}

std::string Dialogplan::Text() const {
  static const std::vector<Dialogfilter> leer;
  return basis::Textform("Dialogplan")
      .Feld("Flags", Flags)
      .Feld("Titel", Titel)
      .Feld("Filter", Filter ? *Filter : leer)
      .Feld("Standardendung", Standardendung)
      .Feld("Dateiname", Dateiname)
      .Feld("Startpfad", Startpfad)
      .Ende();
}

const Dialogfilterliste& Dateidialogplan::KeinFilter() {
  static const Dialogfilterliste leer = std::make_shared<const std::vector<Dialogfilter>>();
  return leer;
}

Dialogplan Dateidialogplan::Ordner(const OrdnerOptionen& optionen) {
  using namespace Dialogflags;
  Dialogplan p;
  p.Flags = KeinOrdnerwechsel | Ordnerwahl | NurDateisystem | PfadMussBestehen;
  if (optionen.Mehrfach) p.Flags |= Mehrfachwahl;
  p.Titel = optionen.Titel;
  p.Filter = KeinFilter();
  p.Startpfad = optionen.Startpfad;
  return p;
}

}  // namespace varnek::ui
