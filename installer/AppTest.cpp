// The program gives its windows an accessibility tree: the factory the window bindings use
// makes the accessibility layer's tree.
#include <gtest/gtest.h>

#include <memory>

#include "installer/App.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/IBarrierebaum.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(App, FensterBekommenIhrenBarrierebaum) {
  ui::IBarrierebaum::SetzeFabrik(nullptr);
  VarnekKennung::VerbindeBarrierebaum();
  const auto fabrik = ui::IBarrierebaum::AktuelleFabrik();
  ASSERT_TRUE(fabrik);
  const auto wurzel = std::make_shared<ui::Fensterwurzel>(ui::FrameworkElement::Neu<ui::StackPanel>());
  const auto baum = fabrik(*wurzel);
  EXPECT_NE(dynamic_cast<ui::Barrierebaum*>(baum.get()), nullptr);
  // Switched off until a client listens.
  EXPECT_EQ(baum->Klienten(), 0);
  ui::IBarrierebaum::SetzeFabrik(nullptr);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
