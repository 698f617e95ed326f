/*
 * Gives progress records, outcomes and errors their text form for logs and messages. A
 * Schrittfehler composes its message from its three parts, and FehlerVolltext follows an error
 * inward, joining one "type: message" entry per level.
 */
#include "installer/ablauf/Schritt.h"

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::fristwerk::installer {

namespace {
// The inner error of `e`, if it carries one.
std::exception_ptr Inneres(const std::exception& e) {
  // The explicitly stored cause wins over a nested one. The cast to std::nested_exception works
  // across the hierarchy, since std::throw_with_nested adds it as a second base.
  if (const auto* s = dynamic_cast<const Schrittfehler*>(&e); s && s->Innen()) return s->Innen();
  if (const auto* n = dynamic_cast<const std::nested_exception*>(&e); n && n->nested_ptr()) return n->nested_ptr();
  return nullptr;
}
}  // namespace

std::string Text(const Stand& stand) {
  return basis::Textform("Stand").Feld("Text", stand.Text).Feld("Teil", stand.Teil).Feld("Gesamt", stand.Gesamt).Ende();
}

std::string Text(Ausgang ausgang) {
  switch (ausgang) {
    case Ausgang::Fertig: return "Fertig";
    case Ausgang::Uebersprungen: return "Uebersprungen";
    case Ausgang::Fehler: return "Fehler";
    case Ausgang::Abgebrochen: return "Abgebrochen";
  }
  // An enum with a fixed underlying type can hold values without a name; these appear as their
  // number.
  return std::to_string(static_cast<std::int32_t>(ausgang));
}

// The base is initialised before the members, so the message is built while the three strings are
// still intact; the moves follow.
Schrittfehler::Schrittfehler(std::string was, std::string warum, std::string abhilfe, std::exception_ptr innen)
    : basis::Fehler(was + ": " + warum + " " + abhilfe),
      was_(std::move(was)),
      warum_(std::move(warum)),
      abhilfe_(std::move(abhilfe)),
      innen_(std::move(innen)) {}

std::string FehlerVolltext(const std::exception_ptr& fehler) {
  std::string text;
  std::exception_ptr jetzt = fehler;
  // Bounded: a chain that points back at itself must not hang the log.
  for (int tiefe = 0; jetzt && tiefe < 16; ++tiefe) {
    if (!text.empty()) text += " ---> ";
    try {
      // An exception_ptr cannot be inspected directly; throwing it again is the way to its type
      // and message. A null pointer skips the loop and gives an empty text.
      std::rethrow_exception(jetzt);
    } catch (const std::exception& e) {
      text += basis::Fehlerart(e) + ": " + e.what();
      // The returned pointer keeps the inner error alive after this handler ends.
      jetzt = Inneres(e);
    } catch (...) {
      text += "unbekannter Fehler";
      jetzt = nullptr;
    }
  }
  return text;
}

}  // namespace varnek::fristwerk::installer
