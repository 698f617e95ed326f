#pragma once
// The first step of the install and update lists: finds the product package (named with
// "--paket", next to the installer, or from the package source), proves the provenance of
// every archive the user did not name, unpacks it into the run's temporary folder and
// hands the package folder and its version to the later steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "basis/Abbruch.h"
#include "basis/Version.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class PaketFinden final : public Schritt {
public:
  static constexpr const char* Archivname = "fristwerk-lokal.tar.gz";
  static constexpr std::int64_t Paketgrenze = 4294967296;
  static constexpr std::int64_t Signaturgrenze = 1048576;

  // `quelle` gets a trailing "/" when it lacks one. NebenGilt starts true exactly when
  // `eigeneFassung` is none.
  PaketFinden(std::optional<std::string> paket, std::optional<std::string> nebenOrdner, std::string quelle,
              std::optional<std::string> eigeneFassung);

  // The base address of the package source when "--quelle" is not given.
  static const std::string& StandardQuelle();

  // The path given with "--paket" (an archive or a folder).
  const std::optional<std::string>& Paket() const noexcept { return paket_; }
  // The folder of the running installer.
  const std::optional<std::string>& NebenOrdner() const noexcept { return nebenOrdner_; }
  // Base address of the package source, ending in "/".
  const std::string& Quelle() const noexcept { return quelle_; }
  const std::optional<std::string>& EigeneFassung() const noexcept { return eigeneFassung_; }
  // Whether files next to the installer may be used (read by the program step).
  bool NebenGilt() const noexcept { return nebenGilt_; }

  std::string Name() const override { return "Paket finden"; }
  // Sets k.Paket and k.Fassung; raises Schrittfehler on every refusal.
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;
  // The package folder chosen by the search.
  std::string FindeAsync(Kontext& k, const std::function<void(const Stand&)>& p, const basis::Abbruch& abbruch);
  // The version floor: the highest of the installer's own version and the installed one.
  std::optional<basis::Version> Mindestens(const Kontext& k) const;

  // Unpacks `archiv` into the folder "paket" of k.Temp (emptied first) and returns the
  // package folder inside it.
  static std::string EntpackeAsync(const std::string& archiv, Kontext& k, const basis::Abbruch& abbruch);
  // The folder holds "dienst", "datenbank" and the file "FASSUNG".
  static bool IstPaket(const std::string& ordner);
  // The folder itself when it is a package folder, else the first package folder among its
  // sub-folders "Fristwerk-*" in ordinal order of their paths.
  static std::optional<std::string> Inhalt(const std::string& ordner);
  // The first line of "FASSUNG", trimmed ("" for an empty file).
  static std::string Fassung(const std::string& paketordner);
  // The folder when `signiert` is none or equals its version; else the step error.
  static std::string Gleich(const std::string& paketordner, const std::optional<std::string>& signiert);
  // "Das Paket ist unvollständig" for `pfad` (returned, not raised).
  static Schrittfehler Unvollstaendig(const std::string& pfad);

private:
  std::optional<std::string> Daneben(Kontext& k, const basis::Abbruch& abbruch);
  std::string Herunterladen(Kontext& k, const std::function<void(const Stand&)>& p, const basis::Abbruch& abbruch);

  std::optional<std::string> paket_;
  std::optional<std::string> nebenOrdner_;
  std::string quelle_;
  std::optional<std::string> eigeneFassung_;
  bool nebenGilt_;
};

}  // namespace varnek::fristwerk::installer
