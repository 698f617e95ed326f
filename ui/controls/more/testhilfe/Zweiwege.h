#pragma once
// Tests only: one scene built twice, one copy driven by input records (the gesture), the other
// through a peer; afterwards both are drawn and their routed events (names in order) compared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Darstellung.h"

namespace varnek::ui::test {

struct Weg {
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::unique_ptr<Darstellung> Bild;
  Size Groesse;
  // "<event> @ <sender's type>", in the order raised.
  std::vector<std::string> Ereignisse;

  Weg(std::shared_ptr<UIElement> inhalt, Size groesse) : Groesse(groesse) {
    TextBlock::AlsTextanzeige();
    Wurzel = std::make_shared<Fensterwurzel>(std::move(inhalt));
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Bild = std::make_unique<Darstellung>(Wurzel);
    Zeichne();
  }
  void Zeichne() { Bild->Zeichne(Groesse, 1); }
  // Records every raise of the event at the element, handled ones too.
  void Horche(UIElement& element, const RoutedEvent* ereignis) {
    element.AddHandler(ereignis, RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement& s, RoutedEventArgs& e) {
                         Ereignisse.push_back(e.RoutedEvent()->Name() + " @ " + s.ObjektTyp().Name());
                       }),
                       true);
  }
  bool Zeiger(EingabeArt art, Point wo, ModifierKeys tasten = ModifierKeys::None) {
    EingabeEreignis e;
    e.Art = art;
    e.ZeigerId = 1;
    e.Position = wo;
    e.Modifikatoren = tasten;
    e.GeaenderteTaste = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    e.Tasten = art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None;
    return Verwaltung->Verarbeite(e);
  }
  void Klicke(Point wo, ModifierKeys tasten = ModifierKeys::None) {
    Zeiger(EingabeArt::ZeigerGedrueckt, wo, tasten);
    Zeiger(EingabeArt::ZeigerLosgelassen, wo, tasten);
  }
};

// Draws both roads, writes "<name>_geste.png" and "<name>_peer.png" into the build folder and
// tells whether the pictures agree pixel for pixel and the events name for name.
inline ::testing::AssertionResult GleicheWege(Weg& geste, Weg& peer, const std::string& name) {
  geste.Zeichne();
  peer.Zeichne();
  if (!geste.Bild->Flaeche() || !peer.Bild->Flaeche()) return ::testing::AssertionFailure() << name << ": kein Bild";
  SchreibePng(*geste.Bild->Flaeche(), basis::test::Ausgabepfad(name + "_geste.png"));
  SchreibePng(*peer.Bild->Flaeche(), basis::test::Ausgabepfad(name + "_peer.png"));
  if (geste.Ereignisse != peer.Ereignisse) {
    auto f = ::testing::AssertionFailure() << name << ": andere Ereignisse\n Geste:";
    for (const std::string& e : geste.Ereignisse) f << " [" << e << "]";
    f << "\n Peer:";
    for (const std::string& e : peer.Ereignisse) f << " [" << e << "]";
    return f;
  }
  const auto& a = geste.Bild->Flaeche()->Pixel();
  const auto& b = peer.Bild->Flaeche()->Pixel();
  if (a.size() != b.size()) return ::testing::AssertionFailure() << name << ": andere Bildgröße";
  std::size_t anders = 0;
  for (std::size_t i = 0; i < a.size(); ++i) anders += a[i] != b[i];
  if (anders) return ::testing::AssertionFailure() << name << ": " << anders << " Pixel weichen ab";
  return ::testing::AssertionSuccess();
}

}  // namespace varnek::ui::test
