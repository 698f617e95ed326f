#pragma once
// What the shared process code asks of the platform layer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnek::fristwerk::installer::prozessplattform {

struct Eintrag {
  std::int32_t Id = 0;
  std::optional<std::string> Programm;  // full path of the main executable, when readable
};

// Every process of the local machine except this one, in enumeration order.
std::vector<Eintrag> Prozessliste();
// The process that started this one, when it is known.
std::optional<std::int32_t> Elternprozess();
// The PATH texts in search order, and the separator between their folders.
std::vector<std::string> Suchpfade();
char Suchtrenner();
// Environment references in a folder text expanded the platform's way.
std::string Erweitere(const std::string& text);
// A text that cannot name a path (argument error of the platform).
bool IstGueltigerPfad(const std::string& text);

// Splits a child's output stream into lines (LF, CR LF or CR ends a line, the end mark is
// dropped) and hands each on; a CR at the end of a read part waits for the next part.
class Zeilenteiler {
public:
  explicit Zeilenteiler(std::function<void(const std::string&)> gib) : gib_(std::move(gib)) {}
  void Dazu(const char* daten, std::size_t laenge);
  // The last line when the stream ended without an end mark.
  void Ende();

private:
  std::function<void(const std::string&)> gib_;
  std::string rest_;
};

#if !defined(_WIN32)
// All of an open file, or nothing when a read fails: a process that ends between the open and the
// read of its /proc file fails the read (ESRCH), where a stream would throw out of its buffer.
std::string LiesZuEnde(int fd);
// The process's /proc/<id>/stat, or nothing when it is gone.
std::string LiesStat(std::int32_t id);
#endif

}  // namespace varnek::fristwerk::installer::prozessplattform
