#pragma once
// The step "Programm Fristwerk": sets up the desktop program in programm/app from its own
// signed archive (next to the installer, inside the package, or from the package source).
// Named apart from the installer's entry function Programm.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class PaketFinden;

class Programmschritt final : public Schritt {
public:
  static constexpr std::int64_t Grenze = 4294967296;
  static constexpr std::int64_t Signaturgrenze = 1048576;

  // `paket`: the run's package step (ArgumentNullFehler "paket" when absent).
  explicit Programmschritt(std::shared_ptr<const PaketFinden> paket);

  std::string Name() const override { return "Programm Fristwerk"; }
  // A failed download of the archive itself is a skip; every refused signature or version
  // and a failed unpack are step errors, and leave a former programm/app in place.
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;
  // Downloads the archive `name` into k.Temp and returns the local path.
  std::string LadeAsync(Kontext& k, const std::string& name, const std::function<void(const Stand&)>& p,
                        const basis::Abbruch& abbruch) const;
  // The package source joined with "downloads/" + `name`.
  std::string Url(const std::string& name) const;

private:
  std::shared_ptr<const PaketFinden> paket_;
};

}  // namespace varnek::fristwerk::installer
