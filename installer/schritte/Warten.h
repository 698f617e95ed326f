#pragma once
// The step that waits until the product's service answers its health address on
// 127.0.0.1 and has taken in the one-time set-up file.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"
#include "installer/http/HttpKlient.h"

namespace varnek::fristwerk::installer {

class Warten final : public Schritt {
public:
  static constexpr std::chrono::milliseconds Standardgrenze{180000};
  static constexpr std::chrono::milliseconds Anfragefrist{5000};

  explicit Warten(std::optional<std::chrono::milliseconds> grenze = std::nullopt) : Grenze(grenze) {}

  // The overall bound; none means Standardgrenze.
  std::optional<std::chrono::milliseconds> Grenze;

  std::string Name() const override { return "Auf Fristwerk warten"; }
  void AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) override;

  // True when `adresse` answers with a success status and the body "ok" (white space
  // around it aside); false for any other answer, a request error or a request that took
  // longer than `frist`. Cancellation of `abbruch` raises basis::AbbruchFehler.
  static bool GesundAsync(HttpKlient* http, const std::string& adresse, const basis::Abbruch& abbruch,
                          std::chrono::milliseconds frist = Anfragefrist);

  // "Aus <datei>: <last lines joined with " | ">" for "dienst.fehler.log", else
  // "dienst.log" of the logs folder; "" when neither has lines.
  static std::string Auszug(const std::string& protokollordner);
};

}  // namespace varnek::fristwerk::installer
