#pragma once
// Fetches the files of one catalogue model into <ordner>/modelle: resumable through a partial
// file and Range requests, each file checked against the catalogue's size and SHA-256 and
// then marked, so that a later run recognises it without reading it again.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "basis/Abbruch.h"
#include "installer/http/HttpKlient.h"
#include "installer/wahl/LokaleModellListe.h"

namespace varnek::trust {
class Hasher;
}

namespace varnek::fristwerk::installer {

struct AbrufStand {
  std::string Datei;
  std::int64_t Geladen = 0;
  std::int64_t Gesamt = 0;

  bool operator==(const AbrufStand&) const = default;
  std::string Text() const;
};

struct Modellabruf {
  static constexpr std::size_t Block = 1048576;

  static bool IstDa(const ModellAngebot* modell, const std::string& ordner);
  // The file and its ".sha256" marker exist, the size matches and the marker names the
  // expected digest; the file itself is not read.
  static bool Geprueft(const ModellDatei& datei, const std::string& pfad);
  static void LadeAsync(HttpKlient* http, const ModellAngebot* modell, const std::string& ordner,
                        const std::function<void(const AbrufStand&)>& fortschritt, const basis::Abbruch& abbruch);
  static void LadeDateiAsync(HttpKlient& http, const ModellDatei& datei, const std::string& ziel,
                             const std::function<void(std::int64_t)>& fortschritt, const basis::Abbruch& abbruch);
  // Copies `quelle` block by block into `hash` and, when given, `ziel`; returns the count.
  static std::int64_t SummiereAsync(std::istream& quelle, trust::Hasher& hash, std::ostream* ziel, std::int64_t bisher,
                                    const basis::Abbruch& abbruch, std::int64_t grenze,
                                    const std::function<void(std::int64_t)>& fortschritt);
  // SHA-256 of the whole file as 64 lower-case hexadecimal digits.
  static std::string SummeAsync(const std::string& pfad, const basis::Abbruch& abbruch);
};

}  // namespace varnek::fristwerk::installer
