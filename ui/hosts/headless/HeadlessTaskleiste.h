#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/hosts/ITaskleistendienst.h"

namespace varnek::ui {

// The headless notification area: it only remembers the symbols it shows.
class HeadlessTaskleiste final : public ITaskleistendienst {
public:
  // A missing symbol is an argument-null error; each symbol is held at most once.
  void Zeige(const std::shared_ptr<ITaskleistensymbol>& symbol) override;
  void Entferne(const std::shared_ptr<ITaskleistensymbol>& symbol) override;

  const std::vector<std::shared_ptr<ITaskleistensymbol>>& Symbole() const noexcept { return symbole_; }
  std::int32_t ZeigeAufrufe() const noexcept { return zeigeAufrufe_; }
  std::int32_t EntferneAufrufe() const noexcept { return entferneAufrufe_; }

private:
  std::vector<std::shared_ptr<ITaskleistensymbol>> symbole_;
  std::int32_t zeigeAufrufe_ = 0;
  std::int32_t entferneAufrufe_ = 0;
};

}  // namespace varnek::ui
