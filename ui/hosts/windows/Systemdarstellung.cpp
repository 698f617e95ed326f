/*
 * Turns the raw answers of the system into one record of theme, contrast, font, accent and motion.
 * Lies asks the sources through small readers and settles which answer wins: under high contrast
 * the contrast colours, not the registry, decide between light and dark. Readers treat a missing
 * source like a failed one and return a fallback, so Lies needs no error path.
 */
#include "ui/hosts/windows/Systemdarstellung.h"

namespace varnek::ui {

namespace {

constexpr std::uint32_t HcfHighContrastOn = 0x1;
constexpr std::uint32_t BuildMitVariabler = 22000;

bool DunklesThema(const Systemdarstellung::Registerquelle& register_) {
  if (!register_) return false;
  // wert starts at 1, which means light. The status is checked as well, so a failed read that
  // leaves 0 in the buffer still counts as light.
  std::uint32_t typ = 0, wert = 1, groesse = sizeof(wert);
  const std::int32_t status = register_(Systemdarstellung::Themenschluessel, Systemdarstellung::HellesThema,
                                        Systemdarstellung::RrfRtRegDword, &typ, &wert, &groesse);
  return status == 0 && wert == 0;
}

bool HoherKontrast(const Systemdarstellung::Parameterquelle& parameter) {
  if (!parameter) return false;
  // The structure must carry its own size before the call. Only bit 0 of the returned flags
  // matters: 0x7E means off.
  Systemdarstellung::Hochkontrast hk{sizeof(Systemdarstellung::Hochkontrast), 0, nullptr};
  return parameter(Systemdarstellung::SpiGetHighContrast, sizeof(hk), &hk) && (hk.Flaggen & HcfHighContrastOn) != 0;
}

bool BewegungReduziert(const Systemdarstellung::Parameterquelle& parameter) {
  if (!parameter) return false;
  std::int32_t an = 1;  // a 32-bit BOOL
  // The system reports whether animations are on, so a successful answer of 0 means reduced
  // motion.
  return parameter(Systemdarstellung::SpiGetClientAreaAnimation, 0, &an) && an == 0;
}

}  // namespace

Color Systemdarstellung::AusColorref(std::int32_t colorref) noexcept {
  // Made unsigned so that the shifts bring in zeros. The top byte is dropped: 0xFF332211 gives red
  // 0x11, green 0x22, blue 0x33.
  const auto c = static_cast<std::uint32_t>(colorref);
  return Color{0xFF, static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
               static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

Color Systemdarstellung::Akzent(const Akzentquelle& akzent, const Fensterfarbquelle& fensterfarbe) {
  if (akzent) {
    if (const std::optional<Color> c = akzent()) return Color{0xFF, c->R, c->G, c->B};
  }
  if (fensterfarbe) {
    std::uint32_t farbe = 0;
    std::int32_t deckend = 0;
    // Only 0 counts, so S_FALSE falls through to the default as well. Red is in the upper bits
    // here, unlike in a COLORREF: 0x80FF0000 is pure red.
    if (fensterfarbe(farbe, deckend) == 0)
      return Color{0xFF, static_cast<std::uint8_t>((farbe >> 16) & 0xFF),
                   static_cast<std::uint8_t>((farbe >> 8) & 0xFF), static_cast<std::uint8_t>(farbe & 0xFF)};
  }
  return Color{0xFF, 0x00, 0x78, 0xD4};
}

Systemfarben Systemdarstellung::Kontrastfarben(const Systemfarbquelle& systemfarbe) {
  auto farbe = [&](std::int32_t index) {
    // Without a source the colours all become opaque black.
    return AusColorref(systemfarbe ? static_cast<std::int32_t>(systemfarbe(index)) : 0);
  };
  Systemfarben f;
  f.Fenster = farbe(5);
  f.FensterText = farbe(8);
  f.Hervorhebung = farbe(13);
  f.HervorhebungText = farbe(14);
  f.Schaltflaeche = farbe(15);
  f.SchaltflaecheText = farbe(18);
  f.Verweis = farbe(26);
  f.TextAus = farbe(17);
  return f;
}

SystemDarstellung Systemdarstellung::Lies(const Quellen& quellen) {
  SystemDarstellung d;
  d.Akzent = Akzent(quellen.Akzent, quellen.Fensterfarbe);
  const bool dunkel = DunklesThema(quellen.Register);
  d.HoherKontrast = HoherKontrast(quellen.Parameter);
  const std::uint32_t build = quellen.Build ? quellen.Build() : 0;
  d.Systemschrift = build >= BuildMitVariabler ? u"Segoe UI Variable" : u"Segoe UI";
  if (d.HoherKontrast) {
    d.Kontrastfarben = Kontrastfarben(quellen.Systemfarbe);
    d.Dunkel = d.Kontrastfarben->IstDunkel();
  } else {
    d.Dunkel = dunkel;
  }
  d.BewegungReduziert = BewegungReduziert(quellen.Parameter);
  return d;
}

}  // namespace varnek::ui
