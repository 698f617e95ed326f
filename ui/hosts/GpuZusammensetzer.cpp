/*
 * Opens a GPU compositor for a window and shows a pixel surface through it. Oeffne hands Waehle a
 * callback to Versuche; Waehle tries the remembered interface first, then the rest in order, and
 * stores the one that worked. After that, Zeige keeps textur_ in step with the surface, draws it
 * and presents it. Known GPU and argument errors become null or false, so callers can go on
 * without a GPU. After Dispose the object cannot show a non-empty surface again.
 */
#include "ui/hosts/GpuZusammensetzer.h"

#include <algorithm>
#include <charconv>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "basis/Utf.h"
#include "gpu/Gpu.h"
#include "gpu/GpuException.h"

namespace varnek::ui {

namespace {

using gpu::GpuSchnittstelle;

std::u16string Name16(GpuSchnittstelle s) { return basis::Utf16(gpu::Name(s), basis::Schlecht::Ersetzen); }

// By member name (exact case) or by number; only defined members count.
std::optional<GpuSchnittstelle> Schnittstelle(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  for (GpuSchnittstelle s :
       {GpuSchnittstelle::D3D11, GpuSchnittstelle::Vulkan, GpuSchnittstelle::OpenGLES, GpuSchnittstelle::Metal})
    if (Name16(s) == text) return s;
  std::string ziffern;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    ziffern.push_back(static_cast<char>(c));
  }
  // from_chars accepts no plus sign, so one is removed here: "+2" reads as 2, while "++2" still
  // fails.
  if (!ziffern.empty() && ziffern.front() == '+') ziffern.erase(0, 1);
  std::int32_t zahl = 0;
  const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), zahl);
  // The end check refuses trailing characters, so "2x" does not count as 2.
  if (ziffern.empty() || fehler != std::errc() || ende != ziffern.data() + ziffern.size()) return std::nullopt;
  if (zahl < 1 || zahl > 4) return std::nullopt;
  return static_cast<GpuSchnittstelle>(zahl);
}

}  // namespace

GpuZusammensetzer::GpuZusammensetzer(std::shared_ptr<gpu::IGpuZiel> ziel, std::shared_ptr<gpu::IGpuGeraet> geraet)
    : ziel_(std::move(ziel)), geraet_(std::move(geraet)) {
  if (!ziel_) throw basis::ArgumentNullFehler("ziel");
  if (!geraet_) throw basis::ArgumentNullFehler("geraet");
}

GpuZusammensetzer::~GpuZusammensetzer() {
  try {
    Dispose();
  } catch (...) {
    // A release that fails in a destructor has nowhere to go.
  }
}

const std::shared_ptr<DateiMerkspeicher>& GpuZusammensetzer::RechnerMerker() {
  // Built on first use and shared from then on. If one of the listed errors occurs, null is kept
  // for the rest of the process, which LiesSicher and SchreibeSicher take as nothing to read or
  // write.
  static const std::shared_ptr<DateiMerkspeicher> speicher = []() -> std::shared_ptr<DateiMerkspeicher> {
    try {
      return DateiMerkspeicher::FuerAnwendung(u"Varnek.UI");
    } catch (const basis::EinAusgabeFehler&) {
    } catch (const basis::ZugriffFehler&) {
    } catch (const basis::ArgumentFehler&) {
    } catch (const basis::NichtUnterstuetztFehler&) {
    }
    return nullptr;
  }();
  return speicher;
}

// A store that cannot be read looks the same as one without an entry, so Waehle simply goes
// through the list from the start.
std::optional<std::u16string> GpuZusammensetzer::LiesSicher(const DateiMerkspeicher* speicher) {
  if (!speicher) return std::nullopt;
  try {
    return speicher->Lies(Merkschluessel);
  } catch (const basis::EinAusgabeFehler&) {
  } catch (const basis::ZugriffFehler&) {
  } catch (const basis::ArgumentFehler&) {
  } catch (const basis::OperationFehler&) {
  }
  return std::nullopt;
}

