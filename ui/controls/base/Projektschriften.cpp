/*
 * Collects font resources of program modules and registers them in a font library. Verbinde stores
 * the library in mutex-guarded process-wide state and passes each listed module to LadeIn, which
 * sorts and filters the names, reads each resource through Lies and registers its bytes. Failed
 * listings and the read errors caught here become messages in the library, while null arguments
 * throw.
 */
#include "ui/controls/base/Projektschriften.h"

#include <algorithm>
#include <cstring>

#include "basis/Fehler.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {

std::u16string Zahl(std::int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::u16string Nachricht(const std::exception& fehler) {
  return basis::Utf16(fehler.what(), basis::Schlecht::Ersetzen);
}

std::u16string Name(const IProjektmodul& modul) {
  auto name = modul.VollerName();
  return name ? *name : u"?";
}

const std::u16string& ZuGross() {
  static const std::u16string text =
      u"Grösser als " + Zahl(Projektschriften::kHoechstGroesse / 1048576) + u" MB; übergangen.";
  return text;
}

}  // namespace

// Built on first use, which C++ makes thread-safe; the members themselves may be touched only
// while holding Sperre.
Projektschriften::Zustand& Projektschriften::Daten() {
  static Zustand zustand;
  return zustand;
}

std::shared_ptr<text::Schriftbibliothek> Projektschriften::Verbunden() {
  Zustand& z = Daten();
  std::lock_guard sperre(z.Sperre);
  return z.Bibliothek;
}

void Projektschriften::Verbinde(const std::shared_ptr<text::Schriftbibliothek>& bibliothek) {
  Zustand& z = Daten();
  // The list is copied under the lock and loaded after its release: std::mutex is not recursive,
  // so a load that called Verbunden with the lock held would take it twice. A null library is
  // stored too, which disconnects the last one.
  std::vector<std::shared_ptr<const IProjektmodul>> module;
  {
    std::lock_guard sperre(z.Sperre);
    z.Bibliothek = bibliothek;
    module = z.Module;
  }
  if (!bibliothek) return;
  for (const auto& modul : module) LadeIn(modul.get(), bibliothek.get());
}

std::int32_t Projektschriften::LadeIn(const IProjektmodul* assembly, text::Schriftbibliothek* bibliothek) {
  if (!assembly) throw basis::ArgumentNullFehler("assembly");
  if (!bibliothek) throw basis::ArgumentNullFehler("bibliothek");
  std::vector<std::u16string> namen;
  try {
    namen = assembly->Ressourcennamen();
  } catch (const basis::NichtUnterstuetztFehler& f) {
    bibliothek->Melde(Name(*assembly), u"Die Ressourcen der Assembly sind nicht lesbar: " + Nachricht(f));
    return 0;
  } catch (const basis::EinAusgabeFehler& f) {
    bibliothek->Melde(Name(*assembly), u"Die Ressourcen der Assembly sind nicht lesbar: " + Nachricht(f));
    return 0;
  }
  // Ordinal order: the same fonts win whatever order the module lists them in.
  std::sort(namen.begin(), namen.end());
  // Points into namen, which must not be changed from here on.
  std::vector<const std::u16string*> genommen;
  bool zuViele = false;
  for (const auto& name : namen) {
    if (!name.starts_with(kPraefix)) continue;
    // Tested before adding, so exactly 256 matching names raise no message; the 257th sets the
    // flag and ends the loop.
    if (genommen.size() == static_cast<std::size_t>(kHoechstRessourcen)) {
      zuViele = true;
      break;
    }
    genommen.push_back(&name);
  }
  if (zuViele)
    bibliothek->Melde(Name(*assembly), u"Mehr als " + Zahl(kHoechstRessourcen) +
                                           u" Schriften im Projekt; die weiteren werden übergangen.");
  std::int32_t gezaehlt = 0;
  for (const std::u16string* name : genommen) {
    auto bytes = Lies(*assembly, *name, *bibliothek);
    // A resource counts once, however many faces it yields.
    if (bytes && bibliothek->Registriere(*bytes, *name, kVorrat, true) > 0) ++gezaehlt;
  }
  return gezaehlt;
}

std::optional<basis::Bytespeicher> Projektschriften::Lies(const IProjektmodul& modul, std::u16string_view name,
                                                          text::Schriftbibliothek& bibliothek) {
  try {
    std::unique_ptr<IRessourcenstrom> strom = modul.Oeffne(name);
    if (!strom) return std::nullopt;
    const std::optional<std::int64_t> laenge = strom->Laenge();
    // A known length allows refusal before anything is read; the limit itself still passes.
    if (laenge && *laenge > kHoechstGroesse) {
      bibliothek.Melde(name, ZuGross());
      return std::nullopt;
    }
    std::vector<std::uint8_t> daten;
    if (laenge && *laenge > 0) daten.reserve(static_cast<std::size_t>(*laenge));
    std::vector<std::uint8_t> block(kBlock);
    for (;;) {
      // Keeps n within the block even if a stream reports more than it was offered, so the insert
      // below stays in range.
      const std::size_t n = std::min(strom->Lies(block), block.size());
      if (n == 0) break;
      // The stated length is only a hint. The bytes really read are checked before they are
      // appended, so daten never grows past the limit.
      if (static_cast<std::int64_t>(daten.size()) + static_cast<std::int64_t>(n) > kHoechstGroesse) {
        bibliothek.Melde(name, ZuGross());
        return std::nullopt;
      }
      daten.insert(daten.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return basis::Bytespeicher(std::move(daten));
  } catch (const basis::EinAusgabeFehler& f) {
    bibliothek.Melde(name, u"Nicht lesbar: " + Nachricht(f));
  } catch (const basis::NichtUnterstuetztFehler& f) {
    bibliothek.Melde(name, u"Nicht lesbar: " + Nachricht(f));
  } catch (const basis::ZugriffFehler& f) {
    bibliothek.Melde(name, u"Nicht lesbar: " + Nachricht(f));
  }
  return std::nullopt;
}

}  // namespace varnek::ui
