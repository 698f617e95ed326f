/*
 * Tests the visual tree through small trees of test nodes, covering structure, drawing, hit
 * testing and dirty areas. Most drawing tests go through one helper that records a root into a new
 * list; the tests then read back the red values of the fills, the command kinds or the nodes'
 * recording counters. Extents and culling build on an earlier drawing pass, so those tests draw
 * once before they measure. The counter of skipped subtrees is static and shared by all tests,
 * which is why only differences of it are compared.
 */
#include "ui/core/Visual.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using basis::test::ErwarteFehler;
using test::Knoten;
using test::Rotwerte;

// Builds a chain in which each node is the sole child of the one before it and returns the top. A
// depth below 2 gives just the root. The raw pointers put into alle, top first, do not own
// anything: they stay valid only while the caller holds the returned root. alle may be null.
std::shared_ptr<Knoten> Kette(std::int32_t tiefe, std::vector<Knoten*>* alle) {
  auto wurzel = Knoten::Neu({0, 0, 10, 10});
  Knoten* unten = wurzel.get();
  if (alle) alle->push_back(unten);
  for (std::int32_t i = 1; i < tiefe; ++i) {
    auto k = Knoten::Neu({0, 0, 10, 10});
    Knoten* roh = k.get();
    unten->AddVisualChild(k);
    unten = roh;
    if (alle) alle->push_back(unten);
  }
  return wurzel;
}

// Opens a fresh list for every call, so two results never share commands. Leaving bereiche empty
// draws without culling.
std::shared_ptr<DrawingList> Zeichne(Visual& v, std::span<const Rect> bereiche = {}) {
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  v.Zeichne(&dc, bereiche);
  return dc.Close();
}

// --- tree -----------------------------------------------------------------------------------

TEST(Visual, BaumfehlerLassenBeideBaeumeUnveraendert) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  auto c = Knoten::Neu();
  a->AddVisualChild(b);
  b->AddVisualChild(c);
  // c is a grandchild of a, so hanging a below c would close a ring.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { c->AddVisualChild(a); }),
            "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { a->AddVisualChild(a); }),
            "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
  // Both refused calls must leave no half-made link: c has gained no child and a no parent.
  EXPECT_EQ(c->KinderZahl(), 0);
  EXPECT_EQ(a->VisualParent(), nullptr);
  auto d = Knoten::Neu();
  // c still hangs below b, so d can neither take it over nor remove it. Moving a node needs the
  // explicit removal first, as done below.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d->AddVisualChild(c); }),
            "Das Visual hat schon einen Elternteil; zuerst dort entfernen.");
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { d->RemoveVisualChild(c); }),
            "Das Visual ist kein Kind dieses Elternteils.");
  b->RemoveVisualChild(c);
  d->AddVisualChild(c);
  EXPECT_EQ(c->VisualParent(), d.get());
  // The inheritance parent moves along with the visual parent.
  EXPECT_EQ(c->VererbungsEltern(), d.get());
  EXPECT_THROW(a->AddVisualChild(nullptr), basis::ArgumentNullFehler);
}

TEST(Visual, EinfuegenPrueftDenIndex) {
  auto a = Knoten::Neu();
  auto x = Knoten::Neu();
  auto y = Knoten::Neu();
  a->AddVisualChild(x);
  // With one child, 0 inserts before it and 1 appends; 2 would leave a gap. The message names the
  // range that is valid at the time of the call.
  ASSERT_EQ(ErwarteFehler<basis::BereichFehler>([&] { a->InsertVisualChild(2, Knoten::Neu()); }),
            "Erlaubt ist 0 bis 1. (Parameter „index“)");
  EXPECT_THROW(a->InsertVisualChild(-1, Knoten::Neu()), basis::BereichFehler);
  a->InsertVisualChild(1, y);
  // Inserting at the front shifts the others up: x goes from 0 to 1 and y from 1 to 2.
  a->InsertVisualChild(0, Knoten::Neu());
  EXPECT_EQ(a->GetVisualChild(1), x.get());
  EXPECT_EQ(a->GetVisualChild(2), y.get());
}

TEST(Visual, FeldWaechstDoppeltUndSchrumpftHalb) {
  auto a = Knoten::Neu();
  std::vector<std::shared_ptr<Knoten>> kinder;
  // The comma operator joins creating and adding into one loop body. The vector holds its own
  // references, so the children outlive their removal further down.
  for (int i = 0; i < 4; ++i) kinder.push_back(Knoten::Neu()), a->AddVisualChild(kinder.back());
  EXPECT_EQ(a->KinderKapazitaet(), 4);
  kinder.push_back(Knoten::Neu()), a->AddVisualChild(kinder.back());
  // The fifth child does not fit into 4 slots, so the array doubles.
  EXPECT_EQ(a->KinderKapazitaet(), 8);
  while (a->KinderZahl() < 33) kinder.push_back(Knoten::Neu()), a->AddVisualChild(kinder.back());
  // Doubling passes through 16 and 32; the 33rd child is the first that needs 64.
  EXPECT_EQ(a->KinderKapazitaet(), 64);
  while (a->KinderZahl() > 18) a->RemoveVisualChild(a->GetVisualChild(a->KinderZahl() - 1));
  EXPECT_EQ(a->KinderKapazitaet(), 64);
  a->RemoveVisualChild(a->GetVisualChild(0));  // 18 -> 17
  EXPECT_EQ(a->KinderKapazitaet(), 64);
  a->RemoveVisualChild(a->GetVisualChild(0));  // 17 -> 16
  // The array halves only once the count is down to a quarter, here 16 of 64. The gap between the
  // two thresholds keeps a caller that adds and removes around one size from reallocating each
  // time: growing from 32 would need 17 more children.
  EXPECT_EQ(a->KinderKapazitaet(), 32);
}

