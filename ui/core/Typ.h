#pragma once
// The run-time type of a UI object as the property system sees it: a short name and the base
// type, so that per-type defaults can walk from an object's class up to the property's owner.
#include <string>
#include <typeinfo>

namespace varnek::ui {

class Typ {
public:
  Typ(std::string name, const Typ* basis, const std::type_info* sprachtyp = nullptr)
      : name_(std::move(name)), vollerName_(sprachtyp ? VollerNameVon(*sprachtyp) : name_), basis_(basis) {}
  Typ(const Typ&) = delete;
  Typ& operator=(const Typ&) = delete;

  const std::string& Name() const noexcept { return name_; }
  // Qualified by the enclosing namespaces and classes ("varnek::ui::Button").
  const std::string& VollerName() const noexcept { return vollerName_; }
  const Typ* Basis() const noexcept { return basis_; }
  static std::string VollerNameVon(const std::type_info& sprachtyp);
  // True for the type itself and for every type derived from `andere`.
  bool IstOderErbtVon(const Typ& andere) const noexcept {
    for (const Typ* t = this; t; t = t->basis_)
      if (t == &andere) return true;
    return false;
  }

private:
  std::string name_;
  std::string vollerName_;
  const Typ* basis_;
};

}  // namespace varnek::ui

// Declares the type of a class derived from VarnekObject; goes into the public part of the
// class body. Every class that owns properties or receives per-type defaults declares it.
#define VARNEK_TYP(Klasse, Basisklasse)                                                       \
  static const ::varnek::ui::Typ& KlassenTyp() {                                              \
    static const ::varnek::ui::Typ typ(#Klasse, &Basisklasse::KlassenTyp(), &typeid(Klasse)); \
    return typ;                                                                               \
  }                                                                                           \
  const ::varnek::ui::Typ& ObjektTyp() const noexcept override { return KlassenTyp(); }
