#pragma once
// A menu as the system draws it: the window's system menu and the context menu of a
// notification-area icon. The toolkit's menus turn their item trees into this description.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnek::ui {

struct NativerMenueeintrag {
  // "_" marks the access key, "__" is a literal underscore.
  std::u16string Text;
  // The text without markers.
  std::u16string KlarText;
  // Shown right-aligned after the text; may be empty.
  std::u16string Kurztaste;
  std::vector<NativerMenueeintrag> Untereintraege;
  std::int32_t Id = 0;
  bool Trenner = false;
  bool Aktiviert = true;
  bool Ankreuzbar = false;
  bool Markiert = false;
  bool HatTaste = false;
  // The access key, upper case.
  char16_t Taste = 0;
  // Runs the menu item behind the entry (it holds the item weakly: a dead item does nothing).
  std::function<void()> Ausfuehren;

  // Runs the item when the entry has no sub-entries and is enabled; otherwise nothing.
  void Waehle() const;
  // The one separator of the process (id 0, no action) that a host puts before a window's own
  // entries in its system menu.
  static const NativerMenueeintrag& GemeinsamerTrenner();
};

class NativesMenue {
public:
  NativesMenue() = default;
  explicit NativesMenue(std::vector<NativerMenueeintrag> eintraege) : eintraege_(std::move(eintraege)) {}

  const std::vector<NativerMenueeintrag>& Eintraege() const noexcept { return eintraege_; }
  bool IstLeer() const noexcept { return eintraege_.empty(); }

  // The shared empty list, for a window without system-menu entries.
  static const std::shared_ptr<const NativesMenue>& Leeres();
  // The first entry (not a separator) with that id, depth first through the sub-entries; none when there is
  // none. Missing entries are an argument-null error naming "eintraege". The entry lives as
  // long as the list.
  static const NativerMenueeintrag* Finde(const NativesMenue* eintraege, std::int32_t id);

private:
  std::vector<NativerMenueeintrag> eintraege_;
};

}  // namespace varnek::ui
