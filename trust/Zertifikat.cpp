/*
 * Turns DER bytes into an immutable certificate and checks signatures against a certificate's key.
 * Lade first notes with the ASN.1 reader where the wanted fields lie, then has PruefeForm walk the
 * structure, and only after that lets libksba parse the bytes for extensions, basic constraints
 * and key usage. The results sit in one shared Daten; spans, references and pointers from the
 * getters point into it and stay valid while some copy of the certificate lives. SignaturPasst
 * takes only the key from a certificate and the signed parts from its caller, so it is not tied to
 * certificates as the signed data.
 */
#include "trust/Zertifikat.h"

#include <ksba.h>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "trust/Asn1Leser.h"

namespace varnek::trust {
namespace {

// The prefix is also a marker: Lade looks for it to tell these errors from the reader's own.
[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("X.509: " + text); }

// A position in the encoding instead of a pointer. The default, 0 and 0, reads as an empty part,
// which is how absent algorithm parameters come out.
struct Bereich {
  std::size_t von = 0, laenge = 0;
};
// Subtracts pointers, so both spans must lie in the same buffer.
Bereich In(std::span<const std::uint8_t> ganz, std::span<const std::uint8_t> teil) {
  return {static_cast<std::size_t>(teil.data() - ganz.data()), teil.size()};
}

// Lets unique_ptr release the handle on the many paths where Lade throws.
struct KsbaLoeser {
  void operator()(ksba_cert_t c) const { ksba_cert_release(c); }
};

std::optional<HashArt> HashAusOid(std::string_view oid) {
  if (oid == "2.16.840.1.101.3.4.2.1") return HashArt::Sha256;
  if (oid == "2.16.840.1.101.3.4.2.2") return HashArt::Sha384;
  if (oid == "2.16.840.1.101.3.4.2.3") return HashArt::Sha512;
  return std::nullopt;
}

// RSASSA-PSS-params with SHA-2 and MGF1 over the same hash; none for anything else.
std::optional<std::pair<HashArt, std::size_t>> PssParameter(std::span<const std::uint8_t> der) {
  if (der.empty()) return std::nullopt;  // defaults are SHA-1
  Asn1Leser aussen(der);
  const auto folge = aussen.Lies(asn1::Sequence);
  aussen.ErwarteEnde();
  Asn1Leser p = aussen.Innen(folge);
  // Opens the explicit context tag and returns the algorithm's OID with its whole sequence. The
  // hash needs just the OID; the mask function needs the sequence too, because its own hash is in
  // there.
  auto algorithmus = [&](const Asn1Element& e) {
    Asn1Leser l = p.Innen(e);
    const auto seq = l.Lies(asn1::Sequence);
    Asn1Leser a = l.Innen(seq);
    return std::pair{Asn1Oid(a.Lies(asn1::Oid).Inhalt), seq};
  };
  auto hash = p.LiesWenn(asn1::Kontext(0, true));
  // Left out, this field means SHA-1, which is not supported.
  if (!hash) return std::nullopt;
  const auto h = HashAusOid(algorithmus(*hash).first);
  auto mgf = p.LiesWenn(asn1::Kontext(1, true));
  if (!h || !mgf) return std::nullopt;
  auto [mgfOid, mgfSeq] = algorithmus(*mgf);
  // This OID is MGF1.
  if (mgfOid != "1.2.840.113549.1.1.8") return std::nullopt;
  Asn1Leser m = p.Innen(mgfSeq);
  // Read again merely to step past it to the inner hash.
  m.Lies(asn1::Oid);
  const auto innenSeq = m.Lies(asn1::Sequence);
  Asn1Leser mi = m.Innen(innenSeq);
  // The caller passes a single hash on to PruefePss, so parameters that name two different ones
  // cannot be represented and are refused.
  if (HashAusOid(Asn1Oid(mi.Lies(asn1::Oid).Inhalt)) != h) return std::nullopt;
  // The standard's default when the salt field is left out.
  std::size_t salt = 20;
  if (auto s = p.LiesWenn(asn1::Kontext(2, true))) {
    Asn1Leser l = p.Innen(*s);
    const auto zahl = l.Lies(asn1::Integer).Inhalt;
    // A set top bit would make the INTEGER negative. With two bytes the largest salt is 7F FF, or
    // 32,767.
    if (zahl.empty() || zahl.size() > 2 || (zahl[0] & 0x80)) return std::nullopt;
    salt = 0;
    // Big-endian: 01 00 gives 1, then 1 * 256 + 0 = 256; the single byte 30 gives 48.
    for (auto b : zahl) salt = salt * 256 + b;
  }
  if (auto t = p.LiesWenn(asn1::Kontext(3, true))) {
    Asn1Leser l = p.Innen(*t);
    const auto zahl = l.Lies(asn1::Integer).Inhalt;
    if (zahl.size() != 1 || zahl[0] != 1) return std::nullopt;
  }
  // Malformed DER throws DatenFehler, here as in the reads above, while readable but unsupported
  // parameters return none. SignaturPasst turns both into false.
  p.ErwarteEnde();
  return std::pair{*h, salt};
}

// Every element below `e` well formed in DER: constructed contents exactly filled with
// elements, strings primitive, the fixed-size primitives of their size.
void Wohlgeformt(const Asn1Leser& l, const Asn1Element& e) {
  // The low five bits are the number, the top two the class: 0x30 is universal number 0x10, while
  // 0xA0 is context-specific number 0.
  const std::uint8_t nummer = e.Tag & 0x1F;
  const bool universal = (e.Tag & 0xC0) == 0;
  if (e.Konstruiert()) {
    // Among the universal types only SEQUENCE (0x10) and SET (0x11) may be constructed, so a
    // string split into pieces, such as tag 0x24, is refused.
    if (universal && nummer != 0x10 && nummer != 0x11) Kaputt("Ein Element ist unzulässig zusammengesetzt.");
    Asn1Leser innen = l.Innen(e);
    while (!innen.Ende()) Wohlgeformt(innen, innen.Lies());
    return;
  }
  // The tag of a primitive context-specific element does not tell its type, so there is no size to
  // hold it to.
  if (!universal) return;
  const std::size_t n = e.Inhalt.size();
  // SEQUENCE and SET get here only with the constructed bit missing. A BIT STRING needs at least
  // the byte that counts its unused bits.
  if (nummer == 0 || nummer == 0x10 || nummer == 0x11 || (nummer == asn1::Boolean && n != 1) ||
      (nummer == asn1::Integer && n == 0) || (nummer == asn1::Null && n != 0) || (nummer == asn1::BitString && n == 0))
    Kaputt("Ein Element ist unzulässig.");
  // Called for its exception on a malformed OID; the text is not needed.
  if (nummer == asn1::Oid) Asn1Oid(e.Inhalt);
}

Asn1Element LiesGeformt(Asn1Leser& l, std::uint8_t tag) {
  const auto e = l.Lies(tag);
  Wohlgeformt(l, e);
  return e;
}

// AlgorithmIdentifier: an OID and optional parameters.
void Algorithmus(const Asn1Leser& l, const Asn1Element& e) {
  Asn1Leser a = l.Innen(e);
  LiesGeformt(a, asn1::Oid);
  if (!a.Ende()) Wohlgeformt(a, a.Lies());
  a.ErwarteEnde();
}

// Name: SEQUENCE OF SET OF SEQUENCE { OID, value }.
void Name(const Asn1Leser& l, const Asn1Element& e) {
  // A name without parts passes, since the loop is then not entered, but a SET without a pair does
  // not.
  Asn1Leser n = l.Innen(e);
  while (!n.Ende()) {
    const auto menge = n.Lies(asn1::Set);
    Asn1Leser m = n.Innen(menge);
    if (m.Ende()) Kaputt("Ein Namensteil ist leer.");
    while (!m.Ende()) {
      const auto paar = m.Lies(asn1::Sequence);
      Asn1Leser p = m.Innen(paar);
      LiesGeformt(p, asn1::Oid);
      Wohlgeformt(p, p.Lies());
      p.ErwarteEnde();
    }
  }
}

// The certificate's whole structure as the X.509 module has it, so that bytes libksba
// refuses (and leaks its half-built tree on) never reach it.
void PruefeForm(std::span<const std::uint8_t> der) {
  Asn1Leser aussen(der);
  const auto zert = aussen.Lies(asn1::Sequence);
  aussen.ErwarteEnde();
  Asn1Leser z = aussen.Innen(zert);
  const auto tbs = z.Lies(asn1::Sequence);
  Algorithmus(z, z.Lies(asn1::Sequence));
  // Asn1Bits is called for its checks alone; Lade keeps the result of its own call.
  Asn1Bits(LiesGeformt(z, asn1::BitString));
  z.ErwarteEnde();

  // The reader moves forward only, so these reads must keep the order in which the certificate
  // lists its fields.
  Asn1Leser t = z.Innen(tbs);
  if (const auto v = t.LiesWenn(asn1::Kontext(0, true))) {
    Asn1Leser vl = t.Innen(*v);
    LiesGeformt(vl, asn1::Integer);
    vl.ErwarteEnde();
  }
  LiesGeformt(t, asn1::Integer);
  Algorithmus(t, t.Lies(asn1::Sequence));
  Name(t, t.Lies(asn1::Sequence));
  t.Lies(asn1::Sequence);  // validity, read by Lade
  Name(t, t.Lies(asn1::Sequence));
  const auto spki = t.Lies(asn1::Sequence);
  Asn1Leser s = t.Innen(spki);
  Algorithmus(s, s.Lies(asn1::Sequence));
  LiesGeformt(s, asn1::BitString);
  s.ErwarteEnde();
  // The two optional unique identifiers. They are primitive and context-specific, so Wohlgeformt
  // would not notice an empty one.
  for (std::uint8_t kennung : {asn1::Kontext(1, false), asn1::Kontext(2, false)})
    if (const auto u = t.LiesWenn(kennung); u && u->Inhalt.empty()) Kaputt("Eine Kennung ist leer.");
  if (const auto erw = t.LiesWenn(asn1::Kontext(3, true))) {
    Asn1Leser el = t.Innen(*erw);
    const auto folge = el.Lies(asn1::Sequence);
    el.ErwarteEnde();
    Asn1Leser f = el.Innen(folge);
    if (f.Ende()) Kaputt("Die Erweiterungen sind leer.");
    while (!f.Ende()) {
      const auto eintrag = f.Lies(asn1::Sequence);
      Asn1Leser e = f.Innen(eintrag);
      LiesGeformt(e, asn1::Oid);
      // The critical flag may be absent and then means false, so it is read only if its tag is
      // next.
      if (const auto k = e.LiesWenn(asn1::Boolean); k && k->Inhalt.size() != 1)
        Kaputt("Eine Erweiterung ist unlesbar.");
      // Only the wrapper is checked; the extension's own DER inside the octets is not opened here.
      LiesGeformt(e, asn1::OctetString);
      e.ErwarteEnde();
    }
  }
  t.ErwarteEnde();
}

}  // namespace

// The ranges are offsets into der, so der must not change once they are set. Lade fills the object
// and then keeps it as const.
struct Zertifikat::Daten {
  std::vector<std::uint8_t> der;
  Bereich signiert, parameter, signatur, serie, aussteller, inhaber;
  std::string algorithmus;
  std::chrono::sys_seconds ab{}, bis{};
  std::vector<ZertifikatErweiterung> erweiterungen;
  bool ca = false;
  int pfad = -1;
  std::optional<unsigned> verwendung;
  std::optional<Schluessel> schluessel;

