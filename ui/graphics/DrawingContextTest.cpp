/*
 * Checks the recorder together with the bounds and equality of what it records. The DrawingContext
 * tests record short sequences and read the commands back, covering push and pop balance,
 * mirroring, images, child lists and pooled geometry. The DrawingList tests compare Grenzen with
 * rectangles worked out by hand, using two small typefaces whose glyphs are plain boxes. In these
 * tests Unbegrenzt is the answer where no finite bounds can be given, and Rect{} where nothing has
 * any extent.
 */
#include "ui/graphics/DrawingContext.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/graphics/PathBuilder.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using K = DrawingCommandKind;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const std::shared_ptr<const Brush> kRot = std::make_shared<const SolidColorBrush>(Color{255, 255, 0, 0});

// grenze is the miter limit, which enters the bounds tests below: at 10, a pen of width 2 widens a
// shape by 10.
std::shared_ptr<const Pen> Stift(double dicke, double grenze = 10) {
  return std::make_shared<const Pen>(kRot, dicke, PenLineJoin::Miter, PenLineCap::Flat, grenze,
                                     std::span<const double>{}, 0);
}

// Reduces a list to its kinds, for tests where the order of the commands matters and their content
// does not.
std::vector<K> Arten(const DrawingList& l) {
  std::vector<K> a;
  for (const auto& b : l.Commands()) a.push_back(b.Kind);
  return a;
}

std::shared_ptr<const BitmapSource> Bild() {
  return std::make_shared<const BitmapSource>(1, 1, std::make_shared<std::vector<std::uint32_t>>(1), 96, 96);
}

// Two pushes are open at the failed Close, two more follow, and four pops bring the list to 8
// commands. NaN and -3 are recorded as 0, and 7 as 1.
TEST(DrawingContext, PushPopUndTiefe) {
  DrawingContext dc;
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { dc.Pop(); }), "Pop ohne vorheriges Push.");
  dc.PushOpacity(NaN);
  dc.PushOpacity(-3);
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { dc.Close(); }), "2 Push ohne passendes Pop.");
  dc.PushOpacity(7);
  dc.PushOpacity(0.25);
  for (int i = 0; i < 4; ++i) dc.Pop();  // the failed Close left the recording as it was
  auto l = dc.Close();
  ASSERT_EQ(l->Commands().size(), 8u);
  EXPECT_EQ(l->Commands()[0].Opacity, 0);
  EXPECT_EQ(l->Commands()[1].Opacity, 0);
  EXPECT_EQ(l->Commands()[2].Opacity, 1);
  EXPECT_EQ(l->Commands()[3].Opacity, 0.25);
  EXPECT_FALSE(l->Wiederverwendbar());
  // The null clip is refused before a command is appended or the depth is raised.
  EXPECT_THROW(dc.PushClip(std::shared_ptr<const PathGeometry>()), basis::ArgumentNullFehler);
}

// Mirroring is the base flag combined by exclusive or with an odd number of mirroring levels. The
// flipped scale gives true, the translation changes nothing, and setting the base to true as well
// brings the result back to false.
TEST(DrawingContext, Spiegelung) {
  DrawingContext dc;
  dc.PushTransform(Matrix::CreateScale(-1, 1));
  EXPECT_TRUE(dc.IstGespiegelt());
  dc.PushTransform(Matrix::CreateTranslation(5, 0));
  EXPECT_TRUE(dc.IstGespiegelt());
  dc.SetGespiegelt(true);
  EXPECT_FALSE(dc.IstGespiegelt());
  // Removes the translation at depth 2, which is no mirroring level; the next Pop removes the
  // scale at depth 1, and only the base flag remains.
  dc.Pop();
  dc.Pop();
  EXPECT_TRUE(dc.IstGespiegelt());
  dc.PushTransform({NaN, 0, 0, 1, 0, 0});  // a NaN determinant does not mirror
  EXPECT_TRUE(dc.IstGespiegelt());
  dc.Pop();
  dc.Close();
  EXPECT_FALSE(dc.Gespiegelt());  // Close resets the base mirroring
}