TEST(Visual, OffenerStandLiestDasAlteFeld) {
  auto a = Knoten::Neu();
  auto x = Knoten::Neu();
  auto y = Knoten::Neu();
  a->AddVisualChild(x);
  a->AddVisualChild(y);
  // The open snapshot forces the following changes to work on another array, so the snapshot goes
  // on reading the one it was taken from.
  VisualStand stand = a->NimmKinderStand();
  EXPECT_EQ(a->OffeneStaende(), 1);
  a->RemoveVisualChild(x);
  a->AddVisualChild(Knoten::Neu());
  // The live tree now holds y and a new node, while the snapshot still shows x and y. Its range
  // check uses its own count, so index 2 fails.
  ASSERT_EQ(stand.Anzahl, 2);
  EXPECT_EQ(stand.Item(0), x.get());
  EXPECT_EQ(stand.Item(1), y.get());
  EXPECT_THROW(stand.Item(2), basis::BereichFehler);
  EXPECT_EQ(a->OffeneStaende(), 0) << "replacing the array forgets the open snapshots";
  // The array this snapshot was counted on has been replaced, so giving it back must not push the
  // count below zero.
  stand.Dispose();
  EXPECT_EQ(a->OffeneStaende(), 0);

  VisualStand erster = a->NimmKinderStand();
  VisualStand zweiter = a->NimmKinderStand();
  // Snapshots are expected back in reverse order of taking. The older one is returned first here
  // and is not subtracted; the newer one then lowers the count from 2 to 1, where it stays.
  erster.Dispose();
  EXPECT_EQ(a->OffeneStaende(), 2) << "returned out of order: stays counted";
  zweiter.Dispose();
  EXPECT_EQ(a->OffeneStaende(), 1);
}

