#pragma once
// The eight inherited text properties every element can carry, and their resolution into the
// face, library, size and brush with which a text-drawing element lays out and draws. A value
// set on a window or page reaches every text element below that sets none of its own.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "text/library/Schriftbibliothek.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"

namespace varnek::text {
class Schrift;
}

namespace varnek::ui {

enum class FontStyle : std::uint8_t { Normal = 0, Italic = 1 };
inline std::span<const std::string_view> Namen(FontStyle) {
  static constexpr std::string_view namen[] = {"Normal", "Italic"};
  return namen;
}

class TextElement {
public:
  TextElement() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("TextElement", nullptr, &typeid(TextElement));
    return typ;
  }

  static constexpr double kHoechstGroesse = 10000;
  static constexpr double kStandardGroesse = 14;

  static bool IstGroesse(const double& v) { return std::isnan(v) || (v > 0 && v <= kHoechstGroesse); }
  static bool IstGewicht(const std::int32_t& v) { return v >= 1 && v <= 1000; }
  static bool IstBreite(const std::int32_t& v) { return v >= 1 && v <= 9; }
  static bool IstStil(const ui::FontStyle& v) { return static_cast<std::uint8_t>(v) < 2; }

private:
  static void Neuzeichnen(VarnekObject& o, const std::shared_ptr<const Brush>&, const std::shared_ptr<const Brush>&);
  template <typename T>
  static void Neumessen(VarnekObject& o, const T&, const T&) {
    MarkiereMessung(o);
  }
  static void MarkiereMessung(VarnekObject& o);

public:
  using Pinsel = std::shared_ptr<const Brush>;
  using Bibliothek = std::shared_ptr<text::Schriftbibliothek>;

  static inline VarnekProperty<Pinsel>* const ForegroundProperty =
      VarnekProperty<Pinsel>::RegisterAttached<TextElement>(
          "Foreground", PropertyMetadata<Pinsel>(nullptr).MitVererbt().MitGeaendert(&Neuzeichnen));
  // A family name; empty stands for the theme's family.
  static inline VarnekProperty<std::u16string>* const FontFamilyProperty =
      VarnekProperty<std::u16string>::RegisterAttached<TextElement>(
          "FontFamily",
          PropertyMetadata<std::u16string>(std::u16string()).MitVererbt().MitGeaendert(&Neumessen<std::u16string>));
  // NaN: not set anywhere up the tree.
  static inline VarnekProperty<double>* const FontSizeProperty = VarnekProperty<double>::RegisterAttached<TextElement>(
      "FontSize",
      PropertyMetadata<double>(std::nan("")).MitVererbt().MitPruefe(&IstGroesse).MitGeaendert(&Neumessen<double>));
  static inline VarnekProperty<std::int32_t>* const FontWeightProperty =
      VarnekProperty<std::int32_t>::RegisterAttached<TextElement>("FontWeight",
                                                                  PropertyMetadata<std::int32_t>(400)
                                                                      .MitVererbt()
                                                                      .MitPruefe(&IstGewicht)
                                                                      .MitGeaendert(&Neumessen<std::int32_t>));
  static inline VarnekProperty<ui::FontStyle>* const FontStyleProperty =
      VarnekProperty<ui::FontStyle>::RegisterAttached<TextElement>(
          "FontStyle", PropertyMetadata<ui::FontStyle>(ui::FontStyle::Normal)
                           .MitVererbt()
                           .MitPruefe(&IstStil)
                           .MitGeaendert(&Neumessen<ui::FontStyle>));
  // The width class, 5 normal.
  static inline VarnekProperty<std::int32_t>* const FontStretchProperty =
      VarnekProperty<std::int32_t>::RegisterAttached<TextElement>(
          "FontStretch",
          PropertyMetadata<std::int32_t>(5).MitVererbt().MitPruefe(&IstBreite).MitGeaendert(&Neumessen<std::int32_t>));
  // Variation settings ("wght" 700, "wdth" 80); read only on faces with axes.
  static inline VarnekProperty<std::u16string>* const FontVariationsProperty =
      VarnekProperty<std::u16string>::RegisterAttached<TextElement>(
          "FontVariations",
          PropertyMetadata<std::u16string>(std::u16string()).MitVererbt().MitGeaendert(&Neumessen<std::u16string>));
  // None: the default library.
  static inline VarnekProperty<Bibliothek>* const SchriftbibliothekProperty =
      VarnekProperty<Bibliothek>::RegisterAttached<TextElement>(
          "Schriftbibliothek", PropertyMetadata<Bibliothek>(nullptr).MitVererbt().MitGeaendert(&Neumessen<Bibliothek>));

  // The face for the element's effective font values, or none when no face can be found.
  static std::shared_ptr<const text::Schrift> LoeseSchrift(const FrameworkElement* element);
  // The same for explicit values, in the element's context (its library and theme).
  static std::shared_ptr<const text::Schrift> LoeseSchrift(const FrameworkElement* kontext, std::u16string_view familie,
                                                           std::int32_t gewicht, ui::FontStyle stil,
                                                           std::int32_t breite, std::u16string_view variationen);
  // The element's own library, else the default library (made on first need).
  static Bibliothek WirksameBibliothek(const FrameworkElement* element);
  static double WirksameGroesse(const FrameworkElement* element);
  static double WirksameGroesse(const FrameworkElement* kontext, double groesse);
  static Pinsel WirksamerVordergrund(const FrameworkElement* element);

  // The effective value by reference, without a copy.
  template <typename T>
  static const T& Lies(const VarnekObject& o, const VarnekProperty<T>* p) {
    if (const auto* speicher = static_cast<const Wertspeicher<T>*>(o.Finde(*p))) return speicher->Wert;
    return p->StandardFuer(o);
  }

  // The process's default library: made once, by whichever thread first asks; every caller
  // sees the same library.
  static const Bibliothek& Standardbibliothek();
  // Opaque black, for text without any foreground in reach.
  static const Pinsel& Schwarz();
};

}  // namespace varnek::ui
