#include "installer/produkt/Programmort.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "basis/Fehler.h"
#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {

namespace {

bool Beginnt(const std::string& rid, std::string_view praefix) {
  return rid.size() >= 4 && rid.compare(0, praefix.size(), praefix) == 0;
}

void PruefeRid(const std::string& rid) {
  if (rid.empty()) throw basis::ArgumentNullFehler("rid");
}

bool Existiert(const std::string& pfad) {
  std::error_code ec;
  return std::filesystem::exists(basis::PfadAus(pfad), ec);
}

}  // namespace

std::string Programmort::Ordner(const std::string& programmordner) {
  return basis::PfadText(basis::PfadAus(programmordner) / "programm" / "app");
}

std::string Programmort::Archiv(const std::string& rid) {
  PruefeRid(rid);
  return "fristwerk-app-" + rid + (Beginnt(rid, "win-") ? ".zip" : ".tar.gz");
}

std::string Programmort::Pfad(const std::string& programmordner, const std::string& rid) {
  PruefeRid(rid);
  const char* name = Beginnt(rid, "win-")   ? "Fristwerk.exe"
                     : Beginnt(rid, "osx-") ? "Varnek Fristwerk.app"
                                            : "Fristwerk";
  return basis::PfadText(basis::PfadAus(Ordner(programmordner)) / basis::PfadAus(name));
}

std::string Programmort::Ersatzadresse(std::int32_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/ui"; }

std::optional<std::string> Programmort::Vorhanden(const std::string& programmordner, const std::string& rid) {
  if (rid.empty()) return std::nullopt;
  std::string pfad = Pfad(programmordner, rid);
  if (!Existiert(pfad)) return std::nullopt;
  return pfad;
}

}  // namespace varnek::fristwerk::installer
