#pragma once
// A typed resource key. Keys are compared by identity, never by name: two keys with the same
// name are two keys. They are created once, as static members, and live for the whole process.
#include <string>

#include "basis/Fehler.h"
#include "basis/Leerraum.h"

namespace varnek::ui {

template <typename T>
class RessourcenSchluessel {
public:
  using Wert = T;

  explicit RessourcenSchluessel(std::string name) : name_(std::move(name)) {
    if (basis::IstLeerOderLeerraum(name_)) throw basis::ArgumentFehler("Ein Schlüssel braucht einen Namen.", "name");
  }
  RessourcenSchluessel(const RessourcenSchluessel&) = delete;
  RessourcenSchluessel& operator=(const RessourcenSchluessel&) = delete;

  const std::string& Name() const noexcept { return name_; }
  std::string ToString() const { return name_; }

private:
  std::string name_;
};

}  // namespace varnek::ui
