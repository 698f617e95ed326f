// The design-profile tables: measures, colours and code colours of every control family.
//
// Colour cells (GestaltTabellen.h): K(c) or K(light, dark) a new brush; Wie(X) the brush under
// X; Falls(X) the same, written only when X holds one; Anteil(X, a) X's colour with alpha a;
// Sonst(X, light, dark) X's brush or a new one; P(k), P(k, a) palette entry k; Null, Nicht (not
// written), WieOhne (palette: as without). `Ohne` is the column of the profile bytes 0, 1, 7 and
// 8 up; P1, P7 and P2 to P6 are given where a profile differs from it; `Mit` holds with a
// palette, `MitP1` with a palette for profile 1.
//
// Measure rows: one value for all seven columns, or seven values for the profile bytes
// 0/1/8+, 2, 3, 4, 5, 6, 7. D(l, t, r, b) a thickness, E(tl, tr, br, bl) corner radii.
#include "ui/theme/GestaltTabellen.h"

#include "ui/theme/Fluent.h"
#include "ui/theme/TextBoxBase_Farben.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

// A row names only the cells it gives; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace varnek::ui::gestalt {

namespace {

using F = Fluent_Farben;
using T = ThemeFarben;
using M = ThemeMasse;
using TB = TextBoxBase_Farben;

// ---- General measures ----------------------------------------------------------------------

const Massreihe allgemein[] = {
    {M::Eckenradius, {4, 6, 3, 5, 20, 10, 4}},
    {M::Schaltflaechenhoehe, {32, 34, 30, 22, 40, 44, 32}},
    {M::Innenabstand,
     {D(11, 5, 11, 6), D(10, 5, 10, 5), D(8, 4, 8, 4), D(12, 2, 12, 3), D(24, 9, 24, 9), D(16, 8, 16, 8),
      D(11, 5, 11, 6)}},
    {M::Randdicke, 1},
    {M::Kaestchen, 20},
    {M::KreisRadius, 10},
    {M::KaestchenRadius, {4, 4, 3, 3.5, 2, 11, 4}},
    {M::KaestchenRand, {1, 2, 1, 1, 2, 1.5, 2}},
    {M::Punkt, 12},
    {M::AuswahlAbstand, D(8, 0, 0, 0)},
    {M::FokusDicke, 2},
    {M::FokusInnenDicke, 1},
    {M::FokusAbstand, {3, 2, 1, 3, 5, 3, 3}},
    {M::Leistendicke, 12},
    {M::Griffdicke, 6},
    {M::GriffdickeUeber, 8},
    {M::GriffRadius, 3},
    {M::QuickInfoRadius, 4},
    {M::QuickInfoAbstand, D(9, 6, 9, 8)},
    {M::QuickInfoSchrift, 12},
    {M::QuickInfoBreite, 320},
};

// ---- Input fields, sliders, toggles, progress bars -----------------------------------------

const Massreihe eingabeMasse[] = {
    {M::FeldHoehe, {32, 34, 30, 22, 56, 36, 32}},
    {M::FeldAbstand, D(10, 5, 6, 6)},
    {M::FeldRadius, 4},
    {M::FokuslinieDicke, 2},
    {M::GriffGroesse, 20},
    {M::ReglerPunkt, 12},
    {M::BalkenLinie, 1},
    {M::BalkenAnzeiger, 3},
    {M::KippBreite, {40, 48, 36, 38, 52, 51, 40}},
    {M::KippHoehe, 20},
    {M::KippKnopf, 12},
};

// Profile 1 keeps the selection, caret, active-input, critical and button-surface brushes that
// stood in the dictionary before. Where Mit names a palette entry, MitP1 has to repeat the Nicht,
// since the palette would otherwise overwrite them; where Mit is WieOhne, P1 alone is enough.
// FeldRandFokus is set to null for profile 1, which differs from Nicht: an earlier brush is
// removed. GriffRand is written for profile 2 without a palette and otherwise left alone. Kritisch
// matters beyond the input fields, as the change mark Entfernt copies it at the end of the pass.
const Farbreihe eingabeFarben[] = {
    {.Schluessel = &T::PlatzhalterText,
     .Ohne = K(0x9E000000, 0xC5FFFFFF),
     .Mit = P(7),
     .P2 = K(0x66000000, 0x80FFFFFF),
     .P3 = K(0x80232629, 0x80FCFCFC),
     .P4 = K(0x3F000000, 0x3FFFFFFF),
     .P5 = K(0xFF49454F, 0xFFCAC4D0),
     .P6 = K(0x4D3C3C43, 0x4DEBEBF5)},
    {.Schluessel = &TB::Auswahl, .Ohne = Wie(F::Akzent), .Mit = WieOhne, .P1 = Nicht},
    {.Schluessel = &TB::AuswahlText, .Ohne = Wie(F::TextAufAkzent), .Mit = WieOhne, .P1 = Nicht},
    {.Schluessel = &TB::Caret, .Ohne = Wie(F::TextPrimaer), .Mit = WieOhne, .P1 = Nicht},
    {.Schluessel = &F::EingabeAktiv, .Ohne = K(0xFFFFFFFF, 0xFF1C1C1E), .Mit = P(0), .P1 = Nicht, .MitP1 = Nicht},
    {.Schluessel = &F::Kritisch,
     .Ohne = K(0xFFFF3B30, 0xFFFF453A),
     .Mit = P(2),
     .P1 = Nicht,
     .P2 = K(0xFFE01B24, 0xFFFF7B63),
     .P3 = K(0xFFDA4453),
     .P4 = K(0xFFFF3B30, 0xFFFF453A),
     .P5 = K(0xFFB3261E, 0xFFF2B8B5),
     .P6 = K(0xFFFF3B30, 0xFFFF453A),
     .MitP1 = Nicht},
    {.Schluessel = &F::KnopfFlaeche, .Ohne = K(0xFFFFFFFF), .Mit = P(0), .P1 = Nicht, .MitP1 = Nicht},
    {.Schluessel = &T::FeldRandFokus, .Ohne = Kante(F::Akzent), .Mit = P(2), .P1 = Null, .MitP1 = Null},
    {.Schluessel = &T::GriffRand, .Ohne = Nicht, .Mit = Nicht, .P2 = Wie(F::RandStark)},
};

// ---- Rows, trees, menus, drop-down surfaces, separators, tabs -------------------------------

const Massreihe listenMasse[] = {
    {M::ZeileHoehe, 32},
    {M::ZeileAbstand, D(12, 5, 12, 6)},
    {M::BaumAbstand, D(4, 0, 12, 0)},
    {M::MenueAbstand, D(11, 5, 11, 6)},
    {M::ZeileRadius, 4},
    {M::MarkeBreite, 3},
    {M::MarkeHoehe, 16},
    {M::Einrueckung, 16},
    {M::KlappRadius, 8},
    {M::KlappAbstand, D(0, 2, 0, 2)},
    {M::ReiterHoehe, 0},
    {M::ReiterStrich, 3},
};

// KlappFlaeche, KlappRand and Trennlinie are sources for later families, so this table has to be
// written before the splitter, date, suggestion and drop-down button colours. Within the table
// ZeileFokus copies ZeileUeber and must stay below it. Profile 3 derives its row tints from the
// accent: alpha 51 of 255 is a fifth for a hovered row, 128 about half for a selected one. The
// other profiles use fixed tints, except that 4 and 5 copy a base brush for the selected row.
const Farbreihe listenFarben[] = {
    {.Schluessel = &T::ZeileUeber,
     .Ohne = K(0x0F000000, 0x0BFFFFFF),
     .Mit = P(0),
     .P2 = K(0x12000000, 0x12FFFFFF),
     .P3 = Anteil(F::Akzent, 51),
     .P4 = K(0x0D000000, 0x0DFFFFFF),
     .P5 = K(0x141D1B20, 0x14E6E0E9),
     .P6 = K(0x14767680, 0x1F767680)},
    {.Schluessel = &T::ZeileGewaehlt,
     .Ohne = K(0x0F000000, 0x0BFFFFFF),
     .Mit = P(2),
     .P2 = K(0x1F000000, 0x1FFFFFFF),
     .P3 = Anteil(F::Akzent, 128),
     .P4 = Wie(F::Akzent),
     .P5 = Wie(F::Flaeche),
     .P6 = K(0xFFD1D1D6, 0xFF3A3A3C)},
    {&T::ZeileGewaehltUeber, K(0x18000000, 0x12FFFFFF), P(2)},
    {&T::ZeileGewaehltText, Wie(F::TextPrimaer), P(3)},
    {&T::KlappFlaeche, K(0xFFF9F9F9, 0xFF2C2C2C), P(0)},
    {&T::KlappRand, K(0x0F000000, 0x33000000), P(1)},
    {&T::Trennlinie, K(0x0F000000, 0x12FFFFFF), P(1)},
    {&T::ZeileMarke, Wie(F::Akzent), P(3)},
    {&T::ZeileFokus, Wie(T::ZeileUeber), P(2)},
    {&T::ZeileFokusText, Wie(F::TextPrimaer), P(3)},
};

// ---- Icons ----------------------------------------------------------------------------------

const Massreihe bilderMasse[] = {
    {M::IconGroesse, 16},
};

// Both icon colours come from the dictionary even with a palette: the first row repeats its cell
// in Mit, the second says WieOhne, and either way the same lookup runs. Wie copies
// unconditionally, so a base key without a brush leaves the icon key holding null.
const Farbreihe bilderFarben[] = {
    {&T::Icon, Wie(F::TextPrimaer), Wie(F::TextPrimaer)},
    {&T::IconAus, Wie(F::TextAus), WieOhne},
};

// ---- Data grid ------------------------------------------------------------------------------

const Massreihe gitterMasse[] = {
    {M::GitterZeileHoehe, 32},
    {M::GitterKopfHoehe, 32},
    {M::GitterZellAbstand, D(12, 0, 12, 0)},
};

// No row names a profile, so the grid looks alike in all of them apart from light and dark. The
// alternating row is a faint overlay, black at alpha 7 of 255 in light themes and white at 11 in
// dark ones. With a palette it becomes a fully transparent brush, which drops the banding while
// the key still holds a brush.
const Farbreihe gitterFarben[] = {
    {&T::GitterFlaeche, K(0xFFFFFFFF, 0xFF272727), P(0)},
    {&T::GitterLinie, K(0x14000000, 0x1AFFFFFF), P(1)},
    {&T::GitterKopf, K(0x0F000000, 0x14FFFFFF), P(0)},
    {&T::GitterKopfText, K(0x9E000000, 0xC5FFFFFF), P(1)},
    {&T::GitterKopfUeber, K(0x0F000000, 0x0BFFFFFF), P(2)},
    {&T::GitterKopfGedrueckt, K(0x18000000, 0x12FFFFFF), P(2)},
    {&T::GitterZeileAbwechselnd, K(0x07000000, 0x0BFFFFFF), K(0x00000000)},
};

// ---- Splitter -------------------------------------------------------------------------------

const Massreihe teilerMasse[] = {
    {M::TeilerBreite, 4},
    {M::TeilerTreffer, 8},
    {M::TeilerGriffLaenge, {16, 0, 12, 0, 48, 0, 0}},
};

// TeilerFlaeche follows Trennlinie, which the Listen family writes earlier; its own two colours
// serve only when that key holds no brush. The pressed state is derived from the accent at alpha
// 153, which is 60 percent, and gets null if the accent is no solid colour. The preview stays
// see-through in both cases: alpha 0x55 is a third of 255, and the palette's 128 is about half.
const Farbreihe teilerFarben[] = {
    {&T::TeilerFlaeche, Sonst(T::Trennlinie, 0x14000000, 0x1AFFFFFF), P(1)},
    {&T::TeilerGriff, K(0x66000000, 0x80FFFFFF), P(0)},
    {&T::TeilerUeber, K(0x29000000, 0x33FFFFFF), P(2)},
    {&T::TeilerGedrueckt, Anteil(F::Akzent, 153), P(2)},
    {&T::TeilerVorschau, K(0x55000000, 0x55FFFFFF), P(2, 128)},
};

// ---- Links ----------------------------------------------------------------------------------

const Massreihe verweisMasse[] = {
    {M::VerweisKnopfUnterstrichen, Nein},
};

// These colours are fixed numbers rather than copies of the accent, so changing the accent key
// does not move them. The normal and pressed states have their own pairs for profiles 2 to 6,
// whereas hovered and visited links use one pair for all profiles. Profile 5 in a light theme
// therefore goes from 0xFF6750A4 to 0xFF003E92 under the pointer. With a palette there are only
// two looks: entry 6 for normal and visited, entry 2 for hovered and pressed.
const Farbreihe verweisFarben[] = {
    {.Schluessel = &T::Verweis,
     .Ohne = K(0xFF0067C0, 0xFF99EBFF),
     .Mit = P(6),
     .P2 = K(0xFF1C71D8, 0xFF78AEED),
     .P3 = K(0xFF2980B9, 0xFF1D99F3),
     .P4 = K(0xFF0068DA, 0xFF419CFF),
     .P5 = K(0xFF6750A4, 0xFFD0BCFF),
     .P6 = K(0xFF007AFF, 0xFF0A84FF)},
    {&T::VerweisUeber, K(0xFF003E92, 0xFF60CDFF), P(2)},
    {.Schluessel = &T::VerweisGedrueckt,
     .Ohne = K(0xFF005FB8, 0xFF4CC2FF),
     .Mit = P(2),
     .P2 = K(0xFF154A8E, 0xFF62A0EA),
     .P3 = K(0xFF1B6590, 0xFF1B7AC0),
     .P4 = K(0xFF004EA6, 0xFF2A7FD6),
     .P5 = K(0xFF381E72, 0xFFEADDFF),
     .P6 = K(0xFF0062CC, 0xFF64A8FF)},
    {&T::VerweisBesucht, K(0xFF5C2D91, 0xFFB79CED), P(6)},
};

// ---- Dialogs and message symbols ------------------------------------------------------------

const Massreihe dialogMasse[] = {
    {M::DialogBreiteMin, 320},      {M::DialogBreiteMax, 548},   {M::DialogEckenRadius, {8, 12, 5, 10, 28, 14, 0}},
    {M::DialogAbstand, 24},         {M::DialogKnopfAbstand, 8},  {M::DialogBestaetigenZuletzt, Nein},
    {M::DialogTitelImInhalt, Nein}, {M::DialogTextMittig, Nein}, {M::DialogKnoepfeGestapelt, Nein},
    {M::DialogTextknoepfe, Nein},
};

// Nothing here reads the dictionary, so this family does not depend on the ones before it. A
// single value in K serves light and dark alike, as for the border, the dimming layer and the band
// text. The dimming layer is black at alpha 0x4D, about 30 percent; with a palette it is the
// surface colour at 153, or 60 percent, so a light palette fades the window towards light instead
// of darkening it. The palette also merges the four symbols into the foreground colour and the
// five header bands into the accent, which is why the band text takes entry 3.
const Farbreihe dialogFarben[] = {
    {&T::DialogFlaeche, K(0xFFFFFFFF, 0xFF2B2B2B), P(0)},
    {&T::DialogRand, K(0x66757575), P(1)},
    {&T::DialogFussFlaeche, K(0xFFF3F3F3, 0xFF202020), P(0)},
    {&T::DialogAbdunklung, K(0x4D000000), P(0, 153)},
    {&T::SymbolInfo, K(0xFF0067C0, 0xFF60CDFF), P(1)},
    {&T::SymbolWarnung, K(0xFF9D5D00, 0xFFFCE100), P(1)},
    {&T::SymbolFehler, K(0xFFC42B1C, 0xFFFF99A4), P(1)},
    {&T::SymbolFrage, K(0xFF0067C0, 0xFF60CDFF), P(1)},
    {&T::DialogKopfbandBlau, K(0xFF0067C0, 0xFF005A9E), P(2)},
    {&T::DialogKopfbandGrau, K(0xFF5E5E5E, 0xFF4A4A4A), P(2)},
    {&T::DialogKopfbandGelb, K(0xFF9D5D00, 0xFF7A4A00), P(2)},
    {&T::DialogKopfbandRot, K(0xFFC42B1C, 0xFFA52214), P(2)},
    {&T::DialogKopfbandGruen, K(0xFF0F7B0F, 0xFF107C10), P(2)},
    {&T::DialogKopfbandText, K(0xFFFFFFFF), P(3)},
};

// ---- Calendar (colours first) ---------------------------------------------------------------

const Massreihe kalenderMasse[] = {
    {M::KalenderZelle, 40},
    {M::KalenderZellRadius, 20},
    {M::KalenderHeuteGefuellt, Ja},
    {M::KalenderGesperrtDurchgestrichen, Ja},
    {M::KalenderWochentagLaenge, 2},
    {M::KalenderTitelOben, Ja},
    {M::KalenderBereichAlsBand, Nein},
    {M::KalenderWochentagGross, Nein},
    {M::KalenderHeuteFett, Nein},
    {M::KalenderAuswahlFett, Nein},
    {M::KalenderWochenKopf, Ja},
    {M::KalenderRingDicke, 2},
    {M::KalenderRandDicke, 0},
    {M::KalenderZustandAlsRand, Nein},
    {M::KalenderFettGewicht, 600},
};

// KalenderRand must stay above the two rows that copy it: KalenderAuswahlFlaeche without a palette
// and KalenderHeuteFlaeche with one. The border is transparent by default, so the selected day has
// no visible fill either; profile 3 gives the border a colour, 0xFFBCC0C4 in a light theme, and
// the selection fill takes it over. Palette cells state alpha 255 to make the colour opaque even
// when the palette entry is translucent. The range band is the accent at alpha 51, a fifth.
const Farbreihe kalenderFarben[] = {
    {&T::KalenderFlaeche, Falls(F::FensterHintergrund), P(0, 255)},
    {.Schluessel = &T::KalenderRand, .Ohne = K(0x00000000), .Mit = P(1, 255), .P3 = K(0xFFBCC0C4, 0xFF4D5258)},
    {&T::KalenderTitelText, Falls(F::TextPrimaer), WieOhne},
    {&T::KalenderWochentagText, Falls(F::TextSekundaer), WieOhne},
    {&T::KalenderTagText, Falls(F::TextPrimaer), WieOhne},
    {&T::KalenderAndererMonatText, Falls(F::TextSekundaer), P(7, 255)},
    {&T::KalenderTagUeber, Falls(F::FlaecheUeber), P(2, 255)},
    {&T::KalenderTagGedrueckt, Falls(F::FlaecheGedrueckt), P(1, 255)},
    {&T::KalenderAuswahlFlaeche, Wie(T::KalenderRand), P(2, 255)},
    {&T::KalenderAuswahlText, Falls(F::TextPrimaer), P(3, 255)},
    {&T::KalenderAuswahlRand, Falls(F::Akzent), P(1, 255)},
    {&T::KalenderHeuteFlaeche, Falls(F::Akzent), Wie(T::KalenderRand)},
    {&T::KalenderHeuteText, Falls(F::TextAufAkzent), P(1, 255)},
    {&T::KalenderHeuteRand, Falls(F::TextAufAkzent), P(2, 255)},
    {&T::KalenderGesperrtText, Falls(F::TextAus), WieOhne},
    {&T::KalenderWocheText, Falls(F::TextSekundaer), WieOhne},
    {&T::KalenderBereichFlaeche, Anteil(F::Akzent, 51), P(2, 255)},
};

// ---- Date fields and their drop-down --------------------------------------------------------

const Massreihe datumsMasse[] = {
    {M::DatumsfeldKnopfSymbol, Kalendersymbol},
    {M::DatumsfeldKnopfBreite, 32},
    {M::DatumsfeldDrehknopfBreite, 24},
    {M::DatumsklappeRadius, 8},
    {M::DatumsklappeAbstand, 4},
    {M::DatumsklappeSchatten, Ja},
};

// The drop-down takes over the very brushes of KlappFlaeche and KlappRand, with WieOhne in the
// palette column. Palette colours still arrive, because the Listen family has by then stored
// entries 0 and 1 under those keys. If this table ran before Listen, Wie would copy whatever stood
// there earlier, or null. The segment rows use Falls instead, so a missing base colour leaves
// their keys as they were.
const Farbreihe datumsFarben[] = {
    {&T::DatumsklappeFlaeche, Wie(T::KlappFlaeche), WieOhne},
    {&T::DatumsklappeRand, Wie(T::KlappRand), WieOhne},
    {&T::SegmentAuswahlFlaeche, Falls(F::Akzent), P(2)},
    {&T::SegmentAuswahlText, Falls(F::TextAufAkzent), P(3)},
    {&T::SegmentPlatzhalterText, Falls(F::TextSekundaer), P(7)},
};

// ---- Time picker wheels ---------------------------------------------------------------------

const Massreihe zeitMasse[] = {
    {M::ZeitfeldKnopfSymbol, Uhrsymbol}, {M::WalzeZeilenHoehe, 40},      {M::WalzeZeilen, 7},
    {M::ZeitklappeBreite, 242},          {M::ZeitklappeKnopfleiste, Ja},
};

// The selected row pairs the accent with the text colour meant for it, entries 2 and 3 with a
// palette; changing one without the other can cost legibility. The remaining rows follow normal
// and disabled text. As the palette has no disabled colour, entry 7, the secondary text, stands in
// for it.
const Farbreihe zeitFarben[] = {
    {&T::WalzeAuswahlFlaeche, Falls(F::Akzent), P(2)},
    {&T::WalzeAuswahlText, Falls(F::TextAufAkzent), P(3)},
    {&T::WalzeText, Falls(F::TextPrimaer), P(1)},
    {&T::WalzeTextAus, Falls(F::TextAus), P(7)},
};

// ---- Text selection -------------------------------------------------------------------------

const Farbreihe textauswahlFarben[] = {
    {&T::TextauswahlFlaeche, Wie(F::Akzent), P(2)},
    {&T::TextauswahlText, Wie(F::TextAufAkzent), P(3)},
    {&T::TextauswahlFlaecheOhneFokus, Wie(F::Akzent), P(2)},
};

// ---- Suggestion lists and search field ------------------------------------------------------

const Massreihe vorschlagMasse[] = {
    {M::VorschlagEckenRadius, 8},
    {M::VorschlagSchatten, Ja},
    {M::SuchfeldEckenRadius, 4},
    {M::SuchsymbolRechts, Ja},
};

// The list's surface and border follow the general drop-down keys and get palette colours through
// them, so Listen must have run. The search field names its palette entries itself, because its
// sources are base keys that this pass does not fill. The hit text has the normal text colour, and
// the magnifier and clear button use the secondary text colour without a palette but the full
// foreground with one.
const Farbreihe vorschlagFarben[] = {
    {&T::VorschlagFlaeche, Wie(T::KlappFlaeche), WieOhne},
    {&T::VorschlagRand, Wie(T::KlappRand), WieOhne},
    {&T::VorschlagTrefferText, Falls(F::TextPrimaer), P(1)},
    {&T::SuchsymbolFarbe, Falls(F::TextSekundaer), P(1)},
    {&T::LoeschknopfFarbe, Falls(F::TextSekundaer), P(1)},
    {&T::SuchfeldFlaeche, Falls(F::Flaeche), P(0)},
    {&T::SuchfeldRand, Falls(F::Rand), P(1)},
};

// ---- Drop-down, split and toggle buttons ----------------------------------------------------

const Massreihe klappknopfMasse[] = {
    {M::KlappknopfTrennerAbstand, 0},
    {M::KlappknopfPfeilBreite, 36},
    {M::KlappknopfKlappeRadius, 8},
    {M::KlappknopfKlappeSchatten, Ja},
};

// Unlike the date and suggestion drop-downs, this one names palette entries 0 and 1 directly. The
// colour equals the one Listen stored under KlappFlaeche and KlappRand, but the brush is a new
// object. Without a palette the brushes are shared with those keys, so the Listen family has to
// come first.
const Farbreihe klappknopfFarben[] = {
    {&T::KlappknopfTrenner, Falls(F::Rand), P(1)},
    {&T::KlappknopfKlappeFlaeche, Wie(T::KlappFlaeche), P(0)},
    {&T::KlappknopfKlappeRand, Wie(T::KlappRand), P(1)},
    {&T::UmschaltknopfAn, Falls(F::Akzent), P(2)},
};

// ---- Chips and segmented buttons ------------------------------------------------------------

const Massreihe auswahlknopfMasse[] = {
    {M::ChipHoehe, 28},    {M::ChipRadius, 4},         {M::ChipAbstand, 8},     {M::SegmentHoehe, 32},
    {M::SegmentRadius, 4}, {M::SegmentSchieber, Nein}, {M::SegmentHaken, Nein},
};

// Chips and segments use the same sources state by state, so a change to one set usually belongs
// in the other as well. A selected chip's border equals its fill without a palette, both being the
// accent, and so disappears; with a palette it takes the foreground, entry 1, and stands out
// against the accent fill. Segments have a separator key where chips have a second border key.
const Farbreihe auswahlknopfFarben[] = {
    {&T::ChipFlaeche, Falls(F::Flaeche), P(0)},
    {&T::ChipRand, Falls(F::Rand), P(1)},
    {&T::ChipText, Falls(F::TextPrimaer), P(1)},
    {&T::ChipFlaecheGewaehlt, Falls(F::Akzent), P(2)},
    {&T::ChipRandGewaehlt, Falls(F::Akzent), P(1)},
    {&T::ChipTextGewaehlt, Falls(F::TextAufAkzent), P(3)},
    {&T::SegmentFlaeche, Falls(F::Flaeche), P(0)},
    {&T::SegmentRand, Falls(F::Rand), P(1)},
    {&T::SegmentText, Falls(F::TextPrimaer), P(1)},
    {&T::SegmentFlaecheGewaehlt, Falls(F::Akzent), P(2)},
    {&T::SegmentTextGewaehlt, Falls(F::TextAufAkzent), P(3)},
    {&T::SegmentTrenner, Falls(F::Rand), P(1)},
};

// ---- Spin buttons ---------------------------------------------------------------------------

const Massreihe drehknopfMasse[] = {
    {M::DrehknopfBreite, 28},          {M::DrehknopfSymbolGroesse, 12}, {M::DrehknopfGeteilt, Nein},
    {M::DrehknopfUebereinander, Nein}, {M::DrehknopfPlusMinus, Nein},
};

// The hover fill and the separator are the only colours a spin button has of its own here. Both
// use Falls, so if FlaecheUeber or Rand holds no brush, a value stored earlier survives.
const Farbreihe drehknopfFarben[] = {
    {&T::DrehknopfFlaecheUeber, Falls(F::FlaecheUeber), P(2)},
    {&T::DrehknopfTrenner, Falls(F::Rand), P(1)},
};

// ---- Range slider ---------------------------------------------------------------------------

const Massreihe bereichsreglerMasse[] = {
    {M::BereichsreglerDicke, 4},
    {M::BereichsreglerGriffGroesse, Masswert(M::GriffGroesse, 20)},
};

// The disabled track stays with TextAus even under a palette, since no palette entry stands for a
// disabled state. The selected range takes the accent and the rest of the track the strong border
// colour, or the foreground with a palette, which keeps the two parts distinguishable as long as
// entries 1 and 2 differ.
const Farbreihe bereichsreglerFarben[] = {
    {&T::BereichsreglerSpur, Falls(F::Akzent), P(2)},
    {&T::BereichsreglerSpurAus, Falls(F::TextAus), WieOhne},
    {&T::BereichsreglerBahn, Falls(F::RandStark), P(1)},
};

// ---- Rating ---------------------------------------------------------------------------------

const Massreihe bewertungMasse[] = {
    {M::BewertungGroesse, 20},
    {M::BewertungAbstand, 4},
};

// The preview differs from a set star only without a palette, where it uses the hover accent; with
// one, both take entry 2. The disabled colour comes from the dictionary in either case.
const Farbreihe bewertungFarben[] = {
    {&T::BewertungStern, Falls(F::Akzent), P(2)},
    {&T::BewertungLeer, Falls(F::TextSekundaer), P(1)},
    {&T::BewertungVorschau, Falls(F::AkzentUeber), P(2)},
    {&T::BewertungAus, Falls(F::TextAus), WieOhne},
};

// ---- Colour picker --------------------------------------------------------------------------

const Massreihe farbwahlMasse[] = {
    {M::FarbflaecheRadius, 4}, {M::FarbauswahlRing, 2},    {M::FarbreglerHoehe, 12},
    {M::FarbreglerRadius, 6},  {M::FarbfeldGroesse, 24},   {M::FarbfeldRadius, 4},
    {M::FarbfeldAbstand, 4},   {M::FarbvorschauHoehe, 24}, {M::FarbwahlKlappeBreite, 300},
};

// The two board colours are opaque, so whatever lies behind the board does not mix into the
// pattern. In light themes they are white and a light grey, in dark ones two dark greys; a palette
// replaces them with its surface and foreground, the strongest contrast it is likely to hold.
const Farbreihe farbwahlFarben[] = {
    {&T::FarbflaecheRand, Falls(F::Rand), P(1)},
    {&T::Schachbrett1, K(0xFFFFFFFF, 0xFF3C3C3C), P(0)},
    {&T::Schachbrett2, K(0xFFD9D9D9, 0xFF2A2A2A), P(1)},
};

// ---- Bars, notifications, snackbars, cards; success and warning colours ---------------------

const Massreihe leistenMasse[] = {
    {M::LeisteRadius, {8, 0, 0, 0, 0, 0, 0}},
    {M::BenachrichtigungRadius, 8},
    {M::SnackbarRadius, 4},
    {M::KarteRadius, 8},
};

// These rows write base keys rather than keys of one control, so the values reach other readers
// too: Hinzugefuegt copies Erfolg at the end of the pass. Profile 7 has its own cells here
// although many tables let it fall back to Ohne; in a dark theme it gets the full green
// 0xFF00FF00. Profile 3 uses one value for light and dark. A palette gives success and warning the
// same foreground colour, so colour alone cannot tell them apart there.
const Farbreihe leistenFarben[] = {
    {.Schluessel = &F::Erfolg,
     .Ohne = K(0xFF0F7B0F, 0xFF6CCB5F),
     .Mit = P(1),
     .P7 = K(0xFF008000, 0xFF00FF00),
     .P2 = K(0xFF26A269, 0xFF8FF0A4),
     .P3 = K(0xFF27AE60),
     .P4 = K(0xFF28CD41, 0xFF32D74B),
     .P5 = K(0xFF386A20, 0xFF9CD67D),
     .P6 = K(0xFF34C759, 0xFF30D158)},
    {.Schluessel = &F::Warnung,
     .Ohne = K(0xFF9D5D00, 0xFFFCE100),
     .Mit = P(1),
     .P7 = K(0xFF806000, 0xFFFFFF00),
     .P2 = K(0xFFCD9309, 0xFFF8E45C),
     .P3 = K(0xFFF67400),
     .P4 = K(0xFFFF9500, 0xFFFF9F0A),
     .P5 = K(0xFF7D5700, 0xFFFFB951),
     .P6 = K(0xFFFF9500, 0xFFFF9F0A)},
};

// ---- Docking --------------------------------------------------------------------------------

const Massreihe andockMasse[] = {
    {M::AndockReiterRadius, E(6, 6, 0, 0)},
    {M::AndockFensterRadius, 8},
    {M::AndockLinie, 2},
};

// The active title keeps following the accent and its text key even with a palette, while the
// inactive title, selected tab and bar switch to the surface, entry 0. The title and the bar share
// one source and so look the same in both modes. Wie copies without a check, so a base key that
// holds no brush makes the docking key null.
const Farbreihe andockFarben[] = {
    {&T::AndockTitelAktiv, Wie(F::Akzent), WieOhne}, {&T::AndockTitelAktivText, Wie(F::TextAufAkzent), WieOhne},
    {&T::AndockTitel, Wie(F::FlaecheUeber), P(0)},   {&T::AndockReiterGewaehlt, Wie(F::Flaeche), P(0)},
    {&T::AndockLeiste, Wie(F::FlaecheUeber), P(0)},
};

// ---- Diagram --------------------------------------------------------------------------------

const Farbreihe diagrammFarben[] = {
    {&T::DiagrammKante, Falls(F::TextSekundaer), P(1)},
    {&T::DiagrammAuswahl, Falls(F::Akzent), P(2)},
    {&T::DiagrammHintergrund, Falls(F::FensterHintergrund), P(0)},
};

// ---- Change marks (only into keys that hold nothing yet) ------------------------------------

const Farbreihe aenderungFarben[] = {
    {&T::Hinzugefuegt, Falls(F::Erfolg), WieOhne},
    {&T::Geaendert, Falls(F::Akzent), WieOhne},
    {&T::Entfernt, Falls(F::Kritisch), WieOhne},
};

// ---- The families in filling order ----------------------------------------------------------

const Familie familien[] = {
    {"Eingabe", eingabeMasse, eingabeFarben},
    {"Listen", listenMasse, listenFarben, false, &T::Trennlinie},
    {"Bilder", bilderMasse, bilderFarben},
    {"Gitter", gitterMasse, gitterFarben},
    {"Teiler", teilerMasse, teilerFarben},
    {"Verweise", verweisMasse, verweisFarben},
    {"Dialoge", dialogMasse, dialogFarben},
    {"Kalender", kalenderMasse, kalenderFarben, true},
    {"Datumsfelder", datumsMasse, datumsFarben},
    {"Zeitauswahl", zeitMasse, zeitFarben},
    {"Textauswahl", {}, textauswahlFarben},
    {"Vorschlaege", vorschlagMasse, vorschlagFarben},
    {"Klappknoepfe", klappknopfMasse, klappknopfFarben},
    {"Auswahlknoepfe", auswahlknopfMasse, auswahlknopfFarben},
    {"Drehknoepfe", drehknopfMasse, drehknopfFarben},
    {"Bereichsregler", bereichsreglerMasse, bereichsreglerFarben},
    {"Bewertung", bewertungMasse, bewertungFarben},
    {"Farbwahl", farbwahlMasse, farbwahlFarben},
    {"Leisten", leistenMasse, leistenFarben},
    {"Andocken", andockMasse, andockFarben},
};

// ---- Code colours ---------------------------------------------------------------------------

// Rows 0 to 5, light / dark: keyword, string, number, comment, operator, type, function,
// variable. Row 5 repeats row 3.
const std::array<std::array<Codefarbe, 8>, 6> codepaletten = {{
    {{{0xFF0000FF, 0xFF569CD6},
      {0xFFFF0000, 0xFFCE9178},
      {0xFF098658, 0xFFB5CEA8},
      {0xFF008000, 0xFF57A64A},
      {0xFF808080, 0xFFB4B4B4},
      {0xFF2B91AF, 0xFF4EC9B0},
      {0xFFFF00FF, 0xFFDCDCAA},
      {0xFF1F377F, 0xFF9CDCFE}}},
    {{{0xFF1C71D8, 0xFF99C1F1},
      {0xFF26A269, 0xFF8FF0A4},
      {0xFFC64600, 0xFFFFBE6F},
      {0xFF77767B, 0xFF9A9996},
      {0xFF5E5C64, 0xFFC0BFBC},
      {0xFF9141AC, 0xFFDC8ADD},
      {0xFF1A5FB4, 0xFF62A0EA},
      {0xFFA51D2D, 0xFFF66151}}},
    {{{0xFF1F1C1B, 0xFFCFCFC2},
      {0xFFBF0303, 0xFFF44F4F},
      {0xFFB08000, 0xFFF67400},
      {0xFF898887, 0xFF7A7C7D},
      {0xFFCA60CA, 0xFF3F8058},
      {0xFF0057AE, 0xFF2980B9},
      {0xFF644A9B, 0xFF8E44AD},
      {0xFF0057AE, 0xFF27AEAE}}},
    {{{0xFF9B2393, 0xFFFC5FA3},
      {0xFFC41A16, 0xFFFC6A5D},
      {0xFF1C00CF, 0xFFD0BF69},
      {0xFF5D6C79, 0xFF6C7986},
      {0xFF000000, 0xFFFFFFFF},
      {0xFF0B4F79, 0xFF5DD8FF},
      {0xFF326D74, 0xFF67B7A4},
      {0xFF0F68A0, 0xFF41A1C0}}},
    {{{0xFF7C4DFF, 0xFFC792EA},
      {0xFF91B859, 0xFFC3E88D},
      {0xFFF76D47, 0xFFF78C6C},
      {0xFF90A4AE, 0xFF546E7A},
      {0xFF39ADB5, 0xFF89DDFF},
      {0xFFE2931D, 0xFFFFCB6B},
      {0xFF6182B8, 0xFF82AAFF},
      {0xFFE53935, 0xFFF07178}}},
    {{{0xFF9B2393, 0xFFFC5FA3},
      {0xFFC41A16, 0xFFFC6A5D},
      {0xFF1C00CF, 0xFFD0BF69},
      {0xFF5D6C79, 0xFF6C7986},
      {0xFF000000, 0xFFFFFFFF},
      {0xFF0B4F79, 0xFF5DD8FF},
      {0xFF326D74, 0xFF67B7A4},
      {0xFF0F68A0, 0xFF41A1C0}}},
}};

// Position ties this array to two others: key i takes column i of a codepaletten row, or the
// palette entry named at position i of codeGrundPalette. Reordering it means reordering both, and
// semantischKarte as well, whose numbers point at the same columns.
const std::array<const Pinsel*, 8> codeGrund = {&T::CodeSchluesselwort, &T::CodeZeichenkette, &T::CodeZahl,
                                                &T::CodeKommentar,      &T::CodeOperator,     &T::CodeTyp,
                                                &T::CodeFunktion,       &T::CodeVariable};

// Keywords take the accent, strings entry 6 and comments the secondary text; the other five share
// the foreground. Each number indexes the eight palette colours without a check and must stay
// below 8.
const std::array<std::uint8_t, 8> codeGrundPalette = {2, 6, 1, 7, 1, 1, 1, 1};

// Runs parallel to semantischStandard and semantischKarte, position by position. CodeMakro, the
// last key, maps to 0 and so takes the keyword colour: under profile 4, which reads row 3, that is
// 0xFF9B2393 when the primary text is dark.
const std::array<const Pinsel*, 8> codeSemantisch = {&T::CodeNamensraum, &T::CodeEigenschaft, &T::CodeParameter,
                                                     &T::CodeKonstante,  &T::CodeAufzaehlung, &T::CodeSchnittstelle,
                                                     &T::CodeStruktur,   &T::CodeMakro};

// Namespace, property, parameter, constant, enumeration, interface, struct, macro.
const std::array<Codefarbe, 8> semantischStandard = {{{0xFF000000, 0xFFDCDCDC},
                                                      {0xFF000000, 0xFFDCDCDC},
                                                      {0xFF1F377F, 0xFF9CDCFE},
                                                      {0xFF1F377F, 0xFF4FC1FF},
                                                      {0xFF2B91AF, 0xFFB8D7A3},
                                                      {0xFF2B91AF, 0xFFB8D7A3},
                                                      {0xFF2B91AF, 0xFF86C691},
                                                      {0xFF6F008A, 0xFFBEB7FF}}};

// -1 the primary text brush; 7 the variable colour, 5 the type colour, 0 the keyword colour.
const std::array<std::int8_t, 8> semantischKarte = {-1, -1, 7, 7, 5, 5, 5, 0};

}  // namespace