// Gives the same bitmap to every question and counts the questions.
struct Waehler : IBildfolgenWahl {
  std::shared_ptr<const BitmapSource> antwort;
  int gefragt = 0;
  std::shared_ptr<const BitmapSource> Waehle(const std::shared_ptr<const BitmapSource>&) override {
    ++gefragt;
    return antwort;
  }
};

TEST(DrawingContext, DrawImage) {
  DrawingContext dc;
  auto bild = Bild();
  dc.SetGespiegelt(true);
  // Of these three draws only the first records anything: the zero width and the NaN position
  // leave not even the surrounding push and pop.
  dc.DrawImage(bild, {10, 20, 30, 40}, BitmapScalingMode::Linear);
  dc.DrawImage(bild, {10, 20, 0, 40}, BitmapScalingMode::Linear);
  dc.DrawImage(bild, {NaN, 20, 5, 5}, BitmapScalingMode::Linear);
  auto l = dc.Close();
  ASSERT_EQ(Arten(*l), (std::vector<K>{K::PushTransform, K::DrawImage, K::Pop}));
  // The last x term is 2 * 10 + 30 = 50, twice the centre of the destination, so the image is
  // mirrored about its own middle.
  EXPECT_EQ(l->Commands()[0].Transform, (Matrix{-1, 0, 0, 1, 50, 0}));
  const auto& b = l->Commands()[1];
  // Maps the unit square: (0, 0) goes to (10, 20) and (1, 1) to (40, 60).
  EXPECT_EQ(b.Transform, (Matrix{30, 0, 0, 40, 10, 20}));
  EXPECT_EQ(b.Geometry->Bounds(), (Rect{10, 20, 30, 40}));
  EXPECT_EQ(b.Scaling, BitmapScalingMode::Linear);
  EXPECT_THROW(dc.DrawImage(nullptr, {0, 0, 1, 1}, {}), basis::ArgumentNullFehler);
  // 4 is the first value past HighQuality.
  EXPECT_THROW(dc.DrawImage(bild, {0, 0, 1, 1}, static_cast<BitmapScalingMode>(4)), basis::BereichFehler);

  // An animated bitmap asks the chooser, even when nothing is drawn.
  auto folge =
      BitmapSource::CreateAnimated(std::vector<BitmapFrame>{{Bild(), Zeitspanne(1)}, {Bild(), Zeitspanne(1)}}, 0);
  Waehler w;
  w.antwort = folge->Frames()[1].Image;
  dc.SetBildwahl(&w);
  dc.DrawImage(folge, {0, 0, 0, 0}, {});
  dc.DrawImage(folge, {0, 0, 2, 2}, {});
  dc.DrawImage(bild, {0, 0, 2, 2}, {});  // a still bitmap is not asked about
  auto l2 = dc.Close();
  // The draw of size 0 is counted because the frame is chosen before the size is tested.
  EXPECT_EQ(w.gefragt, 2);
  // The earlier Close cleared the base mirroring, so no push and pop surround these two images.
  ASSERT_EQ(l2->Commands().size(), 2u);
  EXPECT_EQ(l2->Commands()[0].Image, w.antwort);
}

