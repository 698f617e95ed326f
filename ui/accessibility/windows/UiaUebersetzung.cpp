#include "ui/accessibility/windows/UiaUebersetzung.h"

#include "ui/controls/base/Standardtexte.h"

namespace varnek::ui::UiaUebersetzung {

namespace {

using R = AutomationRolle;

std::u16string Kennung(std::int32_t id) {
  const std::string s = "k" + std::to_string(id);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

BarriereMuster Muster(std::int32_t musterId) noexcept {
  using M = BarriereMuster;
  switch (musterId) {
    case 10000: return M::Ausloesen;
    case 10001: return M::Auswahl;
    case 10002: return M::Wert;
    case 10003: return M::Bereich;
    case 10004: return M::Bildlauf;
    case 10005: return M::Klappen;
    case 10006: return M::Gitter;
    case 10007: return M::Gittereintrag;
    case 10010: return M::Auswahleintrag;
    case 10012: return M::Tabelle;
    case 10013: return M::Tabelleneintrag;
    case 10014: return M::Text;
    case 10015: return M::Umschalten;
    case 10016: return M::Verschieben;
    case 10017: return M::Bildlaufeintrag;
    default: return M::Keine;
  }
}

std::int32_t Steuerelementart(const BarriereKnoten& knoten) noexcept {
  switch (knoten.Rolle) {
    case R::Fenster:
    case R::Dialog: return 50032;
    case R::Gruppe:
    case R::Optionsgruppe:
    case R::Benachrichtigung: return 50026;
    case R::Text: return 50020;
    case R::Schaltflaeche:
    case R::Umschaltflaeche: return 50000;
    case R::Kontrollkaestchen:
    case R::Schalter: return 50002;
    case R::Optionsfeld: return 50013;
    case R::Eingabefeld:
    case R::Kennwortfeld:
    case R::Suchfeld: return 50004;
    case R::Liste: return 50008;
    case R::Listeneintrag: return 50007;
    case R::Baum: return 50023;
    case R::Baumeintrag: return 50024;
    case R::Registerkarte: return 50019;
    case R::Menue: return 50009;
    case R::Menueeintrag: return 50011;
    case R::Bildlaufleiste: return 50014;
    case R::Schieberegler: return 50015;
    case R::Fortschritt: return 50012;
    case R::Bild: return 50006;
    case R::QuickInfo: return 50022;
    case R::Kombinationsfeld: return 50003;
    case R::Drehfeld: return 50016;
    case R::Registerliste: return 50018;
    case R::Menueleiste: return 50010;
    case R::Trennlinie: return 50038;
    case R::Bildlaufbereich: return 50033;
    case R::Tabelle: return 50028;
    case R::Tabellenzeile:
    case R::Tabellenzelle: return 50029;
    case R::Spaltenkopf: return 50035;
    case R::Verweis: return 50005;
    case R::Teiler: return 50027;
    case R::Kalender: return 50001;
    case R::Datumsfeld: return Hat(knoten.Muster, BarriereMuster::Klappen) ? 50003 : 50026;
    case R::Teilknopf: return 50031;
    case R::Werkzeugleiste: return 50021;
    case R::Statusleiste: return 50017;
    case R::Keine:
    default: return 50025;
  }
}

std::u16string Klassenname(AutomationRolle rolle) {
  const std::string_view name = Name(rolle);
  const std::string rest = name.empty() ? std::to_string(static_cast<int>(rolle)) : std::string(name);
  return u"Varnek.UI." + std::u16string(rest.begin(), rest.end());
}

bool Ausserhalb(const Rect& r, const Rect& bezug) noexcept {
  if (!(r.Width > 0 && r.Height > 0)) return true;
  const bool waagrecht = r.X < bezug.X + bezug.Width && bezug.X < r.X + r.Width;
  const bool senkrecht = r.Y < bezug.Y + bezug.Height && bezug.Y < r.Y + r.Height;
  return !(waagrecht && senkrecht);
}

UiaWert Wert(const BarriereKnoten& k, std::int32_t eigenschaft, bool fokus, const Rect& bezug) {
  using Z = AutomationZustand;
  switch (eigenschaft) {
    case 30003: return Steuerelementart(k);
    case 30004:
      if (k.Rolle == R::Suchfeld) return std::u16string(Standardtexte::Text(Standardtext::Suchfeld));
      return {};
    case 30005: return k.Name;
    case 30008: return fokus;
    case 30009: return Hat(k.Zustand, Z::Fokussierbar);
    case 30010: return Hat(k.Zustand, Z::Aktiv);
    case 30011: return Kennung(k.Id);
    case 30012: return Klassenname(k.Rolle);
    case 30013:
    case 30159:
      if (k.Hilfetext.empty()) return {};
      return k.Hilfetext;
    case 30016: return true;
    case 30017: return k.Rolle != R::Bildlaufleiste && k.Rolle != R::Trennlinie && k.Rolle != R::Teiler;
    case 30019: return k.IstKennwort;
    case 30022: return Ausserhalb(k.Rechteck, bezug);
    case 30023:
      if (k.Rolle != R::Teiler) return {};
      switch (k.TeilerAusrichtung()) {
        case AutomationOrientation::Horizontal: return std::int32_t{1};
        case AutomationOrientation::Vertical: return std::int32_t{2};
        default: return std::int32_t{0};
      }
    case 30024: return std::u16string(u"Varnek.UI");
    case 30135: return static_cast<std::int32_t>(k.Lebendigkeit);
    case 30152:
      if (k.PositionImSatz > 0) return k.PositionImSatz;
      return {};
    case 30153:
      if (k.SatzGroesse > 0) return k.SatzGroesse;
      return {};
    case 30154:
      if (k.Ebene > 0) return k.Ebene;
      return {};
    case 30174:
      if (k.Rolle == R::Dialog) return true;
      return {};
    default: return {};
  }
}

std::vector<std::int32_t> Eigenschaften(const BarriereKnoten& k, BarriereEigenschaft g) {
  using E = BarriereEigenschaft;
  std::vector<std::int32_t> ids;
  if (Hat(g, E::Name)) ids.push_back(30005);
  if (Hat(g, E::Hilfetext)) ids.push_back(30013);
  if (Hat(g, E::Zustand)) ids.push_back(30010);
  if (Hat(g, E::Wert) && !k.IstKennwort) ids.push_back(30045);
  if (Hat(g, E::Bereich)) ids.push_back(30047);
  if (Hat(g, E::Umschalten)) ids.push_back(30086);
  if (Hat(g, E::Klappen)) ids.push_back(30070);
  if (Hat(g, E::Zustand) && Hat(k.Muster, BarriereMuster::Auswahleintrag)) ids.push_back(30079);
  if (ids.size() > HoechsteEigenschaften) ids.resize(HoechsteEigenschaften);
  return ids;
}

bool Gewaehlt(const BarriereKnoten& k) noexcept {
  return Hat(k.Zustand, AutomationZustand::Ausgewaehlt) ||
         (k.Rolle == AutomationRolle::Optionsfeld && Hat(k.Zustand, AutomationZustand::Angekreuzt));
}

UiaWert NeuerWert(const BarriereKnoten& k, std::int32_t eigenschaft, bool fokus) {
  switch (eigenschaft) {
    case 30045: return k.Wert;
    case 30047: return k.Bereich.Wert;
    case 30070: return static_cast<std::int32_t>(k.Klappzustand);
    case 30079: return Gewaehlt(k);
    case 30086: return static_cast<std::int32_t>(k.Umschaltzustand);
    default: return Wert(k, eigenschaft, fokus, Rect{});
  }
}

}  // namespace varnek::ui::UiaUebersetzung
