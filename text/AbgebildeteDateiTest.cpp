/*
 * Runs AbgebildeteDatei against a real file in a temporary folder: argument checks, the mapped
 * bytes, pinning, disposal, and use through Bytespeicher and Schrift. The fixture writes the file
 * and opens one reading handle per test; a test may map it several times, since a mapping leaves
 * the handle open. ParameterVon turns a thrown argument error into the name of its parameter.
 */
#include "text/AbgebildeteDatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basis/Bytespeicher.h"
#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "text/testhilfe/Schriftproben.h"
#include "text/testhilfe/Testdateigriff.h"

namespace varnek::text {
namespace {

namespace fs = std::filesystem;

class AbgebildeteDateiTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests running side by side do not share a
    // file.
    ordner_ = fs::temp_directory_path() /
              ("abgebildet-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(ordner_);
    datei_ = ordner_ / "schrift.bin";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the handle is opened.
    std::ofstream(datei_, std::ios::binary) << inhalt_;
    griff_ = testhilfe::OeffneLesend(datei_);
  }
  void TearDown() override {
    // Closed before the folder is removed: Windows does not delete a file while a handle without
    // delete sharing is open.
    testhilfe::Schliesse(griff_);
    // With an error code remove_all reports a failed removal without throwing.
    std::error_code ec;
    fs::remove_all(ordner_, ec);
  }

  // 29 bytes. The tests count on `ttcf` at bytes 0 to 3 and `und` at bytes 5 to 7.
  std::string inhalt_ = "ttcf und weitere Schriftbytes";
  fs::path ordner_, datei_;
  Dateigriff griff_;
};

// Exceptions other than ArgumentFehler pass through to the test; "kein Fehler" means that `f`
// returned normally.
template <typename F>
std::string ParameterVon(F f) {
  try {
    f();
  } catch (const basis::ArgumentFehler& e) {
    return e.Parameter();
  }
  return "kein Fehler";
}

TEST_F(AbgebildeteDateiTest, LaengeAusserhalbScheitertVorDemGriff) {
  // A handle value no file stands behind: only the length check may answer.
  Dateigriff fremd{123456};
  // Zero, a negative length, and one more than the largest allowed value.
  for (std::int64_t laenge : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2147483648}}) {
    SCOPED_TRACE(laenge);
    EXPECT_THROW(AbgebildeteDatei::Oeffne(fremd, laenge), basis::BereichFehler);
    EXPECT_EQ(ParameterVon([&] { AbgebildeteDatei::Oeffne(fremd, laenge); }), "laenge");
  }
  // A default Dateigriff holds -1, refused on POSIX as negative and on Windows as
  // INVALID_HANDLE_VALUE. The length is valid here, so the handle alone is at fault.
  EXPECT_EQ(ParameterVon([&] { AbgebildeteDatei::Oeffne(Dateigriff{}, 10); }), "handle");
  EXPECT_THROW(AbgebildeteDatei::Oeffne(Dateigriff{}, 10), basis::ArgumentNullFehler);
}

TEST_F(AbgebildeteDateiTest, ZeigtDieBytesDerDatei) {
  auto a = AbgebildeteDatei::Oeffne(griff_, static_cast<std::int64_t>(inhalt_.size()));
  auto span = a->GetSpan();
  ASSERT_EQ(span.size(), inhalt_.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(span.data()), span.size()), inhalt_);
  EXPECT_EQ(a->Length(), static_cast<std::int32_t>(inhalt_.size()));

  // A shorter view maps only the front.
  auto kurz = AbgebildeteDatei::Oeffne(griff_, 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kurz->GetSpan().data()), 4), "ttcf");
}

