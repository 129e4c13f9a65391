#pragma once
// Small building blocks for synthesizing the game's sounds: a mono buffer that can wrap
// around (so loops join without a seam), oscillators, noise, filters and envelopes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

double MidiHz(double note);

// Deterministic noise: the same clips come out on every run.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Uniform();  // 0..1
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Noise() { return 2 * Uniform() - 1; }  // -1..1

  private:
    std::uint32_t state_;
};

// Mono samples in -1..1 (before the final level). Writes past the end either wrap (loops)
// or are dropped (one-shots).
class Buffer {
  public:
    Buffer(double seconds, bool wrap);
    size_t Size() const { return s_.size(); }
    double Seconds() const { return double(s_.size()) / kRate; }
    bool Wraps() const { return wrap_; }
    float& At(size_t i) { return s_[i]; }
    void Add(long index, double v);
    void Mix(const std::vector<float>& part, double atSeconds, double gain = 1);
    // Peak to `peak` (0..1).
    void Normalize(double peak);
    // Short fades at both ends so a one-shot starts and ends without a click.
    void EdgeFades(double seconds);
    const std::vector<float>& Samples() const { return s_; }

  private:
    std::vector<float> s_;
    bool wrap_;
};

// One-pole and biquad filters (state kept between calls).
class OnePole {
  public:
    explicit OnePole(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double hz);
    double LowPass(double x) { return y_ += a_ * (x - y_); }
    double HighPass(double x) { return x - LowPass(x); }

  private:
    double a_ = 0, y_ = 0;
};

class BandPass {
  public:
    BandPass(double centreHz, double q) { Set(centreHz, q); }
    void Set(double centreHz, double q);
    double Run(double x);

  private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sum of harmonics 1..count with amplitude 1/k^tilt at phase p (cycles).
double Harmonics(double phase, int count, double tilt);
// A tone with exponential decay after a short attack: freq in Hz, all times in seconds.
std::vector<float> Pluck(double hz, double seconds, double decay, int harmonics = 3, double tilt = 1.5,
                         double attack = 0.004);
// A bell: inharmonic partials with their own decays.
std::vector<float> Bell(double hz, double seconds, double decay);
// Loop seam: crossfades the last `seconds` of a buffer rendered `seconds` too long into its start.
std::vector<float> CloseLoop(const std::vector<float>& longer, size_t loopLength);

}  // namespace synth
