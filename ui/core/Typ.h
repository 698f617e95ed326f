#pragma once
// The run-time type of a UI object as the property system sees it: a short name and the base
// type, so that per-type defaults can walk from an object's class up to the property's owner.
#include <string>

namespace varnek::ui {

class Typ {
public:
  Typ(std::string name, const Typ* basis) : name_(std::move(name)), basis_(basis) {}
  Typ(const Typ&) = delete;
  Typ& operator=(const Typ&) = delete;

  const std::string& Name() const noexcept { return name_; }
  const Typ* Basis() const noexcept { return basis_; }
  // True for the type itself and for every type derived from `andere`.
  bool IstOderErbtVon(const Typ& andere) const noexcept {
    for (const Typ* t = this; t; t = t->basis_)
      if (t == &andere) return true;
    return false;
  }

private:
  std::string name_;
  const Typ* basis_;
};

}  // namespace varnek::ui

// Declares the type of a class derived from VarnekObject; goes into the public part of the
// class body. Every class that owns properties or receives per-type defaults declares it.
#define VARNEK_TYP(Klasse, Basisklasse)                                                   \
  static const ::varnek::ui::Typ& KlassenTyp() {                                          \
    static const ::varnek::ui::Typ typ(#Klasse, &Basisklasse::KlassenTyp());              \
    return typ;                                                                           \
  }                                                                                       \
  const ::varnek::ui::Typ& ObjektTyp() const noexcept override { return KlassenTyp(); }