// The snapshot goes back when it is destroyed, also when an exception leaves the scope, and
// exactly once when it was moved.
TEST(Visual, KinderstandKehrtMitDemDestruktorZurueck) {
  auto a = Knoten::Neu();
  a->AddVisualChild(Knoten::Neu());
  try {
    VisualStand stand = a->NimmKinderStand();
    EXPECT_EQ(a->OffeneStaende(), 1);
    // Unwinding destroys the snapshot before the handler runs, so the count is back at 0 without a
    // call to Dispose.
    throw std::runtime_error("mitten im Lesen");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(a->OffeneStaende(), 0);
  {
    VisualStand erster = a->NimmKinderStand();
    // The move hands over the duty to return the snapshot without counting a second one. Dispose
    // on the emptied source does nothing, and the end of the block returns it once through
    // zweiter.
    VisualStand zweiter = std::move(erster);
    EXPECT_EQ(a->OffeneStaende(), 1);
    erster.Dispose();
    EXPECT_EQ(a->OffeneStaende(), 1);
  }
  EXPECT_EQ(a->OffeneStaende(), 0);
}

TEST(Visual, SpiegelungUndTransformationen) {
  struct Fall {
    ui::FlowDirection eltern, kind;
    bool gespiegelt;
  };
  // A node is mirrored against its parent exactly when the two directions differ; two equal
  // directions cancel out, even if both run right to left.
  for (const Fall& f : {Fall{FlowDirection::LeftToRight, FlowDirection::RightToLeft, true},
                        Fall{FlowDirection::RightToLeft, FlowDirection::RightToLeft, false},
                        Fall{FlowDirection::RightToLeft, FlowDirection::LeftToRight, true},
                        Fall{FlowDirection::LeftToRight, FlowDirection::LeftToRight, false}}) {
    auto a = Knoten::Neu({0, 0, 100, 100});
    auto b = Knoten::Neu({10, 20, 30, 40});
    a->SetFlowDirection(f.eltern);
    a->AddVisualChild(b);
    b->SetFlowDirection(f.kind);
    EXPECT_EQ(b->Gespiegelt(), f.gespiegelt);
    // The local x of 5 lands at 10 + 5 = 15, or, mirrored within the width of 30, at 10 + 30 - 5 =
    // 35. Mirroring leaves y alone, so it is 20 + 5 in all four cases.
    const Point p = b->LokalZuEltern().Transform({5, 5});
    EXPECT_EQ(p.X, f.gespiegelt ? 10 + 30 - 5 : 15);
    EXPECT_EQ(p.Y, 25);
  }
  auto a = Knoten::Neu({100, 0, 50, 50});
  auto b = Knoten::Neu({10, 10, 20, 20});
  a->AddVisualChild(b);
  b->SetRenderTransform(Matrix::CreateScale(2, 2));
  // The render transform applies before the offsets: (1, 1) scales to (2, 2), then b adds (10, 10)
  // and a adds (100, 0), giving (112, 12).
  const Point w = b->LokalZuWurzel().Transform({1, 1});
  EXPECT_EQ(w.X, 100 + 10 + 2);
  EXPECT_EQ(w.Y, 12);
  a->SetFlowDirection(FlowDirection::RightToLeft);
  EXPECT_TRUE(a->AufSchirmGespiegelt());
  EXPECT_TRUE(b->AufSchirmGespiegelt()) << "inherits the direction, shown mirrored through the parent";
  // b takes over the direction of a, so the two agree and b needs no mirror of its own. On the
  // screen it still appears mirrored, because a is.
  EXPECT_FALSE(b->Gespiegelt());
}

TEST(Visual, SichtbarWiederWecktSichtbareNachkommen) {
  auto a = Knoten::Neu();
  auto b = Knoten::Neu();
  auto c = Knoten::Neu();
  auto d = Knoten::Neu();
  a->AddVisualChild(b);
  b->AddVisualChild(c);
  a->AddVisualChild(d);
  // d is collapsed in its own right, so showing a again must not reach d or anything below it.
  d->SetVisibility(Visibility::Collapsed);
  auto e = Knoten::Neu();
  d->AddVisualChild(e);
  // Hiding first makes the next call a real change from invisible to visible, which is what wakes
  // the subtree.
  a->SetVisibility(Visibility::Hidden);
  a->SetVisibility(Visibility::Visible);
  EXPECT_EQ(a->Geweckt, 1);
  EXPECT_EQ(b->Geweckt, 1);
  EXPECT_EQ(c->Geweckt, 1);
  EXPECT_EQ(d->Geweckt, 0);
  EXPECT_EQ(e->Geweckt, 0) << "not below a collapsed child";
  // The cast produces a value that the setter must refuse rather than store.
  EXPECT_THROW(a->SetVisibility(static_cast<Visibility>(3)), basis::ArgumentFehler);
}

TEST(Visual, OpacityWirdBegrenzt) {
  auto a = Knoten::Neu();
  // NaN is the odd case: it compares false with both limits, so a plain comparison would let it
  // through. It has to end up as 0, not as NaN.
  for (auto [ein, aus] : std::vector<std::pair<double, double>>{{-1, 0}, {std::nan(""), 0}, {2, 1}, {0.5, 0.5}}) {
    a->SetOpacity(ein);
    EXPECT_EQ(a->Opacity(), aus) << ein;
  }
}

// --- drawing --------------------------------------------------------------------------------

TEST(Visual, ZeichnetInhaltVorDenKindernUndLaesstUnsichtbareAus) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  a->MaleFlaeche(1);
  auto b = Knoten::Neu({10, 0, 10, 10});
  b->MaleFlaeche(2);
  auto bb = Knoten::Neu({0, 0, 5, 5});
  bb->MaleFlaeche(3);
  b->AddVisualChild(bb);
  auto c = Knoten::Neu({20, 0, 10, 10});
  c->MaleFlaeche(4);
  auto cc = Knoten::Neu({0, 0, 5, 5});
  cc->MaleFlaeche(5);
  c->AddVisualChild(cc);
  auto leer = Knoten::Neu({30, 0, 10, 10});
  auto unterLeer = Knoten::Neu({0, 0, 5, 5});
  unterLeer->MaleFlaeche(6);
  leer->AddVisualChild(unterLeer);
  a->AddVisualChild(b);
  a->AddVisualChild(c);
  a->AddVisualChild(leer);

  // The red values give the drawing order: each node's own content, then its children in the order
  // of adding, one subtree after the other. leer draws nothing itself, but its child still appears
  // as 6.
  EXPECT_EQ(Rotwerte(*Zeichne(*a)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Zero opacity drops the whole subtree, so 4 and 5 go together. Hiding b below does the same to
  // 2 and 3.
  c->SetOpacity(0);
  EXPECT_EQ(Rotwerte(*Zeichne(*a)), (std::vector<int>{1, 2, 3, 6}));
  c->SetOpacity(1);
  b->SetVisibility(Visibility::Hidden);
  EXPECT_EQ(Rotwerte(*Zeichne(*a)), (std::vector<int>{1, 4, 5, 6}));
}

TEST(Visual, PushesUmschliessenInhaltUndKinder) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto b = Knoten::Neu({10, 0, 10, 10});
  b->MaleFlaeche(2);
  b->SetOpacity(0.5);
  b->SetClipToBounds(true);
  auto bb = Knoten::Neu({0, 0, 5, 5});
  bb->MaleFlaeche(3);
  b->AddVisualChild(bb);
  a->AddVisualChild(b);
  auto liste = Zeichne(*a);
  std::vector<DrawingCommandKind> arten;
  for (const auto& cmd : liste->Commands()) arten.push_back(cmd.Kind);
  using K = DrawingCommandKind;
  // a has no offset and nothing else to push, so it emits no command, and neither does bb at
  // offset (0, 0). b pushes offset, opacity and clip in this order, and the three pops come only
  // after the child's geometry, so opacity and clip cover both drawings.
  EXPECT_EQ(arten, (std::vector<K>{K::PushTransform, K::PushOpacity, K::PushClip, K::DrawGeometry, K::DrawGeometry,
                                   K::Pop, K::Pop, K::Pop}));
  EXPECT_EQ(liste->Commands()[0].Transform, Matrix::CreateTranslation(10, 0));
}

TEST(Visual, AufnahmeNurWennNoetigUndInDieVorigeListe) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto b = Knoten::Neu({0, 0, 10, 10});
  b->MaleFlaeche(2);
  a->AddVisualChild(b);
  Zeichne(*a);
  EXPECT_EQ(b->Gemalt, 1);
  Zeichne(*a);
  EXPECT_EQ(b->Gemalt, 1) << "unchanged: no recording";
  b->InvalidateVisual();
  b->InvalidateVisual();
  Zeichne(*a);
  EXPECT_EQ(b->Gemalt, 2) << "two invalidations record once";

  // Held on to so that the lists of later recordings can be compared by identity. This one comes
  // from the second recording.
  const auto erste = b->EigeneZeichnung(false);
  b->SetzeLage({5, 5, 10, 10});
  Zeichne(*a);
  EXPECT_EQ(b->Gemalt, 2) << "moving keeps the drawing";
  // Only the width changes, from 10 to 12. A drawing may depend on the size but not on the
  // position, so the move above kept the recording and this does not.
  b->SetzeLage({5, 5, 12, 10});
  Zeichne(*a);
  EXPECT_EQ(b->Gemalt, 3) << "resizing records again";
  const auto zweite = b->EigeneZeichnung(false);
  EXPECT_NE(erste, zweite);

  // b inherits the direction, so its mirroring on the screen flips although nothing was set on b
  // itself.
  a->SetFlowDirection(FlowDirection::RightToLeft);
  Zeichne(*a);
  EXPECT_EQ(b->Gemalt, 4) << "the on-screen mirroring flipped";
  // Two lists take turns: recording 2 went into erste, 3 into zweite, and 4 reuses erste.
  EXPECT_EQ(b->EigeneZeichnung(true), erste) << "recorded into the previous list";
}