  std::span<const std::uint8_t> Teil(Bereich b) const { return std::span(der).subspan(b.von, b.laenge); }
};

Zertifikat Zertifikat::Lade(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) Kaputt("Das Zertifikat ist leer.");
  if (bytes.size() > MaxGroesse) Kaputt("Das Zertifikat ist zu gross.");
  auto d = std::make_shared<Daten>();
  // Copied before parsing, so that the ranges refer to the bytes the certificate keeps and not to
  // the caller's buffer.
  d->der.assign(bytes.begin(), bytes.end());
  const std::span<const std::uint8_t> der(d->der);
  Bereich spki;

  try {
    Asn1Leser aussen(der);
    const auto zert = aussen.Lies(asn1::Sequence);
    aussen.ErwarteEnde();
    Asn1Leser z = aussen.Innen(zert);
    const auto tbs = z.Lies(asn1::Sequence);
    const auto alg = z.Lies(asn1::Sequence);
    const auto sig = z.Lies(asn1::BitString);
    z.ErwarteEnde();
    // The whole encoding with tag and length, because that is what the issuer signed. The
    // signature below is kept without its wrapping.
    d->signiert = In(der, tbs.Ganz);
    d->signatur = In(der, Asn1Bits(sig));
    Asn1Leser a = z.Innen(alg);
    d->algorithmus = Asn1Oid(a.Lies(asn1::Oid).Inhalt);
    // Kept with tag and length, as PssParameter opens the sequence itself.
    if (!a.Ende()) d->parameter = In(der, a.Lies().Ganz);
    a.ErwarteEnde();

    Asn1Leser t = z.Innen(tbs);
    t.LiesWenn(asn1::Kontext(0, true));
    d->serie = In(der, t.Lies(asn1::Integer).Inhalt);
    if (d->serie.laenge == 0) Kaputt("Die Seriennummer fehlt.");
    t.Lies(asn1::Sequence);
    d->aussteller = In(der, t.Lies(asn1::Sequence).Ganz);
    const auto gueltig = t.Lies(asn1::Sequence);
    Asn1Leser g = t.Innen(gueltig);
    // Read without a fixed tag, since a date may be encoded as UTCTime or GeneralizedTime.
    d->ab = Asn1Zeit(g.Lies());
    d->bis = Asn1Zeit(g.Lies());
    g.ErwarteEnde();
    d->inhaber = In(der, t.Lies(asn1::Sequence).Ganz);
    spki = In(der, t.Lies(asn1::Sequence).Ganz);
    // Inside the try block so that its reader errors get the prefix too, and ahead of the first
    // libksba parse.
    PruefeForm(der);
  } catch (const basis::DatenFehler& e) {
    const std::string text = e.what();
    // Errors from Kaputt already carry the prefix and pass unchanged; wrapping them would repeat
    // it.
    if (text.rfind("X.509: ", 0) == 0) throw;
    Kaputt("Das Zertifikat ist unlesbar (" + text + ")");
  }

