#pragma once
// Moves a property of an element to a new value over time. A run writes the mixed value at its
// level on each frame tick of the element's window and ends with the exact target; finished
// runs are parked on the element (at most 8) and reused by the next start of the same type,
// property and level. An element owns its runs; a run names its element weakly and ends at its
// next tick once the element is gone.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "basis/Fehler.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/Uebergang.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/UIElement.h"
#include "ui/core/Wertgleichheit.h"
#include "ui/graphics/CornerRadius.h"

namespace varnek::ui {

namespace Animator {

template <typename T = void>
class Lauf;

// One running or parked animation of one property of one element at one level.
template <>
class Lauf<void> : public ITaktTeilnehmer, public std::enable_shared_from_this<Lauf<void>> {
public:
  ~Lauf() override = default;

  // None once the element is gone.
  UIElement* Element() const noexcept { return element_; }
  const VarnekProperty<>* Eigenschaft() const noexcept { return eigenschaft_; }
  EingabeVerwaltung* Verwaltung() const noexcept { return verwaltung_; }
  std::int64_t Startzeit() const noexcept { return startzeit_; }
  std::int32_t Generation() const noexcept { return generation_; }
  bool Beendet() const noexcept { return beendet_; }
  Vorrang Stufe() const noexcept { return stufe_; }

  bool Takt(std::int64_t zeit) final;
  void VerwaltungEndet() noexcept final { verwaltung_ = nullptr; }
  void Beginne(EingabeVerwaltung* verwaltung);
  // Ends the run; with `schreiben` a level-5 value is removed, other levels keep the last value.
  void Beende(bool schreiben);
  // Ends the run and takes it out of the element's running list.
  void Raeume();
  // Parks the run on its element without values.
  void Lege();
  // The element is going away.
  void ElementWeg() noexcept { element_ = nullptr; }
  // A storyboard's run keeps its target at the end (also at level 5) and is not parked.
  bool HaeltAmEnde() const noexcept { return haelt_; }
  void SetzeHaltend() noexcept { haelt_ = true; }

protected:
  Lauf(UIElement& element, const VarnekProperty<>* eigenschaft, Vorrang stufe, EingabeVerwaltung* verwaltung)
      : element_(&element), eigenschaft_(eigenschaft), verwaltung_(verwaltung), stufe_(stufe) {}
  // One frame at the elapsed milliseconds; true when finished.
  virtual bool Schritt(double vergangen) = 0;
  // Drops start and target.
  virtual void Vergiss() = 0;

private:
  UIElement* element_;
  const VarnekProperty<>* eigenschaft_;
  EingabeVerwaltung* verwaltung_;
  std::int64_t startzeit_ = -1;
  std::int32_t generation_ = 0;
  bool beendet_ = false;
  bool haelt_ = false;
  Vorrang stufe_;
};

// The runs of one element, kept in its animation store.
struct Laeufe final : UIElement::Fach {
  ~Laeufe() override;
  std::vector<std::shared_ptr<Lauf<>>> Animationen;
  std::vector<std::shared_ptr<Lauf<>>> Laufablage;
  std::vector<std::shared_ptr<Lauf<>>> Storyboardlaeufe;
  // The storyboards begun on this element (a control), with their runs.
  struct Begonnen {
    const void* Storyboard = nullptr;
    std::weak_ptr<Animator::Lauf<>> Lauf;
  };
  std::vector<Begonnen> Begonnene;
};

inline constexpr std::size_t HoechsteAblage = 8;

// The element's runs, created on first use; LaeufeVon answers none before.
Laeufe& LaeufeVon(UIElement& element);
Laeufe* LaeufeOhne(UIElement& element) noexcept;

// Whether a value already is the target: doubles by value with NaN equal to NaN, solid brushes
// by colour, other brushes by identity.
template <typename T>
bool Gleich(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return GleichDouble(a, b);
  } else if constexpr (std::is_same_v<T, Thickness>) {
    return GleichDouble(a.Left, b.Left) && GleichDouble(a.Top, b.Top) && GleichDouble(a.Right, b.Right) &&
           GleichDouble(a.Bottom, b.Bottom);
  } else if constexpr (std::is_same_v<T, ui::CornerRadius>) {
    return GleichDouble(a.TopLeft, b.TopLeft) && GleichDouble(a.TopRight, b.TopRight) &&
           GleichDouble(a.BottomRight, b.BottomRight) && GleichDouble(a.BottomLeft, b.BottomLeft);
  } else if constexpr (wert_detail::IstShared<T>::value) {
    if constexpr (std::is_convertible_v<T, Pinsel>) {
      const auto* sa = dynamic_cast<const SolidColorBrush*>(a.get());
      const auto* sb = dynamic_cast<const SolidColorBrush*>(b.get());
      if (sa && sb) return sa->Color() == sb->Color();
    }
    return a == b;
  } else {
    return a == b;
  }
}

template <typename T>
class Lauf final : public Lauf<void> {
public:
  Lauf(UIElement& element, const VarnekProperty<T>* eigenschaft, Vorrang stufe, EingabeVerwaltung* verwaltung, T von,
       T nach, const Uebergang<T>& uebergang)
      : Lauf<void>(element, eigenschaft, stufe, verwaltung),
        typisiert_(eigenschaft),
        von_(std::move(von)),
        nach_(std::move(nach)),
        uebergang_(uebergang) {}