TEST_F(AbgebildeteDateiTest, PinBisZumEnde) {
  auto a = AbgebildeteDatei::Oeffne(griff_, static_cast<std::int64_t>(inhalt_.size()));
  auto span = a->GetSpan();
  EXPECT_EQ(a->Pin(0).Zeiger, span.data());
  EXPECT_EQ(a->Pin(5).Zeiger, span.data() + 5);
  EXPECT_EQ(a->Pin(span.size()).Zeiger, span.data() + span.size());
  EXPECT_EQ(ParameterVon([&] { a->Pin(span.size() + 1); }), "elementIndex");
  // The largest std::size_t: adding to the index before comparing it would wrap around and let it
  // pass.
  EXPECT_EQ(ParameterVon([&] { a->Pin(static_cast<std::size_t>(-1)); }), "elementIndex");
  a->Unpin();
}

TEST_F(AbgebildeteDateiTest, NachDemFreigebenVerweigert) {
  auto a = AbgebildeteDatei::Oeffne(griff_, static_cast<std::int64_t>(inhalt_.size()));
  a->Dispose();
  a->Dispose();
  EXPECT_THROW(a->GetSpan(), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(a->Pin(0), basis::ObjektEntsorgtFehler);
  // It is a misuse, so callers catching OperationFehler see it too.
  EXPECT_THROW(a->GetSpan(), basis::OperationFehler);
  // The handle belongs to the caller and still reads.
  EXPECT_EQ(testhilfe::LiesAnfang(griff_, 4), "ttcf");
}

TEST_F(AbgebildeteDateiTest, DateiKuerzerAlsDieLaenge) {
  // One byte more than the file holds, so the arguments pass and the size check in Bilde has to
  // refuse.
  EXPECT_THROW(AbgebildeteDatei::Oeffne(griff_, static_cast<std::int64_t>(inhalt_.size()) + 1),
               basis::EinAusgabeFehler);
  // Nothing was left half made: the handle still maps.
  EXPECT_NO_THROW(AbgebildeteDatei::Oeffne(griff_, 1));
}

TEST_F(AbgebildeteDateiTest, BytespeicherUeberDerAbbildung) {
  auto a = AbgebildeteDatei::Oeffne(griff_, static_cast<std::int64_t>(inhalt_.size()));
  basis::Bytespeicher speicher(a);
  EXPECT_EQ(speicher.Length(), inhalt_.size());
  EXPECT_EQ(speicher.Verwalter(), a);
  auto teil = speicher.Slice(5, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(teil.Span().data()), 3), "und");
  EXPECT_EQ(teil.Span().data(), a->GetSpan().data() + 5);
  // Both views were made before this call and still have to notice it.
  a->Dispose();
  EXPECT_THROW(speicher.Span(), basis::ObjektEntsorgtFehler);
  EXPECT_THROW(teil.Span(), basis::ObjektEntsorgtFehler);
}

TEST_F(AbgebildeteDateiTest, SchriftAusDerAbbildung) {
  const fs::path datei = ordner_ / "probe.ttf";
  std::ofstream(datei, std::ios::binary)
      .write(reinterpret_cast<const char*>(schriftproben::kGrund), sizeof schriftproben::kGrund);
  auto griff = testhilfe::OeffneLesend(datei);
  auto a = AbgebildeteDatei::Oeffne(griff, sizeof schriftproben::kGrund);
  auto schrift = Schrift::Laden(basis::Bytespeicher(a), 0);
  std::shared_ptr<const ui::PathGeometry> umriss;
  EXPECT_TRUE(schrift->TryGetGlyphOutline(2, umriss));
  EXPECT_EQ(schrift->Forme(std::u32string(U"AO"), 0)->size(), 2u);
  // The same address shows that the font reads the mapped bytes in place, without a copy.
  EXPECT_EQ(schrift->Font()->FontData().data(), a->GetSpan().data());
  // The face goes first, because its font points into the view that Dispose unmaps.
  schrift.reset();
  a->Dispose();
  EXPECT_THROW(Schrift::Laden(basis::Bytespeicher(a), 0), basis::ObjektEntsorgtFehler);
  testhilfe::Schliesse(griff);
}

}  // namespace
}  // namespace varnek::text
