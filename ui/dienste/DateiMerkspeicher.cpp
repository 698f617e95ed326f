#include "ui/dienste/DateiMerkspeicher.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"
#include "basis/Utf.h"
#include "basis/Zufall.h"
#include "ui/dienste/Merkspeicher.h"

namespace varnek::ui {

namespace fs = std::filesystem;

namespace {

// A valid key is ASCII, so its path is the same on every system.
fs::path Name(std::u16string_view schluessel) {
  return fs::path(basis::Utf8(schluessel, basis::Schlecht::Ersetzen) + ".txt");
}

// The longest file that can still hold 65,536 code units: three bytes each, and a BOM.
constexpr std::size_t LaengsteDatei = Merkspeicher::LaengsterWert * 3 + 3;

[[noreturn]] void WirfDateifehler(const fs::filesystem_error& e, const std::string& was) {
  if (e.code() == std::errc::permission_denied || e.code() == std::errc::operation_not_permitted)
    throw basis::ZugriffFehler(was + ": Der Zugriff wurde verweigert.");
  throw basis::EinAusgabeFehler(was + " (" + basis::PfadText(e.path1()) + ").");
}

}  // namespace

DateiMerkspeicher::DateiMerkspeicher(const fs::path* ordner)
    : ordner_(ordner ? *ordner : throw basis::ArgumentNullFehler("ordner")) {}

DateiMerkspeicher::DateiMerkspeicher(fs::path ordner) : ordner_(std::move(ordner)) {}

std::shared_ptr<DateiMerkspeicher> DateiMerkspeicher::FuerAnwendung(std::u16string_view anwendung) {
  Merkspeicher::PruefeSchluessel(anwendung);
  return std::make_shared<DateiMerkspeicher>(LokaleAnwendungsdaten() / "Varnek" /
                                             basis::Utf8(anwendung, basis::Schlecht::Ersetzen) / "Merkspeicher");
}

fs::path DateiMerkspeicher::Datei(std::u16string_view schluessel) const { return ordner_ / Name(schluessel); }

std::optional<std::u16string> DateiMerkspeicher::Lies(std::u16string_view schluessel) const {
  Merkspeicher::PruefeSchluessel(schluessel);
  const fs::path datei = Datei(schluessel);
  std::string inhalt;
  try {
    std::error_code ec;
    if (!fs::exists(datei, ec)) return std::nullopt;
    inhalt = basis::LiesDatei(datei, LaengsteDatei);
  } catch (const basis::DatenFehler&) {
    return std::nullopt;  // too long to hold an allowed value
  } catch (const basis::EinAusgabeFehler&) {
    return std::nullopt;
  } catch (const basis::ZugriffFehler&) {
    return std::nullopt;
  }
  std::string_view text = inhalt;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::u16string wert = basis::Utf16(text, basis::Schlecht::Ersetzen);
  if (wert.size() > Merkspeicher::LaengsterWert) return std::nullopt;
  return wert;
}

void DateiMerkspeicher::Schreibe(std::u16string_view schluessel, const std::optional<std::u16string>& wert) const {
  Merkspeicher::PruefeSchluessel(schluessel);
  Merkspeicher::PruefeWert(wert);
  const fs::path datei = Datei(schluessel);
  if (!wert) {
    try {
      fs::remove(datei);
    } catch (const fs::filesystem_error& e) {
      WirfDateifehler(e, "Der gemerkte Wert lässt sich nicht löschen");
    }
    return;
  }
  try {
    fs::create_directories(ordner_);
  } catch (const fs::filesystem_error& e) {
    WirfDateifehler(e, "Der Ordner des Merkspeichers lässt sich nicht anlegen");
  }
  // A fresh name per write: concurrent writers of one key never share the file.
  fs::path neu = datei;
  neu += ".";
  neu += basis::ZufallsKennung();
  neu += ".neu";
  // A value that begins with U+FEFF gets a BOM before it: the reader skips one, and
  // without it the value's own first character would be lost.
  const std::string bytes =
      (wert->starts_with(u'\uFEFF') ? "\xEF\xBB\xBF" : "") + basis::Utf8(*wert, basis::Schlecht::Ersetzen);
  try {
    {
      std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
      if (!aus)
        basis::WirfSystemfehler("Die Datei „" + basis::PfadText(neu) + "“ lässt sich nicht anlegen",
                                basis::Posixcode(errno));
      aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      aus.flush();
      if (!aus) throw basis::EinAusgabeFehler("Die Datei „" + basis::PfadText(neu) + "“ lässt sich nicht schreiben.");
    }
    basis::ErsetzeDurch(neu, datei);
  } catch (...) {
    // The old value stays; the half-written sibling would only pile up.
    std::error_code ignoriert;
    fs::remove(neu, ignoriert);
    throw;
  }
}

}  // namespace varnek::ui
