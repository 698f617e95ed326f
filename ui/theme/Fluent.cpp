#include "ui/theme/Fluent.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "basis/Fehler.h"

namespace varnek::ui {

using S = Fluent_Farben::Schluessel;
const S Fluent_Farben::TextPrimaer{"Fluent.TextPrimaer"};
const S Fluent_Farben::TextSekundaer{"Fluent.TextSekundaer"};
const S Fluent_Farben::TextAus{"Fluent.TextAus"};
const S Fluent_Farben::FensterHintergrund{"Fluent.FensterHintergrund"};
const S Fluent_Farben::Flaeche{"Fluent.Flaeche"};
const S Fluent_Farben::FlaecheUeber{"Fluent.FlaecheUeber"};
const S Fluent_Farben::FlaecheGedrueckt{"Fluent.FlaecheGedrueckt"};
const S Fluent_Farben::FlaecheAus{"Fluent.FlaecheAus"};
const S Fluent_Farben::Rand{"Fluent.Rand"};
const S Fluent_Farben::RandUnten{"Fluent.RandUnten"};
const S Fluent_Farben::RandStark{"Fluent.RandStark"};
const S Fluent_Farben::RandStarkAus{"Fluent.RandStarkAus"};
const S Fluent_Farben::AltFlaeche{"Fluent.AltFlaeche"};
const S Fluent_Farben::AltUeber{"Fluent.AltUeber"};
const S Fluent_Farben::AltGedrueckt{"Fluent.AltGedrueckt"};
const S Fluent_Farben::Akzent{"Fluent.Akzent"};
const S Fluent_Farben::AkzentUeber{"Fluent.AkzentUeber"};
const S Fluent_Farben::AkzentGedrueckt{"Fluent.AkzentGedrueckt"};
const S Fluent_Farben::AkzentAus{"Fluent.AkzentAus"};
const S Fluent_Farben::AkzentRand{"Fluent.AkzentRand"};
const S Fluent_Farben::AkzentRandUnten{"Fluent.AkzentRandUnten"};
const S Fluent_Farben::TextAufAkzent{"Fluent.TextAufAkzent"};
const S Fluent_Farben::TextAufAkzentAus{"Fluent.TextAufAkzentAus"};
const S Fluent_Farben::FokusAussen{"Fluent.FokusAussen"};
const S Fluent_Farben::FokusInnen{"Fluent.FokusInnen"};
const S Fluent_Farben::ToolTipFlaeche{"Fluent.ToolTipFlaeche"};
const S Fluent_Farben::ToolTipRand{"Fluent.ToolTipRand"};
const S Fluent_Farben::LeisteFlaeche{"Fluent.LeisteFlaeche"};
const S Fluent_Farben::EingabeAktiv{"Fluent.EingabeAktiv"};
const S Fluent_Farben::Kritisch{"Fluent.Kritisch"};
const S Fluent_Farben::Erfolg{"Fluent.Erfolg"};
const S Fluent_Farben::Warnung{"Fluent.Warnung"};
const S Fluent_Farben::KnopfFlaeche{"Fluent.KnopfFlaeche"};

namespace {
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
static_assert(std::size(grundfarben) == 30);

std::mutex sperre;
std::shared_ptr<Theme> hell;  // under sperre; read without it once set
std::atomic<bool> hellFertig{false};  // set once `hell` is built
std::shared_ptr<Theme> dunkles;
thread_local bool imAufbau = false;

std::uint32_t Argb(Color c) {
  return (std::uint32_t{c.A} << 24) | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
}
std::uint8_t Gerundet(double v) { return static_cast<std::uint8_t>(std::nearbyint(v)); }
}  // namespace

std::shared_ptr<const SolidColorBrush> Fluent::Pinsel(std::uint32_t argb) {
  return std::make_shared<const SolidColorBrush>(Color{static_cast<std::uint8_t>(argb >> 24),
                                                       static_cast<std::uint8_t>(argb >> 16),
                                                       static_cast<std::uint8_t>(argb >> 8),
                                                       static_cast<std::uint8_t>(argb)});
}

Color Fluent::Abgeleitet(Color farbe, bool dunkel) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  auto kanal = [dunkel](std::uint8_t v) {
    return dunkel ? Gerundet(v + (255 - v) * 0.6) : Gerundet(v - v * 0.2);
  };
  return Color{255, kanal(farbe.R), kanal(farbe.G), kanal(farbe.B)};
}

void Fluent::PruefeWiedereintritt() {
  if (imAufbau)
    throw basis::OperationFehler("Fluent.Erzeuge wurde während des Aufbaus eines Fluent-Themes erneut aufgerufen.");
}

void Fluent::Befuelle(ResourceDictionary& d, bool dunkel, const Fluentoptionen& optionen,
                      const std::u16string& schriftfamilie) {
  for (const auto& g : grundfarben) d.Setze(g.Schluessel, Pinsel(dunkel ? g.Dunkel : g.Hell));
  const std::uint32_t akzent = optionen.Akzent ? Argb(Abgeleitet(*optionen.Akzent, dunkel))
                                               : (dunkel ? AkzentDunkel : AkzentHell);
  const std::uint32_t rgb = akzent & 0x00FFFFFF;
  d.Setze(&Fluent_Farben::Akzent, Pinsel(akzent));
  d.Setze(&Fluent_Farben::AkzentUeber, Pinsel(0xE6000000 | rgb));
  d.Setze(&Fluent_Farben::AkzentGedrueckt, Pinsel(0xCC000000 | rgb));
  std::shared_ptr<const Brush> text;
  d.TryGet(&Fluent_Farben::TextPrimaer, text);
  d.Setze(&Theme::Textfarbe(), text);
  d.Setze(&Theme::Schriftfamilie(), schriftfamilie);
  d.Setze(&Theme::Schriftgroesse(), 14.0);
}

std::shared_ptr<Theme> Fluent::Baue(bool dunkel, const Fluentoptionen& optionen, const std::u16string& schriftfamilie) {
  struct Aufbau {
    Aufbau() { imAufbau = true; }
    ~Aufbau() { imAufbau = false; }
  } aufbau;
  auto theme = Theme::Neu(std::string("Fluent ") + (dunkel ? "dunkel" : "hell"));
  theme->Gestaltart = 1;
  theme->Dunkel = dunkel;
  Befuelle(theme->Ressourcen(), dunkel, optionen, schriftfamilie);
  theme->Ressourcen().FriereEin();
  return theme;
}

std::shared_ptr<Theme> Fluent::Standardtheme(bool dunkel) {
  PruefeWiedereintritt();
  std::lock_guard gesperrt(sperre);
  std::shared_ptr<Theme>& fach = dunkel ? dunkles : hell;
  if (!fach) {
    fach = Baue(dunkel, {}, u"Segoe UI Variable");
    if (!dunkel) hellFertig.store(true, std::memory_order_release);
  }
  return fach;
}

const std::shared_ptr<Theme>& Fluent::Hell() {
  if (!hellFertig.load(std::memory_order_acquire)) Standardtheme(false);
  return hell;
}

}  // namespace varnek::ui

