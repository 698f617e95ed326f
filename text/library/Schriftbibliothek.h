#pragma once
// The font library of the text stack: a registry of the faces in the system font folders
// and of the application's own fonts, bounded scans, file reading (small files into memory,
// large ones mapped), a capped list of German messages instead of failures, and the lookup
// of faces by family and style with the fallback chain and the per-character fallback.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "basis/Bytespeicher.h"
#include "text/library/SchriftEintrag.h"
#include "text/library/SchriftMeldung.h"

namespace varnek::text {

class AbgebildeteDatei;
class Schrift;

namespace Schriftdateien {
class OffeneDatei;
}

class Schriftbibliothek {
public:
  using Schriftkette = std::vector<std::shared_ptr<const Schrift>>;

  // Fixed limits of the code.
  static constexpr std::int32_t kHoechstOrdnereintraege = 200000;
  static constexpr std::int32_t kHoechstTiefe = 16;
  static constexpr std::int32_t kHoechstMeldungen = 1000;
  // The file endings that select font files (compared without regard to letter case).
  static constexpr std::array<std::string_view, 6> kSchriftendungen = {".ttf", ".otf",  ".ttc",
                                                                       ".otc", ".woff", ".woff2"};

  // The defaults are those of the process-wide library; a `hoechstgroesse` above
  // 2147483647 is lowered to it.
  explicit Schriftbibliothek(std::int64_t lesegrenze = 134217728, std::int32_t hoechstDateien = 10000,
                             std::int32_t hoechstSchriften = 20000, std::int64_t abbildungsschwelle = 8388608,
                             std::int64_t hoechstgroesse = 1073741824);
  Schriftbibliothek(const Schriftbibliothek&) = delete;
  Schriftbibliothek& operator=(const Schriftbibliothek&) = delete;
  ~Schriftbibliothek();

  // The families tried in order for a platform kind (see Systemschriftordner); a new list.
  static std::vector<std::u16string> Standardersatzkette(std::int32_t art);

  // --- Registry and scans ---

  // Scans every existing system font folder in pool 1; the faces registered.
  std::int32_t DurchsucheSystemschriften();
  std::int32_t DurchsucheOrdner(const std::filesystem::path& ordner, std::int32_t vorrat);
  std::int32_t HinzufuegenDatei(const std::filesystem::path& pfad, std::int32_t vorrat);
  // The faces of one font file or collection; `behalten` stores the parsed faces.
  std::int32_t Registriere(const basis::Bytespeicher& bytes, std::u16string_view quelle, std::int32_t vorrat,
                           bool behalten);
  bool EintraegeVoll() const;

  struct Gelesen {
    bool Lesbar = false;
    basis::Bytespeicher Bytes;
    // The mapping behind the bytes, or none; its holder releases it when done.
    std::shared_ptr<AbgebildeteDatei> Abbildung;
  };
  // Never fails for a file problem: it is recorded and the result is not readable.
  Gelesen LeseDatei(const std::filesystem::path& pfad);
  // The content of an open file of the given length (the second step of LeseDatei).
  Gelesen LeseInhalt(const std::filesystem::path& pfad, const Schriftdateien::OffeneDatei& datei, std::int64_t laenge);

  // The kinds of error that count as a problem with a file or folder.
  static bool IstDateifehler(const std::exception& fehler);
  static bool IstSchriftdatei(std::string_view dateiname);
  static bool IstSchriftdatei(const std::filesystem::path& datei);

  void Melde(std::u16string_view quelle, std::u16string_view text);

  // Snapshots, for whoever shows them.
  std::vector<SchriftMeldung> Meldungen() const;
  std::vector<std::shared_ptr<SchriftEintrag>> Eintraege() const;

  // --- Lookup ---

  // The face of the family that best fits the style, or none; results are cached per family
  // and style, misses too, until the next registration.
  std::shared_ptr<const Schrift> Finde(std::u16string_view familie, std::int32_t gewicht, std::int32_t breite,
                                       bool kursiv);
  // The first face found along the fallback chain, else in the family of the first entry.
  std::shared_ptr<const Schrift> Rueckfall(std::int32_t gewicht, std::int32_t breite, bool kursiv);
  // The faces of the fallback chain for the face's own style, in chain order.
  std::shared_ptr<const Schriftkette> Kette(const std::shared_ptr<const Schrift>& schrift);
  // The face that draws the code point; `gewaehlt` itself when no face can.
  std::shared_ptr<const Schrift> FuerZeichen(char32_t zeichen, const std::shared_ptr<const Schrift>& gewaehlt);

  // The usable entries of a family and pool, in registration order.
  std::vector<std::shared_ptr<SchriftEintrag>> Kandidaten(std::u16string_view familie, std::int32_t vorrat) const;
  // The entry's face, read from its file on first use; none when that fails (recorded).
  std::shared_ptr<const Schrift> Lade(SchriftEintrag& eintrag);

  // Whether the code point is shown as an emoji by default.
  static bool IstEmojiDarstellung(char32_t zeichen) noexcept;

  const std::vector<std::u16string>& Ersatzkette() const noexcept { return ersatzkette_; }
  std::int64_t Lesegrenze() const noexcept { return lesegrenze_; }
  std::int32_t HoechstDateien() const noexcept { return hoechstDateien_; }
  std::int32_t HoechstSchriften() const noexcept { return hoechstSchriften_; }
  std::int64_t Abbildungsschwelle() const noexcept { return abbildungsschwelle_; }
  std::int64_t Hoechstgroesse() const noexcept { return hoechstgroesse_; }
  std::int32_t Dateizaehler() const noexcept { return dateizaehler_.load(); }

private:
  struct Stil {
    std::int32_t Gewicht;
    std::int32_t Breite;
    bool Kursiv;
    bool operator==(const Stil&) const = default;
  };
  struct StilHash {
    std::size_t operator()(const Stil& s) const noexcept;
  };
  using Familienkarte = std::unordered_map<Stil, std::shared_ptr<const Schrift>, StilHash>;
  using Kettenkarte = std::unordered_map<Stil, std::shared_ptr<const Schriftkette>, StilHash>;

  // The caller holds the lock already.
  void MeldeUnterSperre(std::u16string_view quelle, std::u16string_view text);
  Gelesen LiesGanz(const Schriftdateien::OffeneDatei& datei, std::int64_t laenge);
  std::shared_ptr<const Schrift> Eingestellt(const std::shared_ptr<const Schrift>& schrift, const Stil& stil);

  mutable std::recursive_mutex sperre_;
  std::vector<std::shared_ptr<SchriftEintrag>> eintraege_;
  std::vector<SchriftMeldung> meldungen_;
  bool unterdrueckt_ = false;
  std::map<std::u16string, Familienkarte> familien_;
  const std::vector<std::u16string> ersatzkette_;
  // The chain cache is replaced whole on registration; its own small lock guards the pointer
  // and the map, never the library lock.
  mutable std::mutex kettenSperre_;
  std::shared_ptr<Kettenkarte> ketten_;
  const std::int64_t lesegrenze_;
  const std::int32_t hoechstDateien_;
  const std::int32_t hoechstSchriften_;
  const std::int64_t abbildungsschwelle_;
  const std::int64_t hoechstgroesse_;
  std::atomic<std::int32_t> dateizaehler_{0};
};

}  // namespace varnek::text
