#include "installer/system/Prozesse.h"

#include <filesystem>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/system/Prozessplattform.h"

namespace varnek::fristwerk::installer {

namespace {

bool IstDatei(const std::string& pfad) {
  std::error_code ec;
  return std::filesystem::is_regular_file(basis::PfadAus(pfad), ec);
}

std::string OhneAnfuehrung(std::string text) {
  if (!text.empty() && (text.front() == '"' || text.back() == '"')) {
    const auto anfang = text.find_first_not_of('"');
    if (anfang == std::string::npos) return {};
    const auto ende = text.find_last_not_of('"');
    text = text.substr(anfang, ende - anfang + 1);
  }
  return text;
}

}  // namespace

std::optional<std::string> Prozesse::Finde(const std::vector<std::string>* namen,
                                           const std::vector<std::string>& kandidaten) {
  if (!namen) throw basis::ArgumentNullFehler("namen");
  for (const auto& k : kandidaten)
    if (!k.empty() && IstDatei(k)) return k;

  const char trenner = prozessplattform::Suchtrenner();
  for (const std::string& text : prozessplattform::Suchpfade()) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
      std::size_t ende = text.find(trenner, pos);
      if (ende == std::string::npos) ende = text.size();
      std::string ordner = text.substr(pos, ende - pos);
      pos = ende + 1;
      if (ordner.empty()) continue;
      ordner = OhneAnfuehrung(std::move(ordner));
      if (!ordner.empty()) ordner = prozessplattform::Erweitere(ordner);
      if (!prozessplattform::IstGueltigerPfad(ordner)) continue;
      for (const std::string& name : *namen) {
        const std::string pfad = basis::PfadText(basis::PfadAus(ordner) / basis::PfadAus(name));
        if (IstDatei(pfad)) return pfad;
      }
    }
  }
  return std::nullopt;
}

std::vector<std::int32_t> Prozesse::UnterOrdner(const std::string& ordner) {
  const std::string voll = basis::VollerPfad(ordner);
  std::vector<std::int32_t> ids;
  // The installer that handed a removal over to its temporary copy lies in the folder and
  // waits for this process: stopping it would lose the removal's exit code.
  const std::optional<std::int32_t> eltern = prozessplattform::Elternprozess();
  for (const auto& p : prozessplattform::Prozessliste()) {
    if (!p.Programm || p.Programm->empty() || p.Id == eltern) continue;
    std::string programm;
    try {
      programm = basis::VollerPfad(*p.Programm);
    } catch (const basis::ArgumentFehler&) {
      continue;
    }
    if (basis::PfadGleich(programm, voll) || basis::LiegtIn(programm, voll)) ids.push_back(p.Id);
  }
  return ids;
}

}  // namespace varnek::fristwerk::installer

namespace varnek::fristwerk::installer::prozessplattform {

void Zeilenteiler::Dazu(const char* daten, std::size_t laenge) {
  rest_.append(daten, laenge);
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t ende = rest_.find_first_of("\r\n", anfang);
    if (ende == std::string::npos) break;
    // "\r" at the end of the data may still be followed by "\n".
    if (rest_[ende] == '\r' && ende + 1 == rest_.size()) break;
    gib_(rest_.substr(anfang, ende - anfang));
    anfang = ende + ((rest_[ende] == '\r' && rest_[ende + 1] == '\n') ? 2 : 1);
  }
  rest_.erase(0, anfang);
}

void Zeilenteiler::Ende() {
  if (!rest_.empty() && rest_.back() == '\r') rest_.pop_back();
  if (!rest_.empty()) gib_(rest_);
  rest_.clear();
}

}  // namespace varnek::fristwerk::installer::prozessplattform
