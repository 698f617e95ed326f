/*
 * Flattens a tree of inlines into one text and a list of sections that say which inline covers
 * which stretch. Leaves append their own text, and a group passes the same text, list and counter
 * on to its children. The counter is shared by the whole walk, so it ends even when a group
 * contains itself.
 */
#pragma once
// Tests only: the inline content the program lacks — a run of text, a group of inlines and a
// link that counts its activations.
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/TextBlock.h"

namespace varnek::ui::test {

class Lauf : public Inline {
public:
  explicit Lauf(std::u16string text) : Text(std::move(text)) {}
  void Sammle(std::u16string& text, std::vector<InlineAbschnitt>& abschnitte, std::int32_t& besuche) override {
    if (++besuche > kHoechstBesuche) return;
    // The section goes in before the text grows, because its start is the current length: after
    // "ab", a run "xyz" records start 2 and length 3.
    abschnitte.push_back(
        {shared_from_this(), static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(Text.size())});
    text += Text;
  }
  std::u16string Text;
};

class Gruppe : public Inline {
public:
  void Sammle(std::u16string& text, std::vector<InlineAbschnitt>& abschnitte, std::int32_t& besuche) override {
    if (++besuche > kHoechstBesuche) return;
    for (const auto& k : Kinder) {
      // Ends the loop once the visits are used up; otherwise the remaining siblings would each be
      // called just to return.
      if (besuche > kHoechstBesuche) return;
      k->Sammle(text, abschnitte, besuche);
    }
  }
  std::vector<std::shared_ptr<Inline>> Kinder;
};

class Verweis : public Verweiselement {
public:
  explicit Verweis(std::u16string text) : Text(std::move(text)) {}
  void Sammle(std::u16string& text, std::vector<InlineAbschnitt>& abschnitte, std::int32_t& besuche) override {
    if (++besuche > kHoechstBesuche) return;
    abschnitte.push_back(
        {shared_from_this(), static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(Text.size())});
    text += Text;
  }
  void Ausloesen() override { ++Ausgeloest; }
  bool Lebt() const override { return Lebendig; }
  bool IstAktiviert() const override { return Aktiviert; }
  bool IstBesucht() const override { return Besucht; }
  std::u16string Text;
  int Ausgeloest = 0;
  bool Lebendig = true, Aktiviert = true, Besucht = false;
};

}  // namespace varnek::ui::test