// The order is part of the contract. Eingabe stores the GriffGroesse that Bereichsregler reads,
// and Listen stores the surface, border and separator that Teiler, Datumsfelder, Vorschlaege and
// Klappknoepfe copy. The name "Eingabe" is compared as text to find the moment for registering the
// input styles, so renaming that entry would silently skip the registration.
std::span<const Familie> Familien() { return familien; }
// Not part of the families: TrageFamilien leaves these rows out, and a theme gets them through
// TrageMasse.
std::span<const Massreihe> AllgemeineMasse() { return allgemein; }
// Kept apart from the families because these rows fill only empty keys and need Erfolg, Akzent and
// Kritisch to be settled. Profile 1 does not write Kritisch in this pass, so there Entfernt
// depends on a value stored before.
std::span<const Farbreihe> Aenderungen() { return aenderungFarben; }
// Colours without measures, written after the code colours under the usual row rules.
std::span<const Farbreihe> Diagramm() { return diagrammFarben; }
// The row is the profile's column capped at 5: profile 5 reads row 4, and profiles 6 and 7 both
// read row 5. The light or dark half follows the brightness of the primary text.
const std::array<std::array<Codefarbe, 8>, 6>& Codepaletten() { return codepaletten; }
const std::array<const Pinsel*, 8>& CodeGrundschluessel() { return codeGrund; }
// Used only with a palette; without one the colours come from Codepaletten.
const std::array<std::uint8_t, 8>& CodeGrundPalette() { return codeGrundPalette; }
// With a palette these eight keys all receive the foreground colour, so the finer distinctions
// vanish.
const std::array<const Pinsel*, 8>& CodeSemantischSchluessel() { return codeSemantisch; }
// Serves only palette row 0, that is the profiles 0, 1 and 8 up; the other rows derive these
// colours through CodeSemantischKarte.
const std::array<Codefarbe, 8>& CodeSemantischStandard() { return semantischStandard; }
// Signed because -1 is a marker and not a column; it must be handled before the value is used as
// an index.
const std::array<std::int8_t, 8>& CodeSemantischKarte() { return semantischKarte; }

}  // namespace varnek::ui::gestalt
