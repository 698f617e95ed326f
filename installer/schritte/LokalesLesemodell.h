#pragma once
// The install steps that download the local reading and text models.
#include <string>

#include "installer/ablauf/Schritt.h"
#include "installer/wahl/LokaleModellListe.h"

namespace varnek::fristwerk::installer {

class LokalesLesemodell : public Schritt {
public:
  std::string Name() const override { return "Lokales Lesemodell"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  // "qwen3-vl-8b" of the built-in catalogue.
  static ModellAngebot Modell();
  // <programmordner>/daten/ki-lokal
  static std::string Ordner(const std::string& programmordner);
  // The download shared by both model steps; `titel` is "Lesemodell" or "Textmodell".
  static void LadeAsync(Kontext& k, const ModellAngebot& modell, const std::string& titel,
                        const std::function<void(const Stand&)>& p, const basis::Abbruch& abbruch);
};

class LokalesTextmodell : public Schritt {
public:
  std::string Name() const override { return "Lokales Textmodell"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  // "qwen3-14b" of the built-in catalogue.
  static ModellAngebot Modell();
};

}  // namespace varnek::fristwerk::installer
