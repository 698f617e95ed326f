#pragma once
// A GTK 4 widget tree laid out as our layout pass lays out a tree: measured across, then down
// at the width, and allocated; for the benches that set GTK's containers beside our panels.
#include <gtk/gtk.h>

#include <vector>

namespace vergleich {

struct GtkLage {
  GtkWidget* wurzel;
  std::vector<GtkWidget*> kinder;
  int breite;
  int hoehe;  // 0: the measured height
  int gemessen = 0;

  GtkLage(GtkWidget* w, int b, int h = 0) : wurzel(g_object_ref_sink(w)), breite(b), hoehe(h) {}
  ~GtkLage() { g_object_unref(wurzel); }
  GtkLage(const GtkLage&) = delete;
  GtkLage& operator=(const GtkLage&) = delete;

  void Lege() {
    int min = 0, nat = 0;
    gtk_widget_measure(wurzel, GTK_ORIENTATION_HORIZONTAL, -1, &min, &nat, nullptr, nullptr);
    gtk_widget_measure(wurzel, GTK_ORIENTATION_VERTICAL, breite, &min, &gemessen, nullptr, nullptr);
    gtk_widget_allocate(wurzel, breite, hoehe > 0 ? hoehe : gemessen, -1, nullptr);
  }
  void AlleUngueltig() {
    for (GtkWidget* k : kinder) gtk_widget_queue_resize(k);
    Lege();
  }
  void EinesUngueltig() {
    gtk_widget_queue_resize(kinder[kinder.size() / 2]);
    Lege();
  }
  void NurWurzel() {
    gtk_widget_queue_resize(wurzel);
    Lege();
  }
};

}  // namespace vergleich
