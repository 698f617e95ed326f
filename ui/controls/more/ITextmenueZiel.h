#pragma once
// What the text context menu needs of the editable text it works on: the enabled states of its
// commands, the misspelt word at the caret, the commands themselves and the spell checker.
#include <cstdint>
#include <memory>
#include <string>

#include "text/unicode/IRechtschreibpruefer.h"
#include "text/unicode/Textpruefung.h"

namespace varnek::ui {

class Textmenue;

struct FehlerAmCaretErgebnis {
  bool Gefunden = false;
  std::u16string Wort;
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
};

class ITextmenueZiel {
public:
  // Makes sure the window-wide menu handlers exist: a text menu is made only when asked for,
  // so without this a first right-click on text would find no handler.
  ITextmenueZiel();
  virtual ~ITextmenueZiel() = default;
  virtual bool KannAusschneiden() const = 0;
  virtual bool KannKopieren() const = 0;
  virtual bool KannEinfuegen() const = 0;
  virtual FehlerAmCaretErgebnis FehlerAmCaret() = 0;
  virtual bool Cut() = 0;
  virtual bool Copy() = 0;
  virtual bool Paste() = 0;
  virtual void SelectAll() = 0;
  virtual bool CorrectSpellingError(const text::Rechtschreibfehler& fehler, const std::u16string* ersatz) = 0;
  virtual std::shared_ptr<text::IRechtschreibpruefer> Rechtschreibpruefer() const = 0;
  // Draws the spelling marks anew after the checker's word lists changed.
  virtual void RechtschreibungNeu() = 0;

private:
  friend class Textmenue;
  // The target's one text menu, made on first request; it points back without owning.
  std::shared_ptr<Textmenue> textmenue_;
};

}  // namespace varnek::ui