TEST(Visual, FehlerInOnRenderSchliesstAlleRahmen) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto b = Knoten::Neu({10, 10, 10, 10});
  b->SetOpacity(0.5);
  // b throws while its content is recorded, with the frames for offset and opacity in play and the
  // children of a being walked.
  b->Malen = [](DrawingContext&) { throw std::runtime_error("kaputt"); };
  a->AddVisualChild(b);
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  EXPECT_THROW(a->Zeichne(&dc), std::runtime_error);
  const auto liste = dc.Close();
  // Running balance: a pop counts -1, a push of offset or opacity +1, and other commands 0. No
  // clip is set here, so pushes of that kind need no counting.
  std::int32_t offen = 0;
  for (const auto& cmd : liste->Commands())
    offen += cmd.Kind == DrawingCommandKind::Pop
                 ? -1
                 : (cmd.Kind == DrawingCommandKind::PushTransform || cmd.Kind == DrawingCommandKind::PushOpacity);
  EXPECT_EQ(offen, 0) << "every push popped";
  // The children snapshot that the walk took from a has to be returned on the error path too.
  EXPECT_EQ(a->OffeneStaende(), 0);
  b->Malen = nullptr;
  Zeichne(*a);
  // The failed attempt counted as the first recording but did not mark b as recorded, so the next
  // pass tries again.
  EXPECT_EQ(b->Gemalt, 2) << "recorded again after the failure";
  EXPECT_THROW(a->Zeichne(nullptr), basis::ArgumentNullFehler);
}

TEST(Visual, KappenAnSchmutzrechtecken) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto beruehrt = Knoten::Neu({10, 10, 5, 5});
  beruehrt->MaleFlaeche(2);
  auto draussen = Knoten::Neu({11, 0, 5, 5});
  draussen->MaleFlaeche(3);
  a->AddVisualChild(beruehrt);
  a->AddVisualChild(draussen);
  Zeichne(*a);  // records everything once, so extents know the drawn bounds
  // The region ends at (10, 10), exactly where beruehrt begins; sharing just that corner already
  // counts as touching. draussen starts at x = 11, one unit past the edge, and is skipped.
  const Rect schmutz[] = {{0, 0, 10, 10}};
  const std::int32_t vorher = Visual::AusgelasseneTeilbaeume();
  auto liste = Zeichne(*a, schmutz);
  EXPECT_EQ(Rotwerte(*liste), (std::vector<int>{2}));
  EXPECT_EQ(Visual::AusgelasseneTeilbaeume() - vorher, 1);
  EXPECT_EQ(Rotwerte(*Zeichne(*a)), (std::vector<int>{2, 3})) << "no rectangles: no culling";
}

TEST(Visual, TiefeGrenze1024) {
  std::vector<Knoten*> alle;
  // 1024 levels are allowed, so the chain itself builds without error and the next node below its
  // end is the first to be refused.
  auto wurzel = Kette(1024, &alle);
  auto zuTief = Knoten::Neu({0, 0, 10, 10});
  EXPECT_THROW(alle.back()->AddVisualChild(zuTief), basis::ArgumentFehler);
  EXPECT_EQ(alle.back()->KinderZahl(), 0) << "the refused insertion is undone";
  EXPECT_EQ(zuTief->VisualParent(), nullptr);
  // The deepest allowed tree must also survive the walks. All nodes cover the same area, so the
  // hit goes to the innermost one.
  Zeichne(*wurzel);
  EXPECT_EQ(alle.back()->Gemalt, 1);
  EXPECT_EQ(wurzel->HitTest({1, 1}), alle.back());
}

