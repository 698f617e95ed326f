#pragma once
// The error kinds of the whole system. Every message is a German sentence. A kind used
// outside its own file derives from Fehler and names itself through Art().
#include <exception>
#include <stdexcept>
#include <string>

namespace varnek::basis {

class Fehler : public std::runtime_error {
public:
  explicit Fehler(const std::string& nachricht) : std::runtime_error(nachricht) {}
  // The kind's full name ("varnek::basis::DatenFehler"), for logs and results.
  virtual const char* Art() const noexcept { return "varnek::basis::Fehler"; }
};

// The kind name of any error: Art() of a Fehler, "std::bad_alloc", else "std::exception".
std::string Fehlerart(const std::exception& e);
// The same without the namespaces ("DatenFehler").
std::string Fehlerkurzname(const std::exception& e);

// Misuse: the object is not in a state that allows the call.
class OperationFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::OperationFehler"; }
  explicit OperationFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

// A bad argument; what() ends with the parameter's name.
class ArgumentFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::ArgumentFehler"; }
  ArgumentFehler(const std::string& nachricht, std::string parameter);
  const std::string& Parameter() const noexcept { return parameter_; }
  const std::string& Nachricht() const noexcept { return nachricht_; }

private:
  std::string nachricht_;
  std::string parameter_;
};

class ArgumentNullFehler : public ArgumentFehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::ArgumentNullFehler"; }
  explicit ArgumentNullFehler(std::string parameter);
  ArgumentNullFehler(const std::string& nachricht, std::string parameter)
      : ArgumentFehler(nachricht, std::move(parameter)) {}
};

class BereichFehler : public ArgumentFehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::BereichFehler"; }
  explicit BereichFehler(std::string parameter);
  BereichFehler(const std::string& nachricht, std::string parameter)
      : ArgumentFehler(nachricht, std::move(parameter)) {}
  // With the value that was given, as text; empty when the thrower did not name it.
  BereichFehler(const std::string& nachricht, std::string parameter, std::string wert)
      : ArgumentFehler(nachricht, std::move(parameter)), wert_(std::move(wert)) {}
  const std::string& TatsaechlicherWert() const noexcept { return wert_; }

private:
  std::string wert_;
};

// Damaged input data; the message begins with the format's name and a colon.
class DatenFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::DatenFehler"; }
  explicit DatenFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

// Valid input that this program does not handle.
class NichtUnterstuetztFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::NichtUnterstuetztFehler"; }
  explicit NichtUnterstuetztFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class AbbruchFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::AbbruchFehler"; }
  AbbruchFehler() : Fehler("Der Vorgang wurde abgebrochen.") {}
  explicit AbbruchFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class EinAusgabeFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::EinAusgabeFehler"; }
  explicit EinAusgabeFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class ZugriffFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::ZugriffFehler"; }
  explicit ZugriffFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class ZeitFehler : public Fehler {
public:
  const char* Art() const noexcept override { return "varnek::basis::ZeitFehler"; }
  ZeitFehler() : Fehler("Die Zeit für den Vorgang ist abgelaufen.") {}
  explicit ZeitFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

// Checks for the common argument errors.
template <typename T>
T& NichtNull(T* zeiger, const char* parameter) {
  if (!zeiger) throw ArgumentNullFehler(parameter);
  return *zeiger;
}

}  // namespace varnek::basis
