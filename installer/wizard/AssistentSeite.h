#pragma once
// The base of every wizard page: a title, an error that holds the user on the page, a
// visibility rule, a hook before it is shown, and the change event the wizard refreshes on.
#include <optional>
#include <string>

#include "basis/Ereignis.h"
#include "ui/controls/base/HeaderedContentControl.h"

namespace varnek::fristwerk::installer::wizard {

class AssistentSeite : public ui::UserControl {
public:
  VARNEK_TYP(AssistentSeite, ui::UserControl)

  AssistentSeite() = default;
  ~AssistentSeite() override = default;

  // A fixed short title (UTF-8).
  virtual std::string Titel() const = 0;
  // None lets the user go on; anything else (also "") holds the page. Read on every refresh:
  // cheap and without lasting effect.
  virtual std::optional<std::string> Fehler() const { return std::nullopt; }
  // False: the wizard skips the page.
  virtual bool Sichtbar() const { return true; }
  // Each time before the wizard shows the page.
  virtual void BeimZeigen() {}

  // Raised by Melde with the page as sender.
  basis::Ereignis<AssistentSeite&>& Geaendert() noexcept { return geaendert_; }

protected:
  // Whenever something any page's Titel, Fehler or Sichtbar depends on may have changed.
  void Melde() { geaendert_.Ausloesen(*this); }

private:
  basis::Ereignis<AssistentSeite&> geaendert_;
};

}  // namespace varnek::fristwerk::installer::wizard