TEST(Visual, EntfernenWaehrendOnRenderStoertDenLaufNicht) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto x = Knoten::Neu({0, 0, 5, 5});
  x->MaleFlaeche(2);
  auto y = Knoten::Neu({0, 0, 5, 5});
  y->MaleFlaeche(3);
  a->AddVisualChild(x);
  a->AddVisualChild(y);
  auto* roh = a.get();
  auto* yy = y.get();
  // Runs while the children of a are being walked. It replaces the fill of x, which is why 2 is
  // absent from the results. The check on the parent matters because x records a second time
  // below, when yy is already gone and removing it would throw.
  x->Malen = [roh, yy](DrawingContext&) {
    if (yy->VisualParent()) roh->RemoveVisualChild(yy);
  };
  // The walk reads the children as they were when it began, so y is still drawn; the next frame no
  // longer has it.
  EXPECT_EQ(Rotwerte(*Zeichne(*a)), (std::vector<int>{3})) << "the removed child is still drawn in this frame";
  x->InvalidateVisual();
  EXPECT_EQ(Rotwerte(*Zeichne(*a)), (std::vector<int>{}));
  EXPECT_EQ(a->KinderZahl(), 1);
}

// --- hit testing ----------------------------------------------------------------------------

TEST(Visual, TrefferKanten) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto unten = Knoten::Neu({0, 0, 50, 50});
  auto oben = Knoten::Neu({25, 25, 50, 50});
  a->AddVisualChild(unten);
  // Added after unten and therefore above it: where the two overlap, from 25 to 50, oben wins.
  a->AddVisualChild(oben);
  auto weg = Knoten::Neu({80, 0, 20, 20});
  weg->SetIsHitTestVisible(false);
  auto unterWeg = Knoten::Neu({0, 0, 20, 20});
  weg->AddVisualChild(unterWeg);
  a->AddVisualChild(weg);
  auto null = Knoten::Neu({0, 80, 20, 20});
  // A zero scale cannot be inverted, so no point can be mapped into this node and the hit falls
  // through to a.
  null->SetRenderTransform(Matrix::CreateScale(0, 0));
  a->AddVisualChild(null);
  auto rand = Knoten::Neu({0, 60, 10, 10});
  // Spans x from 5 to 35 inside a parent that is clipped at 10: a point at 8 hits it, one at 15
  // does not.
  auto rausragend = Knoten::Neu({5, 0, 30, 10});
  rand->SetClipToBounds(true);
  rand->AddVisualChild(rausragend);
  a->AddVisualChild(rand);

  struct Fall {
    Point p;
    Visual* erwartet;
  };
  // Left and top edges belong to a node, right and bottom edges do not: (25, 25) hits oben, while
  // x = 50 is already outside unten. Points that are not finite hit nothing, not even the root.
  for (const Fall& f :
       {Fall{{30, 30}, oben.get()}, Fall{{10, 10}, unten.get()}, Fall{{50, 10}, a.get()}, Fall{{25, 25}, oben.get()},
        Fall{{24.999, 10}, unten.get()}, Fall{{85, 5}, a.get()} /* not hit-testable, nor its child */,
        Fall{{1, 81}, a.get()} /* scaled to zero */, Fall{{8, 62}, rausragend.get()},
        Fall{{15, 62}, a.get()} /* outside the parent's clip */, Fall{{100, 50}, nullptr} /* right edge is outside */,
        Fall{{0, 99.5}, a.get()}, Fall{{std::nan(""), 1}, nullptr}, Fall{{INFINITY, 1}, nullptr}})
    EXPECT_EQ(a->HitTest(f.p), f.erwartet) << f.p.X << "," << f.p.Y;
}

TEST(Visual, FehlerImTreffertest) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  a->Treffer = [](Point) -> bool { throw std::runtime_error("kaputt"); };
  {
    // This sink accepts the error, so the test goes on and reports no hit. It sits in its own
    // block so that it is gone before the second sink is set up.
    test::TestSenke senke(true);
    EXPECT_EQ(a->HitTest({1, 1}), nullptr);
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  test::TestSenke senke(false);
  // With a sink that declines, the exception reaches the caller. The walk must still release its
  // frames, or the next hit test would start on leftovers.
  EXPECT_THROW(a->HitTest({1, 1}), std::runtime_error);
  a->Treffer = nullptr;
  EXPECT_EQ(a->HitTest({1, 1}), a.get()) << "the stack was cleared";
}

// --- extents and dirty areas ----------------------------------------------------------------

