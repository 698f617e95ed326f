#pragma once
// The installer's application object: reads the command line, decides between a window run
// and a silent console run, and moves a removal out of the program folder first.
#include <memory>
#include <string>
#include <vector>

#include "installer/Auftrag.h"
#include "installer/Befehlszeile.h"
#include "ui/hosts/VarnekApp.h"

namespace varnek::fristwerk::installer {

class App : public ui::VarnekApp {
public:
  explicit App(std::vector<std::string> argumente, const Umgebungslookup& umgebung = {});

  const installer::Auftrag& Auftrag() const noexcept { return auftrag_; }
  const std::vector<std::string>& Argumente() const noexcept { return argumente_; }

  bool MitHauptfenster() const override;
  void BeimStart(ui::IVarnekHost& host) override;
  std::shared_ptr<ui::IHauptfenster> ErzeugeHauptfenster() override;

  // Sweeps stale temporary copies; a removal started from inside the program folder hands
  // over to a fresh copy and ends this process with 0.
  void AusDemProgrammordnerWeg();

private:
  std::vector<std::string> argumente_;
  installer::Auftrag auftrag_;
};

struct VarnekKennung {
  // Sets the toolkit's application identifier unless one is set already.
  static void Setze();
  // Hands the image decoders to the text stack, for the bitmaps of colour glyphs.
  static void VerbindeBilddecoder();
  // Gives every window its accessibility tree.
  static void VerbindeBarrierebaum();
};

struct VarnekEinstieg {
  // The process's exit code.
  static int Main(const std::vector<std::string>& argumente);
};

}  // namespace varnek::fristwerk::installer
