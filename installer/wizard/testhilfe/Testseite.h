#pragma once
// Tests only: a wizard page whose title, error and visibility the test sets, and which counts
// how often the wizard asked.
#include <functional>
#include <optional>
#include <string>

#include "installer/wizard/AssistentSeite.h"

namespace varnek::fristwerk::installer::wizard::test {

class Testseite : public AssistentSeite {
public:
  explicit Testseite(std::string titel, bool sichtbar = true) : titel_(std::move(titel)), sichtbar_(sichtbar) {}

  std::string Titel() const override { return titel_; }
  std::optional<std::string> Fehler() const override {
    ++FehlerGelesen;
    return fehler_;
  }
  bool Sichtbar() const override { return sichtbar_; }
  void BeimZeigen() override {
    ++Gezeigt;
    if (BeimZeigenTun) BeimZeigenTun();
  }

  // Each change is reported, as a page reports the changes of its choice.
  void SetzeFehler(std::optional<std::string> f) {
    fehler_ = std::move(f);
    Melde();
  }
  void SetzeSichtbar(bool s) {
    sichtbar_ = s;
    Melde();
  }

  mutable int FehlerGelesen = 0;
  int Gezeigt = 0;
  std::function<void()> BeimZeigenTun;

private:
  std::string titel_;
  std::optional<std::string> fehler_;
  bool sichtbar_;
};

}  // namespace varnek::fristwerk::installer::wizard::test
