#pragma once
// The settings step: "einstellungen.env" written new or completed, on a new installation
// also "einrichtung.json", the port the service will really use, and the letters folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"
#include "installer/archiv/Archivsystem.h"

namespace varnek::fristwerk::installer {

class Einstellungen final : public Schritt {
public:
  // 57 characters without the look-alikes I, O, l, 0 and 1.
  static constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  static constexpr std::int32_t Datenbankport = 11333;
  static constexpr std::int32_t Standardport = 18080;

  std::string Name() const override { return "Einstellungen"; }
  // Sets k.Neu, k.Port and, when the chosen port was taken, k.Wahl with the moved port.
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  // Replaces `datei` by `text` (well-formed UTF-8, written without byte-order mark) through
  // a fresh ".neu" sibling that only the current user can reach, moved over the file.
  static void SchreibeNurFuerMich(const std::string& datei, std::string_view text);

  // Creates the file new (failing when something exists there) for writing: on Windows
  // with a protected access list of one full-control rule for the current user, on POSIX
  // with mode 0600. Schliesse() flushes the data to the disk.
  static std::unique_ptr<archivsystem::NeueDatei> NeuWindows(const std::string& datei);

  // `anzahl` characters of Alphabet, each chosen by one byte of the system's cryptographic
  // random source modulo 57. A negative count raises basis::BereichFehler.
  static std::string Zufall(int anzahl);
};

}  // namespace varnek::fristwerk::installer
