#pragma once
// The stand-in integration of systems other than Windows: it stops and starts the product
// as on Windows (stop file, processes under the program folder, "starten.sh" as the
// watcher) and answers every Windows-only operation with a skip or a logged no-op.
#include "installer/integration/ISystem.h"

namespace varnek::fristwerk::installer {

class Ersatzsystem final : public ISystem {
public:
  std::string LaufzeitRid() const override;
  std::string ProgrammRid() const override;
  void AnhaltenAsync(const std::string& programmordner, const basis::Abbruch& abbruch) override;
  std::optional<std::string> Tesseractpfad() override;
  void TesseractAsync(Kontext* k, const std::function<void(const Stand&)>& fortschritt,
                      const basis::Abbruch& abbruch) override;
  std::optional<std::string> Claudepfad() override;
  void ClaudeCodeAsync(Kontext* k, const std::string& skript, const std::function<void(const Stand&)>& fortschritt,
                       const basis::Abbruch& abbruch) override;
  void Autostart(Kontext* k) override;
  bool HatAutostart(const std::string& programmordner) override;
  void AutostartEntfernen(const std::string& programmordner) override;
  void Startmenueeintrag(Kontext* k) override;
  void Verknuepfungen(Kontext* k) override;
  void VerknuepfungenEntfernen(const std::string& programmordner) override;
  bool HatVerknuepfungen(const std::string& programmordner) override;
  void Eintrag(Kontext* k) override;
  void EintragEntfernen() override;
  void WaechterStarten(const std::string& programmordner) override;
};

}  // namespace varnek::fristwerk::installer
