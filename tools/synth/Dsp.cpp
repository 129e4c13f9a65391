/*
 * Builds mono sound as float samples at kRate. Harmonics supplies the waveform for Pluck, while
 * Bell sums its own decaying sines; both return parts that Buffer::Mix can place on a timeline
 * through Add, which decides whether overrunning samples wrap or are dropped. Random and the
 * filters carry state between calls, so the order of calls shapes the output.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A xorshift step never turns a nonzero state into zero, and the constructor replaces a zero seed,
// which would otherwise yield zeros forever. The result stays below 1.
double Random::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 4294967296.0;
}

Buffer::Buffer(double seconds, bool wrap) : s_(size_t(std::lround(seconds * kRate)), 0.f), wrap_(wrap) {}

void Buffer::Add(long index, double v) {
    const long n = long(s_.size());
    if (n == 0) return;
    if (wrap_) {
        // % keeps the sign of a negative index: with n = 100, -1 stays -1 and becomes 99 below.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    s_[size_t(index)] += float(v);
}

void Buffer::Mix(const std::vector<float>& part, double atSeconds, double gain) {
    const long start = std::lround(atSeconds * kRate);
    for (size_t i = 0; i < part.size(); ++i) Add(start + long(i), part[i] * gain);
}

void Buffer::Normalize(double peak) {
    float top = 0;
    for (float v : s_) top = std::max(top, std::fabs(v));
    // Silence has no peak to scale by, so it is left as is.
    if (top <= 0) return;
    const float g = float(peak / top);
    for (float& v : s_) v *= g;
}

void Buffer::EdgeFades(double seconds) {
    // Capped at half the buffer so that the two fades never overlap.
    const size_t n = std::min(s_.size() / 2, size_t(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        s_[i] *= g;
        s_[s_.size() - 1 - i] *= g;
    }
}

void OnePole::SetCutoff(double hz) {
    a_ = 1 - std::exp(-2 * kPi * hz / kRate);
}

void BandPass::Set(double centreHz, double q) {
    // RBJ cookbook band-pass with 0 dB peak gain.
    double w = 2 * kPi * centreHz / kRate;
    double alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
}

double BandPass::Run(double x) {
    double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first, or x1_ and y1_ would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// The sum isn't normalized: count 3 with tilt 1.5 can approach 1 + 0.35 + 0.19 = 1.54.
double Harmonics(double phase, int count, double tilt) {
    double v = 0;
    for (int k = 1; k <= count; ++k) v += std::sin(2 * kPi * k * phase) / std::pow(k, tilt);
    return v;
}

std::vector<float> Pluck(double hz, double seconds, double decay, int harmonics, double tilt, double attack) {
    std::vector<float> out(size_t(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        out[i] = float(env * Harmonics(hz * t, harmonics, tilt));
    }
    return out;
}

std::vector<float> Bell(double hz, double seconds, double decay) {
    static const double ratio[] = {1.0, 2.0, 2.76, 5.40, 8.93};
    static const double amp[] = {1.0, 0.5, 0.35, 0.15, 0.06};
    static const double life[] = {1.0, 0.7, 0.45, 0.25, 0.15};
    std::vector<float> out(size_t(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double v = 0;
        for (int p = 0; p < 5; ++p) {
            // Skips partials near or above half of kRate, which would alias: at hz = 2000, 5.40
            // gives 10800, over the 9922.5 limit.
            if (hz * ratio[p] > kRate * 0.45) continue;
            v += amp[p] * std::exp(-t / (decay * life[p])) * std::sin(2 * kPi * hz * ratio[p] * t);
        }
        out[i] = float(v * std::min(1.0, t / 0.002));
    }
    return out;
}

// With 120 samples and loopLength 100, fade is 20. Sample 0 becomes longer[100], the natural
// successor of the loop's last sample, longer[99], so the repeat is continuous. Without an
// overhang the samples are copied unchanged.
std::vector<float> CloseLoop(const std::vector<float>& longer, size_t loopLength) {
    std::vector<float> out(longer.begin(), longer.begin() + long(std::min(loopLength, longer.size())));
    const size_t fade = longer.size() > loopLength ? longer.size() - loopLength : 0;
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        // Equal-power crossfade of the overhang into the start.
        double g = double(i) / double(fade);
        out[i] = float(out[i] * std::sin(g * kPi / 2) + longer[loopLength + i] * std::cos(g * kPi / 2));
    }
    return out;
}

}  // namespace synth
