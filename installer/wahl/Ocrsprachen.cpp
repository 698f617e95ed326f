/*
 * Holds two fixed tables, one of codes with German names in list order and one from codes to
 * Tesseract names, each built on first use and kept until the program ends. They are separate, so
 * a code may stand in the first without an entry in the second.
 */
#include "installer/wahl/Ocrsprachen.h"

#include <map>

#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {

const std::vector<std::pair<std::string, std::string>>& Ocrsprachen::Liste() {
  static const std::vector<std::pair<std::string, std::string>> liste = {
      {"de", "Deutsch"},     {"fr", "Französisch"},   {"it", "Italienisch"},    {"en", "Englisch"},
      {"es", "Spanisch"},    {"pt", "Portugiesisch"}, {"nl", "Niederländisch"}, {"pl", "Polnisch"},
      {"cs", "Tschechisch"}, {"sk", "Slowakisch"},    {"sv", "Schwedisch"},     {"da", "Dänisch"},
      {"no", "Norwegisch"},  {"fi", "Finnisch"},      {"hu", "Ungarisch"},      {"ro", "Rumänisch"},
      {"hr", "Kroatisch"},   {"sl", "Slowenisch"},    {"tr", "Türkisch"},       {"bg", "Bulgarisch"},
      {"ru", "Russisch"},    {"vi", "Vietnamesisch"}, {"tl", "Filipino"},       {"zh", "Chinesisch"},
      {"ja", "Japanisch"},   {"ko", "Koreanisch"},    {"th", "Thailändisch"},   {"ar", "Arabisch"},
      {"hi", "Hindi"},
  };
  return liste;
}

std::optional<std::string> Ocrsprachen::Tesseract(std::string_view code) {
  // Keys in upper case: the lookup ignores letter case.
  static const std::map<std::string, std::string> namen = {
      {"DE", "deu"}, {"FR", "fra"},     {"IT", "ita"}, {"EN", "eng"}, {"ES", "spa"}, {"PT", "por"}, {"PL", "pol"},
      {"CS", "ces"}, {"SV", "swe"},     {"DA", "dan"}, {"FI", "fin"}, {"BG", "bul"}, {"RU", "rus"}, {"VI", "vie"},
      {"TL", "fil"}, {"ZH", "chi_sim"}, {"JA", "jpn"}, {"KO", "kor"}, {"TH", "tha"}, {"AR", "ara"}, {"HI", "hin"},
  };
  // Both sides must be upper case: "zh" becomes "ZH" and finds "chi_sim", whereas a key added in
  // lower case would never be found.
  auto it = namen.find(basis::Grossbuchstaben(code));
  // Eight listed codes end here: nl, sk, no, hu, ro, hr, sl and tr.
  if (it == namen.end()) return std::nullopt;
  return it->second;
}

}  // namespace varnek::fristwerk::installer
