/*
 * Turns path text into a PathGeometry in one pass from left to right, or into one message with a
 * position. The outer Lies checks the length and gives the text to a fresh Leser, whose own Lies
 * takes one command letter at a time and has Gruppe read one set of parameters, again while
 * another number begins. Numbers and flags also swallow the separator behind them, so pos_ then
 * stands on the next token. A helper that returns false has recorded an error, and its caller must
 * stop and pass that on.
 */
#include "ui/graphics/Pfadleser.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "basis/Utf.h"
#include "ui/graphics/PathBuilder.h"

namespace varnek::ui {

namespace {

bool Endlich(Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }
Point Plus(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
// Mirrors kontrolle about p, so that a smooth segment leaves p in the direction the last one
// arrived: (1, 2) about (4, 4) gives (7, 6).
Point Spiegel(Point kontrolle, Point p) { return {2 * p.X - kontrolle.X, 2 * p.Y - kontrolle.Y}; }
bool Ziffer(char16_t c) { return c >= u'0' && c <= u'9'; }

std::string Zeichen(char16_t c) { return basis::Utf8(std::u16string_view(&c, 1), basis::Schlecht::Ersetzen); }

class Leser {
public:
  explicit Leser(std::u16string_view text) : text_(text), n_(static_cast<std::int32_t>(text.size())) {}

  std::shared_ptr<PathGeometry> Lies();
  const std::string& Meldung() const { return meldung_; }

private:
  // The end reads as NUL, which a text can also contain; a caller for whom the two differ has to
  // ask Ende() as well.
  char16_t Jetzt() const { return pos_ < n_ ? text_[pos_] : u'\0'; }
  bool Ende() const { return pos_ >= n_; }

  void Leerraum() {
    while (pos_ < n_) {
      const char16_t c = text_[pos_];
      if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r') break;
      ++pos_;
    }
  }

  bool BeginntZahl() const {
    const char16_t c = Jetzt();
    return !Ende() && (Ziffer(c) || c == u'+' || c == u'-' || c == u'.');
  }

  // Keeps the first message and ignores later ones. The position is pos_ at the moment of the
  // call, counted from 0 in UTF-16 units, so a caller that wants to point at the start of a token
  // moves pos_ back first.
  void Fehler(const std::string& text) {
    if (fehler_) return;
    fehler_ = true;
    meldung_ = text + "; Stelle " + std::to_string(pos_) + ".";
  }

  // Whitespace and one comma are optional between parameters. After a comma a number must begin,
  // so "M1 2," fails at position 5, behind the comma.
  bool Trenner() {
    Leerraum();
    if (Jetzt() == u',' && !Ende()) {
      ++pos_;
      Leerraum();
      if (!BeginntZahl()) {
        Fehler("Nach dem Komma fehlt eine Zahl");
        return false;
      }
    }
    return true;
  }

  bool Zahl(double& wert);
  bool Paar(Point& p) { return Zahl(p.X) && Zahl(p.Y); }
  // Takes exactly one digit, so 0110 is flag 0, flag 1 and then the number 10.
  bool Flagge(bool& wert) {
    const char16_t c = Jetzt();
    if (Ende() || (c != u'0' && c != u'1')) {
      Fehler("Bogenflagge 0 oder 1 erwartet");
      return false;
    }
    ++pos_;
    wert = c == u'1';
    return Trenner();
  }

  void Bogen(Point p1, double rx, double ry, double drehung, bool gross, bool richtung, Point p2);
  bool Gruppe(char16_t befehl, bool relativ, bool erste);

  // Not owned: the text must outlive the reader. Its size fits 32 bits because the length limit is
  // checked before a Leser is made.
  std::u16string_view text_;
  std::int32_t n_;
  std::int32_t pos_ = 0;
  bool fehler_ = false;
  std::string meldung_;

  PathBuilder pb_;
  // Current point, start of the subpath (where Z returns to) and last control point, kept in
  // absolute coordinates after relative commands too.
  Point p_{}, start_{}, ctl_{};
  bool offen_ = false, vorherZ_ = false;
  char16_t vorher_ = u' ';
  std::string puffer_;
};

// Finds the end of the number by hand, then lets from_chars convert those characters. A malformed
// or out-of-range number leaves wert untouched and pos_ at its first character.
bool Leser::Zahl(double& wert) {
  const std::int32_t anfang = pos_;
  bool negativ = false;
  if (Jetzt() == u'+' || Jetzt() == u'-') {
    negativ = Jetzt() == u'-';
    ++pos_;
  }
  int vorn = 0, hinten = 0;
  // Decimal order of the first significant digit, to tell underflow from overflow.
  long ordnung = 0;
  bool signifikant = false;
  // ordnung bounds the value: 123 gives 3 and 0.007 gives -2, so the number lies below 10 to that
  // power.
  while (!Ende() && Ziffer(Jetzt())) {
    if (!signifikant && Jetzt() != u'0') signifikant = true;
    if (signifikant) ++ordnung;
    ++pos_;
    ++vorn;
  }
  if (Jetzt() == u'.' && !Ende()) {
    ++pos_;
    while (!Ende() && Ziffer(Jetzt())) {
      if (!signifikant) {
        if (Jetzt() != u'0')
          signifikant = true;
        else
          --ordnung;
      }
      ++pos_;
      ++hinten;
    }
  }
  if (vorn + hinten == 0) {
    pos_ = anfang;
    Fehler("Zahl erwartet");
    return false;
  }
  long exponent = 0;
  if (Jetzt() == u'e' || Jetzt() == u'E') {
    // The exponent is tried with its own index, so pos_ stays on the e when no digit follows.
    std::int32_t k = pos_ + 1;
    bool expNeg = false;
    if (k < n_ && (text_[k] == u'+' || text_[k] == u'-')) expNeg = text_[k++] == u'-';
    if (k < n_ && Ziffer(text_[k])) {
      while (k < n_ && Ziffer(text_[k])) {
        // Further digits are dropped once the value has nine; 999,999,999 still fits a 32-bit
        // long.
        if (exponent < 100000000) exponent = exponent * 10 + (text_[k] - u'0');
        ++k;
      }
      if (expNeg) exponent = -exponent;
      pos_ = k;
    }
  }
  puffer_.clear();
  // from_chars accepts no leading plus, so plus signs are left out. The characters in this range
  // are ASCII, which makes the narrowing exact.
  for (std::int32_t i = anfang; i < pos_; ++i)
    if (text_[i] != u'+') puffer_ += static_cast<char>(text_[i]);
  double d = 0;
  const auto [ende, ec] = std::from_chars(puffer_.data(), puffer_.data() + puffer_.size(), d);
  bool gut = ec == std::errc() && ende == puffer_.data() + puffer_.size();
  // from_chars reports too large and too small alike. For 7e-400 the sum is 1 - 400 = -399, so the
  // value becomes 0; for 1e999 it is 1000 and stays an error.
  if (ec == std::errc::result_out_of_range && ende == puffer_.data() + puffer_.size() &&
      (!signifikant || ordnung + exponent <= 0)) {
    d = negativ ? -0.0 : 0.0;  // too small: it is 0, as any reader rounds it
    gut = true;
  }
  if (!gut || !std::isfinite(d)) {
    pos_ = anfang;
    Fehler("Zahl ausserhalb des Bereichs");
    return false;
  }
  wert = d;
  return Trenner();
}

// Goes from end points to centre and angles, then cuts the sweep into pieces of at most a quarter
// turn, one cubic each. The radii must not be negative, which Gruppe ensures with fabs.
void Leser::Bogen(Point p1, double rx, double ry, double drehung, bool gross, bool richtung, Point p2) {
  if (p1 == p2) return;
  if (rx == 0 || ry == 0) {
    pb_.LineTo(p2.X, p2.Y);
    return;
  }
  const double phi = drehung * std::numbers::pi / 180;
  const double c = std::cos(phi), s = std::sin(phi);
  const double dx2 = (p1.X - p2.X) / 2, dy2 = (p1.Y - p2.Y) / 2;
  const double xs = c * dx2 + s * dy2, ys = -s * dx2 + c * dy2;
  // Above 1 the ellipse cannot span the chord: radius 1 over a chord of 10 gives 25, so both radii
  // grow by 5 and just reach.
  const double lambda = xs * xs / (rx * rx) + ys * ys / (ry * ry);
  if (lambda > 1) {
    const double f = std::sqrt(lambda);
    rx *= f;
    ry *= f;
  }
  const double rx2 = rx * rx, ry2 = ry * ry;
  double q = (rx2 * ry2 - rx2 * ys * ys - ry2 * xs * xs) / (rx2 * ys * ys + ry2 * xs * xs);
  // Rounding after the scaling can push q slightly below 0, and its root would be NaN.
  if (q < 0) q = 0;
  double k = std::sqrt(q);
  // Two ellipses of this size pass through both points; the sign picks the centre that fits the
  // two flags.
  if (gross == richtung) k = -k;
  const double cxs = k * rx * ys / ry, cys = -k * ry * xs / rx;
  const double t1 = std::atan2((ys - cys) / ry, (xs - cxs) / rx);
  const double t2 = std::atan2((-ys - cys) / ry, (-xs - cxs) / rx);
  double dt = t2 - t1;
  if (richtung && dt < 0)
    dt += 2 * std::numbers::pi;
  else if (!richtung && dt > 0)
    dt -= 2 * std::numbers::pi;
  const double cx = c * cxs - s * cys + (p1.X + p2.X) / 2, cy = s * cxs + c * cys + (p1.Y + p2.Y) / 2;
  if (!std::isfinite(k) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(dt)) {
    pb_.LineTo(p2.X, p2.Y);
    return;
  }
  // The small subtraction keeps a sweep that rounding made a trifle too long from taking one more
  // piece; a half turn gives 2.
  int n = static_cast<int>(std::ceil(std::fabs(dt) / (std::numbers::pi / 2) - 1e-9));
  if (n < 1) n = 1;
  const double delta = dt / n;
  const double h = 4.0 / 3.0 * std::tan(delta / 4);
  auto E = [&](double u, double v) { return Point{cx + c * rx * u - s * ry * v, cy + s * rx * u + c * ry * v}; };
  for (int i = 0; i < n; ++i) {
    const double a = t1 + i * delta, b = a + delta;
    const Point k1 = E(std::cos(a) - h * std::sin(a), std::sin(a) + h * std::cos(a));
    const Point k2 = E(std::cos(b) + h * std::sin(b), std::sin(b) - h * std::cos(b));
    // The last piece ends on p2 itself, so rounding leaves no gap to the next segment.
    const Point e = i == n - 1 ? p2 : E(std::cos(b), std::sin(b));
    pb_.CubicTo(k1.X, k1.Y, k2.X, k2.Y, e.X, e.Y);
  }
}

// One parameter group of a command; false once an error is recorded.
bool Leser::Gruppe(char16_t befehl, bool relativ, bool erste) {
  // Copied before p_ moves, so the control points and the end of one relative group share the same
  // origin.
  const Point basis = relativ ? p_ : Point{};
  auto punkt = [&](Point& q) {
    if (!Paar(q)) return false;
    q = Plus(q, basis);
    return true;
  };
  switch (befehl) {
    case u'M': {
      Point q;
      if (!punkt(q)) return false;
      // The first pair of an M moves; further pairs are lines and leave start_ alone.
      if (erste) {
        pb_.MoveTo(q.X, q.Y);
        offen_ = true;
        start_ = q;
      } else {
        pb_.LineTo(q.X, q.Y);
      }
      p_ = q;
      return true;
    }
    case u'L': {
      Point q;
      if (!punkt(q)) return false;
      pb_.LineTo(q.X, q.Y);
      p_ = q;
      return true;
    }
    case u'H': {
      double x;
      if (!Zahl(x)) return false;
      if (relativ) x += p_.X;
      pb_.LineTo(x, p_.Y);
      p_.X = x;
      return true;
    }
    case u'V': {
      double y;
      if (!Zahl(y)) return false;
      if (relativ) y += p_.Y;
      pb_.LineTo(p_.X, y);
      p_.Y = y;
      return true;
    }
    case u'C': {
      Point k1, k2, e;
      if (!punkt(k1) || !punkt(k2) || !punkt(e)) return false;
      pb_.CubicTo(k1.X, k1.Y, k2.X, k2.Y, e.X, e.Y);
      ctl_ = k2;
      p_ = e;
      return true;
    }
    case u'S': {
      Point k2, e;
      if (!punkt(k2) || !punkt(e)) return false;
      // vorher_ still names the command before this group, because Lies updates it after Gruppe
      // returns.
      const Point k1 = (vorher_ == u'C' || vorher_ == u'S') ? Spiegel(ctl_, p_) : p_;
      pb_.CubicTo(k1.X, k1.Y, k2.X, k2.Y, e.X, e.Y);
      ctl_ = k2;
      p_ = e;
      return true;
    }
    case u'Q': {
      Point k1, e;
      if (!punkt(k1) || !punkt(e)) return false;
      pb_.QuadraticTo(k1.X, k1.Y, e.X, e.Y);
      ctl_ = k1;
      p_ = e;
      return true;
    }
    case u'T': {
      Point e;
      if (!punkt(e)) return false;
      const Point k1 = (vorher_ == u'Q' || vorher_ == u'T') ? Spiegel(ctl_, p_) : p_;
      pb_.QuadraticTo(k1.X, k1.Y, e.X, e.Y);
      // The derived control is stored too, so that a chain of T keeps mirroring.
      ctl_ = k1;
      p_ = e;
      return true;
    }
    default: {  // 'A'
      double rx, ry, drehung;
      bool gross, richtung;
      Point e;
      if (!Zahl(rx) || !Zahl(ry) || !Zahl(drehung) || !Flagge(gross) || !Flagge(richtung) || !punkt(e)) return false;
      Bogen(p_, std::fabs(rx), std::fabs(ry), drehung, gross, richtung, e);
      p_ = e;
      return true;
    }
  }
}

std::shared_ptr<PathGeometry> Leser::Lies() {
  FillRule regel = FillRule::Nonzero;
  Leerraum();
  if (!Ende() && (Jetzt() == u'F' || Jetzt() == u'f')) {
    ++pos_;
    Leerraum();
    if (Ende() || (Jetzt() != u'0' && Jetzt() != u'1')) {
      Fehler("Nach F muss 0 oder 1 stehen");
      return nullptr;
    }
    regel = Jetzt() == u'0' ? FillRule::EvenOdd : FillRule::Nonzero;
    ++pos_;
    Leerraum();
  }
  while (!Ende()) {
    const char16_t c = Jetzt();
    const bool klein = c >= u'a' && c <= u'z';
    if (!klein && !(c >= u'A' && c <= u'Z')) {
      Fehler("Befehl erwartet, nicht „" + Zeichen(c) + "“");
      return nullptr;
    }
    const char16_t befehl = klein ? static_cast<char16_t>(c - u'a' + u'A') : c;
    ++pos_;
    Leerraum();
    if (befehl == u'Z') {
      if (!offen_) {
        Fehler("Z ohne offene Teilfigur");
        return nullptr;
      }
      pb_.Close();
      p_ = start_;
      Leerraum();
      offen_ = false;
      vorherZ_ = true;
      vorher_ = u'Z';
      continue;
    }
    if (std::u16string_view(u"MLHVCSQTA").find(befehl) == std::u16string_view::npos) {
      Fehler("Unbekannter Befehl „" + Zeichen(c) + "“");
      return nullptr;
    }
    if (befehl != u'M' && !offen_) {
      if (!vorherZ_) {
        Fehler("Der Pfad muss mit M beginnen");
        return nullptr;
      }
      // After Z, drawing goes on in a new subpath from the old start.
      pb_.MoveTo(start_.X, start_.Y);
      offen_ = true;
    }
    vorherZ_ = false;
    bool erste = true;
    do {
      const std::int32_t gruppe = pos_;
      if (!Gruppe(befehl, klein, erste)) return nullptr;
      // Finite numbers can still add up to infinity. pos_ goes back so that the message names the
      // start of the group.
      if (!Endlich(p_) || !Endlich(ctl_)) {
        pos_ = gruppe;
        Fehler("Koordinate wird zu gross (nicht endlich)");
        return nullptr;
      }
      vorher_ = befehl;
      erste = false;
    } while (BeginntZahl());
  }
  auto g = pb_.Build(regel);
  // The check above sees p_ and ctl_ alone. The first control of a C, the mirrored one of an S and
  // those of an arc are caught here, with the end of the text as position.
  for (const Point& q : g->Points()) {
    if (!Endlich(q)) {
      Fehler("Koordinate wird zu gross (nicht endlich)");
      return nullptr;
    }
  }
  return g;
}

}  // namespace

std::shared_ptr<PathGeometry> Pfadleser::Lies(std::u16string_view text, std::string& meldung) {
  meldung.clear();
  if (text.size() > kHoechstlaenge) {
    meldung = "Pfad zu lang (" + std::to_string(text.size()) + " Zeichen, erlaubt " + std::to_string(kHoechstlaenge) +
              "); Stelle 0.";
    return nullptr;
  }
  Leser leser(text);
  auto g = leser.Lies();
  if (!g) meldung = leser.Meldung().empty() ? "Ungültiger Pfad." : leser.Meldung();
  return g;
}

}  // namespace varnek::ui
