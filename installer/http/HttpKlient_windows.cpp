/*
 * Fetches an address with WinHTTP in asynchronous mode while Hole() looks synchronous to its
 * caller. Hole() starts one WinHTTP call at a time and waits in Anfragegriff::Warte() until
 * Rueckruf, running on a WinHTTP thread, reports completion in the shared Zustand. The order is
 * fixed: send, receive the head, then ask for and read body parts in turn. Cancellation or a
 * passed deadline closes the request handle, and the Zustand lives on through shared ownership
 * until WinHTTP has finished with it.
 */
#include <windows.h>
#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "basis/Utf.h"
#include "installer/http/HttpFehlerart.h"
#include "installer/http/HttpKlient.h"

namespace varnek::fristwerk::installer {

namespace {

using Uhr = std::chrono::steady_clock;

// Malformed UTF-8 is refused with an exception rather than altered, so no other address or header
// than the given one is sent. wchar_t has 16 bits on Windows, so the units carry over one to one.
std::wstring Breit(std::string_view s) {
  const std::u16string u = basis::Utf16(s, basis::Schlecht::Ablehnen);
  return std::wstring(u.begin(), u.end());
}
// Text from the server must not make a request fail, so malformed UTF-16 is replaced here instead
// of refused.
std::string Schmal(std::wstring_view s) {
  return basis::Utf8(std::u16string_view(reinterpret_cast<const char16_t*>(s.data()), s.size()),
                     basis::Schlecht::Ersetzen);
}

// Owns a session or connection handle. Copying is ruled out because two owners would close the
// same handle twice.
struct Griff {
  HINTERNET h = nullptr;
  Griff() = default;
  explicit Griff(HINTERNET x) : h(x) {}
  Griff(const Griff&) = delete;
  Griff& operator=(const Griff&) = delete;
  ~Griff() {
    if (h) WinHttpCloseHandle(h);
  }
};

HttpFehlerart Art(DWORD fehler, bool antwortDa) {
  switch (fehler) {
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return HttpFehlerart::Adresse;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return HttpFehlerart::Aufloesung;
    case ERROR_WINHTTP_CANNOT_CONNECT: return HttpFehlerart::Verbindung;
    case ERROR_WINHTTP_TIMEOUT: return HttpFehlerart::Zeit;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED: return HttpFehlerart::Tls;
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
    case ERROR_WINHTTP_REDIRECT_FAILED:
    case ERROR_WINHTTP_HEADER_NOT_FOUND: return HttpFehlerart::Protokoll;
    // The same code means different things before and after the head:
    // ERROR_WINHTTP_CONNECTION_ERROR is a failed connection at first and a broken transfer once
    // the body is under way.
    default: return antwortDa ? HttpFehlerart::Uebertragung : HttpFehlerart::Verbindung;
  }
}

// One request's completion state, filled by WinHTTP's callback (asynchronous mode, so that
// a cancellation or the time limit can end any waiting call by closing the handle).
struct Zustand {
  std::mutex m;
  std::condition_variable cv;
  // Set by Rueckruf and cleared by Warte(). There is one flag for all kinds of calls, so a second
  // call must not start before the first has been waited for.
  bool fertig = false;
  bool geschlossen = false;
  DWORD fehler = 0;
  // Byte count of the latest completed call: the bytes available after a query, the bytes stored
  // after a read.
  DWORD gelesen = 0;
  // Buffers a pending call may still write or read after the caller gave up.
  std::vector<std::uint8_t> puffer = std::vector<std::uint8_t>(65536);
  std::wstring kopf;
  std::wstring adresse;  // the address of the latest redirect
};

// A redirect target against the address it came from (some WinHTTP builds report the
// Location value as sent).
std::wstring Aufgeloest(const std::wstring& basis, const std::wstring& ziel) {
  if (ziel.find(L"://") != std::wstring::npos) return ziel;
  const std::size_t schema = basis.find(L"://");
  if (schema == std::wstring::npos) return ziel;
  if (ziel.starts_with(L"//")) return basis.substr(0, schema + 1) + ziel;
  const std::size_t pfad = basis.find_first_of(L"/?#", schema + 3);
  const std::wstring herkunft = basis.substr(0, pfad);
  if (ziel.starts_with(L"/")) return herkunft + ziel;
  std::wstring ordner = pfad == std::wstring::npos ? L"/" : basis.substr(pfad, basis.find_first_of(L"?#", pfad) - pfad);
  ordner.erase(ordner.rfind(L'/') + 1);
  return herkunft + ordner + ziel;
}

// Runs on WinHTTP's threads, possibly after Hole() has returned. The context is a heap-allocated
// shared_ptr, so the state it points to still exists then.
void CALLBACK Rueckruf(HINTERNET, DWORD_PTR kontext, DWORD status, LPVOID info, DWORD laenge) {
  auto* halter = reinterpret_cast<std::shared_ptr<Zustand>*>(kontext);
  if (!halter) return;
  // This copy keeps mutex and condition variable alive to the end of the function, even when the
  // holder is deleted below and the request object is already gone.
  std::shared_ptr<Zustand> z = *halter;
  {
    std::lock_guard l(z->m);
    switch (status) {
      case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: z->fertig = true; break;
      case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        z->gelesen = laenge;
        z->fertig = true;
        break;
      case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        z->gelesen = *static_cast<DWORD*>(info);
        z->fertig = true;
        break;
      case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        // A failed call also counts as finished; otherwise the waiting thread would not wake up.
        // Warte() then returns true and Fehler() tells the difference.
        z->fehler = static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError;
        z->fertig = true;
        break;
      case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING: z->geschlossen = true; break;
      case WINHTTP_CALLBACK_STATUS_REDIRECT:
        // The text is copied, since WinHTTP's pointer holds only during the callback. Each target
        // is resolved against the previous one, so a chain of relative redirects works. No started
        // call has completed here, so nobody is woken.
        if (info) z->adresse = Aufgeloest(z->adresse, static_cast<const wchar_t*>(info));
        return;
      default: return;
    }
  }
  z->cv.notify_all();
  // This is the last notification for a handle, so the holder can go now and not earlier.
  if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) delete halter;
}

// The request handle. Closing does not wait for WinHTTP to let go (a pending receive may
// hold it for long); the shared state outlives it instead.
class Anfragegriff {
public:
  // Takes over the handle. If the constructor throws, the destructor does not run, so the failure
  // branch closes the handle itself.
  Anfragegriff(HINTERNET h, const std::wstring& adresse) : h_(h), z_(std::make_shared<Zustand>()) {
    z_->adresse = adresse;
    if (WinHttpSetStatusCallback(
            h_, &Rueckruf,
            WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES | WINHTTP_CALLBACK_FLAG_REDIRECT,
            0) == WINHTTP_INVALID_STATUS_CALLBACK) {
      WinHttpCloseHandle(h_);
      throw HttpFehler("Der HTTP-Client liess sich nicht anlegen.");
    }
    // Passed to WinHTTP as a plain number and deleted by Rueckruf when the handle closes. That
    // notification comes only because WINHTTP_CALLBACK_FLAG_HANDLES is registered above.
    auto* halter = new std::shared_ptr<Zustand>(z_);
    DWORD_PTR wert = reinterpret_cast<DWORD_PTR>(halter);
    WinHttpSetOption(h_, WINHTTP_OPTION_CONTEXT_VALUE, &wert, sizeof wert);
  }
  ~Anfragegriff() { Schliesse(); }
  HINTERNET h() const { return h_; }
  Zustand& Z() { return *z_; }