TEST(DrawingContext, VerweiseUndSelbstbezug) {
  auto kind = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(kind);
  dc.DrawRectangle(kRot, nullptr, {0, 0, 1, 1});
  dc.PushOpacity(0.5);
  dc.Pop();
  dc.Close();

  // kind holds three commands and the markers make it five; the empty list adds neither commands
  // nor markers.
  dc.SetMitVerweisen(true);
  dc.DrawVerweis(kind);
  dc.DrawVerweis(DrawingList::Leer());
  auto l = dc.Close();
  ASSERT_EQ(Arten(*l), (std::vector<K>{K::VerweisAnfang, K::DrawGeometry, K::PushOpacity, K::Pop, K::VerweisEnde}));
  EXPECT_EQ(l->Commands()[0].Verweis, kind);
  dc.SetMitVerweisen(false);
  dc.DrawVerweis(kind);
  EXPECT_EQ(Arten(*dc.Close()).size(), 3u);

  // kind is now the target of the recording, so both ways of drawing it must refuse.
  dc.Open(kind);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { dc.DrawDrawing(kind); }),
            "Eine Liste kann nicht in sich selbst gezeichnet werden. (Parameter „drawing“)");
  dc.SetMitVerweisen(true);
  EXPECT_THROW(dc.DrawVerweis(kind), basis::ArgumentFehler);
  EXPECT_THROW(dc.DrawDrawing(nullptr), basis::ArgumentNullFehler);
  DrawingContext anderer;
  // kind still holds its earlier three commands here: the open recording replaces them only at
  // Close.
  anderer.DrawDrawing(kind);  // into another recording it works
  EXPECT_EQ(anderer.Close()->Commands().size(), 3u);
  dc.Close();
}