void GpuZusammensetzer::SchreibeSicher(const DateiMerkspeicher* speicher, const std::optional<std::u16string>& text) {
  if (!speicher) return;
  try {
    speicher->Schreibe(Merkschluessel, text);
  } catch (const basis::EinAusgabeFehler&) {
  } catch (const basis::ZugriffFehler&) {
  } catch (const basis::ArgumentFehler&) {
  } catch (const basis::OperationFehler&) {
  }
}

std::unique_ptr<GpuZusammensetzer> GpuZusammensetzer::Waehle(const GpuWahl& wahl, const DateiMerkspeicher* speicher,
                                                             const Versuch& versuche) {
  if (!versuche) throw basis::ArgumentNullFehler("versuche");
  // Dropping the store here turns off both reading and writing, so a forced interface neither
  // follows nor overwrites the remembered one.
  if (!wahl.Merken) speicher = nullptr;
  static const std::vector<GpuSchnittstelle> keine;
  const std::vector<GpuSchnittstelle>& reihe = wahl.Reihe ? *wahl.Reihe : keine;
  std::optional<GpuSchnittstelle> gescheitert;
  if (speicher) {
    if (const auto text = LiesSicher(speicher)) {
      const auto gemerkt = Schnittstelle(*text);
      // A remembered interface counts only if the current list still offers it.
      if (gemerkt && std::find(reihe.begin(), reihe.end(), *gemerkt) != reihe.end()) {
        if (auto z = versuche(*gemerkt)) return z;
        gescheitert = gemerkt;
      }
    }
  }
  for (GpuSchnittstelle s : reihe) {
    // Skips the interface that has just failed. With D3D11, Vulkan, OpenGLES and Vulkan
    // remembered, the attempts run Vulkan, D3D11, OpenGLES. While gescheitert is empty it equals
    // no interface, so nothing is skipped.
    if (s == gescheitert) continue;
    if (auto z = versuche(s)) {
      SchreibeSicher(speicher, Name16(s));
      return z;
    }
  }
  // Reached only when every attempt failed; the entry is overwritten with no text, so that the
  // next start does not begin with the failed interface.
  if (speicher && gescheitert) SchreibeSicher(speicher, std::nullopt);
  return nullptr;
}

std::unique_ptr<GpuZusammensetzer> GpuZusammensetzer::Oeffne(const gpu::GpuFenster& fenster, std::int32_t breite,
                                                             std::int32_t hoehe, const std::optional<GpuWahl>& wahl,
                                                             const DateiMerkspeicher* speicher) {
  if (!wahl) throw basis::ArgumentNullFehler("wahl");
  return Waehle(*wahl, speicher, [&](GpuSchnittstelle s) { return Versuche(s, fenster, breite, hoehe); });
}

std::unique_ptr<GpuZusammensetzer> GpuZusammensetzer::Versuche(GpuSchnittstelle schnittstelle,
                                                               const gpu::GpuFenster& fenster, std::int32_t breite,
                                                               std::int32_t hoehe) {
  std::shared_ptr<gpu::IGpuGeraet> geraet;
  // Whatever ends the attempt, the device it opened is released.
  struct Freigabe {
    // Points at the local variable, not at a copy of it, so the destructor sees whatever geraet
    // holds when the function ends.
    std::shared_ptr<gpu::IGpuGeraet>* geraet;
    ~Freigabe() {
      if (*geraet) try {
          (*geraet)->Dispose();
        } catch (...) {
        }
    }
  } freigabe{&geraet};
  try {
    geraet = gpu::Gpu::Oeffne(schnittstelle, false, fenster);
    if (!geraet) return nullptr;
    // A window without area still gets a target of at least 1 by 1.
    auto ziel = geraet->NeuesFensterziel(fenster, std::max(breite, 1), std::max(hoehe, 1));
    auto z = std::make_unique<GpuZusammensetzer>(std::move(ziel), geraet);
    // Success hands the device over to z; emptying the local keeps freigabe from disposing a
    // device that is now in use.
    geraet.reset();
    return z;
  } catch (const gpu::GpuException&) {
    return nullptr;
  } catch (const basis::ArgumentFehler&) {
    return nullptr;
  }
}

