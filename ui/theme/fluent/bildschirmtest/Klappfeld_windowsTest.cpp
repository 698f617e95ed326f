// The combo box page in a real window on the X server under Wine: its screenshot equals the page
// drawn on a headless window; a click opens the real drop-down and a click on an item selects
// and closes it; F4, Alt+Down, Escape, Enter and Tab act on the box; typing searches, editing
// completes; a right click on the list offers "Kopieren" and "Alles auswählen" and the copy
// reaches the X clipboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/controls/listen/Listenmenue.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/theme/fluent/bildschirmtest/testhilfe/Seitenfenster.h"
#include "ui/theme/fluent/testhilfe/Seitenwurzel.h"

namespace varnek::ui {
namespace {

struct Klappfeldseite {
  std::shared_ptr<Border> Wurzel = FrameworkElement::Neu<Border>();
  std::shared_ptr<ComboBox> Box = FrameworkElement::Neu<ComboBox>();
  std::shared_ptr<ComboBox> Feld = FrameworkElement::Neu<ComboBox>();
  std::shared_ptr<ListBox> Liste = FrameworkElement::Neu<ListBox>();

  explicit Klappfeldseite(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    test::RichteSeitenwurzelEin(*Wurzel, schriften);
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetSpacing(12);
    Wurzel->SetChild(spalte);
    for (auto* b : {Box.get(), Feld.get()}) {
      b->SetWidth(200);
      for (const char16_t* stadt : {u"Berlin", u"Bonn", u"Bremen", u"München", u"Köln"})
        b->Items().Add(Objekt(std::u16string(stadt)));
    }
    Box->SetSelectedIndex(0);
    Feld->SetIsEditable(true);
    spalte->FuegeHinzu(Box);
    spalte->FuegeHinzu(Feld);
    for (const char16_t* t : {u"Kern", u"Hilfe", u"Beispiele"}) Liste->Items().Add(Objekt(std::u16string(t)));
    Liste->SetSelectionMode(SelectionMode::Extended);
    Liste->SetHorizontalAlignment(HorizontalAlignment::Left);
    Liste->SetWidth(200);
    spalte->FuegeHinzu(Liste);
  }
};

class KlappfeldFenster : public test::Seitenfenster<Klappfeldseite> {
protected:
  KlappfeldFenster() : Seitenfenster("varnek-klappfeld", Size{360, 420}) {}
  void SetUp() override {
    // As the application does at start-up: lists get their menu from the service.
    Listenmenue::Anmelden();
    Seitenfenster::SetUp();
  }
  // The page's bottom-right corner: a place where the pointer hovers nothing.
  void ZeigerWeg() {
    Zeiger(Bildschirm(*seite->Wurzel, seite->Wurzel->Lage().Width - 2, seite->Wurzel->Lage().Height - 2));
  }
  // The first tab stop is the box; the second the edit field.
  void FokusAufBox() {
    Xdo({"key", "Tab"});
    ASSERT_TRUE(seite->Box->IsFocused());
  }
};

TEST_F(KlappfeldFenster, BildschirmGleichtDerHeadlessSeite) {
  ZeigerWeg();
  Klappfeldseite kopie(schriften);
  const auto a = fenster->Vergleiche("klappfeld", kopie.Wurzel);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
}

TEST_F(KlappfeldFenster, KlickOeffnetUndKlickAufEintragWaehlt) {
  Zeiger(Mitte(*seite->Box));
  Xdo({"click", "1"});
  ASSERT_TRUE(seite->Box->IsDropDownOpen());
  auto* zeile = dynamic_cast<FrameworkElement*>(seite->Box->Generator().ContainerFromIndex(3));
  ASSERT_NE(zeile, nullptr) << "the drop-down's rows are realised";
  Zeiger(Mitte(*zeile));
  Xdo({"click", "1"});
  EXPECT_FALSE(seite->Box->IsDropDownOpen());
  EXPECT_EQ(seite->Box->SelectedIndex(), 3);
}

TEST_F(KlappfeldFenster, TastenAmGeschlossenenUndOffenenFeld) {
  FokusAufBox();
  Xdo({"key", "F4"});
  ASSERT_TRUE(seite->Box->IsDropDownOpen());
  Xdo({"key", "Down"});
  EXPECT_EQ(seite->Box->SelectedIndex(), 0) << "while open Down moves the highlight only";
  Xdo({"key", "Escape"});
  EXPECT_FALSE(seite->Box->IsDropDownOpen());
  EXPECT_EQ(seite->Box->SelectedIndex(), 0);
  Xdo({"key", "alt+Down"});
  ASSERT_TRUE(seite->Box->IsDropDownOpen());
  Xdo({"key", "Down"});
  Xdo({"key", "Down"});
  Xdo({"key", "Return"});
  EXPECT_FALSE(seite->Box->IsDropDownOpen());
  EXPECT_EQ(seite->Box->SelectedIndex(), 2);
  // Closed, Down selects at once.
  Xdo({"key", "Down"});
  EXPECT_EQ(seite->Box->SelectedIndex(), 3);
  // Open, Tab closes and moves on to the edit field.
  Xdo({"key", "F4"});
  Xdo({"key", "Tab"});
  EXPECT_FALSE(seite->Box->IsDropDownOpen());
  ASSERT_NE(seite->Feld->Textfeld(), nullptr);
  EXPECT_TRUE(seite->Feld->Textfeld()->IsFocused());
}

TEST_F(KlappfeldFenster, TippenSuchtEintraege) {
  FokusAufBox();
  Xdo({"type", "--delay", "40", "br"});
  EXPECT_EQ(seite->Box->SelectedIndex(), 2) << "Bremen";
  Xdo({"sleep", "1.2"});
  Xdo({"type", "k"});
  EXPECT_EQ(seite->Box->SelectedIndex(), 4) << "after a pause a new prefix: Köln";
}

TEST_F(KlappfeldFenster, BearbeitenErgaenzt) {
  Xdo({"key", "Tab"});
  Xdo({"key", "Tab"});
  auto* feld = seite->Feld->Textfeld();
  ASSERT_NE(feld, nullptr);
  ASSERT_TRUE(feld->IsFocused());
  Xdo({"type", "--delay", "40", "Mü"});
  EXPECT_EQ(seite->Feld->Text(), u"München");
  EXPECT_EQ(seite->Feld->SelectedIndex(), 3);
  Xdo({"key", "BackSpace"});
  EXPECT_EQ(seite->Feld->Text(), u"Mü") << "Backspace removes the completed part and does not complete";
}

TEST_F(KlappfeldFenster, KontextmenueDerListeKopiert) {
  auto* zeile = dynamic_cast<FrameworkElement*>(seite->Liste->Generator().ContainerFromIndex(1));
  ASSERT_NE(zeile, nullptr);
  Zeiger(Mitte(*zeile));
  Xdo({"click", "1"});
  Xdo({"click", "3"});
  auto menue = Listenmenue::Von(seite->Liste.get());
  ASSERT_NE(menue, nullptr);
  ASSERT_TRUE(menue->IsOpen()) << "a right click opens the list's menu";
  // The entries, separators left out.
  std::vector<MenuItem*> eintraege;
  for (std::int32_t i = 0; i < menue->Items().Count(); ++i)
    if (auto* e = dynamic_cast<MenuItem*>(menue->Items()[i].Element())) eintraege.push_back(e);
  ASSERT_EQ(eintraege.size(), 2u);
  MenuItem* kopieren = eintraege[0];
  EXPECT_EQ(kopieren->Header().Textform(), u"Kopieren");
  EXPECT_EQ(eintraege[1]->Header().Textform(), u"Alles auswählen");
  Zeiger(Mitte(*kopieren));
  Xdo({"click", "1"});
  const auto a = treiber->Ablage();
  EXPECT_EQ(a.value("text", std::string()), "Hilfe") << a.dump();
}

}  // namespace
}  // namespace varnek::ui
