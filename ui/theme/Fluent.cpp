/*
 * Builds the light and dark Fluent themes and keeps one of each for the process. A build closes
 * the style registration, fills the resources from the colour table and the accent colour, lets
 * the registered steps and the shape code add their styles, and then freezes the dictionary. The
 * two cached themes are created under one mutex; the light one can afterwards be read without it
 * through an atomic flag. A per-thread flag marks a running build, so that a nested request for a
 * cached theme fails instead of locking the mutex twice.
 */
#include "ui/theme/Fluent.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "basis/Fehler.h"
#include "ui/theme/FluentRegistrierung.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/TextBoxBase_Farben.h"
#include "ui/theme/ThemeFarben.h"

namespace varnek::ui {

using S = Fluent_Farben::Schluessel;
// Defines one key per entry of the included list, with the name turned into text: TextPrimaer
// becomes "Fluent.TextPrimaer". The same list fills the array below, so a new colour is added
// there and not here.
#define VARNEK_FLUENTFARBE(name) const S Fluent_Farben::name{"Fluent." #name};
#include "ui/theme/FluentFarben.inc"
#undef VARNEK_FLUENTFARBE

std::span<const S* const> Fluent_Farben::Alle() {
  static const S* const alle[] = {
#define VARNEK_FLUENTFARBE(name) &Fluent_Farben::name,
#include "ui/theme/FluentFarben.inc"
#undef VARNEK_FLUENTFARBE
  };
  // The array is static, so the returned span stays valid for the rest of the program.
  return alle;
}

namespace {
// One row of the table: a key with its light and its dark colour, both as 0xAARRGGBB.
struct Grundfarbe {
  const S* Schluessel;
  std::uint32_t Hell;
  std::uint32_t Dunkel;
};
// The fixed base colours in key order; the three accent keys follow from the accent colour.
const Grundfarbe grundfarben[] = {
    {&Fluent_Farben::TextPrimaer, 0xE4000000, 0xFFFFFFFF},
    {&Fluent_Farben::TextSekundaer, 0x9E000000, 0xC5FFFFFF},
    {&Fluent_Farben::TextAus, 0x5C000000, 0x5DFFFFFF},
    {&Fluent_Farben::FensterHintergrund, 0xFFF3F3F3, 0xFF202020},
    {&Fluent_Farben::Flaeche, 0xB3FFFFFF, 0x0FFFFFFF},
    {&Fluent_Farben::FlaecheUeber, 0x80F9F9F9, 0x15FFFFFF},
    {&Fluent_Farben::FlaecheGedrueckt, 0x4DF9F9F9, 0x08FFFFFF},
    {&Fluent_Farben::FlaecheAus, 0x4DF9F9F9, 0x0BFFFFFF},
    {&Fluent_Farben::Rand, 0x0F000000, 0x12FFFFFF},
    {&Fluent_Farben::RandUnten, 0x29000000, 0x18FFFFFF},
    {&Fluent_Farben::RandStark, 0x72000000, 0x8BFFFFFF},
    {&Fluent_Farben::RandStarkAus, 0x37000000, 0x28FFFFFF},
    {&Fluent_Farben::AltFlaeche, 0x06000000, 0x19000000},
    {&Fluent_Farben::AltUeber, 0x0F000000, 0x0BFFFFFF},
    {&Fluent_Farben::AltGedrueckt, 0x18000000, 0x12FFFFFF},
    {&Fluent_Farben::AkzentAus, 0x37000000, 0x28FFFFFF},
    {&Fluent_Farben::AkzentRand, 0x14FFFFFF, 0x14FFFFFF},
    {&Fluent_Farben::AkzentRandUnten, 0x66000000, 0x24000000},
    {&Fluent_Farben::TextAufAkzent, 0xFFFFFFFF, 0xFF000000},
    {&Fluent_Farben::TextAufAkzentAus, 0xFFFFFFFF, 0x87FFFFFF},
    {&Fluent_Farben::FokusAussen, 0xE4000000, 0xFFFFFFFF},
    {&Fluent_Farben::FokusInnen, 0xB3FFFFFF, 0xB3000000},
    {&Fluent_Farben::ToolTipFlaeche, 0xFFF9F9F9, 0xFF2C2C2C},
    {&Fluent_Farben::ToolTipRand, 0x0F000000, 0x33000000},
    {&Fluent_Farben::LeisteFlaeche, 0xE6F9F9F9, 0xE62C2C2C},
    {&Fluent_Farben::EingabeAktiv, 0xFFFFFFFF, 0xFF1E1E1E},
    {&Fluent_Farben::Kritisch, 0xFFC42B1C, 0xFFFF99A4},
    {&Fluent_Farben::Erfolg, 0xFF0F7B0F, 0xFF6CCB5F},
    {&Fluent_Farben::Warnung, 0xFF9D5D00, 0xFFFCE100},
    {&Fluent_Farben::KnopfFlaeche, 0xFFFFFFFF, 0xFF454545},
};
// 30 fixed rows and the three accent keys make up the 33 keys. A row added or dropped without
// adjusting the count stops the build.
static_assert(std::size(grundfarben) == 30);

std::mutex sperre;
std::shared_ptr<Theme> hell;          // under sperre; read without it once set
std::atomic<bool> hellFertig{false};  // set once `hell` is built
std::shared_ptr<Theme> dunkles;
// Per thread, so that only a nested call on the building thread counts as re-entry. Other threads
// wait at the mutex and then get the finished theme.
thread_local bool imAufbau = false;

// Each byte is widened before the shift, because 255 << 24 would not fit a signed int. A = 255, R
// = 0, G = 95, B = 184 gives 0xFF005FB8.
std::uint32_t Argb(Color c) {
  return (std::uint32_t{c.A} << 24) | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
}
std::uint8_t Gerundet(double v) { return static_cast<std::uint8_t>(std::nearbyint(v)); }
}  // namespace

std::shared_ptr<const SolidColorBrush> Fluent::Pinsel(std::uint32_t argb) { return Gestalt::Pinsel(argb); }

// Light themes darken each channel by a fifth, dark ones move it 60 % of the way to 255: 100
// becomes 80 or 193. Results stay within 0 to 255, so the narrowing loses nothing. The alpha of
// the given colour is ignored.
Color Fluent::Abgeleitet(Color farbe, bool dunkel) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  auto kanal = [dunkel](std::uint8_t v) { return dunkel ? Gerundet(v + (255 - v) * 0.6) : Gerundet(v - v * 0.2); };
  return Color{255, kanal(farbe.R), kanal(farbe.G), kanal(farbe.B)};
}

