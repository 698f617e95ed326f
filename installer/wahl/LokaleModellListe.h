#pragma once
// The built-in catalogue of AI models that run on the user's own computer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::fristwerk::installer {

struct ModellDatei {
  std::string Name;
  std::string Adresse;
  std::int64_t Bytes = 0;
  std::string Sha256;  // 64 lower-case hexadecimal digits

  bool operator==(const ModellDatei&) const = default;
  std::string Text() const;
};

struct ModellAngebot {
  std::string Id;
  std::string Name;
  std::string Zweck;
  std::string Beschreibung;
  std::int64_t GrafikspeicherBytes = 0;
  std::string Lizenz;
  std::string LizenzLink;
  std::string Herkunft;
  std::vector<ModellDatei> Dateien;

  std::int64_t Bytes() const;
  bool LiestBilder() const { return Zweck == "bild"; }
  bool Einbettung() const { return Zweck == "einbettung"; }

  // Bytes in gigabytes with one decimal and a decimal comma: "6,2 GB".
  static std::string Groesse(std::int64_t bytes);

  bool operator==(const ModellAngebot&) const = default;
  std::string Text() const;
};

struct LokaleModellListe {
  // The first model whose id equals `id` without regard to letter case; loads the built-in
  // catalogue on first use (a failure is raised again on every call).
  static std::optional<ModellAngebot> Finde(std::string_view id);
  // Raises basis::DatenFehler with a German message.
  static std::vector<ModellAngebot> Lies(std::string_view json);
  static const std::vector<ModellAngebot>& Eingebaut();
};

}  // namespace varnek::fristwerk::installer
