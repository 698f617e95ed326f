#include "installer/produkt/Installiert.h"

#include <filesystem>
#include <vector>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "basis/Zahlen.h"
#include "installer/produkt/Einstellungsdatei.h"

namespace varnek::fristwerk::installer {

namespace {
std::string OhneBom(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

// The first line as a text reader sees it: ending at CR, LF or CR LF.
std::string ErsteZeile(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }
}  // namespace

std::int32_t Installiert::Port() const {
  const auto it = Einstellungen.find("FWK_PORT");
  // A number no port can have is as damaged as one that is no number: waiting for the
  // service there would only end in the health wait's time-out.
  if (it != Einstellungen.end())
    if (auto zahl = basis::LiesNatuerlich(it->second); zahl && *zahl >= 1 && *zahl <= 65535)
      return static_cast<std::int32_t>(*zahl);
  return 18080;
}

std::optional<std::string> Installiert::Briefordner() const {
  const auto it = Einstellungen.find("FWK_BRIEFE");
  if (it == Einstellungen.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::optional<Installiert> Installiert::Lies(const std::string& ordner) {
  const std::filesystem::path o = basis::PfadAus(ordner);
  const auto fassung = o / "FASSUNG";
  const auto einstellungen = o / "einstellungen.env";
  std::error_code ec;
  if (!std::filesystem::exists(fassung, ec) || !std::filesystem::exists(einstellungen, ec)) return std::nullopt;
  Installiert inst;
  inst.Ordner = ordner;
  inst.Fassung = std::string(basis::Getrimmt(ErsteZeile(OhneBom(basis::LiesDatei(fassung)))));
  if (inst.Fassung.empty()) inst.Fassung = "unbekannt";
  inst.Einstellungen = Einstellungsdatei::Lies(OhneBom(basis::LiesDatei(einstellungen)));
  return inst;
}

Installationswahl Installiert::AlsWahl(const Installationswahl& vorgabe) const {
  Installationswahl w = vorgabe;
  w.Programmordner = Ordner;
  w.Briefordner = Briefordner().value_or(vorgabe.Briefordner);
  w.Port = Port();
  w.Gruppen.clear();
  w.Kennwort.reset();
  return w;
}

std::string Installiert::Text() const {
  std::vector<std::string> keys;
  for (const auto& [key, wert] : Einstellungen) keys.push_back(key);
  return basis::Textform("Installiert")
      .Feld("Ordner", Ordner)
      .Feld("Fassung", Fassung)
      .Feld("Einstellungen", keys)
      .Feld("Port", Port())
      .Feld("Briefordner", Briefordner())
      .Ende();
}

}  // namespace varnek::fristwerk::installer
