/*
 * Gives tests a throwaway certificate folder and access to what lies in it. The first call of
 * PkiOrdner runs the script, later calls return the same path, and the PKI helpers all go through
 * it, so tests need no set-up step. Keys and certificates are named without their ending.
 */
#pragma once
// The test PKI for Linux-only tests: made once per test process by
// testdaten/pki-erzeugen.sh with the openssl command line into a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "basis/testhilfe/Befehl.h"
#include "trust/Zertifikat.h"

namespace varnek::trust::test {

inline std::vector<std::uint8_t> LiesBytes(const std::filesystem::path& p) {
  std::ifstream ein(p, std::ios::binary);
  // Stream buffer iterators skip no whitespace bytes; a file that can't be opened gives an empty
  // vector.
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

inline void SchreibeBytes(const std::filesystem::path& p, std::span<const std::uint8_t> b) {
  // The temporary stream closes at the end of the statement, so a command started next sees the
  // whole file.
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

using basis::Befehl;

inline const std::filesystem::path& PkiOrdner() {
  static const std::filesystem::path ordner = [] {
    const char* daten = std::getenv("VARNEK_TESTDATEN");
    const std::filesystem::path skript = std::filesystem::path(daten ? daten : "trust/testdaten") / "pki-erzeugen.sh";
    // The process ID keeps test processes running side by side out of each other's folder.
    const auto ziel = std::filesystem::temp_directory_path() / ("varnek-pki-" + std::to_string(::getpid()));
    // An earlier process with the same ID may have left its folder behind.
    std::filesystem::remove_all(ziel);
    const auto [rc, aus] = Befehl("sh '" + skript.string() + "' '" + ziel.string() + "' 2>&1");
    if (rc != 0) {
      ADD_FAILURE() << "PKI-Skript: " << aus;
    }
    std::atexit([] { std::filesystem::remove_all(PkiOrdner()); });
    return ziel;
  }();
  return ordner;
}

inline std::filesystem::path PkiDatei(const std::string& name) { return PkiOrdner() / name; }
inline Zertifikat PkiZert(const std::string& name) { return Zertifikat::Lade(LiesBytes(PkiDatei(name + ".der"))); }

// Signs `daten` with the named key through `openssl dgst`; `optionen` e.g. "-sha256".
inline std::vector<std::uint8_t> PkiSigniere(const std::string& schluessel, std::span<const std::uint8_t> daten,
                                             const std::string& optionen = "-sha256") {
  static int zaehler = 0;
  // Counted up here and reused for the output, so the third call pairs daten-3 with sig-3 and no
  // call overwrites another's files.
  const auto ein = PkiOrdner() / ("daten-" + std::to_string(++zaehler));
  const auto aus = PkiOrdner() / ("sig-" + std::to_string(zaehler));
  SchreibeBytes(ein, daten);
  const auto [rc, text] = Befehl("openssl dgst " + optionen + " -sign '" + PkiDatei(schluessel + ".key").string() +
                                 "' -out '" + aus.string() + "' '" + ein.string() + "' 2>&1");
  // Records the failure with openssl's own message, then still returns whatever the output file
  // holds.
  EXPECT_EQ(rc, 0) << text;
  return LiesBytes(aus);
}

}  // namespace varnek::trust::test
