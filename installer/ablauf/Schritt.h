#pragma once
// The step contract: a step reports Stand records, ends normally, or raises Uebersprungen,
// Schrittfehler or any other error. The step runner (Schrittfolge) turns these into outcomes.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "basis/Abbruch.h"
#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

class Kontext;

// A progress record.
struct Stand {
  std::string Text;
  std::int64_t Teil = 0;    // units done; 0 when no count is known
  std::int64_t Gesamt = 0;  // units in all; 0 when no count is known

  bool operator==(const Stand&) const = default;
};
std::string Text(const Stand& stand);

enum class Ausgang : std::int32_t {
  Fertig = 0,
  Uebersprungen = 1,
  Fehler = 2,
  Abgebrochen = 3,
};
std::string Text(Ausgang ausgang);

// A failure the user can understand: what failed, why, and what to do.
class Schrittfehler : public basis::Fehler {
public:
  const char* Art() const noexcept override { return "varnek::fristwerk::installer::Schrittfehler"; }
  Schrittfehler(std::string was, std::string warum, std::string abhilfe, std::exception_ptr innen = nullptr);

  const std::string& Was() const noexcept { return was_; }
  const std::string& Warum() const noexcept { return warum_; }
  const std::string& Abhilfe() const noexcept { return abhilfe_; }
  const std::exception_ptr& Innen() const noexcept { return innen_; }

private:
  std::string was_;
  std::string warum_;
  std::string abhilfe_;
  std::exception_ptr innen_;
};

// The signal that a step did nothing or gave up an optional part; the run goes on.
class Uebersprungen : public basis::Fehler {
public:
  const char* Art() const noexcept override { return "varnek::fristwerk::installer::Uebersprungen"; }
  explicit Uebersprungen(const std::string& grund) : basis::Fehler(grund) {}
  std::string Grund() const { return what(); }
};

class Schritt {
public:
  virtual ~Schritt() = default;
  // Shown in the log and the step list.
  virtual std::string Name() const = 0;
  // Runs on the calling worker thread; raises basis::AbbruchFehler when `abbruch` fires.
  virtual void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> fortschritt,
                               const basis::Abbruch& abbruch) = 0;
};

// The full text form of an error for the log, on one line: the type, the message and the
// inner errors (Schrittfehler::Innen, std::nested_exception), each after " ---> ".
std::string FehlerVolltext(const std::exception_ptr& fehler);

}  // namespace varnek::fristwerk::installer
