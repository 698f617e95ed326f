#pragma once
// The step that gives the program folder its private ASP.NET Core runtime of major version
// 10 in "dotnet", chosen from Microsoft's release metadata and accepted only with the
// SHA-512 digest published there.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

// What the metadata offers for one platform kind.
struct Laufzeitwahl {
  bool Gefunden = false;
  std::string Adresse;  // absolute address of the archive
  std::string Hash;     // SHA-512 as published (hexadecimal)

  bool operator==(const Laufzeitwahl&) const = default;
  std::string Text() const;
};

class Laufzeit final : public Schritt {
public:
  static constexpr std::int64_t Grenze = 4294967296;

  // The release metadata of major version 10 (a build setting, see Laufzeit.cpp).
  static const std::string& Metadaten();

  // `metadaten` replaces the maker's address (tests point it at 127.0.0.1).
  explicit Laufzeit(std::string metadaten = Metadaten());

  std::string Name() const override { return ".NET-Laufzeit"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  // "dotnet/shared/Microsoft.AspNetCore.App" of the folder holds a sub-folder "10.*".
  static bool Da(const std::string& programmordner);

  // The first release's archive named Archivname(rid). Damaged metadata raises
  // basis::DatenFehler "Laufzeitangaben: …".
  static Laufzeitwahl Waehle(std::string_view metadaten, std::string_view rid);

  // "aspnetcore-runtime-" + rid + ".zip" for "win-…", else + ".tar.gz".
  static std::string Archivname(std::string_view rid);

  // SHA-512 of a file as lower-case hexadecimal, read in 4096-byte parts (cancellable).
  static std::string Sha512Async(const std::string& datei, const basis::Abbruch& abbruch);

private:
  std::string metadaten_;
};

}  // namespace varnek::fristwerk::installer