TEST(Visual, ErsteMeldungFordertEinBildAn) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto b = Knoten::Neu({10, 10, 10, 10});
  a->AddVisualChild(b);
  // Takes away what building the tree has reported, so that the next report is the first one
  // again.
  a->NimmSchmutzBereich();
  int angefordert = 0;
  auto abo = a->BildAngefordert().Abonniere([&] { ++angefordert; });
  b->InvalidateVisual();
  EXPECT_EQ(angefordert, 1);
  EXPECT_EQ(a->SchmutzRechteck(), (Rect{10, 10, 10, 10}));
  b->SetzeLage({30, 10, 10, 10});
  // A request is already pending, so the move only enlarges the dirty rectangle.
  EXPECT_EQ(angefordert, 1);
  // The move dirties the old and the new place: x from 10 to 20 and from 30 to 40 join to 10
  // through 40, a width of 30. Taking the area also arms the request again, as the last lines
  // show.
  EXPECT_EQ(a->NimmSchmutzBereich(), (Rect{10, 10, 30, 10}));
  b->MeldeFlaeche({0, 0, 0, 10}, b->LokalZuEltern());
  EXPECT_EQ(angefordert, 1) << "a rectangle of zero width is not reported";
  EXPECT_EQ(a->SchmutzRechteck(), Rect{});
  b->InvalidateVisual();
  EXPECT_EQ(angefordert, 2);
}

TEST(Visual, AusdehnungenOhneVerborgeneKinder) {
  auto a = Knoten::Neu({0, 0, 10, 10});
  auto b = Knoten::Neu({50, 50, 10, 10});
  a->AddVisualChild(b);
  EXPECT_EQ(a->Ausdehnungen().FlaechenHuelle, (Rect{0, 0, 60, 60}));
  // A hidden child no longer counts, so the hull shrinks back to the slot of a.
  b->SetVisibility(Visibility::Hidden);
  EXPECT_EQ(a->Ausdehnungen().FlaechenHuelle, (Rect{0, 0, 10, 10}));
  b->SetVisibility(Visibility::Visible);
  b->SetRenderTransform(Matrix::CreateScale(2, 2));
  // The scale acts from the child's own corner: 50 + 2 * 10 = 70.
  EXPECT_EQ(a->Ausdehnungen().FlaechenHuelle, (Rect{0, 0, 70, 70}));
  EXPECT_TRUE(a->AusdehnungGueltig());
  // Nothing has been drawn yet, so the drawn bounds are not known. The flag clears with the first
  // pass.
  EXPECT_TRUE(a->Ausdehnungen().Ungezeichnet);
  b->Malen = [](DrawingContext& dc) { dc.DrawRectangle(Knoten::Farbe(1), nullptr, {-5, 0, 30, 5}); };
  Zeichne(*a);
  const Ausdehnung x = a->Ausdehnungen();
  EXPECT_FALSE(x.Ungezeichnet);
  // The drawing spans x from -5 to 25 in b, which scaled by 2 and moved by 50 becomes 40 to 100.
  // Its lower edge reaches only 60, so the height of 70 comes from the slot.
  EXPECT_EQ(x.GrenzenHuelle, (Rect{0, 0, 100, 70})) << "drawn bounds reach beyond the slot";
}

TEST(Visual, GeometrieHilfen) {
  EXPECT_EQ(Visual::VereinigeGrenzen({1, 1, 2, 2}, {}), (Rect{1, 1, 2, 2}));
  // Zero width alone does not make a rectangle empty: a vertical line still has a place and widens
  // the union, in the case below to x = 5 and y = 6. The all-zero rectangle and one of negative
  // width are ignored.
  EXPECT_EQ(Visual::VereinigeGrenzen({}, {5, 5, 0, 1}), (Rect{5, 5, 0, 1}));
  EXPECT_EQ(Visual::VereinigeGrenzen({0, 0, 1, 1}, {5, 5, -1, 1}), (Rect{0, 0, 1, 1}));
  EXPECT_EQ(Visual::VereinigeGrenzen({0, 0, 1, 1}, {5, 5, 0, 1}), (Rect{0, 0, 5, 6}));
  // The quarter turn maps (x, y) to (-y, x), so the 10 by 20 rectangle covers x from -20 to 0 and
  // y from 0 to 10.
  EXPECT_EQ(Visual::Transformiere({0, 0, 10, 20}, Matrix{0, 1, -1, 0, 0, 0}), (Rect{-20, 0, 20, 10}));
}

// Equal to the bit, signed zeros included; a NaN equals any NaN (which of two NaNs an operation
// passes on is the compiler's choice).
bool Bitgleich(std::initializer_list<double> x, std::initializer_list<double> y) {
  // Only the end of x is checked, so both lists must have the same length.
  for (auto a = x.begin(), b = y.begin(); a != x.end(); ++a, ++b)
    if (!(std::isnan(*a) && std::isnan(*b)) && std::bit_cast<std::uint64_t>(*a) != std::bit_cast<std::uint64_t>(*b))
      return false;
  return true;
}

bool Bitgleich(const Rect& a, const Rect& b) {
  return Bitgleich({a.X, a.Y, a.Width, a.Height}, {b.X, b.Y, b.Width, b.Height});
}

bool Bitgleich(const Matrix& a, const Matrix& b) {
  return Bitgleich({a.M11, a.M12, a.M21, a.M22, a.OffsetX, a.OffsetY},
                   {b.M11, b.M12, b.M21, b.M22, b.OffsetX, b.OffsetY});
}

