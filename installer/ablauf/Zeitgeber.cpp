#include "installer/ablauf/Zeitgeber.h"

namespace varnek::fristwerk::installer {

namespace {
class Systemuhr final : public Zeitgeber {
public:
  std::chrono::steady_clock::time_point Jetzt() const override { return std::chrono::steady_clock::now(); }
  void Warte(std::chrono::milliseconds dauer, const basis::Abbruch& abbruch) const override { abbruch.Warte(dauer); }
};
}  // namespace

std::shared_ptr<Zeitgeber> Zeitgeber::System() {
  static const std::shared_ptr<Zeitgeber> uhr = std::make_shared<Systemuhr>();
  return uhr;
}

}  // namespace varnek::fristwerk::installer
