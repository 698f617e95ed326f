// Names that must not be empty or blank: property names, routed-event names, resource keys and
// theme names all refuse a name made of Unicode blanks only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "basis/Fehler.h"
#include "ui/core/RoutedEvent.h"
#include "ui/core/VarnekObject.h"
#include "ui/theme/RessourcenSchluessel.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {
namespace {

class NamenEigner : public VarnekObject {
public:
  VARNEK_TYP(NamenEigner, VarnekObject)
};

TEST(Namen, AlleVierPruefungenKennenUnicodeLeerraum) {
  const std::function<void(const std::string&)> pruefungen[] = {
      [](const std::string& n) { VarnekProperty<int>::Register<NamenEigner>(n); },
      [](const std::string& n) { EventManager::Register<RoutedEventArgs, NamenEigner>(n, RoutingStrategy::Direct); },
      [](const std::string& n) { RessourcenSchluessel<int> s(n); },
      [](const std::string& n) { Theme::Neu(n); },
  };
  const char* namen[] = {"Eigenschaft", "Ereignis", "Schlüssel", "Theme"};
  const std::string blanke[] = {"", " ", "\xE3\x80\x80", "\xC2\xA0", "\xE2\x80\x83\xE2\x80\xA9"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(namen[i]);
    for (const std::string& n : blanke) {
      SCOPED_TRACE(n);
      try {
        pruefungen[i](n);
        ADD_FAILURE() << "angenommen";
      } catch (const basis::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "name");
      }
    }
    // A blank inside a real name is fine.
    EXPECT_NO_THROW(pruefungen[i](std::string("Name\xE3\x80\x80") + namen[i]));
  }
}

}  // namespace
}  // namespace varnek::ui
