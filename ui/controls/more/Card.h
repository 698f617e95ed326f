#pragma once
// A raised panel: a rounded, bordered surface with an optional header and footer around its
// content and a shadow as deep as Elevation. A clickable card behaves as a button: it captures
// the pointer on a left press and clicks on the release inside; Enter and Space click once.
#include <cstdint>
#include <memory>

#include "ui/controls/base/ContentControl.h"

namespace varnek::ui {

class Card : public ContentControl {
public:
  VARNEK_TYP(Card, ContentControl)

  static constexpr std::int32_t HoechsteErhebung = 5;
  // The theme's focus frame, laid over the card by the default template when one is given.
  using Rahmenbauer = std::shared_ptr<FrameworkElement> (*)(VorlagenKontext* k);

private:
  static void KlickbarRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    KlickbarGeaendert(static_cast<Card&>(o), neu);
  }

public:
  static inline VarnekProperty<Objekt>* const HeaderProperty =
      VarnekProperty<Objekt>::Register<Card>("Header", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const FooterProperty =
      VarnekProperty<Objekt>::Register<Card>("Footer", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<std::int32_t>* const ElevationProperty = VarnekProperty<std::int32_t>::Register<Card>(
      "Elevation", PropertyMetadata<std::int32_t>(1).MitPruefe(
                       [](const std::int32_t& v) { return v >= 0 && v <= HoechsteErhebung; }));
  static inline VarnekProperty<bool>* const IsClickableProperty = VarnekProperty<bool>::Register<Card>(
      "IsClickable", PropertyMetadata<bool>(false).MitGeaendert(&KlickbarRueckruf));
  static RoutedEventVon<RoutedEventArgs>* const ClickEvent;

  Card();

  Objekt Header() const { return GetValue(HeaderProperty); }
  void SetHeader(Objekt v) { SetValue(HeaderProperty, std::move(v)); }
  Objekt Footer() const { return GetValue(FooterProperty); }
  void SetFooter(Objekt v) { SetValue(FooterProperty, std::move(v)); }
  std::int32_t Elevation() const { return GetValue(ElevationProperty); }
  void SetElevation(std::int32_t v) { SetValue(ElevationProperty, v); }
  bool IsClickable() const { return GetValue(IsClickableProperty); }
  void SetIsClickable(bool v) { SetValue(IsClickableProperty, v); }
  bool Gedrueckt() const noexcept { return gedrueckt_; }

  // Black at alpha 14 × index, index 0 to 5 (clamped).
  static const std::shared_ptr<const Brush>& Schatten(std::int32_t index);
  static const std::shared_ptr<const Brush>& Weiss();
  static const std::shared_ptr<const Brush>& Hellgrau();
  // Set once at start-up by the theme library.
  static void SetzeFokusrahmen(Rahmenbauer bauer) noexcept;

  static void KlickbarGeaendert(Card& card, bool klickbar);
  static void Gedrueckt(Card& card, PointerEventArgs& e);
  static void Losgelassen(Card& card, PointerEventArgs& e);
  static void Taste(Card& card, KeyEventArgs& e);

protected:
  virtual void OnClick();
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void FangVerloren(Card& card, PointerEventArgs& e);
  void Loese() noexcept {
    gedrueckt_ = false;
    zeiger_ = 0;
  }

  bool gedrueckt_ = false;
  std::uint32_t zeiger_ = 0;
};

}  // namespace varnek::ui
