#pragma once
// A text block whose shown text the user selects with the pointer or the keyboard and copies.
// The selection always refers to exactly what is drawn (after trimming), never splits a
// grapheme cluster, and announces itself once per write.
#include <cstdint>
#include <memory>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/core/Eingabeargumente.h"

namespace varnek::ui {

class SelectableTextBlock : public TextBlock {
public:
  VARNEK_TYP(SelectableTextBlock, TextBlock)

private:
  static std::int32_t BegrenzeAnfang(VarnekObject& o, const std::int32_t& wert);
  static std::int32_t BegrenzeEnde(VarnekObject& o, const std::int32_t& wert);
  static void AuswahlRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t&);
  template <typename T>
  static void Zeichnen(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }

public:
  static constexpr std::int64_t kKlickZeit = 500;
  static constexpr double kKlickWeg = 4;
  static constexpr std::int32_t kHoechstVerschachtelung = 16;

  static RoutedEventVon<RoutedEventArgs>* const CopyingToClipboardEvent;
  // The anchor.
  static inline VarnekProperty<std::int32_t>* const SelectionStartProperty =
      VarnekProperty<std::int32_t>::Register<SelectableTextBlock>(
          "SelectionStart",
          PropertyMetadata<std::int32_t>(0).MitBegrenze(&BegrenzeAnfang).MitGeaendert(&AuswahlRueckruf));
  // The moving end.
  static inline VarnekProperty<std::int32_t>* const SelectionEndProperty =
      VarnekProperty<std::int32_t>::Register<SelectableTextBlock>(
          "SelectionEnd", PropertyMetadata<std::int32_t>(0).MitBegrenze(&BegrenzeEnde).MitGeaendert(&AuswahlRueckruf));
  static inline VarnekProperty<TextElement::Pinsel>* const SelectionBrushProperty =
      VarnekProperty<TextElement::Pinsel>::Register<SelectableTextBlock>(
          "SelectionBrush",
          PropertyMetadata<TextElement::Pinsel>(nullptr).MitGeaendert(&Zeichnen<TextElement::Pinsel>));
  static inline VarnekProperty<TextElement::Pinsel>* const SelectionForegroundBrushProperty =
      VarnekProperty<TextElement::Pinsel>::Register<SelectableTextBlock>(
          "SelectionForegroundBrush",
          PropertyMetadata<TextElement::Pinsel>(nullptr).MitGeaendert(&Zeichnen<TextElement::Pinsel>));

  SelectableTextBlock();
  ~SelectableTextBlock() override;
  SelectableTextBlock(const SelectableTextBlock&) = delete;
  SelectableTextBlock& operator=(const SelectableTextBlock&) = delete;

  std::int32_t SelectionStart() const { return GetValue(SelectionStartProperty); }
  std::int32_t SelectionEnd() const { return GetValue(SelectionEndProperty); }
  void SetSelectionStart(std::int32_t v) { SetValue(SelectionStartProperty, v); }
  void SetSelectionEnd(std::int32_t v) { SetValue(SelectionEndProperty, v); }
  TextElement::Pinsel SelectionBrush() const { return GetValue(SelectionBrushProperty); }
  void SetSelectionBrush(TextElement::Pinsel p) { SetValue(SelectionBrushProperty, std::move(p)); }
  TextElement::Pinsel SelectionForegroundBrush() const { return GetValue(SelectionForegroundBrushProperty); }
  void SetSelectionForegroundBrush(TextElement::Pinsel p) { SetValue(SelectionForegroundBrushProperty, std::move(p)); }

  bool CanCopy() const { return SelectionStart() != SelectionEnd(); }
  void Select(std::int32_t start, std::int32_t laenge);
  void SelectAll();
  void ClearSelection();
  bool Copy();
  Rect ZeichenRechteck(std::int32_t index) const;
  // The ordered selection, both ends within the content.
  std::pair<std::int32_t, std::int32_t> Bereich() const;
  const std::u16string& Inhaltstext() const noexcept { return *inhalt_; }
  // Raised once per selection write.
  basis::Ereignis<SelectableTextBlock&>& AuswahlGeaendert() noexcept { return auswahlGeaendert_; }
  // Whether the block's context menu is open.
  bool IstMenueOffen() const { return menue_->IsOpen(); }
  // The block's context menu: copy, select all.
  const std::shared_ptr<ContextMenu>& Menue() const noexcept { return menue_; }
  // The headers, in the current language.
  void BeschrifteMenue();
  std::int32_t Klickzahl() const noexcept { return klicks_; }

protected:
  void OnRender(DrawingContext& kontext) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void InhaltGeaendert() override;

private:
  static void RegistriereKlassenHandler();
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  static void FokusWeg(UIElement& s, RoutedEventArgs& e);
  static void Taste(UIElement& s, KeyEventArgs& e);

  std::int32_t Begrenze(std::int32_t wert, bool ende) const;
  // Beside the picture choice every element makes, not instead of it.
  using Visual::Waehle;
  void Waehle(std::int32_t anker, std::int32_t ende);
  void Melde();
  void AbgleichNachSetzen();
  std::int32_t IndexBei(const PointerEventArgs& e) const;
  void FreigebenFang();
  // On opening: selects a word a touch press left pending, then the headers and copy's state.
  void MenueOffen();

  Textzeiger inhalt_ = LeererText();
  std::vector<Rect> auswahl_;
  std::shared_ptr<const text::TextLayout> auswahlLayout_;
  std::pair<std::int32_t, std::int32_t> auswahlBereich_{-1, -1};
  std::int32_t klicks_ = 0;
  std::int64_t letzteZeit_ = 0;
  Point letzterPunkt_{};
  bool gedruecktVorher_ = false;
  bool wortZiehen_ = false;
  std::pair<std::int32_t, std::int32_t> ankerWort_{0, 0};
  bool gefangen_ = false;
  std::uint32_t zeiger_ = 0;
  bool wortAusstehend_ = false;
  Point beruehrung_{};
  basis::Ereignis<SelectableTextBlock&> auswahlGeaendert_;
  std::int32_t tiefe_ = 0;
  bool imSchreiben_ = false;
  bool aenderungAusstehend_ = false;
  std::shared_ptr<MenuItem> kopieren_ = FrameworkElement::Neu<MenuItem>();
  std::shared_ptr<MenuItem> alle_ = FrameworkElement::Neu<MenuItem>();
  std::shared_ptr<ContextMenu> menue_ = FrameworkElement::Neu<ContextMenu>();
  // The menu may outlive the block inside an open overlay: its handlers reach the block
  // through this cell, emptied on destruction.
  std::shared_ptr<SelectableTextBlock*> selbst_ = std::make_shared<SelectableTextBlock*>(this);
  basis::Abo menueAbo_;
};

}  // namespace varnek::ui
