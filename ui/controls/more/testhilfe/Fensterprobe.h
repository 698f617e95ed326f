#pragma once
// Tests only: one element as the content of a window root with an input manager, laid out at a
// given size and driven by pointer and key records.
#include <memory>

#include "ui/controls/base/TextBlock.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui::test {

struct Fensterprobe {
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  explicit Fensterprobe(std::shared_ptr<UIElement> inhalt, Size groesse = {400, 200}) {
    TextBlock::AlsTextanzeige();
    Wurzel = std::make_shared<Fensterwurzel>(std::move(inhalt));
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege(groesse);
  }
  void Lege(Size groesse) { LayoutManager::Aktualisiere(Wurzel.get(), groesse); }
  bool Zeiger(EingabeArt art, Point wo, ZeigerArt zeiger = ZeigerArt::Maus) {
    EingabeEreignis e;
    e.Art = art;
    e.ZeigerId = zeiger == ZeigerArt::Maus ? 1 : 2;
    e.ZeigerArt = zeiger;
    e.Position = wo;
    e.GeaenderteTaste = ZeigerTasten::Links;
    e.Tasten = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    return Verwaltung->Verarbeite(e);
  }
  void Klicke(Point wo, ZeigerArt zeiger = ZeigerArt::Maus) {
    Zeiger(EingabeArt::ZeigerGedrueckt, wo, zeiger);
    Zeiger(EingabeArt::ZeigerLosgelassen, wo, zeiger);
  }
  void Taste(Key taste) {
    Verwaltung->Verarbeite(EingabeEreignis::Taste(true, taste, ModifierKeys::None, false, 0, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, taste, ModifierKeys::None, false, 0, 0));
  }
};

}  // namespace varnek::ui::test
