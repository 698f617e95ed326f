#pragma once
// Tests only: collects the reports of the application's exception sink and marks them handled
// when asked.
#include <exception>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui::test {

class Meldesenke {
public:
  explicit Meldesenke(bool behandeln = true) : behandeln_(behandeln) {
    abo_ = Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
      try {
        std::rethrow_exception(e.Ausnahme);
      } catch (const std::exception& f) {
        Meldungen.push_back(f.what());
      }
      e.Behandelt = behandeln_;
    });
  }
  std::vector<std::string> Meldungen;

private:
  bool behandeln_;
  basis::Abo abo_;
};

}  // namespace varnek::ui::test