void Fluent::PruefeWiedereintritt() {
  if (imAufbau)
    throw basis::OperationFehler("Fluent.Erzeuge wurde während des Aufbaus eines Fluent-Themes erneut aufgerufen.");
}

void Fluent::Befuelle(ResourceDictionary& d, bool dunkel, const Fluentoptionen& optionen,
                      const std::u16string& schriftfamilie) {
  // Must come first: the text, selection and copied brushes below are read back from the
  // dictionary.
  for (const auto& g : grundfarben) d.Setze(g.Schluessel, Pinsel(dunkel ? g.Dunkel : g.Hell));
  // A given accent is adapted to the theme's brightness, whereas the built-in accents are already
  // chosen per theme and used unchanged.
  const std::uint32_t akzent =
      optionen.Akzent ? Argb(Abgeleitet(*optionen.Akzent, dunkel)) : (dunkel ? AkzentDunkel : AkzentHell);
  const std::uint32_t rgb = akzent & 0x00FFFFFF;
  d.Setze(&Fluent_Farben::Akzent, Pinsel(akzent));
  // Hover and pressed keep the accent's RGB and lower only the alpha: 0xFF005FB8 becomes
  // 0xE6005FB8 and 0xCC005FB8.
  d.Setze(&Fluent_Farben::AkzentUeber, Pinsel(0xE6000000 | rgb));
  d.Setze(&Fluent_Farben::AkzentGedrueckt, Pinsel(0xCC000000 | rgb));
  auto hole = [&d](const Fluent_Farben::Schluessel& schluessel) {
    std::shared_ptr<const Brush> pinsel;
    d.TryGet(&schluessel, pinsel);
    return pinsel;
  };
  const auto text = hole(Fluent_Farben::TextPrimaer);
  d.Setze(&Theme::Textfarbe(), text);
  d.Setze(&TextBoxBase_Farben::Auswahl, hole(Fluent_Farben::Akzent));
  d.Setze(&TextBoxBase_Farben::AuswahlText, hole(Fluent_Farben::TextAufAkzent));
  d.Setze(&TextBoxBase_Farben::Caret, text);
  d.Setze(&Theme::Schriftfamilie(), schriftfamilie);
  d.Setze(&Theme::Schriftgroesse(), 14.0);
  // New brushes of the base colours: a theme may tell these apart from the base keys.
  auto kopie = [&](const ThemeFarben::Pinsel& ziel, const Fluent_Farben::Schluessel& von) {
    // The raw pointer outlives the temporary shared pointer only because the dictionary still
    // holds the brush. If the base brush is not a solid colour, null is stored.
    const auto* voll = dynamic_cast<const SolidColorBrush*>(hole(von).get());
    d.Setze(&ziel, voll ? std::make_shared<const SolidColorBrush>(voll->Color()) : nullptr);
  };
  kopie(ThemeFarben::RandUeber, Fluent_Farben::Rand);
  kopie(ThemeFarben::SchaltflaecheText, Fluent_Farben::TextPrimaer);
  kopie(ThemeFarben::QuickInfoText, Fluent_Farben::TextPrimaer);
  kopie(ThemeFarben::LeisteGriff, Fluent_Farben::RandStark);
  Gestalt::TrageMasse(d, 1);
}

