#pragma once
// The install step for Tesseract OCR and its language data.
#include <map>
#include <string>

#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Tesseract : public Schritt {
public:
  using Tabelle = std::map<std::string, std::string>;  // code → lower-case SHA-256

  // The built-in language-data source and digests.
  Tesseract();
  // Another source and table (tests).
  Tesseract(std::string quelle, Tabelle pruefsummen);

  std::string Name() const override { return "Tesseract"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  // The base address of the pinned language-data revision, ending in "/".
  static const std::string& Quelle();
  // The digests of that revision's files, built once per process.
  static const Tabelle& Pruefsummen();
  // The table has a digest for `code` and the file's SHA-256 equals it.
  static bool Geprueft(const Tabelle& tabelle, const std::string& code, const std::string& pfad);
  static bool Geprueft(const std::string& code, const std::string& pfad);

private:
  std::string quelle_;
  Tabelle pruefsummen_;
};

}  // namespace varnek::fristwerk::installer
