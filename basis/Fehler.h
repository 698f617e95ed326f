#pragma once
// The error kinds of the whole system. Every message is a German sentence.
#include <stdexcept>
#include <string>

namespace varnek::basis {

class Fehler : public std::runtime_error {
public:
  explicit Fehler(const std::string& nachricht) : std::runtime_error(nachricht) {}
};

// Misuse: the object is not in a state that allows the call.
class OperationFehler : public Fehler {
public:
  explicit OperationFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

// A bad argument; what() ends with the parameter's name.
class ArgumentFehler : public Fehler {
public:
  ArgumentFehler(const std::string& nachricht, std::string parameter);
  const std::string& Parameter() const noexcept { return parameter_; }
  const std::string& Nachricht() const noexcept { return nachricht_; }

private:
  std::string nachricht_;
  std::string parameter_;
};

class ArgumentNullFehler : public ArgumentFehler {
public:
  explicit ArgumentNullFehler(std::string parameter);
  ArgumentNullFehler(const std::string& nachricht, std::string parameter)
      : ArgumentFehler(nachricht, std::move(parameter)) {}
};

class BereichFehler : public ArgumentFehler {
public:
  explicit BereichFehler(std::string parameter);
  BereichFehler(const std::string& nachricht, std::string parameter)
      : ArgumentFehler(nachricht, std::move(parameter)) {}
};

// Damaged input data; the message begins with the format's name and a colon.
class DatenFehler : public Fehler {
public:
  explicit DatenFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

// Valid input that this program does not handle.
class NichtUnterstuetztFehler : public Fehler {
public:
  explicit NichtUnterstuetztFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class AbbruchFehler : public Fehler {
public:
  AbbruchFehler() : Fehler("Der Vorgang wurde abgebrochen.") {}
  explicit AbbruchFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class EinAusgabeFehler : public Fehler {
public:
  explicit EinAusgabeFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class ZugriffFehler : public Fehler {
public:
  explicit ZugriffFehler(const std::string& nachricht) : Fehler(nachricht) {}
};

class ZeitFehler : public Fehler {
public:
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
