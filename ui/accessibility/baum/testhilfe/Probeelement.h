#pragma once
// For tests: an element whose peer answers what the test sets, counts its calls and fails on
// request, and small pattern objects with settable state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui::test {

class Probeelement : public Knoten {
public:
  VARNEK_TYP(Probeelement, Knoten)

  static std::shared_ptr<Probeelement> Neu(AutomationRolle rolle, std::u16string name = u"", const Rect& lage = {}) {
    auto e = std::make_shared<Probeelement>();
    e->rolle = rolle;
    e->name = std::move(name);
    if (!(lage == Rect{})) e->SetzeLage(lage);
    return e;
  }
  template <typename K>
  K& Kind(std::shared_ptr<K> kind) {
    AddVisualChild(kind);
    return *kind;
  }

  AutomationRolle rolle = AutomationRolle::Gruppe;
  // none: the base peer's answer (the declared name).
  std::optional<std::u16string> name;
  std::optional<std::u16string> hilfe;
  bool kennwort = false;
  std::int32_t position = 0;
  std::int32_t groesse = 0;
  AutomationOrientation ausrichtung = AutomationOrientation::None;
  AutomationPeer* fokusNachfahre = nullptr;
  std::map<PatternInterface, IAutomationProvider*> muster;
  // Getters that fail ("Name", "Rolle", "Muster", "Position", …); the peer's creation fails
  // with "Erzeugen".
  std::set<std::string> wirf;
  int namenRufe = 0;

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
};

class Probepeer : public UIElementAutomationPeer {
public:
  explicit Probepeer(Probeelement& e) : UIElementAutomationPeer(&e), e_(e) {}
  AutomationRolle GetRolle() override {
    Pruefe("Rolle");
    return e_.rolle;
  }
  std::u16string GetName() override {
    ++e_.namenRufe;
    Pruefe("Name");
    return e_.name ? *e_.name : UIElementAutomationPeer::GetName();
  }
  std::u16string GetHelpText() override {
    Pruefe("Hilfe");
    return e_.hilfe ? *e_.hilfe : UIElementAutomationPeer::GetHelpText();
  }
  AutomationOrientation GetOrientation() override {
    Pruefe("Ausrichtung");
    return e_.ausrichtung;
  }
  AutomationZustand GetZustand() override {
    Pruefe("Zustand");
    return UIElementAutomationPeer::GetZustand();
  }
  bool IsPassword() override {
    Pruefe("Kennwort");
    return e_.kennwort;
  }
  std::int32_t GetPositionInSet() override {
    Pruefe("Position");
    return e_.position;
  }
  std::int32_t GetSizeOfSet() override { return e_.groesse; }
  IAutomationProvider* GetPattern(PatternInterface m) override {
    Pruefe("Muster");
    const auto it = e_.muster.find(m);
    return it != e_.muster.end() ? it->second : UIElementAutomationPeer::GetPattern(m);
  }
  AutomationPeer* GetFokusNachfahre() override { return e_.fokusNachfahre; }

private:
  void Pruefe(const std::string& was) const {
    if (e_.wirf.contains(was)) throw basis::OperationFehler("Kaputt: " + was);
  }
  Probeelement& e_;
};

inline std::unique_ptr<AutomationPeer> Probeelement::OnCreateAutomationPeer() {
  if (wirf.contains("Erzeugen")) throw basis::OperationFehler("Kein Peer.");
  return std::make_unique<Probepeer>(*this);
}

struct Probewert : IValueProvider {
  std::u16string wert;
  bool nurLesen = false;
  std::u16string Value() const override { return wert; }
  bool IsReadOnly() const override { return nurLesen; }
  void SetValue(const std::u16string& v) override { wert = v; }
};

struct Probebereich : IRangeValueProvider {
  double wert = 0, minimum = 0, maximum = 100, klein = 1, gross = 10;
  bool nurLesen = false;
  double Value() const override { return wert; }
  double Minimum() const override { return minimum; }
  double Maximum() const override { return maximum; }
  double SmallChange() const override { return klein; }
  double LargeChange() const override { return gross; }
  bool IsReadOnly() const override { return nurLesen; }
  void SetValue(double v) override { wert = v; }
};

struct Probebildlauf : IScrollProvider {
  double h = 0, v = 0, sichtH = 100, sichtV = 100;
  double HorizontalScrollPercent() const override { return h; }
  double VerticalScrollPercent() const override { return v; }
  double HorizontalViewSize() const override { return sichtH; }
  double VerticalViewSize() const override { return sichtV; }
  bool HorizontallyScrollable() const override { return true; }
  bool VerticallyScrollable() const override { return false; }
  void Scroll(ScrollAmount, ScrollAmount) override {}
  void SetScrollPercent(double, double) override {}
};

struct Probeauswahl : ISelectionProvider {
  std::vector<UIElement*> gewaehlt;
  bool CanSelectMultiple() const override { return true; }
  std::vector<UIElement*> GetSelection() const override { return gewaehlt; }
};

struct Probezelle : IGridItemProvider {
  std::int32_t zeile = 0, spalte = 0;
  UIElement* gitter = nullptr;
  std::int32_t Row() const override { return zeile; }
  std::int32_t Column() const override { return spalte; }
  UIElement* ContainingGrid() const override { return gitter; }
};

struct Probetext : ITextProvider {
  std::int32_t laenge = 0, anfang = 0, auswahl = 0;
  std::int32_t TextLength() const override { return laenge; }
  std::int32_t SelectionStart() const override { return anfang; }
  std::int32_t SelectionLength() const override { return auswahl; }
  void Select(std::int32_t s, std::int32_t l) override {
    anfang = s;
    auswahl = l;
  }
};

// A text pattern that also tells its runs, lines and paragraphs (no control's does): what the
// test sets, or a failure of every query.
struct Probeformat : Probetext, ITextAttributeProvider {
  std::vector<std::pair<Textspanne, Textattribute>> laeufe;
  std::vector<Textspanne> zeilen, absaetze;
  bool wirf = false;
  int rufe = 0;

  std::optional<Textattribute> TextAttribute(std::int32_t i, std::int32_t& anfang, std::int32_t& ende) override {
    ++rufe;
    if (wirf) {
      anfang = -7;  // half written before the failure
      throw basis::OperationFehler("Kaputt: Attribute");
    }
    for (const auto& [lauf, a] : laeufe)
      if (lauf.Anfang <= i && i < lauf.Ende) {
        anfang = lauf.Anfang;
        ende = lauf.Ende;
        return a;
      }
    return std::nullopt;
  }
  std::optional<Textspanne> TextZeile(std::int32_t i) override { return Finde(zeilen, i, "Zeile"); }
  std::optional<Textspanne> TextAbsatz(std::int32_t i) override { return Finde(absaetze, i, "Absatz"); }

private:
  std::optional<Textspanne> Finde(const std::vector<Textspanne>& spannen, std::int32_t i, const char* was) {
    ++rufe;
    if (wirf) throw basis::OperationFehler(std::string("Kaputt: ") + was);
    for (const Textspanne& s : spannen)
      if (s.Anfang <= i && i < s.Ende) return s;
    return std::nullopt;
  }
};

}  // namespace varnek::ui::test
