#pragma once
// The step that copies the service, the database files and the scripts of the found
// package into the program folder, writes "FASSUNG" and keeps a copy of the installer there.
#include <filesystem>
#include <functional>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Kopieren final : public Schritt {
public:
  std::string Name() const override { return "Programm kopieren"; }
  // Needs k.Paket (basis::OperationFehler "Das Paket ist noch nicht gefunden." otherwise).
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;
  // Copies a folder tree, overwriting files of the same name.
  static void KopiereOrdner(const std::string& quelle, const std::string& ziel, const basis::Abbruch& abbruch);
  // Protects the program folder and creates its eight working folders. A folder that
  // already exists and is no installation keeps its access rules (and so does everything
  // the user keeps in it); only the working folders created new are protected then.
  static void Schuetze(const std::string& programmordner);
};

}  // namespace varnek::fristwerk::installer
