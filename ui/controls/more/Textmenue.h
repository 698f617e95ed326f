#pragma once
// The context menu of editable text: spelling suggestions for the misspelt word at the caret,
// the two dictionary entries, then cut, copy, paste and select all. Rebuilt at every opening.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/ITextmenueZiel.h"
#include "ui/controls/more/MenuItem.h"

namespace varnek::ui {

class Textmenue {
public:
  static constexpr std::size_t HoechsteVorschlaege = 5;

  explicit Textmenue(ITextmenueZiel& ziel);
  Textmenue(const Textmenue&) = delete;
  Textmenue& operator=(const Textmenue&) = delete;

  // The target's menu, made on first use.
  static Textmenue& Von(ITextmenueZiel& ziel);
  void Baue();
  static std::shared_ptr<MenuItem> Eintrag(const std::u16string& kopf, bool aktiv, std::function<void()> aktion);
  // A header that shows the text as it is: every underscore doubled.
  static std::u16string OhneZugriffstaste(const std::u16string& text);

  const std::shared_ptr<ContextMenu>& Menue() const noexcept { return menue_; }

private:
  ITextmenueZiel* ziel_;
  std::shared_ptr<ContextMenu> menue_;
  basis::Abo abo_;
};

}  // namespace varnek::ui
