#pragma once
// Test-only: a backend's device fixture with a real shown window and a window target of the
// scene's size on it. `Basis` opens the device as `geraet_`; `Ziel` is the backend's target.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gpu/testhilfe/SzenenReferenz.h"
#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu::test {

template <class Basis, class Ziel>
class Fensterzielprobe : public Basis {
protected:
  void SetUp() override {
    Basis::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    std::string grund;
    fenster_ = TestFenster::Oeffne(B, H, grund);
    if (!fenster_) GTEST_SKIP() << grund;
    ziel_ = std::dynamic_pointer_cast<Ziel>(this->geraet_->NeuesFensterziel(fenster_->Fenster(), B, H));
    ASSERT_NE(ziel_, nullptr);
  }
  void TearDown() override {
    if (ziel_) ziel_->Dispose();
    Basis::TearDown();
    fenster_.reset();
  }
  static constexpr int B = SzenenBreite, H = SzenenHoehe;
  std::unique_ptr<TestFenster> fenster_;
  std::shared_ptr<Ziel> ziel_;
};

}  // namespace varnek::gpu::test