  KryptoStart();
  ksba_cert_t roh = nullptr;
  if (ksba_cert_new(&roh)) throw std::bad_alloc();
  std::unique_ptr<struct ksba_cert_s, KsbaLoeser> cert(roh);
  if (ksba_cert_init_from_mem(cert.get(), d->der.data(), d->der.size())) Kaputt("Das Zertifikat ist unlesbar.");
  size_t bildLaenge = 0;
  ksba_cert_get_image(cert.get(), &bildLaenge);
  // A second guard after ErwarteEnde: libksba must have taken the same number of bytes as our
  // reader.
  if (bildLaenge != d->der.size()) Kaputt("Nach dem Zertifikat folgen weitere Daten.");

  // There is no count to ask for, so the index runs until libksba reports the end. The OID is
  // copied into a string, since its pointer belongs to cert.
  for (int i = 0;; ++i) {
    const char* oid = nullptr;
    int kritisch = 0;
    size_t von = 0, laenge = 0;
    const gpg_error_t f = ksba_cert_get_extension(cert.get(), i, &oid, &kritisch, &von, &laenge);
    if (gpg_err_code(f) == GPG_ERR_EOF) break;
    // Compared by subtraction so that the sum cannot overflow: with 100 bytes and an offset of 90,
    // a length of 11 exceeds the 10 left.
    if (f || von > d->der.size() || laenge > d->der.size() - von) Kaputt("Eine Erweiterung ist unlesbar.");
    d->erweiterungen.push_back(
        {oid, kritisch != 0, std::vector<std::uint8_t>(der.begin() + von, der.begin() + von + laenge)});
  }
  int ca = 0, pfad = -1;
  const gpg_error_t fCa = ksba_cert_is_ca(cert.get(), &ca, &pfad);
  // Missing basic constraints are no error; the certificate is then simply not a CA, with path
  // length -1.
  if (fCa && gpg_err_code(fCa) != GPG_ERR_NO_DATA) Kaputt("Die Basiseinschränkungen sind unlesbar.");
  d->ca = !fCa && ca;
  d->pfad = d->ca ? pfad : -1;
  unsigned verwendung = 0;
  const gpg_error_t fV = ksba_cert_get_key_usage(cert.get(), &verwendung);
  // Without the extension the value stays empty, which callers can tell apart from an extension
  // with no known bit set.
  if (!fV)
    d->verwendung = verwendung;
  else if (gpg_err_code(fV) != GPG_ERR_NO_DATA)
    Kaputt("Die Schlüsselverwendung ist unlesbar.");

