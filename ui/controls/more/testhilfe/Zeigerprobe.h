#pragma once
// Tests only: a thumb and another element in a window root with an input manager, driven by
// pointer records.
#include <memory>

#include "ui/controls/more/Thumb.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui::test {

struct Zeigerprobe {
  std::shared_ptr<Leinwand> Flaeche = FrameworkElement::Neu<Leinwand>();
  std::shared_ptr<Thumb> Daumen = FrameworkElement::Neu<Thumb>();
  std::shared_ptr<Leinwand> Anderes = FrameworkElement::Neu<Leinwand>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  Zeigerprobe() {
    Daumen->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 128, 128, 128}));
    Flaeche->Setze(Daumen, {0, 0, 100, 100});
    Flaeche->Setze(Anderes, {100, 0, 100, 100});
    Wurzel = std::make_shared<Fensterwurzel>(Flaeche);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    LayoutManager::Aktualisiere(Wurzel.get(), {200, 100});
  }
  bool Sende(EingabeArt art, Point wo, std::uint32_t id, ZeigerTasten taste) {
    EingabeEreignis e;
    e.Art = art;
    e.ZeigerId = id;
    e.Position = wo;
    e.GeaenderteTaste = taste;
    e.Tasten = art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::None;
    return Verwaltung->Verarbeite(e);
  }
  bool Druecke(Point wo, std::uint32_t id = 1, ZeigerTasten taste = ZeigerTasten::Links) {
    Sende(EingabeArt::ZeigerGedrueckt, wo, id, taste);
    return Daumen->IsDragging();
  }
  void Bewege(Point wo, std::uint32_t id = 1) { Sende(EingabeArt::ZeigerBewegt, wo, id, ZeigerTasten::None); }
  void LasseLos(Point wo, std::uint32_t id = 1) { Sende(EingabeArt::ZeigerLosgelassen, wo, id, ZeigerTasten::Links); }
};

}  // namespace varnek::ui::test