  // Waits for the started call; false when `abbruch` fired or `frist` passed first (the
  // handle is closed then).
  bool Warte(const basis::Abbruch& abbruch, const std::optional<Uhr::time_point>& frist) {
    std::unique_lock l(z_->m);
    const auto bereit = [&] { return z_->fertig; };
    bool gut = false;
    try {
      // Without a deadline only completion or cancellation ends the wait. Cancellation arrives as
      // an exception, which leaves gut at false; the caller asks the token to tell it from a
      // time-out.
      gut = frist ? abbruch.WarteBis(l, z_->cv, *frist, bereit) : (abbruch.Warte(l, z_->cv, bereit), true);
    } catch (const basis::AbbruchFehler&) {
    }
    if (gut) {
      // Reset for the next call, which would otherwise seem complete at once.
      z_->fertig = false;
      return true;
    }
    // Closing brings a notification to Rueckruf, which locks the same mutex, so it is released
    // first.
    l.unlock();
    Schliesse(true);
    return false;
  }
  // Reads and clears the error, so that it is reported for one call only.
  DWORD Fehler() {
    std::lock_guard l(z_->m);
    return std::exchange(z_->fehler, 0);
  }
  std::wstring Umleitung() {
    std::lock_guard l(z_->m);
    return z_->adresse;
  }
  DWORD Gelesen() {
    std::lock_guard l(z_->m);
    return z_->gelesen;
  }

private:
  void Schliesse(bool ausstehend = false) {
    if (!h_) return;
    // Clearing the member first makes a second call harmless: after Warte() has closed the handle,
    // the destructor finds nothing to do.
    HINTERNET h = std::exchange(h_, nullptr);
    // Some WinHTTP builds hold the close until a pending receive ends, which for a stalled
    // server is never; the caller does not wait for it then.
    if (ausstehend)
      std::thread([h] { WinHttpCloseHandle(h); }).detach();
    else
      WinHttpCloseHandle(h);
  }