  const VarnekProperty<T>* TypisierteEigenschaft() const noexcept { return typisiert_; }
  const T& Von() const noexcept { return von_; }
  const T& Nach() const noexcept { return nach_; }
  const ui::Uebergang<T>& Uebergang() const noexcept { return uebergang_; }
  double DauerMs() const noexcept { return dauerMs_; }
  const std::shared_ptr<PinselPuffer>& Puffer() const noexcept { return puffer_; }

  // New start, target and transition; the caller begins the run afterwards.
  void Setze(T von, T nach, const ui::Uebergang<T>& uebergang) {
    von_ = std::move(von);
    nach_ = std::move(nach);
    uebergang_ = uebergang;
    Uebernimm();
  }
  // Takes the transition over: its length, and for the built-in brush mix a buffer with a
  // stable start and target.
  void Uebernimm();

protected:
  bool Schritt(double vergangen) override;
  void Vergiss() override {
    von_ = T{};
    nach_ = T{};
  }

private:
  static constexpr bool IstPinsel = std::is_same_v<T, Pinsel>;
  const VarnekProperty<T>* typisiert_;
  T von_;
  T nach_;
  ui::Uebergang<T> uebergang_;
  double dauerMs_ = 0;
  std::shared_ptr<PinselPuffer> puffer_;
};

template <typename T>
void Lauf<T>::Uebernimm() {
  dauerMs_ = static_cast<double>(uebergang_.Dauer().count()) / 10'000.0;
  if constexpr (IstPinsel) {
    if (uebergang_.Interpolation() == &Interpolationen::Pinselmischung) {
      if (!puffer_) puffer_ = std::make_shared<PinselPuffer>();
      von_ = puffer_->FestAnfang(von_);
      nach_ = PinselPuffer::FestZiel(nach_);
    } else {
      puffer_.reset();
    }
  }
}

template <typename T>
bool Lauf<T>::Schritt(double vergangen) {
  UIElement* element = Element();
  double x = vergangen / dauerMs_;
  if (!(x > 0)) x = 0;
  if (x > 1) x = 1;
  if (x >= 1) {
    if (Stufe() == Vorrang::Animation && !HaeltAmEnde())
      element->ClearValue(typisiert_, Vorrang::Animation);
    else
      element->SetValue(typisiert_, nach_, Stufe());
    return true;
  }
  double y = uebergang_.Beschleunigung()(x);
  if (!std::isfinite(y)) y = 1;
  if constexpr (IstPinsel) {
    if (puffer_) {
      puffer_->Meide(element->GetValue(typisiert_).get());
      element->SetValue(typisiert_, Interpolationen::MischePinsel(von_, nach_, y, puffer_.get()), Stufe());
      return false;
    }
  }
  element->SetValue(typisiert_, uebergang_.Interpolation()(von_, nach_, y), Stufe());
  return false;
}

namespace detail {
void PruefeStart(UIElement* ziel, const VarnekProperty<>* eigenschaft, Vorrang stufe);
EingabeVerwaltung* VorStart(UIElement& ziel, const VarnekProperty<>* eigenschaft, Vorrang stufe);
void Melde(UIElement& ziel, const std::shared_ptr<Lauf<>>& lauf, EingabeVerwaltung* verwaltung);
}  // namespace detail

// Moves `eigenschaft` of `ziel` from `von` to `nach` over the transition at `stufe` (Theme to
// Lokal). Outside a window or with zero duration the target is written at once (at level 5:
// the level is cleared).
template <typename T>
void Starte(UIElement* ziel, const VarnekProperty<T>* eigenschaft, const T& von, const T& nach,
            const Uebergang<T>* uebergang, Vorrang stufe) {
  if (!uebergang) throw basis::ArgumentNullFehler("uebergang");
  ziel->PruefeZugriff();
  detail::PruefeStart(ziel, eigenschaft, stufe);
  EingabeVerwaltung* verwaltung = detail::VorStart(*ziel, eigenschaft, stufe);
  const bool animiert = verwaltung && uebergang->Dauer() != Zeitspanne{0};
  const bool fuenf = stufe == Vorrang::Animation;
  std::shared_ptr<Lauf<T>> bestehend;
  if (Laeufe* l = LaeufeOhne(*ziel)) {
    auto& liste = l->Animationen;
    for (std::size_t i = liste.size(); i-- > 0;) {
      if (i >= liste.size()) continue;
      const std::shared_ptr<Lauf<>> lauf = liste[i];
      if (lauf->Eigenschaft() != eigenschaft || lauf->Stufe() != stufe) continue;
      auto typ = std::dynamic_pointer_cast<Lauf<T>>(lauf);
      if (animiert && typ && lauf->Verwaltung() == verwaltung && !bestehend) {
        bestehend = std::move(typ);
        continue;
      }
      liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
      lauf->Beende(false);
    }
  }
  if (bestehend) {
    if (Animator::Gleich(bestehend->Nach(), nach)) return;
    if (fuenf || !Animator::Gleich(von, nach)) {
      bestehend->Setze(von, nach, *uebergang);
      bestehend->Beginne(bestehend->Verwaltung());
      return;
    }
    bestehend->Raeume();
    bestehend->Beende(false);
    ziel->SetValue(eigenschaft, nach, stufe);
    return;
  }
  if (!animiert || Animator::Gleich(von, nach)) {
    if (!fuenf)
      ziel->SetValue(eigenschaft, nach, stufe);
    else if (!animiert)
      ziel->ClearValue(eigenschaft, stufe);
    return;
  }
  Laeufe& l = LaeufeVon(*ziel);
  std::shared_ptr<Lauf<T>> lauf;
  for (std::size_t i = l.Laufablage.size(); i-- > 0;) {
    const auto& kandidat = l.Laufablage[i];
    if (kandidat->Eigenschaft() != eigenschaft || kandidat->Stufe() != stufe) continue;
    if (auto typ = std::dynamic_pointer_cast<Lauf<T>>(kandidat)) {
      lauf = std::move(typ);
      l.Laufablage.erase(l.Laufablage.begin() + static_cast<std::ptrdiff_t>(i));
      lauf->Setze(von, nach, *uebergang);
      lauf->Beginne(verwaltung);
      break;
    }
  }
  if (!lauf) {
    lauf = std::make_shared<Lauf<T>>(*ziel, eigenschaft, stufe, verwaltung, von, nach, *uebergang);
    lauf->Uebernimm();
  }
  detail::Melde(*ziel, lauf, verwaltung);
}

// From the property's present value.
template <typename T>
void Animiere(UIElement* ziel, const VarnekProperty<T>* eigenschaft, const T& wert, const Uebergang<T>* uebergang,
              Vorrang stufe) {
  if (!ziel) throw basis::ArgumentNullFehler("ziel");
  if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
  Starte(ziel, eigenschaft, ziel->GetValue(eigenschaft), wert, uebergang, stufe);
}

// Ends every run of the property on the element, at any level; true if there was one.
bool Stoppe(UIElement* ziel, const VarnekProperty<>* eigenschaft);

// Ends every run in a subtree that has left the window of `verwaltung` (none: nothing runs),
// down to 1024 levels below its root.
void MeldeTeilbaumAb(Visual& wurzel, EingabeVerwaltung* verwaltung);

}  // namespace Animator

}  // namespace varnek::ui
