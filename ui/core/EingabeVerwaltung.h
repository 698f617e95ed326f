#pragma once
// The input manager of one window: it takes the raw input records of the host, keeps the
// focus and the text-input state, and tells the host when the text-input state changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/core/Fokus.h"
#include "ui/core/TexteingabeZustand.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

struct TabStopp {
  UIElement* Element = nullptr;
  std::int32_t TabIndex = 0;
  std::int32_t Reihenfolge = 0;

  bool operator==(const TabStopp&) const = default;
  std::string Text() const;
};

class EingabeVerwaltung {
public:
  static constexpr std::int32_t HoechsteWalklaenge = 100000;

  explicit EingabeVerwaltung(UIElement* wurzel);
  ~EingabeVerwaltung();
  EingabeVerwaltung(const EingabeVerwaltung&) = delete;
  EingabeVerwaltung& operator=(const EingabeVerwaltung&) = delete;

  // The manager of the tree that holds the element, or none.
  static EingabeVerwaltung* Von(const Visual* element);
  UIElement* Wurzel() const noexcept { return wurzel_; }

  // --- focus --------------------------------------------------------------------------
  UIElement* Fokus() const noexcept { return fokus_; }
  // Set when the focus moved by Tab or an arrow key, cleared by every pointer press.
  bool TastaturFokus() const noexcept { return tastaturFokus_; }
  void SetTastaturFokus(bool an) noexcept { tastaturFokus_ = an; }
  bool Fokussiere(UIElement* element);
  bool BewegeFokus(bool rueckwaerts, bool umlaufend);
  bool BewegeFokusRichtung(bool vorwaerts);
  void GibFokusAb(UIElement* element, Visual* ziel);
  bool KannFokus(const UIElement* element) const;
  UIElement* FokusZiel(Visual* v) const;
  // Visible all the way up to this manager's root.
  bool SichtbarHier(const Visual* element) const;

  // --- text input ---------------------------------------------------------------------
  const TexteingabeZustand& Texteingabe() const noexcept { return texteingabe_; }
  void SetzeTexteingabe(const TexteingabeZustand& zustand);
  // From the focused text element; `caret` in the element's own coordinates.
  void MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, const Rect& caret, Tastaturart tastatur,
                        Eingabeaktion aktion, bool mehrzeilig, bool kennwort);
  basis::Ereignis<const TexteingabeZustand&>& TexteingabeGeaendert() noexcept { return texteingabeGeaendert_; }

private:
  void PruefeZugriff() const;
  bool WechsleFokus(UIElement* ziel, class Fehlersammler& sammler);
  void SammleTabStopps();
  void SammleFokussierbare(UIElement* bereich);
  template <typename Nimm>
  void Walk(Visual* start, Nimm&& nimm);

  UIElement* wurzel_;
  UIElement* fokus_ = nullptr;
  std::uint32_t fokusGeneration_ = 0;
  bool tastaturFokus_ = false;
  std::vector<TabStopp> tabStopps_;
  std::vector<Visual*> stapel_;
  std::vector<UIElement*> kandidaten_;
  std::shared_ptr<RoutedEventArgs> verlorenArgs_, erhaltenArgs_;
  TexteingabeZustand texteingabe_{};
  basis::Ereignis<const TexteingabeZustand&> texteingabeGeaendert_;
};

}  // namespace varnek::ui
