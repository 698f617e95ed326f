/*
 * Declares the ISystem implementation whose shortcut methods work below the folders passed in as
 * WindowsOrte, which lets a caller point them at another directory tree. Tool lookups and registry
 * entries do not depend on those folders.
 */
#pragma once
// The operating-system integration for the current Windows user. Writes only into the
// user's own folders, the program folder and the user's part of the registry.
#include "installer/integration/ISystem.h"
#include "installer/system/WindowsOrte.h"

namespace varnek::fristwerk::installer {

class WindowsSystem final : public ISystem {
public:
  explicit WindowsSystem(WindowsOrte orte) : orte_(std::move(orte)) {}

  const WindowsOrte& Orte() const noexcept { return orte_; }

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
  // Answers from the autostart folder alone; programmordner is ignored here, as it is in the other
  // Hat… and …Entfernen methods.
  bool HatAutostart(const std::string& programmordner) override;
  void AutostartEntfernen(const std::string& programmordner) override;
  void Startmenueeintrag(Kontext* k) override;
  void Verknuepfungen(Kontext* k) override;
  void VerknuepfungenEntfernen(const std::string& programmordner) override;
  bool HatVerknuepfungen(const std::string& programmordner) override;
  void Eintrag(Kontext* k) override;
  void EintragEntfernen() override;
  void WaechterStarten(const std::string& programmordner) override;

private:
  std::optional<std::string> Winget();
  std::string StartmenueOrdner() const;
  // Writes either a .lnk or a .url and leaves the other form alone, so callers create the folder
  // and delete the old names first.
  void Hauptverknuepfung(Kontext& k, const std::string& ordner);

  // Set by the constructor and not changed afterwards.
  WindowsOrte orte_;
};

}  // namespace varnek::fristwerk::installer
