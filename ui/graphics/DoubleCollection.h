#pragma once
// A list of doubles that may change on any thread, used as a dash pattern: the lengths count
// in stroke thicknesses, as the pen counts them. It tells at most 1024 observers of each
// change; they are held weakly and told under the list's lock, so they only note the change.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace varnek::ui {

class DoubleCollection {
public:
  static constexpr std::int32_t HoechstBeobachter = 1024;

  // Called on the changing thread; must not touch the list.
  class Beobachter {
  public:
    virtual ~Beobachter() = default;
    virtual void ListeGeaendert() noexcept = 0;
  };

  DoubleCollection() = default;
  DoubleCollection(std::initializer_list<double> werte) : DoubleCollection(std::span<const double>(werte)) {}
  explicit DoubleCollection(std::span<const double> werte);
  DoubleCollection(const DoubleCollection&) = delete;
  DoubleCollection& operator=(const DoubleCollection&) = delete;

  std::int32_t Count() const;
  double operator[](std::int32_t index) const;
  void Add(double wert);
  void Set(std::int32_t index, double wert);
  void RemoveAt(std::int32_t index);
  void Clear();
  // Replaces the content of `ziel` with the values; keeps its buffer where they fit.
  void KopiereIn(std::vector<double>& ziel) const;

  // False when the list already has HoechstBeobachter living observers.
  bool Beobachte(const std::weak_ptr<Beobachter>& beobachter);
  void Vergiss(const Beobachter* beobachter);
  std::int32_t Beobachterzahl() const;

private:
  static double Pruefe(double wert);
  void Melde();

  mutable std::mutex sperre_;
  std::vector<double> werte_;
  std::vector<std::weak_ptr<Beobachter>> beobachter_;
};

}  // namespace varnek::ui
