#include "installer/system/ShellLink.h"

#include <filesystem>
#include <fstream>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"

namespace varnek::fristwerk::installer {

namespace {

constexpr std::uint32_t kHasLinkInfo = 0x2;
constexpr std::uint32_t kHasName = 0x4;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kHasIconLocation = 0x40;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kHasExpString = 0x200;

constexpr std::size_t kUmgebungsfeld = 260;  // characters of each target field in the block

void Kurz(std::vector<std::uint8_t>& p, std::uint16_t wert) {
  p.push_back(static_cast<std::uint8_t>(wert));
  p.push_back(static_cast<std::uint8_t>(wert >> 8));
}

void Nullen(std::vector<std::uint8_t>& p, std::size_t anzahl) { p.insert(p.end(), anzahl, 0); }

void Unicode(std::vector<std::uint8_t>& p, const std::u16string& text) {
  for (char16_t c : text) Kurz(p, static_cast<std::uint16_t>(c));
}

std::string Ascii(const std::u16string& text) {
  std::string a;
  a.reserve(text.size());
  for (char16_t c : text) a.push_back(c >= 128 ? '?' : static_cast<char>(c));
  return a;
}

const std::string* Gegeben(const std::optional<std::string>& text) { return text && !text->empty() ? &*text : nullptr; }

void Zeichenkette(std::vector<std::uint8_t>& p, const std::string& text) {
  const std::u16string u = basis::Utf16(text, basis::Schlecht::Ablehnen);
  if (u.size() > 65535) throw basis::ArgumentFehler("Zeichenkette zu lang für eine Verknüpfung.", "v");
  Kurz(p, static_cast<std::uint16_t>(u.size()));
  Unicode(p, u);
}

}  // namespace

void ShellLink::Int(std::vector<std::uint8_t>& puffer, std::uint32_t wert) {
  for (int i = 0; i < 4; ++i) puffer.push_back(static_cast<std::uint8_t>(wert >> (8 * i)));
}

std::vector<std::uint8_t> ShellLink::Bytes(const Verknuepfung* v) {
  if (!v) throw basis::ArgumentNullFehler("v");
  const std::u16string ziel = basis::Utf16(v->Ziel, basis::Schlecht::Ablehnen);
  if (ziel.empty()) throw basis::ArgumentFehler("Die Verknüpfung braucht ein Ziel.", "v");
  if (ziel.size() >= kUmgebungsfeld)
    throw basis::ArgumentFehler("Pfad zu lang für eine Verknüpfung (höchstens 259 Zeichen).", "v");

  const std::string* beschreibung = Gegeben(v->Beschreibung);
  const std::string* arbeitsordner = Gegeben(v->Arbeitsordner);
  const std::string* argumente = Gegeben(v->Argumente);
  const std::string* symbol = Gegeben(v->Symbol);

  std::uint32_t flags = kHasLinkInfo | kIsUnicode | kHasExpString;
  if (beschreibung) flags |= kHasName;
  if (arbeitsordner) flags |= kHasWorkingDir;
  if (argumente) flags |= kHasArguments;
  if (symbol) flags |= kHasIconLocation;

  std::vector<std::uint8_t> p;
  // ShellLinkHeader
  Int(p, 76);
  static constexpr std::uint8_t kKlasse[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  p.insert(p.end(), std::begin(kKlasse), std::end(kKlasse));
  Int(p, flags);
  Int(p, 0);      // FileAttributes
  Nullen(p, 24);  // creation, access and write times
  Int(p, 0);      // FileSize
  Int(p, 0);      // IconIndex
  Int(p, 1);      // ShowCommand: normal window
  Kurz(p, 0);     // HotKey
  Kurz(p, 0);     // Reserved1
  Int(p, 0);      // Reserved2
  Int(p, 0);      // Reserved3

  // LinkInfo with a VolumeID and the local base path in both forms
  const std::string a = Ascii(ziel);
  const auto an = static_cast<std::uint32_t>(a.size());
  const auto un = static_cast<std::uint32_t>(ziel.size() * 2);
  Int(p, an + un + 59);
  Int(p, 36);
  Int(p, 1);
  Int(p, 36);
  Int(p, 53);
  Int(p, 0);
  Int(p, an + 54);
  Int(p, an + 55);
  Int(p, an + un + 57);
  Int(p, 17);  // VolumeIDSize
  Int(p, 3);   // DRIVE_FIXED
  Int(p, 0);   // serial number
  Int(p, 16);  // VolumeLabelOffset
  p.push_back(0);
  p.insert(p.end(), a.begin(), a.end());
  p.push_back(0);
  p.push_back(0);  // CommonPathSuffix
  Unicode(p, ziel);
  Kurz(p, 0);
  Kurz(p, 0);  // CommonPathSuffixUnicode

  // StringData in the fixed order of the format
  if (beschreibung) Zeichenkette(p, *beschreibung);
  if (arbeitsordner) Zeichenkette(p, *arbeitsordner);
  if (argumente) Zeichenkette(p, *argumente);
  if (symbol) Zeichenkette(p, *symbol);

  // EnvironmentVariableDataBlock, then the terminal block
  Int(p, 788);
  Int(p, 0xA0000001);
  p.insert(p.end(), a.begin(), a.end());
  Nullen(p, kUmgebungsfeld - a.size());
  Unicode(p, ziel);
  Nullen(p, (kUmgebungsfeld - ziel.size()) * 2);
  Int(p, 0);
  return p;
}

void ShellLink::Schreibe(const std::string& pfad, const Verknuepfung* v) {
  namespace fs = std::filesystem;
  const std::vector<std::uint8_t> bytes = Bytes(v);
  const fs::path ziel = fs::absolute(basis::PfadAus(pfad));
  if (ziel.has_parent_path()) fs::create_directories(ziel.parent_path());
  const fs::path neu = basis::NeuPfad(ziel);
  {
    std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
    if (!aus) throw basis::EinAusgabeFehler("Die Verknüpfung „" + basis::PfadText(neu) + "“ lässt sich nicht anlegen.");
    aus.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    aus.flush();
    if (!aus)
      throw basis::EinAusgabeFehler("Die Verknüpfung „" + basis::PfadText(neu) + "“ lässt sich nicht schreiben.");
  }
  // A failed move leaves the complete ".neu" file beside the old one.
  basis::ErsetzeDurch(neu, ziel);
}

}  // namespace varnek::fristwerk::installer