TEST(DrawingContext, OpenFehler) {
  DrawingContext dc;
  EXPECT_THROW(dc.Open(nullptr), basis::ArgumentNullFehler);
  auto fest = std::make_shared<DrawingList>(std::vector<DrawingCommand>{});
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { dc.Open(fest); }),
            "Nur eine Liste aus DrawingList.CreateReusable ist wiederverwendbar. (Parameter „reusable“)");
  // One recorded command is enough to block Open. The push survives the failed call, so it has to
  // be popped before Close.
  dc.PushOpacity(1);
  ASSERT_EQ(ErwarteFehler<basis::OperationFehler>([&] { dc.Open(DrawingList::CreateReusable()); }),
            "Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
  dc.Pop();
  dc.Close();
  auto l = DrawingList::CreateReusable();
  dc.Open(l);
  // The buffer is still empty at this point; the target set by the first Open is what refuses the
  // second.
  EXPECT_THROW(dc.Open(l), basis::OperationFehler);
  EXPECT_EQ(dc.Close(), l);
  EXPECT_THROW(dc.DrawGeometry(kRot, nullptr, nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(dc.DrawGlyphRun(nullptr, std::make_shared<GlyphRun>(1)), basis::ArgumentNullFehler);
  EXPECT_THROW(dc.DrawGlyphRun(kRot, nullptr), basis::ArgumentNullFehler);
}

TEST(DrawingContext, PoolUndUnveraenderlicheKopie) {
  auto l = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(l);
  dc.DrawRectangle(nullptr, nullptr, {0, 0, 1, 1});  // draws nothing and takes no pool slot
  dc.DrawLine(nullptr, {0, 0}, {1, 1});
  dc.DrawRectangle(kRot, nullptr, {0, 0, 5, 5});
  dc.DrawRoundedRectangle(kRot, nullptr, {0, 0, 10, 10}, 2, 2);
  // A radius of 0 on one axis makes the corners square, so this is recorded as a plain rectangle,
  // the second one in this list.
  dc.DrawRoundedRectangle(kRot, nullptr, {0, 0, 10, 10}, 0, 2);
  dc.DrawLine(Stift(1), {0, 0}, {3, 0});
  dc.Close();
  ASSERT_EQ(l->Commands().size(), 4u);
  // Kept as a bare address to show further down that the next recording reuses this slot.
  const auto* erstes = l->Commands()[0].Geometry.get();
  EXPECT_TRUE(l->Commands()[1].Geometry->IstForm(Form::RundesRechteck));
  EXPECT_TRUE(l->Commands()[2].Geometry->IstForm(Form::Rechteck));
  EXPECT_TRUE(l->Commands()[3].Geometry->IstForm(Form::Linie));
  EXPECT_EQ(l->Commands()[3].Brush, nullptr);

  // A list closed without Open keeps its own copies of pooled geometries and changeable brushes.
  auto anim = SolidColorBrush::Veraenderliche(Color{255, 0, 255, 0});
  DrawingContext frei;
  // Copies the four commands of l, so the rectangle drawn next stands at index 4.
  frei.DrawDrawing(l);
  frei.DrawRectangle(anim, nullptr, {1, 1, 1, 1});
  auto kopie = frei.Close();
  // The brush, and below it the pooled geometry, change only after kopie was closed; a reference
  // shared with kopie would show in the checks that follow.
  anim->SetColor(Color{255, 0, 0, 255});
  dc.Open(l);
  dc.DrawRectangle(kRot, nullptr, {50, 50, 5, 5});
  dc.Close();
  EXPECT_EQ(l->Commands().size(), 1u);
  EXPECT_EQ(l->Commands()[0].Geometry.get(), erstes);  // the same pool slot, rewritten
  EXPECT_EQ(kopie->Commands()[0].Geometry->Bounds(), (Rect{0, 0, 5, 5}));
  EXPECT_FALSE(kopie->Commands()[0].Geometry->IstEigen());
  EXPECT_NE(kopie->Commands()[4].Brush, anim);
  EXPECT_EQ(dynamic_cast<const SolidColorBrush&>(*kopie->Commands()[4].Brush).Color(), (Color{255, 0, 255, 0}));
  EXPECT_EQ(kopie->Commands()[1].Brush, kRot);  // unchangeable brushes are shared
}

class Schrift : public IGlyphTypeface {
public:
  // In font units: at size 10 the box comes out 5 wide and 10 high. Glyph 0 has no outline.
  std::shared_ptr<const PathGeometry> umriss = PathGeometry::Rectangle({0, 0, 500, 1000});
  // Once set, every glyph reports a colour bitmap, whatever its id and size.
  bool farbbild = false;
  bool TryGetGlyphOutline(std::int32_t g, std::shared_ptr<const PathGeometry>& o) const override {
    o = g == 0 ? nullptr : umriss;
    return g != 0;
  }
  bool TryGetFarbbild(std::int32_t, double, Farbbild& b) const override { return farbbild; }
};

TEST(DrawingList, Grenzen) {
  auto gefuellt = [](const Matrix& m, std::shared_ptr<const Brush> b, std::shared_ptr<const Pen> p, Rect r) {
    DrawingContext dc;
    dc.PushTransform(m);
    dc.DrawRectangle(b, p, r);
    dc.Pop();
    return dc.Close()->Grenzen();
  };
  const Matrix eins = Matrix::Identity;
  EXPECT_EQ(DrawingContext().Close()->Grenzen(), Rect{});
  EXPECT_EQ(gefuellt(Matrix::CreateTranslation(5, 5), kRot, nullptr, {10, 20, 30, 40}), (Rect{15, 25, 30, 40}));
  // Half the pen width, 1, times the miter limit 10 widens each side by 10: x runs from 0 to 50
  // and y from 10 to 70.
  EXPECT_EQ(gefuellt(eins, nullptr, Stift(2), {10, 20, 30, 40}), (Rect{0, 10, 50, 60}));
  // The transform flattens x to 0. With a pen the answer is Unbegrenzt, while the fill alone, on
  // the next line, shrinks to nothing.
  EXPECT_EQ(gefuellt(Matrix::CreateScale(0, 1), nullptr, Stift(2), {0, 0, 1, 1}), DrawingList::Unbegrenzt);
  EXPECT_EQ(gefuellt(Matrix::CreateScale(0, 1), kRot, nullptr, {0, 0, 1, 1}), Rect{});
  // Widened in the geometry's space by 1·√2·√2 (half width, √2 for the join, stretch √2), then scaled.
  const Rect gestreckt = gefuellt(Matrix::CreateScale(2, 1), nullptr, Stift(2, 1), {0, 0, 10, 10});
  // Widening by 2 gives -2 to 12 on both axes; doubling x turns that into -4 to 24, hence the
  // width of 28.
  EXPECT_NEAR(gestreckt.X, -4, 1e-12);
  EXPECT_NEAR(gestreckt.Y, -2, 1e-12);
  EXPECT_NEAR(gestreckt.Width, 28, 1e-12);
  EXPECT_EQ(gefuellt(eins, kRot, nullptr, {NaN, 0, 1, 1}), DrawingList::Unbegrenzt);
  EXPECT_EQ(gefuellt(eins, nullptr, Stift(0), {0, 0, 1, 1}), Rect{});  // a pen without width and no brush

  DrawingContext dc;
  // The line counts with its box from (0, 5) to (10, 5); the pen of width 0 does not widen it.
  dc.DrawGeometry(kRot, Stift(0), PathGeometry::Linie({0, 5}, {10, 5}));
  dc.DrawRectangle(kRot, nullptr, {20, 0, 1, 1});
  EXPECT_EQ(dc.Close()->Grenzen(), (Rect{0, 0, 21, 5}));  // the flat line joins, height 0 and all

  auto schrift = std::make_shared<Schrift>();
  const std::vector<std::int32_t> glyphen{1, 0};
  const std::vector<Point> lagen{{0, 0}, {100, 0}};
  // Glyph 1 is a box of 5 by 10 standing on the baseline y = 20. Glyph 0 at x = 100 has no outline
  // and must not widen the result.
  auto lauf = std::make_shared<const GlyphRun>(schrift, 10, Point{5, 20}, glyphen, lagen);
  dc.DrawGlyphRun(kRot, lauf);
  EXPECT_EQ(dc.Close()->Grenzen(), (Rect{5, 10, 5, 10}));  // y flipped: the glyph rises above the baseline
  schrift->farbbild = true;
  dc.DrawGlyphRun(kRot, lauf);
  EXPECT_EQ(dc.Close()->Grenzen(), DrawingList::Unbegrenzt);

  // The cache follows refills.
  auto l = DrawingList::CreateReusable();
  dc.Open(l);
  dc.DrawRectangle(kRot, nullptr, {0, 0, 1, 1});
  dc.Close();
  // Asking here, between the two recordings, lets a value kept from the first one show up as an
  // error after the second.
  EXPECT_EQ(l->Grenzen(), (Rect{0, 0, 1, 1}));
  dc.Open(l);
  dc.DrawRectangle(kRot, nullptr, {0, 0, 2, 2});
  dc.Close();
  EXPECT_EQ(l->Grenzen(), (Rect{0, 0, 2, 2}));
}

// Bounds of a run whose glyph repeats (the repeats take the short way for transforms without
// rotation) under pushed transforms of each kind, and with a non-finite origin.
TEST(DrawingList, GlyphenGrenzenUnterTransformen) {
  auto schrift = std::make_shared<Schrift>();
  // Boxes 5 wide stand at x = 5, 15 and 35, with glyph 0 leaving a gap at 25, so the untransformed
  // bounds run from 5 to 40 and from 10 to 20.
  const std::vector<std::int32_t> glyphen{1, 1, 0, 1};
  const std::vector<Point> lagen{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  const double inf = std::numeric_limits<double>::infinity();
  // soll is that box after the transform. Mirroring turns 5 to 40 into -40 to -5. The rotation
  // sends (x, y) to (-y, x), so the height 10 becomes the width and 35 the height. Scaling x by 0
  // leaves nothing, and an origin that is not finite gives Unbegrenzt.
  struct Fall {
    const char* name;
    Matrix m;
    Point ursprung;
    Rect soll;
  } faelle[] = {
      {"Identitaet", Matrix::Identity, {5, 20}, {5, 10, 35, 10}},
      {"verschoben", Matrix::CreateTranslation(3, -4), {5, 20}, {8, 6, 35, 10}},
      {"gestreckt", Matrix::CreateScale(2, 3), {5, 20}, {10, 30, 70, 30}},
      {"gespiegelt", Matrix::CreateScale(-1, 1), {5, 20}, {-40, 10, 35, 10}},
      {"gestuerzt", Matrix::CreateScale(1, -2), {5, 20}, {5, -40, 35, 20}},
      {"gedreht", Matrix{0, 1, -1, 0, 0, 0}, {5, 20}, {-20, 5, 10, 35}},
      {"flach", Matrix::CreateScale(0, 1), {5, 20}, Rect{}},
      {"NaN-Ursprung", Matrix::Identity, {NaN, 20}, DrawingList::Unbegrenzt},
      {"unendlicher Ursprung", Matrix::CreateScale(2, 1), {5, inf}, DrawingList::Unbegrenzt},
  };
  for (const auto& f : faelle) {
    DrawingContext dc;
    dc.PushTransform(f.m);
    dc.DrawGlyphRun(kRot, std::make_shared<const GlyphRun>(schrift, 10, f.ursprung, glyphen, lagen));
    dc.Pop();
    const Rect r = dc.Close()->Grenzen();
    // The two special results are compared exactly; the others come out of floating-point sums and
    // get a tolerance.
    if (f.soll == DrawingList::Unbegrenzt || f.soll == Rect{}) {
      EXPECT_EQ(r, f.soll) << f.name;
      continue;
    }
    EXPECT_NEAR(r.X, f.soll.X, 1e-9) << f.name;
    EXPECT_NEAR(r.Y, f.soll.Y, 1e-9) << f.name;
    EXPECT_NEAR(r.Width, f.soll.Width, 1e-9) << f.name;
    EXPECT_NEAR(r.Height, f.soll.Height, 1e-9) << f.name;
  }
}

// A face whose glyphs differ: an outline per glyph id, colour layers for glyph 7, and a colour
// bitmap for glyph 3 only at 20 units. 1000 units per em.
class Stellschrift : public IGlyphTypeface {
public:
  // breite is the width of glyph 1, and glyph g is g times as wide, so a lookup that mixes up ids
  // or faces changes the bounds.
  explicit Stellschrift(double breite) : breite_(breite) {}
  bool TryGetGlyphOutline(std::int32_t g, std::shared_ptr<const PathGeometry>& o) const override {
    o = g == 0 ? nullptr : PathGeometry::Rectangle({0, 0, breite_ * g, 1000});
    return g != 0;
  }
  // The answer depends on the size, so one found at 10 must not be reused at 20.
  bool TryGetFarbbild(std::int32_t g, double em, Farbbild&) const override { return g == 3 && em == 20; }
  // The single layer is a square of 100 units moved up by 2000: at size 10 a box of 1 by 1, from
  // 20 to 21 above the baseline.
  bool TryGetFarbebenen(std::int32_t g, std::vector<Farbebene>& ebenen) const override {
    if (g != 7) return false;
    ebenen.push_back({PathGeometry::Rectangle({0, 0, 100, 100}), nullptr, Matrix::CreateTranslation(0, 2000)});
    return true;
  }

private:
  double breite_;
};

// Glyph bounds are looked up once per glyph and list: repeated glyphs, equal ids of two faces,
// ids that share a slot, sizes with and without a bitmap and layered glyphs must still each count.
TEST(DrawingList, GlyphenGrenzenJeSchriftGroesseUndGlyphe) {
  const auto a = std::make_shared<Stellschrift>(100), b = std::make_shared<Stellschrift>(300);
  const auto grenzen = [](const std::vector<std::shared_ptr<const GlyphRun>>& laeufe) {
    DrawingContext dc;
    for (const auto& l : laeufe) dc.DrawGlyphRun(kRot, l);
    return dc.Close()->Grenzen();
  };
  const auto lauf = [](std::shared_ptr<const IGlyphTypeface> f, double em, Point ursprung,
                       std::vector<std::int32_t> glyphen) {
    std::vector<Point> lagen;
    // Glyphs stand 10 apart, whatever their width.
    for (std::size_t i = 0; i < glyphen.size(); ++i) lagen.push_back({10.0 * static_cast<double>(i), 0});
    return std::make_shared<const GlyphRun>(f, em, ursprung, glyphen, lagen);
  };
  // At size 10, glyph 1 of face a is 1 wide, so three of them end at 20 + 1 = 21. Glyph 2 is 2
  // wide in a but 6 in b, and the second baseline at 50 stretches the height to 40. Glyph 513
  // starts at 10 and is 513 wide, ending at 523. In the last case glyph 7 counts by its layer
  // alone, at y 79 to 80 and x 20 to 21; its outline, 7 wide, would reach 27. Glyph 1 between them
  // carries the box down to 100.
  struct Fall {
    const char* name;
    std::vector<std::shared_ptr<const GlyphRun>> laeufe;
    Rect soll;
  } faelle[] = {
      {"eine Glyphe wiederholt", {lauf(a, 10, {0, 20}, {1, 1, 1})}, Rect{0, 10, 21, 10}},
      {"gleiche Nummer, zweite Schrift breiter",
       {lauf(a, 10, {0, 20}, {2}), lauf(b, 10, {0, 50}, {2})},
       Rect{0, 10, 6, 40}},
      {"Nummern im selben Fach", {lauf(a, 10, {0, 20}, {1, 513})}, Rect{0, 10, 523, 10}},
      {"Bild nur bei 20", {lauf(a, 10, {0, 20}, {3}), lauf(a, 20, {0, 60}, {3})}, DrawingList::Unbegrenzt},
      {"Ebenen an jeder Stelle", {lauf(a, 10, {0, 100}, {7, 1, 7})}, Rect{0, 79, 21, 21}},
  };
  for (const auto& f : faelle) {
    const Rect r = grenzen(f.laeufe);
    if (f.soll == DrawingList::Unbegrenzt) {
      EXPECT_EQ(r, DrawingList::Unbegrenzt) << f.name;
      continue;
    }
    EXPECT_NEAR(r.X, f.soll.X, 1e-9) << f.name;
    EXPECT_NEAR(r.Y, f.soll.Y, 1e-9) << f.name;
    EXPECT_NEAR(r.Width, f.soll.Width, 1e-9) << f.name;
    EXPECT_NEAR(r.Height, f.soll.Height, 1e-9) << f.name;
  }
}

TEST(DrawingCommand, GleichheitUndText) {
  DrawingCommand a, b;
  // Opacity is compared through GleichOderNaN, so two NaN records are equal and must also hash
  // alike.
  a.Opacity = b.Opacity = NaN;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  // Two separate objects with the same content: their addresses differ, so comparing pointers
  // alone would fail.
  a.Mask = std::make_shared<const OpacityMask>(OpacityMask{nullptr, true});
  b.Mask = std::make_shared<const OpacityMask>(OpacityMask{nullptr, true});
  EXPECT_EQ(a, b);  // masks by their own equality
  b.Brush = kRot;
  EXPECT_NE(a, b);
  // The prefix stops at the first letter of Transform, so the text form of the matrix is left out
  // of this check; the end is compared separately.
  EXPECT_EQ(b.Text().substr(0, 85),
            "DrawingCommand { Kind = DrawGeometry, Geometry = , Brush = SolidColorBrush, Pen = , T");
  const std::string ende =
      "Opacity = NaN, GlyphRun = , Image = , Scaling = Unspecified, Blend = Normal, Mask = OpacityMask }";
  // Guards the subtraction below: with a shorter text the unsigned position would wrap and substr
  // would throw.
  ASSERT_GE(b.Text().size(), ende.size());
  EXPECT_EQ(b.Text().substr(b.Text().size() - ende.size()), ende);
}

}  // namespace
}  // namespace varnek::ui