bool GpuZusammensetzer::Zeige(std::span<const PixelRechteck> bereiche, const PixelFlaeche* flaeche) {
  if (!flaeche) throw basis::ArgumentNullFehler("flaeche");
  // Nothing to draw counts as shown; false would make GpuAnschluss drop the compositor. This comes
  // before the check for a disposed object.
  if (flaeche->Breite() <= 0 || flaeche->Hoehe() <= 0) return true;
  try {
    return ZeigeUngeschuetzt(bereiche, *flaeche);
  } catch (const gpu::GpuException&) {
    return false;
  } catch (const basis::ArgumentFehler&) {
    return false;
  } catch (const basis::ObjektEntsorgtFehler&) {
    return false;
  }
}

bool GpuZusammensetzer::ZeigeUngeschuetzt(std::span<const PixelRechteck> bereiche, const PixelFlaeche& flaeche) {
  if (!ziel_) throw basis::ObjektEntsorgtFehler();
  const std::int32_t breite = flaeche.Breite(), hoehe = flaeche.Hoehe();
  const std::int32_t abstand = breite * 4;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(flaeche.Pixel().data()),
                                            flaeche.Pixel().size() * 4);
  // On the first frame or after a size change the regions are ignored and the whole surface is
  // uploaded. With an unchanged size and no regions nothing is uploaded, and the existing texture
  // is just presented again.
  if (!textur_ || textur_->Breite() != breite || textur_->Hoehe() != hoehe) {
    if (textur_) {
      auto alt = std::move(textur_);
      alt->Dispose();
    }
    // Kept only once it holds the whole surface, so a failure here never leaves a texture
    // that later frames would patch with rectangles alone.
    auto neu = geraet_->NeueTextur(breite, hoehe, gpu::GpuFormat::Bgra8);
    try {
      ziel_->Groesse(breite, hoehe);
      neu->Schreibe(0, 0, breite, hoehe, bytes, abstand);
    } catch (...) {
      neu->Dispose();
      throw;
    }
    textur_ = std::move(neu);
  } else {
    for (const PixelRechteck& b : bereiche) {
      const PixelRechteck r = b.Schnitt(flaeche.Gesamt());
      if (r.IstLeer()) continue;
      // Byte offset of the region's first pixel: in a surface 100 wide abstand is 400, so X 3 and
      // Y 2 give 2 * 400 + 3 * 4 = 812. The row stride stays that of the whole surface, so regions
      // need no copy of their own.
      const std::size_t versatz =
          static_cast<std::size_t>(r.Y) * static_cast<std::size_t>(abstand) + static_cast<std::size_t>(r.X) * 4;
      if (versatz > bytes.size()) throw basis::BereichFehler("bereiche");
      textur_->Schreibe(r.X, r.Y, r.Breite, r.Hoehe, bytes.subspan(versatz), abstand);
    }
  }
  ziel_->Beginne(gpu::GpuFarbe{0, 0, 0, 0});
  const gpu::GpuRechteck ganz{0, 0, static_cast<float>(breite), static_cast<float>(hoehe)};
  // Draws the full texture every frame, however few regions were uploaded.
  ziel_->Zeichne(*textur_, ganz, ganz, 1.0f);
  ziel_->Zeige();
  return true;
}

void GpuZusammensetzer::Dispose() {
  // All three members are emptied before any release, so a second call does nothing even if one of
  // the releases throws. The texture and target go before the device that created them.
  auto textur = std::move(textur_);
  auto ziel = std::move(ziel_);
  auto geraet = std::move(geraet_);
  if (textur) textur->Dispose();
  if (ziel) ziel->Dispose();
  if (geraet) geraet->Dispose();
}

}  // namespace varnek::ui
