#pragma once
// Use of an object after it was released (disposed): a kind of misuse, so callers that treat
// OperationFehler as "this cannot be done now" catch it too.
#include <string>

#include "basis/Fehler.h"

namespace varnek::basis {

class ObjektEntsorgtFehler : public OperationFehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::ObjektEntsorgtFehler"; }
  ObjektEntsorgtFehler() : OperationFehler("Das Objekt wurde bereits freigegeben.") {}
  explicit ObjektEntsorgtFehler(const std::string& nachricht) : OperationFehler(nachricht) {}
};

}  // namespace varnek::basis
