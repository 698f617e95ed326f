/*
 * Checks that the factory, asked for a Windows host, returns one that reports the same kind.
 */
#include "ui/hosts/VarnekApp.h"

#include <gtest/gtest.h>

namespace varnek::ui {
namespace {

TEST(VarnekAppWindows, ErzeugtDenWindowsHost) {
  const std::unique_ptr<IVarnekHost> host = VarnekApp::ErzeugeHost(HostArt::Windows);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Art(), HostArt::Windows);
}

}  // namespace
}  // namespace varnek::ui
