// The program gives its windows an accessibility tree: the factory the window bindings use
// makes the accessibility layer's tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "installer/App.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/core/Dispatcher.h"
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

// The window run's window: made for the run's environment, its loading posted at the lowest
// priority, so that the loading text comes first.
TEST(App, HauptfensterLaedtImHintergrund) {
  Probeordner ordner;
  const char* alt = std::getenv("XDG_STATE_HOME");
  const std::optional<std::string> vorher = alt ? std::optional<std::string>(alt) : std::nullopt;
#ifndef _WIN32
  ::setenv("XDG_STATE_HOME", ordner.Unter("zustand").c_str(), 1);
#endif
  {
    ui::TextBlock::AlsTextanzeige();
    const auto dispatcher = ui::Dispatcher::Erzeuge();
    App app({"--programmordner", ordner.Unter("Programm"), "--briefe", ordner.Unter("Briefe")});
    const auto fenster = std::dynamic_pointer_cast<wizard::Hauptfenster>(app.ErzeugeHauptfenster());
    ASSERT_TRUE(fenster);
    EXPECT_EQ(fenster->Zustand().Wahl.Programmordner, ordner.Unter("Programm"));
    auto* lade = dynamic_cast<ui::TextBlock*>(fenster->Inhalt().Content().Element());
    ASSERT_NE(lade, nullptr);
    EXPECT_EQ(lade->Text(), u"Lade \u2026");
    EXPECT_GE(dispatcher->Anzahl(), 1);
    // Above the lowest priority nothing runs yet.
    dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Rendern);
    EXPECT_NE(dynamic_cast<ui::TextBlock*>(fenster->Inhalt().Content().Element()), nullptr);
    dispatcher->Abarbeiten();
    EXPECT_NE(dynamic_cast<wizard::WillkommenSeite*>(fenster->Inhalt().Content().Element()), nullptr);
    // The wizard of a window run walks the real set-up pages, ending on the summary.
    fenster->ZeigeAssistent();
    ASSERT_NE(fenster->AssistentOderNichts(), nullptr);
    EXPECT_EQ(fenster->AssistentOderNichts()->SeitenListe().size(), 18u);
    EXPECT_EQ(fenster->AssistentOderNichts()->Schritt().rfind("Schritt 1 von ", 0), 0u);
    dispatcher->Dispose();
  }
#ifndef _WIN32
  if (vorher)
    ::setenv("XDG_STATE_HOME", vorher->c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
#endif
}

}  // namespace
}  // namespace varnek::fristwerk::installer