  try {
    d->schluessel = Schluessel::AusSpki(d->Teil(spki));
  } catch (const basis::DatenFehler&) {
    // A key kind we do not verify with: the certificate still loads.
  }
  Zertifikat z;
  z.d_ = std::move(d);
  return z;
}

const std::vector<std::uint8_t>& Zertifikat::Der() const { return d_->der; }
std::span<const std::uint8_t> Zertifikat::Signiert() const { return d_->Teil(d_->signiert); }
const std::string& Zertifikat::SignaturAlgorithmus() const { return d_->algorithmus; }
std::span<const std::uint8_t> Zertifikat::SignaturParameter() const { return d_->Teil(d_->parameter); }
std::span<const std::uint8_t> Zertifikat::Signatur() const { return d_->Teil(d_->signatur); }
std::span<const std::uint8_t> Zertifikat::Seriennummer() const { return d_->Teil(d_->serie); }
std::span<const std::uint8_t> Zertifikat::Aussteller() const { return d_->Teil(d_->aussteller); }
std::span<const std::uint8_t> Zertifikat::Inhaber() const { return d_->Teil(d_->inhaber); }
std::chrono::sys_seconds Zertifikat::GueltigAb() const { return d_->ab; }
std::chrono::sys_seconds Zertifikat::GueltigBis() const { return d_->bis; }
const std::vector<ZertifikatErweiterung>& Zertifikat::Erweiterungen() const { return d_->erweiterungen; }
// The pointer leads into the shared data and must not outlive the last copy of the certificate;
// nullptr means the extension is absent.
const ZertifikatErweiterung* Zertifikat::Erweiterung(std::string_view oid) const {
  for (const auto& e : d_->erweiterungen)
    if (e.Oid == oid) return &e;
  return nullptr;
}
bool Zertifikat::IstCa() const { return d_->ca; }
int Zertifikat::PfadLaenge() const { return d_->pfad; }
std::optional<unsigned> Zertifikat::Schluesselverwendung() const { return d_->verwendung; }
const Schluessel* Zertifikat::OeffentlicherSchluessel() const { return d_->schluessel ? &*d_->schluessel : nullptr; }

