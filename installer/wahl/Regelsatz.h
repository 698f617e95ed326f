#pragma once
// Deadline rule sets of the countries other than Switzerland: a strict, total reader and the
// two built-in sets (Germany, Austria).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace varnek::fristwerk::installer {

enum class Verfahrensordnung : std::int32_t { Zpo, Stpo, Vwvg, Schkg, Bgg, Kantonal, Emrk, Stgb };
std::string Text(Verfahrensordnung v);

enum class Wochentag : std::int32_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
std::string Text(Wochentag w);

struct RegelsatzFeiertag {
  std::int32_t Monat = 0;
  std::int32_t Tag = 0;
  std::optional<std::int32_t> Ostern;
  std::optional<installer::Wochentag> Wochentag;
  std::set<std::string> Regionen;
  std::optional<std::int32_t> Ab;
  std::optional<std::int32_t> Bis;

  bool operator==(const RegelsatzFeiertag&) const = default;
  std::string Text() const;
};

struct RegelsatzHemmung {
  std::int32_t VonMonat = 0;
  std::int32_t VonTag = 0;
  std::int32_t BisMonat = 0;
  std::int32_t BisTag = 0;
  std::set<Verfahrensordnung> Ordnungen;
  bool NichtSummarisch = false;
  std::string Quelle;

  // Only month and day count; a period may run over the year end, both ends inside.
  bool Enthaelt(int jahr, int monat, int tag) const;

  bool operator==(const RegelsatzHemmung&) const = default;
  std::string Text() const;
};

struct Regelsatz {
  std::string Land;
  std::string Name;
  std::map<std::string, std::string> Regionen;
  bool EingangZaehlt = true;
  std::vector<RegelsatzFeiertag> Feiertage;
  std::vector<RegelsatzFeiertag> WieFeiertage;
  std::vector<RegelsatzHemmung> Hemmungen;
  // kind ("beginn", "ende", "werktag", "postaufgabe") → ("*" or procedure in lower case → citation)
  std::map<std::string, std::map<std::string, std::string>> Quellen;
  std::optional<std::string> Herkunft;

  // Never throws for bad input: none with `fehler` set to one German sentence.
  static std::optional<Regelsatz> Lies(std::span<const std::uint8_t> dokument, std::string& fehler);

  // Valid MM-DD text (month 1–12, day within that month of a leap year).
  static bool TagMonat(std::string_view text, int& monat, int& tag);
  // A text longer than 40 characters shortened to 40 and "…".
  static std::string Kurz(std::string_view text);

  bool operator==(const Regelsatz&) const = default;
  std::string Text() const;
};

struct Regelsaetze {
  // Reads the two built-in documents; an OperationFehler when one is missing or broken.
  static std::map<std::string, Regelsatz> LadeEingebaut();
  // LadeEingebaut, once per process; a failure is raised again on every use.
  static const std::map<std::string, Regelsatz>& Eingebaut();
};

}  // namespace varnek::fristwerk::installer
