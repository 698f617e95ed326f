#pragma once
// Calls a list of callbacks one by one with the toolkit's failure rule: every callback runs,
// each failure is reported once per notification nesting, and the first unhandled one is
// raised again after the last callback.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "ui/core/Anwendung.h"

namespace varnek::ui {

class Ausnahmefalle {
public:
  template <typename T>
  using Liste = std::shared_ptr<const std::vector<std::function<void(const T&)>>>;

  template <typename T>
  static void Rufe(const Liste<T>& liste, const T& argument) {
    if (!liste) return;
    const Liste<T> stand = liste;
    std::exception_ptr erster;
    for (const auto& rueckruf : *stand) {
      try {
        rueckruf(argument);
      } catch (...) {
        auto fehler = std::current_exception();
        bool behandelt = false;
        try {
          behandelt = Anwendung::MeldeAusnahme(fehler);
        } catch (...) {
        }
        if (!behandelt && !erster) erster = fehler;
      }
    }
    if (erster) std::rethrow_exception(erster);
  }
};

}  // namespace varnek::ui