std::string Zertifikat::Text() const {
  return basis::Textform("Zertifikat")
      .Feld("Seriennummer", basis::Hex(Seriennummer()))
      .Feld("Sha256", basis::Hex(Hash(HashArt::Sha256, Der())))
      .Ende();
}

bool SignaturPasst(std::string_view oid, std::span<const std::uint8_t> parameter,
                   std::span<const std::uint8_t> signiert, std::span<const std::uint8_t> signatur,
                   const Zertifikat& aussteller) {
  const Schluessel* k = aussteller.OeffentlicherSchluessel();
  // A certificate can load without a usable key, and nothing can be verified with it then.
  if (!k) return false;
  struct Eintrag {
    const char* oid;
    HashArt hash;
    bool rsa;
  };
  static constexpr Eintrag tabelle[] = {
      {"1.2.840.113549.1.1.11", HashArt::Sha256, true}, {"1.2.840.113549.1.1.12", HashArt::Sha384, true},
      {"1.2.840.113549.1.1.13", HashArt::Sha512, true}, {"1.2.840.10045.4.3.2", HashArt::Sha256, false},
      {"1.2.840.10045.4.3.3", HashArt::Sha384, false},  {"1.2.840.10045.4.3.4", HashArt::Sha512, false},
  };
  // These algorithms fix the hash by their OID, so the parameters are not consulted. The rsa flag
  // picks the check to call on the key.
  for (const auto& e : tabelle) {
    if (oid != e.oid) continue;
    const auto digest = Hash(e.hash, signiert);
    return e.rsa ? k->PruefePkcs1(e.hash, digest, signatur) : k->PruefeEcdsa(e.hash, digest, signatur);
  }
  // The PSS OID names no hash; hash and salt length come from the parameters.
  if (oid == "1.2.840.113549.1.1.10") {
    try {
      const auto p = PssParameter(parameter);
      if (!p) return false;
      return k->PruefePss(p->first, Hash(p->first, signiert), signatur, p->second);
    } catch (const basis::DatenFehler&) {
      return false;
    }
  }
  return false;
}

}  // namespace varnek::trust
