#pragma once
// A small storyboard: a list of timelines, each moving one property of a named element to a
// value at level 5 (Animation). Begun on an element with a function that finds its targets by
// name; its runs hold their target until the storyboard is stopped on that element, or until
// the animator takes the property over at level 5.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/Animator.h"
#include "ui/core/FrameworkElement.h"
#include "ui/theme/Aktionen.h"

namespace varnek::ui {

class Storyboard {
public:
  // The element of a target name; none skips the timeline. The empty name is the element the
  // storyboard is begun on.
  using Finder = std::function<UIElement*(const std::u16string& name)>;

  // Moves `eigenschaft` of the element named `ziel` from its value at the start to `nach`.
  template <typename T>
  Storyboard& Animiere(std::u16string ziel, const VarnekProperty<T>* eigenschaft, T nach, Uebergang<T> uebergang) {
    if (!eigenschaft) throw basis::ArgumentNullFehler("eigenschaft");
    if (eigenschaft->NurLesbar())
      throw basis::ArgumentFehler(eigenschaft->Text() + " ist nur lesbar und kann nicht animiert werden.",
                                  "eigenschaft");
    zeitleisten_.push_back(
        std::make_shared<const ZeitleisteVon<T>>(std::move(ziel), eigenschaft, std::move(nach), uebergang));
    return *this;
  }
  std::size_t Zeitleisten() const noexcept { return zeitleisten_.size(); }

  // Begins every timeline; a storyboard already running on the element starts over.
  void Beginne(FrameworkElement& element, const Finder& finde) const;
  // Stops what this storyboard began on the element; its level-5 values go.
  void Stoppe(FrameworkElement& element) const;

  // Detaches the storyboard runs of a property of the element, removing their values, before
  // the animator takes the property over at level 5.
  static void LoeseAb(UIElement& element, const VarnekProperty<>* eigenschaft);

private:
  struct Zeitleiste {
    explicit Zeitleiste(std::u16string ziel, const VarnekProperty<>* eigenschaft)
        : Ziel(std::move(ziel)), Eigenschaft(eigenschaft) {}
    virtual ~Zeitleiste() = default;
    // A held run at level 5; written at once (and ended) when it cannot run.
    virtual std::shared_ptr<Animator::Lauf<>> Starte(UIElement& ziel, EingabeVerwaltung* verwaltung) const = 0;
    std::u16string Ziel;
    const VarnekProperty<>* Eigenschaft;
  };
  template <typename T>
  struct ZeitleisteVon final : Zeitleiste {
    ZeitleisteVon(std::u16string ziel, const VarnekProperty<T>* eigenschaft, T nach, Uebergang<T> uebergang)
        : Zeitleiste(std::move(ziel), eigenschaft), Typisiert(eigenschaft), Nach(std::move(nach)), Weg(uebergang) {}
    std::shared_ptr<Animator::Lauf<>> Starte(UIElement& ziel, EingabeVerwaltung* verwaltung) const override {
      const bool animiert = verwaltung && Weg.Dauer() != Zeitspanne{0};
      auto lauf = std::make_shared<Animator::Lauf<T>>(
          ziel, Typisiert, Vorrang::Animation, animiert ? verwaltung : nullptr, ziel.GetValue(Typisiert), Nach, Weg);
      lauf->SetzeHaltend();
      lauf->Uebernimm();
      if (!animiert) {
        lauf->Beende(false);
        ziel.SetValue(Typisiert, Nach, Vorrang::Animation);
      }
      return lauf;
    }
    const VarnekProperty<T>* Typisiert;
    T Nach;
    Uebergang<T> Weg;
  };

  std::vector<std::shared_ptr<const Zeitleiste>> zeitleisten_;
};

// Begins a storyboard on the element of the action; targets by the control's template parts,
// then by name below the element.
class BeginStoryboard : public TriggerAction {
public:
  explicit BeginStoryboard(std::shared_ptr<const ui::Storyboard> storyboard) : storyboard_(std::move(storyboard)) {
    if (!storyboard_) throw basis::ArgumentNullFehler("storyboard");
  }
  const std::shared_ptr<const ui::Storyboard>& Storyboard() const noexcept { return storyboard_; }
  void Fuehre(const AktionsKontext& kontext) override;

private:
  std::shared_ptr<const ui::Storyboard> storyboard_;
};

}  // namespace varnek::ui
