#pragma once
// Tests only: a combo box of text items in a window with an input manager, rows of a fixed
// height, driven by key, character and pointer records raised on the box; and an item source
// that counts its reads.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui::test {

// Items "Eintrag <index>"; every read of an item counts.
class Zaehlquelle final : public IIndexQuelle {
public:
  explicit Zaehlquelle(std::int32_t anzahl) : anzahl_(anzahl) {}
  std::int32_t Count() const override { return anzahl_; }
  Objekt Element(std::int32_t index) const override {
    ++Lesungen;
    return Objekt(u"Eintrag " + basis_Zahl(index));
  }
  std::int32_t IndexOf(const Objekt&) const override { return -1; }
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }
  void Insert(std::int32_t, Objekt) override {}
  void RemoveAt(std::int32_t) override {}
  mutable std::int64_t Lesungen = 0;

private:
  static std::u16string basis_Zahl(std::int32_t i) {
    const std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
  }
  std::int32_t anzahl_;
};

struct Klappprobe {
  std::shared_ptr<ComboBox> Box = FrameworkElement::Neu<ComboBox>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  explicit Klappprobe(const std::vector<std::u16string>& texte, Size fenster = {300, 300}) {
    Box->SetUseLayoutRounding(false);
    if (const auto bib = Probebibliothek()) Box->SetValue(TextElement::SchriftbibliothekProperty, bib);
    Box->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    Box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      p->SetZeilenhoehe(20);
      return std::static_pointer_cast<Panel>(p);
    }));
    for (const auto& t : texte) Box->Items().Add(Objekt(t));
    Box->SetWidth(120);
    Box->SetHeight(30);
    Box->SetHorizontalAlignment(HorizontalAlignment::Left);
    Box->SetVerticalAlignment(VerticalAlignment::Top);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    groesse_ = fenster;
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), groesse_); }

  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.SetKey(k);
    e.SetModifikatoren(m);
    Box->RaiseEvent(e);
    Lege();
    return e.Handled();
  }
  bool Tippe(std::int32_t zeichen, std::int64_t zeit) {
    TextInputEventArgs e(UIElement::TextInputEvent);
    e.SetZeichen(zeichen);
    e.SetZeit(zeit);
    Box->RaiseEvent(e);
    return e.Handled();
  }
  bool Druck(UIElement& ziel, ZeigerTasten taste = ZeigerTasten::Links) {
    PointerEventArgs vor(UIElement::PreviewPointerPressedEvent);
    vor.SetGeaenderteTaste(taste);
    ziel.RaiseEvent(vor);
    if (vor.Handled()) return true;
    PointerEventArgs e(UIElement::PointerPressedEvent);
    e.SetGeaenderteTaste(taste);
    ziel.RaiseEvent(e);
    Lege();
    return e.Handled();
  }
  ComboBoxItem* Zeile(std::int32_t i) const {
    return dynamic_cast<ComboBoxItem*>(Box->Generator().ContainerFromIndex(i));
  }

private:
  Size groesse_;
};

}  // namespace varnek::ui::test