// Neither caches nor locks: each call makes a new theme. The local guard resets the build flag
// even when a step throws.
std::shared_ptr<Theme> Fluent::Baue(bool dunkel, const Fluentoptionen& optionen, const std::u16string& schriftfamilie) {
  struct Aufbau {
    Aufbau() { imAufbau = true; }
    ~Aufbau() { imAufbau = false; }
  } aufbau;
  auto theme = Theme::Neu(std::string("Fluent ") + (dunkel ? "dunkel" : "hell"));
  theme->Gestaltart = 1;
  theme->Dunkel = dunkel;
  // Closed before any slot is read, so a library that registers too late gets an error instead of
  // being silently absent from the theme.
  FluentRegistrierung::Schliesse();
  Befuelle(theme->Ressourcen(), dunkel, optionen, schriftfamilie);
  FluentRegistrierung::TrageVorlagen(*theme);
  Gestalt::TrageFamilien(*theme, std::nullopt);
  FluentRegistrierung::TrageEingabe(*theme);
  // Last, since all the steps above may still write to the dictionary.
  theme->Ressourcen().FriereEin();
  return theme;
}

std::shared_ptr<Theme> Fluent::Standardtheme(bool dunkel) {
  // Has to run before the lock: a std::mutex must not be locked again by the thread that holds it.
  PruefeWiedereintritt();
  std::lock_guard gesperrt(sperre);
  std::shared_ptr<Theme>& fach = dunkel ? dunkles : hell;
  if (!fach) {
    // If the build throws, the slot stays empty and the next call tries again.
    fach = Baue(dunkel, {}, u"Segoe UI Variable");
    if (!dunkel) hellFertig.store(true, std::memory_order_release);
  }
  return fach;
}

const std::shared_ptr<Theme>& Fluent::Hell() {
  // The acquire pairs with the release store after the build, so a reader that sees the flag also
  // sees the finished pointer. `hell` is not assigned again, which keeps the returned reference
  // stable.
  if (!hellFertig.load(std::memory_order_acquire)) Standardtheme(false);
  return hell;
}

}  // namespace varnek::ui
