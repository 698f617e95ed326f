/*
 * Stands in for the real system in tests: a call that would change something on the machine only
 * becomes a line of text in a list, while queries return preset or fixed values. A test sets the
 * public members, runs its steps against the object and then reads the list through Aufrufe(). The
 * mutex covers the list alone; the preset members are read without it, so set them before another
 * thread uses the object.
 */
#pragma once
// Tests only: an ISystem that records the calls of the steps and answers from its members.
#include <mutex>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "installer/integration/ISystem.h"

namespace varnek::fristwerk::installer::test {

class Probesystem final : public ISystem {
public:
  std::string rid = "win-x64";
  bool hatAutostart = false;
  bool hatVerknuepfungen = false;

  // Returns a copy made under the lock, so the caller can go through it while further calls are
  // still being recorded.
  std::vector<std::string> Aufrufe() const {
    std::lock_guard l(m_);
    return aufrufe_;
  }

  // Set `rid` to something other than "win-x64" to make it differ from ProgrammRid(); neither
  // query leaves an entry.
  std::string LaufzeitRid() const override { return rid; }
  std::string ProgrammRid() const override { return "win-x64"; }
  void AnhaltenAsync(const std::string& o, const basis::Abbruch&) override { Merke("AnhaltenAsync " + o); }
  std::optional<std::string> Tesseractpfad() override { return std::nullopt; }
  void TesseractAsync(Kontext*, const std::function<void(const Stand&)>&, const basis::Abbruch&) override {
    Merke("TesseractAsync");
  }
  std::optional<std::string> Claudepfad() override { return std::nullopt; }
  void ClaudeCodeAsync(Kontext*, const std::string&, const std::function<void(const Stand&)>&,
                       const basis::Abbruch&) override {
    Merke("ClaudeCodeAsync");
  }
  // A null context gives a different entry, so a test can tell the two cases apart by the text.
  void Autostart(Kontext* k) override { Merke(k ? "Autostart" : "Autostart ohne k"); }
  bool HatAutostart(const std::string& o) override {
    Merke("HatAutostart " + o);
    return hatAutostart;
  }
  void AutostartEntfernen(const std::string& o) override { Merke("AutostartEntfernen " + o); }
  void Startmenueeintrag(Kontext* k) override { Merke(k ? "Startmenueeintrag" : "Startmenueeintrag ohne k"); }
  void Verknuepfungen(Kontext* k) override { Merke(k ? "Verknuepfungen" : "Verknuepfungen ohne k"); }
  void VerknuepfungenEntfernen(const std::string& o) override { Merke("VerknuepfungenEntfernen " + o); }
  bool HatVerknuepfungen(const std::string& o) override {
    Merke("HatVerknuepfungen " + o);
    return hatVerknuepfungen;
  }
  void Eintrag(Kontext* k) override { Merke(k ? "Eintrag" : "Eintrag ohne k"); }
  void EintragEntfernen() override { Merke("EintragEntfernen"); }
  void WaechterStarten(const std::string& o) override { Merke("WaechterStarten " + o); }

private:
  void Merke(std::string aufruf) {
    std::lock_guard l(m_);
    aufrufe_.push_back(std::move(aufruf));
  }
  mutable std::mutex m_;
  std::vector<std::string> aufrufe_;
};

}  // namespace varnek::fristwerk::installer::test
