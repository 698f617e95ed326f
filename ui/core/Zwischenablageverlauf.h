#pragma once
// The process-wide history of the texts that any window put on the clipboard, newest first:
// at most 20 distinct texts of 1 to 1,048,576 units with at least one character that is not
// white space. A window's clipboard service is wrapped once, and every text its host accepts
// enters the history.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/IZwischenablage.h"

namespace varnek::ui {

class Zwischenablageverlauf {
public:
  Zwischenablageverlauf() = delete;

  static constexpr std::size_t HoechsteEintraege = 20;
  static constexpr std::size_t HoechsteLaenge = 1048576;

  class Huelle final : public IZwischenablage {
  public:
    // A missing service raises ArgumentNullFehler ("innen").
    explicit Huelle(std::shared_ptr<IZwischenablage> innen);
    const std::shared_ptr<IZwischenablage>& Innen() const noexcept { return innen_; }
    std::optional<std::u16string> LeseText() override { return innen_->LeseText(); }
    bool SchreibeText(const std::u16string& text) override;

  private:
    std::shared_ptr<IZwischenablage> innen_;
  };

  // A wrapper around the service; a wrapper is returned as it is.
  static std::shared_ptr<IZwischenablage> Umhuelle(std::shared_ptr<IZwischenablage> innen);
  // The wrapped service of a wrapper, else the service itself.
  static std::shared_ptr<IZwischenablage> Innen(const std::shared_ptr<IZwischenablage>& dienst);
  static void Merke(const std::u16string& text);
  // A copy of the history, newest first.
  static std::vector<std::u16string> Eintraege();
};

}  // namespace varnek::ui