// Translations take a shorter way through Transformiere; it must give what the four corners
// give, to the bit, signed zeros, overflow and non-finite values included.
TEST(Visual, VerschiebungGleichDerEckenHuelle) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // The reference: transforms all four corners and takes their hull. Identity returns the input as
  // it is, because recomputing the width as x1 - x0 could round it or turn a negative size around.
  auto ecken = [](const Rect& r, const Matrix& m) {
    if (m.IsIdentity()) return r;
    const Point a = m.Transform({r.X, r.Y}), b = m.Transform({r.Right(), r.Y});
    const Point c = m.Transform({r.X, r.Bottom()}), d = m.Transform({r.Right(), r.Bottom()});
    const double x0 = MinNaN(MinNaN(a.X, b.X), MinNaN(c.X, d.X));
    const double y0 = MinNaN(MinNaN(a.Y, b.Y), MinNaN(c.Y, d.Y));
    const double x1 = MaxNaN(MaxNaN(a.X, b.X), MaxNaN(c.X, d.X));
    const double y1 = MaxNaN(MaxNaN(a.Y, b.Y), MaxNaN(c.Y, d.Y));
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  // Chosen for the places where a shortcut could differ: signed zeros, negative sizes, the
  // smallest positive double, sums like 1e308 + 1e308 that overflow to infinity, and values that
  // are not finite.
  const Rect rechtecke[] = {{0, 0, 10, 20},
                            {-0.0, -0.0, 0, 0},
                            {-0.0, 5, -0.0, 3},
                            {3, -4, -7, -2},
                            {0.1, 0.2, 0.3, 0.7},
                            {5e-324, -5e-324, 1, 1},
                            {1e308, -1e308, 1e308, 1e308},
                            {nan, 0, 1, 1},
                            {0, 0, nan, 1},
                            {inf, 0, 1, 1},
                            {0, -inf, 1, inf},
                            {-0.0, 0, inf, -inf}};
  // The first eleven are pure translations, some with negative zeros in the linear part. The last
  // three are not and must take the full way, even the shear of 1e-300.
  const Matrix matrizen[] = {{1, 0, 0, 1, 3.5, -2},
                             {1, 0, 0, 1, -0.0, 7},
                             {1, 0, 0, 1, 0, -0.0},
                             {1, -0.0, -0.0, 1, 4, 4},
                             {1, -0.0, 0, 1, -0.0, 1},
                             {1, 0, -0.0, 1, 0.25, -0.0},
                             {1, -0.0, -0.0, 1, -0.0, -0.0},
                             {1, 0, 0, 1, 1e308, -1e308},
                             {1, 0, 0, 1, -inf, 0},
                             {1, 0, 0, 1, 0, nan},
                             {1, 0, 0, 1, inf, -inf},
                             {0, 1, -1, 0, 2, 3},
                             {2, 0, 0, 2, 1, 1},
                             {1, 1e-300, 0, 1, 0, 0}};
  for (const Rect& r : rechtecke)
    for (const Matrix& m : matrizen) {
      SCOPED_TRACE(r.Text() + " · " + m.Text());
      EXPECT_TRUE(Bitgleich(Visual::Transformiere(r, m), ecken(r, m)));
    }
}

// LokalZuEltern builds the plain offset directly and takes the parent's direction from the
// walks that read it once; each must equal mirror · RenderTransform · offset, and the extents
// and culling built on it must follow the direction of parent and child.
TEST(Visual, LokalZuElternWieDasProdukt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Rect lagen[] = {{10, 20, 30, 40}, {-0.0, -0.0, 30, 40}, {0, -0.0, 0, 0}, {-5.5, 1e308, 3, 3}, {nan, 2, 4, 4}};
  const Matrix transforme[] = {
      Matrix::Identity, {1, -0.0, -0.0, 1, -0.0, 0}, Matrix::CreateScale(2, -1), {0, 1, -1, 0, 3, 4}};
  const FlowDirection richtungen[] = {FlowDirection::LeftToRight, FlowDirection::RightToLeft};
  for (const Rect& lage : lagen)
    for (const Matrix& rt : transforme)
      for (FlowDirection eltern : richtungen)
        for (FlowDirection kind : richtungen) {
          SCOPED_TRACE(lage.Text() + " · " + rt.Text() + " · " + std::to_string(static_cast<int>(eltern)) +
                       std::to_string(static_cast<int>(kind)));
          auto a = Knoten::Neu({0, 0, 100, 100});
          auto b = Knoten::Neu(lage);
          // Drawn beyond the slot's left edge, so that mirroring moves the drawn bounds.
          b->Malen = [](DrawingContext& dc) { dc.DrawRectangle(Knoten::Farbe(1), nullptr, {-10, 1, 5, 2}); };
          a->SetFlowDirection(eltern);
          a->AddVisualChild(b);
          b->SetFlowDirection(kind);
          b->SetRenderTransform(rt);
          const Rect& l = b->Lage();
          // Mirroring maps x to width - x, so it needs the slot's width as offset.
          Matrix m = eltern != kind ? Matrix{-1, 0, 0, 1, l.Width, 0} : Matrix::Identity;
          // Identity is left out rather than multiplied in, because even that product can turn a
          // negative zero into a positive one and break the comparison to the bit.
          if (!rt.IsIdentity()) m = m * rt;
          // The left factor acts first: mirror, then render transform, then offset.
          m = m * Matrix::CreateTranslation(l.X, l.Y);
          EXPECT_TRUE(Bitgleich(b->LokalZuEltern(), m)) << b->LokalZuEltern().Text();
          // Records b, so that its drawn bounds are known to the checks that follow.
          Zeichne(*a);
          EXPECT_EQ(b->ZuletztGespiegelt(), eltern != kind);
          const Rect vereint =
              Visual::VereinigeGrenzen(a->EigeneGrenzen(), Visual::Transformiere(b->Ausdehnungen().GrenzenHuelle, m));
          EXPECT_TRUE(Bitgleich(a->Ausdehnungen().GrenzenHuelle, vereint)) << a->Ausdehnungen().GrenzenHuelle.Text();
          // Regions touching the child's culling box at its left edge, and just missing it.
          const Rect box = Visual::Transformiere(b->Ausdehnungen().GrenzenHuelle, m * a->LokalZuEltern());
          // A box with a NaN or infinite side cannot be shown to lie outside a region, so its
          // subtree has to be drawn; the last check then expects no skip.
          const bool endlich =
              std::isfinite(box.X) && std::isfinite(box.Y) && std::isfinite(box.Width) && std::isfinite(box.Height);
          // The first region ends exactly at the left edge of the box, the second ends one unit
          // before it.
          const Rect beruehrt{box.X - 0.5, box.Y, 0.5, 0.5}, daneben{box.X - 2, box.Y, 1, 1};
          std::int32_t vorher = Visual::AusgelasseneTeilbaeume();
          Zeichne(*a, std::span<const Rect>(&beruehrt, 1));
          EXPECT_EQ(Visual::AusgelasseneTeilbaeume() - vorher, 0);
          vorher = Visual::AusgelasseneTeilbaeume();
          Zeichne(*a, std::span<const Rect>(&daneben, 1));
          EXPECT_EQ(Visual::AusgelasseneTeilbaeume() - vorher, endlich ? 1 : 0);
        }
}

