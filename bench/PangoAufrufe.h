#pragma once
// The few Pango and GObject calls the text benches' peer needs, declared here: the benches
// compile without those headers' include folders.
extern "C" {
struct PangoFontMap;
struct PangoContext;
struct PangoLayout;
struct PangoFontDescription;
struct PangoRectangle {
  int x, y, width, height;
};
PangoFontMap* pango_ft2_font_map_new();
PangoContext* pango_font_map_create_context(PangoFontMap* karte);
PangoLayout* pango_layout_new(PangoContext* kontext);
PangoFontDescription* pango_font_description_from_string(const char* text);
void pango_font_description_free(PangoFontDescription* beschreibung);
void pango_layout_set_font_description(PangoLayout* layout, const PangoFontDescription* beschreibung);
void pango_layout_set_width(PangoLayout* layout, int breite);
void pango_layout_set_text(PangoLayout* layout, const char* text, int laenge);
void pango_layout_get_extents(PangoLayout* layout, PangoRectangle* tinte, PangoRectangle* logisch);
int pango_layout_get_line_count(PangoLayout* layout);
void g_object_unref(void* objekt);
}
