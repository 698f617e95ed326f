#pragma once
// A typed resource key. Keys are compared by identity, never by name: two keys with the same
// name are two keys. They are created once, as static members, and live for the whole process.
#include <string>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace ressourcen_detail {
inline bool IstLeer(const std::string& name) {
  for (unsigned char c : name)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  return true;
}
}  // namespace ressourcen_detail

template <typename T>
class RessourcenSchluessel {
public:
  using Wert = T;

  explicit RessourcenSchluessel(std::string name) : name_(std::move(name)) {
    if (ressourcen_detail::IstLeer(name_))
      throw basis::ArgumentFehler("Ein Schlüssel braucht einen Namen.", "name");
  }
  RessourcenSchluessel(const RessourcenSchluessel&) = delete;
  RessourcenSchluessel& operator=(const RessourcenSchluessel&) = delete;

  const std::string& Name() const noexcept { return name_; }
  std::string ToString() const { return name_; }

private:
  std::string name_;
};

}  // namespace varnek::ui
