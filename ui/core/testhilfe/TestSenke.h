#pragma once
// For tests: listens on the application's exception sink, keeps what it saw and answers
// with a fixed "handled" flag.
#include <exception>
#include <string>
#include <vector>

#include "ui/core/Anwendung.h"

namespace varnek::ui::test {

class TestSenke {
public:
  explicit TestSenke(bool behandelt = false)
      : abo_(Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& a) {
          gesehen.push_back(a.Ausnahme);
          a.Behandelt = behandelt_;
        })),
        behandelt_(behandelt) {}

  std::vector<std::string> Texte() const {
    std::vector<std::string> texte;
    for (const auto& e : gesehen) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        texte.push_back(x.what());
      } catch (...) {
        texte.push_back("?");
      }
    }
    return texte;
  }

  std::vector<std::exception_ptr> gesehen;

private:
  basis::Abo abo_;
  bool behandelt_;
};

}  // namespace varnek::ui::test
