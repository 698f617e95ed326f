// Random gestures, item changes (malformed records too) and failing item reads on a selector:
// its selection model equals the slow reference, announcements included (so a range that goes by
// the difference to the last one equals the walk), and the selector's three views agree.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "basis/testhilfe/Fuzzeingabe.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/testhilfe/Auswahlreferenz.h"
#include "ui/core/Anwendung.h"

namespace {

using namespace varnek::ui;

using Leser = varnek::basis::test::Fuzzeingabe;

// An observable list whose reads fail at one index; it can also raise a record of its own.
struct Quelle : BeobachtbareListe {
  std::int32_t Boese = -1;
  Objekt Element(std::int32_t i) const override {
    if (i == Boese) throw std::runtime_error("kaputt");
    return BeobachtbareListe::Element(i);
  }
};

void Pruefe(bool gut) {
  if (!gut) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static varnek::basis::Abo abo =
      Anwendung::UnhandledException().Abonniere([](UnbehandelteAusnahmeEventArgs& e) { e.Behandelt = true; });
  Leser l{daten, laenge};
  auto quelle = std::make_shared<Quelle>();
  // Up to 19 items of 24 values: repeats and runs of distinct items alike.
  for (int i = l.Byte() % 20; i > 0; --i) quelle->Add(Objekt(static_cast<int>(l.Byte() % 24)));
  Selector s;
  s.SetItemsSource(quelle);
  Auswahlmodell& m = s.Modell();
  test::Auswahlreferenz r;
  r.AnzahlVon = [&] { return quelle->Count(); };
  // The items control reports a failed read and hands on nothing in its place (the harness
  // marks every report handled); the reference reads the same way.
  r.ElementVon = [&](std::int32_t i) {
    try {
      return quelle->Element(i);
    } catch (const std::runtime_error&) {
      return Objekt();
    }
  };
  const auto nochDa = [&](const Objekt& o) { return quelle->IndexOf(o) >= 0; };
  std::vector<test::Auswahlreferenz::Meldung> echt;
  const varnek::basis::Abo meldungen =
      m.Geaendert().Abonniere([&](const Auswahlmodell::Liste& h, const Auswahlmodell::Liste& w) {
        echt.push_back({h, w});
      });

  while (!l.Leer()) {
    const std::uint8_t was = l.Byte() % 12;
    const auto i = static_cast<std::int32_t>(l.Byte() % 24) - 2;
    const auto mod = static_cast<ModifierKeys>((l.Byte() % 4) * 2);
    quelle->Boese = l.Byte() % 6 == 0 ? static_cast<std::int32_t>(l.Byte() % 20) : -1;
    // A read that fails changes an item unannounced, now and again when it reads well after.
    const bool boese = quelle->Boese >= 0;
    if (boese) m.VergissBereich();
    switch (was) {
      case 0: m.Klicke(i, mod), r.Klicke(i, mod); break;
      case 1: m.Navigiere(i, mod), r.Navigiere(i, mod); break;
      case 2: m.Leertaste(mod), r.Leertaste(mod); break;
      case 3: m.AlleAuswaehlen(), r.AlleAuswaehlen(); break;
      case 4: {
        const auto modus = static_cast<SelectionMode>(l.Byte() % 3);
        m.SetModus(modus), r.SetModus(modus);
        break;
      }
      case 5: m.Leere(), r.Leere(); break;
      case 6: {
        // An insertion, followed by the selector: the indexes shift.
        quelle->Boese = -1;
        const std::int32_t bei = quelle->Count() ? static_cast<std::int32_t>(l.Byte() % (quelle->Count() + 1)) : 0;
        r.Verschiebe(bei, 1);
        quelle->Insert(bei, Objekt(static_cast<int>(l.Byte() % 24)));
        break;
      }
      case 7: {
        quelle->Boese = -1;
        if (quelle->Count() == 0) break;
        const auto bei = static_cast<std::int32_t>(l.Byte() % quelle->Count());
        const std::vector<Objekt> weg{quelle->Element(bei)};
        quelle->RemoveAt(bei);
        r.Verschiebe(bei, -1);
        r.Bereinige(weg, nochDa);
        break;
      }
      case 8: {
        // A malformed record: the selector cleans up against the whole list.
        quelle->Boese = -1;
        NotifyCollectionChangedEventArgs e = NotifyCollectionChangedEventArgs::Hinzu(1, -5);
        quelle->CollectionChanged().Ausloesen(quelle.get(), e);
        r.Bereinige(nochDa);
        break;
      }
      case 9: {
        const Objekt e(static_cast<int>(l.Byte() % 25));
        m.Fuege(e), r.Fuege(e);
        break;
      }
      case 10: {
        const Objekt e(static_cast<int>(l.Byte() % 25));
        m.Entferne(e), r.Entferne(e);
        break;
      }
      default: Pruefe(m.SetzeAktuell(i) == r.SetzeAktuell(i)); break;
    }
    quelle->Boese = -1;
    if (boese) m.VergissBereich();
    m.Verdichte();
    Pruefe(m.Gewaehlte() == r.Gewaehlte());
    Pruefe(m.Aktuell() == r.S.Aktuell && m.Anker() == r.S.Anker && m.ZuletztGewaehlt() == r.S.Zuletzt);
    Pruefe(m.Zahl() == m.Gewaehlte().size());
    Pruefe(echt.size() == r.Meldungen.size());
    if (!echt.empty())
      Pruefe(echt.back().Hinzu == r.Meldungen.back().Hinzu && echt.back().Weg == r.Meldungen.back().Weg);
    // The views: the first selected item, and an index that shows it (-1 for an item added
    // by code that is not among the items). A failed read selected as nothing keeps the index
    // its read had then; the source has changed under it since, unannounced.
    const Objekt erstes = m.Gewaehlte().empty() ? Objekt() : m.Gewaehlte().front();
    Pruefe(s.SelectedItem() == erstes);
    if (m.Gewaehlte().empty() || (!erstes.IstNull() && quelle->IndexOf(erstes) < 0))
      Pruefe(s.SelectedIndex() == -1);
    else if (!erstes.IstNull())
      Pruefe(s.SelectedIndex() >= 0 && quelle->Element(s.SelectedIndex()) == erstes);
  }
  return 0;
}