  HINTERNET h_;
  std::shared_ptr<Zustand> z_;
};

class WinHttpKlient : public HttpKlient {
public:
  explicit WinHttpKlient(std::chrono::milliseconds zeitlimit) : zeitlimit_(zeitlimit) {
    // No agent name: the client sets no request headers of its own.
    sitzung_.h = WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
    // Older Windows systems do not know the automatic proxy type and refuse it; the session then
    // uses the default proxy configuration.
    if (!sitzung_.h)
      sitzung_.h = WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
    if (!sitzung_.h) throw HttpFehler("Der HTTP-Client liess sich nicht anlegen.");
    DWORD protokolle = WINHTTP_PROTOCOL_FLAG_HTTP2;
    // The result is ignored on purpose: where the option is unknown, requests simply go out over
    // HTTP/1.1.
    WinHttpSetOption(sitzung_.h, WINHTTP_OPTION_ENABLE_HTTP_PROTOCOL, &protokolle, sizeof protokolle);
  }

  HttpAntwort Hole(const HttpAnfrage& anfrage, HttpEmpfaenger& empfaenger, const basis::Abbruch& abbruch) override {
    // A request cancelled beforehand ends here, before anything is sent.
    abbruch.Pruefe();
    const auto frist = Uhr::now() + zeitlimit_;
    std::wstring adresse;
    try {
      adresse = Breit(anfrage.Adresse);
    } catch (const basis::Fehler&) {
      WirfHttpFehler(HttpFehlerart::Adresse, anfrage.Adresse);
    }
    URL_COMPONENTS teile{};
    teile.dwStructSize = sizeof teile;
    // A non-zero length with a null pointer asks WinHttpCrackUrl to return pointers into the
    // address itself. These parts are not null-terminated, so they are copied with their lengths,
    // and the address must stay unchanged until then.
    teile.dwSchemeLength = teile.dwHostNameLength = teile.dwUrlPathLength = teile.dwExtraInfoLength = 1;
    if (!WinHttpCrackUrl(adresse.c_str(), static_cast<DWORD>(adresse.size()), 0, &teile) ||
        (teile.nScheme != INTERNET_SCHEME_HTTP && teile.nScheme != INTERNET_SCHEME_HTTPS))
      WirfHttpFehler(HttpFehlerart::Adresse, anfrage.Adresse);
    const std::wstring host(teile.lpszHostName, teile.dwHostNameLength);
    std::wstring pfad(teile.lpszUrlPath, teile.dwUrlPathLength);
    pfad.append(teile.lpszExtraInfo, teile.dwExtraInfoLength);
    // An address that ends after the host yields no path, but a request line needs one.
    if (pfad.empty()) pfad = L"/";

    Griff verbindung(WinHttpConnect(sitzung_.h, host.c_str(), teile.nPort, 0));
    if (!verbindung.h) WirfHttpFehler(Art(GetLastError(), false), Code(GetLastError()));
    HINTERNET roh = WinHttpOpenRequest(verbindung.h, L"GET", pfad.c_str(), nullptr, WINHTTP_NO_REFERER,
                                       WINHTTP_DEFAULT_ACCEPT_TYPES,
                                       teile.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (!roh) WirfHttpFehler(Art(GetLastError(), false), Code(GetLastError()));
    // Declared after the connection, so on the normal way out the request handle is closed before
    // the connection it belongs to.
    Anfragegriff griff(roh, adresse);
    // WinHTTP takes milliseconds as int, so longer limits are capped at 2147483647 instead of
    // wrapping to a negative number.
    const int ms = static_cast<int>(std::min<long long>(zeitlimit_.count(), 0x7fffffff));
    // Receiving gets no socket limit (some WinHTTP builds fix it at connection time): the
    // deadline of the waits below covers the way to the head, and the body ends by
    // completion, failure or cancellation.
    WinHttpSetTimeouts(roh, ms, ms, ms, 0x7fffffff);
    // The header text lives in the shared state because a send that is still pending may read it
    // after this function has given up.
    std::wstring& kopf = griff.Z().kopf;
    for (const auto& [name, wert] : anfrage.Kopfzeilen) kopf += Breit(name + ": " + wert + "\r\n");

    bool antwortDa = false;
    // Ends a call that did not complete: cancelled, out of time or failed.
    const auto Pruefe = [&](BOOL gestartet, std::optional<Uhr::time_point> bis) {
      // A call that did not start brings no completion, so waiting for it would last until the
      // deadline or, in the body, without end.
      if (!gestartet) WirfHttpFehler(Art(GetLastError(), antwortDa), Code(GetLastError()));
      if (!griff.Warte(abbruch, bis)) {
        if (abbruch.Angefordert()) throw basis::AbbruchFehler();
        WirfHttpFehler(HttpFehlerart::Zeit, "");
      }
      if (const DWORD f = griff.Fehler()) {
        // An error that coincides with a cancellation is reported as cancellation, as in the
        // libcurl client.
        if (abbruch.Angefordert()) throw basis::AbbruchFehler();
        WirfHttpFehler(Art(f, antwortDa), Code(f));
      }
    };
    Pruefe(WinHttpSendRequest(roh, kopf.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : kopf.c_str(),
                              static_cast<DWORD>(kopf.size()), WINHTTP_NO_REQUEST_DATA, 0, 0, 0),
           frist);
    // Uses the same point in time as the send, so both steps and the redirects between them share
    // one limit.
    Pruefe(WinHttpReceiveResponse(roh, nullptr), frist);
    antwortDa = true;
    HttpAntwort antwort;
    if (!LiesKopf(roh, antwort)) WirfHttpFehler(HttpFehlerart::Protokoll, Code(GetLastError()));
    // Falls back on the address noted by Rueckruf, which is the requested one when there was no
    // redirect.
    if (antwort.Adresse.empty()) antwort.Adresse = Schmal(griff.Umleitung());
    // Followed redirects end at a response without a further Location; one that still has
    // one means the redirect limit was reached.
    if (antwort.Status >= 300 && antwort.Status < 400 && antwort.Kopfzeile("location"))
      WirfHttpFehler(HttpFehlerart::Protokoll, "Zu viele Umleitungen");
    empfaenger.Kopf(antwort);
    std::vector<std::uint8_t>& puffer = griff.Z().puffer;
    std::uint64_t erhalten = 0;
    for (;;) {
      // Asking first keeps the read from waiting to fill the whole buffer.
      Pruefe(WinHttpQueryDataAvailable(roh, nullptr), std::nullopt);
      // Never more than the buffer holds: with 100000 bytes available, 65536 are read now and the
      // rest in later rounds.
      const DWORD bereit = std::min<DWORD>(griff.Gelesen(), static_cast<DWORD>(puffer.size()));
      // Zero available bytes mark the end of the body.
      if (bereit == 0) break;
      Pruefe(WinHttpReadData(roh, puffer.data(), bereit, nullptr), std::nullopt);
      const DWORD n = griff.Gelesen();
      if (n == 0) break;
      erhalten += n;
      empfaenger.Daten({puffer.data(), n});
    }
    // Catches a connection that closes early without an error: with 1000 bytes announced and 9
    // received this throws. Without a Content-Length there is nothing to compare.
    if (antwort.Laenge && erhalten < *antwort.Laenge)
      WirfHttpFehler(HttpFehlerart::Uebertragung, Code(ERROR_WINHTTP_CONNECTION_ERROR));
    return antwort;
  }

private:
  static std::string Code(DWORD fehler) { return "WinHTTP-Fehler " + std::to_string(fehler); }

  // Needs a completed WinHttpReceiveResponse. On false, the reason is in GetLastError(), which the
  // caller must read at once.
  static bool LiesKopf(HINTERNET roh, HttpAntwort& antwort) {
    DWORD status = 0, laenge = sizeof status;
    if (!WinHttpQueryHeaders(roh, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                             &status, &laenge, WINHTTP_NO_HEADER_INDEX))
      return false;
    antwort.Status = static_cast<int>(status);
    wchar_t grund[256];
    // WinHTTP counts in bytes here, so OK comes back as 4 and is divided to 2 characters. A phrase
    // too long for the array fails the query and leaves Grund empty, which is no error.
    DWORD grundLaenge = sizeof grund;
    if (WinHttpQueryHeaders(roh, WINHTTP_QUERY_STATUS_TEXT, WINHTTP_HEADER_NAME_BY_INDEX, grund, &grundLaenge,
                            WINHTTP_NO_HEADER_INDEX))
      antwort.Grund = Schmal(std::wstring(grund, grundLaenge / sizeof(wchar_t)));
    laenge = 0;
    // Meant to fail: without a buffer it only stores the needed size in bytes, which the second
    // query then uses.
    WinHttpQueryHeaders(roh, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &laenge,
                        WINHTTP_NO_HEADER_INDEX);
    std::wstring roheKoepfe(laenge / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(roh, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, roheKoepfe.data(),
                             &laenge, WINHTTP_NO_HEADER_INDEX))
      return false;
    roheKoepfe.resize(laenge / sizeof(wchar_t));
    HaengeKopfzeilenAn(antwort, Schmal(roheKoepfe));
    SetzeLaengeUndTyp(antwort);
    std::wstring url(4096, L'\0');
    DWORD groesse = static_cast<DWORD>(url.size() * sizeof(wchar_t));
    if (!WinHttpQueryOption(roh, WINHTTP_OPTION_URL, url.data(), &groesse) &&
        GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
      // The failed query has stored the needed size, so the second attempt gets a buffer that
      // fits. If that fails too, the address stays empty and Hole() uses its fallback.
      url.assign(groesse / sizeof(wchar_t) + 1, L'\0');
      groesse = static_cast<DWORD>(url.size() * sizeof(wchar_t));
      if (!WinHttpQueryOption(roh, WINHTTP_OPTION_URL, url.data(), &groesse)) groesse = 0;
    }
    // Trailing zero characters are removed afterwards, so it does not matter whether the size
    // counts the terminator. A query that failed for another reason leaves only zeros and thus an
    // empty address.
    url.resize(std::min<std::size_t>(groesse / sizeof(wchar_t), url.size()));
    while (!url.empty() && url.back() == L'\0') url.pop_back();
    antwort.Adresse = Schmal(url);
    return true;
  }

  std::chrono::milliseconds zeitlimit_;
  Griff sitzung_;
};

}  // namespace

// The session is opened right here, so this can already throw HttpFehler before any request.
std::unique_ptr<HttpKlient> NeuerHttpKlient(std::chrono::milliseconds zeitlimit) {
  return std::make_unique<WinHttpKlient>(zeitlimit);
}

}  // namespace varnek::fristwerk::installer
