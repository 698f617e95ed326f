#pragma once
// The area of one link in a text block: a small child over the link's text that takes the
// focus, follows the pointer, shows a focus frame, carries the link text as its accessible
// name and asks the link to activate. The block draws the link text and its underlines.
#include <cstdint>
#include <memory>
#include <vector>

#include "text/TextLayout.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::ui {

class TextBlock::Verweisflaeche : public FrameworkElement {
public:
  VARNEK_TYP(Verweisflaeche, FrameworkElement)

  explicit Verweisflaeche(TextBlock& besitzer);

  // Reuses or creates the area of one link section of the current build and fills it.
  static std::shared_ptr<Verweisflaeche> Bereit(TextBlock& block, const std::shared_ptr<Verweiselement>& verweis,
                                                std::int32_t start, std::int32_t ende, const text::TextLayout& layout,
                                                Size groesse, std::int64_t generation);
  // Activates a living link; false.
  bool Ausloesen();

  const std::shared_ptr<Verweiselement>& Verweis() const noexcept { return verweis_; }
  std::int32_t Start() const noexcept { return start_; }
  std::int32_t Ende() const noexcept { return ende_; }
  std::int64_t Generation() const noexcept { return generation_; }
  const std::vector<Rect>& Treffer() const noexcept { return treffer_; }
  const std::vector<Rect>& Unterstriche() const noexcept { return unterstriche_; }
  const Rect& Grenzen() const noexcept { return grenzen_; }
  bool Fokusrahmen() const noexcept { return fokusrahmen_; }
  bool Gefangen() const noexcept { return gefangen_; }
  // A point in block coordinates on one of the hit rectangles.
  bool Enthaelt(Point imBlock) const;

  void Berechne(const text::TextLayout& layout, Size groesse);
  void Aktualisiere();
  void Ordne();
  void Aufraeumen();
  TextBlock* Besitzer() const noexcept { return besitzer_; }

protected:
  void OnRender(DrawingContext& kontext) override;
  bool HitTestCore(Point punkt) override;
  bool IsEnabledCore() const override { return !verweis_ || verweis_->IstAktiviert(); }
  Size MeasureOverride(Size) override { return {grenzen_.Width, grenzen_.Height}; }

private:
  friend class TextBlock;
  static void RegistriereKlassenHandler();
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  static void Betreten(UIElement& s, PointerEventArgs& e);
  static void Verlassen(UIElement& s, PointerEventArgs& e);
  static void Taste(UIElement& s, KeyEventArgs& e);
  static void Fokus(UIElement& s, RoutedEventArgs& e);
  void SetzeGedrueckt(bool an);

  TextBlock* besitzer_;
  std::vector<Rect> treffer_;
  std::vector<Rect> unterstriche_;
  std::shared_ptr<Verweiselement> verweis_;
  std::int32_t start_ = 0, ende_ = 0;
  std::int64_t generation_ = -1;
  bool fokusrahmen_ = false;
  bool gefangen_ = false;
  std::uint32_t zeiger_ = 0;
  Rect grenzen_{};
};

}  // namespace varnek::ui
