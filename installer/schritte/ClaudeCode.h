#pragma once
// The install step for Claude Code, used with the Claude subscription: downloads the maker's
// signed set-up script, checks its signature and runs it.
#include <string>

#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class ClaudeCode : public Schritt {
public:
  // `quelle`: the run's package source ending in "/"; empty means the standard source.
  explicit ClaudeCode(std::string quelle = {});

  std::string Name() const override { return "Claude Code"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  const std::string& Quelle() const noexcept { return quelle_; }

private:
  std::string quelle_;
};

}  // namespace varnek::fristwerk::installer
