#include "installer/Tempkopie.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "installer/Tempkopie_plattform.h"
#include "installer/wahl/Ordnerpruefung.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view Anfang = "fristwerk-installer-tmp-";
constexpr std::string_view Ende = ".exe";

std::string Dateiname(std::string_view pfad) {
  const std::size_t trenner = pfad.find_last_of("\\/");
  return std::string(trenner == std::string_view::npos ? pfad : pfad.substr(trenner + 1));
}

std::string Ordner(std::string_view pfad) {
  const std::size_t trenner = pfad.find_last_of("\\/");
  return trenner == std::string_view::npos ? std::string() : std::string(pfad.substr(0, trenner));
}

std::string OhneTrenner(std::string t) {
  while (t.size() > 1 && (t.back() == '\\' || t.back() == '/')) t.pop_back();
  return t;
}

bool HatMuster(const std::string& name) {
  const std::string gross = basis::Grossbuchstaben(name);
  return gross.size() >= Anfang.size() + Ende.size() && gross.rfind("FRISTWERK-INSTALLER-TMP-", 0) == 0 &&
         gross.compare(gross.size() - Ende.size(), Ende.size(), ".EXE") == 0;
}

std::mutex ende_sperre;
std::optional<std::string> ende_pfad;

void AmEnde() {
  std::lock_guard s(ende_sperre);
  if (ende_pfad) Tempkopie::SpaeterLoeschen(*ende_pfad);
}
}  // namespace

std::string Tempkopie::Neu(const std::string& temp) {
  return basis::PfadText(basis::PfadAus(temp) / (std::string(Anfang) + basis::ZufallsKennung() + std::string(Ende)));
}

bool Tempkopie::IstKopie(const std::string& pfad, const std::string& temp) {
  if (!HatMuster(Dateiname(pfad))) return false;
  const std::string ordner = Ordner(pfad);
  if (ordner.empty()) return false;
  return basis::PfadGleich(Ordnerpruefung::Voll(ordner), OhneTrenner(Ordnerpruefung::Voll(temp)));
}

void Tempkopie::AlteWeg(const std::string& temp, const std::optional<std::string>& selbst) {
  std::error_code ec;
  const fs::path ordner = basis::PfadAus(temp);
  if (!fs::is_directory(ordner, ec)) return;
  const std::optional<std::string> ich = selbst ? std::optional(Ordnerpruefung::Voll(*selbst)) : std::nullopt;
  for (auto it = fs::directory_iterator(ordner, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const std::string pfad = basis::PfadText(it->path());
    if (!HatMuster(Dateiname(pfad))) continue;
    if (ich && basis::PfadGleich(Ordnerpruefung::Voll(pfad), *ich)) continue;
    fs::remove(it->path(), ec2);  // a copy that still runs is locked and stays
  }
}

std::pair<std::string, std::string> Tempkopie::Loeschbefehl(const std::string& pfad) {
  const std::string cmd = basis::PfadText(basis::PfadAus(Systemordner()) / "cmd.exe");
  return {cmd, "/d /c ping -n 4 127.0.0.1 >nul & del /f /q \"" + pfad + "\""};
}

void Tempkopie::SpaeterLoeschen(const std::string& pfad) {
  std::error_code ec;
  StarteSpaetesLoeschen(pfad, basis::PfadText(fs::temp_directory_path(ec)));
}

void Tempkopie::BeimEndeLoeschen(const std::string& pfad) {
  std::lock_guard s(ende_sperre);
  if (!ende_pfad) std::atexit(AmEnde);
  ende_pfad = pfad;
}

}  // namespace varnek::fristwerk::installer
