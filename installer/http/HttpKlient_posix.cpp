/*
 * Fetches an address with libcurl's easy interface and streams the answer to the caller's
 * receiver. Hole() sets up a fresh easy handle per request and blocks in curl_easy_perform(),
 * which calls Kopfzeile, Rumpf and Fortschritt on the way. These share one Lauf on Hole()'s stack,
 * where they leave the head, an exception from the receiver or the reason for stopping. Hole()
 * evaluates that state after libcurl has returned, so the receiver's exceptions do not unwind
 * through C code.
 */
#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <mutex>

#include "basis/Texthilfen.h"
#include "basis/Zahlen.h"
#include "installer/http/HttpFehlerart.h"
#include "installer/http/HttpKlient.h"

namespace varnek::fristwerk::installer {

namespace {

using Uhr = std::chrono::steady_clock;

// State of one transfer, which the callbacks reach through their user pointer. The raw pointers
// are borrowed from Hole() and hold only while it runs.
struct Lauf {
  CURL* curl = nullptr;
  HttpEmpfaenger* empfaenger = nullptr;
  const basis::Abbruch* abbruch = nullptr;
  Uhr::time_point frist;
  HttpAntwort antwort;
  bool kopfDa = false;
  bool abgebrochen = false;
  bool zeitUm = false;
  std::exception_ptr fehler;

  void LiefereKopf() {
    // Set before the receiver runs, so the head goes out at most once and the deadline in
    // Fortschritt stops applying even if Kopf() takes long.
    kopfDa = true;
    char* adresse = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &adresse);
    if (adresse) antwort.Adresse = adresse;
    SetzeLaengeUndTyp(antwort);
    empfaenger->Kopf(antwort);
  }
};

// Gets one header line per call, for the responses of a whole redirect chain. Any result other
// than n makes libcurl end the transfer.
std::size_t Kopfzeile(char* daten, std::size_t groesse, std::size_t anzahl, void* nutzer) {
  auto& l = *static_cast<Lauf*>(nutzer);
  const std::size_t n = groesse * anzahl;
  if (l.kopfDa) return n;  // trailers
  try {
    const std::string_view zeile = basis::GetrimmtAscii(std::string_view(daten, n));
    if (zeile.starts_with("HTTP/")) {
      LiesStatuszeile(l.antwort, zeile);
    } else if (zeile.empty()) {
      const int s = l.antwort.Status;
      // Held back here are 1xx responses and redirects with a target: a 302 with Location delivers
      // nothing, a 302 without one is delivered like a 200.
      const bool weiter = s >= 300 && s < 400 && l.antwort.Kopfzeile("location").has_value();
      if (s >= 200 && !weiter) l.LiefereKopf();
    } else {
      HaengeKopfzeileAn(l.antwort, zeile);
    }
    return n;
  } catch (...) {
    l.fehler = std::current_exception();
    return 0;
  }
}

std::size_t Rumpf(char* daten, std::size_t groesse, std::size_t anzahl, void* nutzer) {
  auto& l = *static_cast<Lauf*>(nutzer);
  const std::size_t n = groesse * anzahl;
  try {
    if (!l.kopfDa) l.LiefereKopf();
    l.empfaenger->Daten({reinterpret_cast<const std::uint8_t*>(daten), n});
    return n;
  } catch (...) {
    l.fehler = std::current_exception();
    // Returning 0 would count as success for an empty part, hence the explicit error code.
    return CURL_WRITEFUNC_ERROR;
  }
}

// libcurl calls this during the whole transfer, also while no data moves, so a stalled server
// cannot block cancellation. A non-zero result ends the transfer, and the flag tells Hole() why.
int Fortschritt(void* nutzer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& l = *static_cast<Lauf*>(nutzer);
  if (l.abbruch->Angefordert()) {
    l.abgebrochen = true;
    return 1;
  }
  // The limit covers the way up to the response head; the body ends by itself.
  if (!l.kopfDa && Uhr::now() >= l.frist) {
    l.zeitUm = true;
    return 1;
  }
  return 0;
}

// Aborts caused by the callbacks are sorted out in Hole() before this is asked. Codes without a
// case count as transfer errors, for example CURLE_PARTIAL_FILE when the body ends early.
HttpFehlerart Art(CURLcode rc) {
  switch (rc) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpFehlerart::Adresse;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpFehlerart::Aufloesung;
    case CURLE_COULDNT_CONNECT: return HttpFehlerart::Verbindung;
    case CURLE_OPERATION_TIMEDOUT: return HttpFehlerart::Zeit;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return HttpFehlerart::Tls;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_GOT_NOTHING: return HttpFehlerart::Protokoll;
    default: return HttpFehlerart::Uebertragung;
  }
}

class CurlKlient : public HttpKlient {
public:
  explicit CurlKlient(std::chrono::milliseconds zeitlimit) : zeitlimit_(zeitlimit) {
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  HttpAntwort Hole(const HttpAnfrage& anfrage, HttpEmpfaenger& empfaenger, const basis::Abbruch& abbruch) override {
    abbruch.Pruefe();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw HttpFehler("Der HTTP-Client liess sich nicht anlegen.");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> kopf(nullptr, &curl_slist_free_all);
    for (const auto& [name, wert] : anfrage.Kopfzeilen) {
      curl_slist* neu = curl_slist_append(kopf.get(), (name + ": " + wert).c_str());
      if (!neu) throw std::bad_alloc();
      // Appending to a non-empty list returns the same head pointer, so reset() alone would free
      // the very list it is given.
      kopf.release();
      kopf.reset(neu);
    }
    Lauf l;
    l.curl = curl.get();
    l.empfaenger = &empfaenger;
    l.abbruch = &abbruch;
    l.frist = Uhr::now() + zeitlimit_;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, anfrage.Adresse.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Without this, libcurl's own default of 300 seconds for connecting would cut in before a
    // longer limit such as 30 minutes.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(zeitlimit_.count()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, kopf.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Kopfzeile);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &l);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Rumpf);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &l);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Fortschritt);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &l);
    // The progress callback is off by default; without this line neither cancellation nor the
    // deadline would take effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = curl_easy_perform(c);
    // Comes first because libcurl reports only a write error here; the receiver's exception must
    // reach the caller as it was thrown.
    if (l.fehler) std::rethrow_exception(l.fehler);
    // A failure that coincides with a cancellation counts as cancelled, while a transfer that
    // completed is still returned.
    if (l.abgebrochen || (rc != CURLE_OK && abbruch.Angefordert())) throw basis::AbbruchFehler();
    if (l.zeitUm) WirfHttpFehler(HttpFehlerart::Zeit, "");
    // libcurl's own texts are English and carry timings; the user reads the German kind and the
    // code, as the Windows client gives WinHTTP's.
    if (rc != CURLE_OK) WirfHttpFehler(Art(rc), "libcurl-Fehler " + std::to_string(static_cast<int>(rc)));
    // Covers an answer without a body whose head was held back as a redirect but which libcurl did
    // not follow.
    if (!l.kopfDa) l.LiefereKopf();
    return l.antwort;
  }

private:
  std::chrono::milliseconds zeitlimit_;
};

}  // namespace

std::unique_ptr<HttpKlient> NeuerHttpKlient(std::chrono::milliseconds zeitlimit) {
  return std::make_unique<CurlKlient>(zeitlimit);
}

}  // namespace varnek::fristwerk::installer