// A recording may turn the parent's direction while the walk is between two of its children;
// the next child is then placed, mirrored and culled by the new direction.
TEST(Visual, RichtungsWechselImLaufGiltFuerDieFolgendenKinder) {
  auto p = Knoten::Neu({0, 0, 100, 100});
  auto a = Knoten::Neu({50, 50, 10, 10});
  auto b = Knoten::Neu({0, 0, 10, 10});
  p->AddVisualChild(a);
  p->AddVisualChild(b);
  // Set explicitly, so b does not inherit the later turn of p. That turn makes the two directions
  // differ and mirrors b.
  b->SetFlowDirection(FlowDirection::LeftToRight);
  a->MaleFlaeche(1);
  b->Malen = [](DrawingContext& dc) { dc.DrawRectangle(Knoten::Farbe(2), nullptr, {20, 0, 10, 10}); };
  Zeichne(*p);
  EXPECT_FALSE(b->ZuletztGespiegelt());
  // A raw pointer, because a shared one stored in the callback would make p and its child keep
  // each other alive.
  Knoten* eltern = p.get();
  a->Malen = [eltern](DrawingContext& dc) {
    eltern->SetFlowDirection(FlowDirection::RightToLeft);
    dc.DrawRectangle(Knoten::Farbe(1), nullptr, {0, 0, 10, 10});
  };
  a->InvalidateVisual();
  // The second region touches b's drawing only once b is mirrored (x from -20 to 10).
  const Rect schmutz[] = {{50, 50, 10, 10}, {-15, 0, 2, 2}};
  const std::int32_t vorher = Visual::AusgelasseneTeilbaeume();
  auto liste = Zeichne(*p, schmutz);
  // Unmirrored, b would span x from 0 to 30 and miss both regions, so a walk still using the old
  // direction would skip it and count 1.
  EXPECT_EQ(Visual::AusgelasseneTeilbaeume() - vorher, 0);
  EXPECT_TRUE(b->ZuletztGespiegelt());
  EXPECT_EQ(Rotwerte(*liste), (std::vector<int>{1, 2}));
}

TEST(Visual, Schmutzbereichsammlung) {
  auto a = Knoten::Neu({0, 0, 100, 100});
  auto b = Knoten::Neu({0, 0, 10, 10});
  auto c = Knoten::Neu({50, 50, 10, 10});
  a->AddVisualChild(b);
  a->AddVisualChild(c);
  a->NimmSchmutzBereich();
  // Reported before collecting starts, so it exists only as the joined rectangle, which then
  // becomes the first entry.
  b->InvalidateVisual();
  a->SetSammeltSchmutzbereiche(true);
  c->InvalidateVisual();
  ASSERT_EQ(a->SchmutzBereiche().size(), 2u) << "seeded with the rectangle so far";
  EXPECT_EQ(a->SchmutzBereiche()[0], (Rect{0, 0, 10, 10}));
  // The result is the hull of both entries, 0 to 60 each way, and taking it empties the collection
  // as well.
  EXPECT_EQ(a->NimmSchmutzBereich(), (Rect{0, 0, 60, 60}));
  EXPECT_TRUE(a->SchmutzBereiche().empty());
  a->SetSammeltSchmutzbereiche(false);
  EXPECT_FALSE(a->SammeltSchmutzbereiche());
}

}  // namespace
}  // namespace varnek::ui
