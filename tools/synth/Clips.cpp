/*
 * Synthesizes the game's sounds as mono sample vectors and lists them in one table. Each recipe
 * fills a Buffer sample by sample or mixes short rendered parts into it, then hands it to Finish
 * for end fades and level. Loops use a wrapping Buffer, so a tail that runs past the end lands on
 * the start, and their steady tones run whole cycles per loop; one-shots drop what runs past the
 * end. Each recipe that needs chance owns a Random with a fixed seed, so its sound depends on the
 * number and order of its draws. AllClips pairs the recipes with the names and flags that main.cpp
 * uses to write the files.
 */
#include "Clips.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "Dsp.h"

namespace synth {

namespace {

// Last step of the recipes. It returns a copy of the samples, so the local Buffer may go away
// afterwards.
std::vector<float> Finish(Buffer& b, double peak) {
    // A loop gets no fades, because a dip to silence at its ends would be heard as a gap on each
    // repeat. The fades come before Normalize, so the peak is measured on what remains after them.
    if (!b.Wraps()) b.EdgeFades(0.003);
    b.Normalize(peak);
    return b.Samples();
}

// Steady filtered noise for a loop, rendered long and closed on itself.
std::vector<float> NoiseBed(double seconds, std::uint32_t seed, double lowCut, double highCut,
                            double fade = 0.25) {
    // The low-pass takes highCut and the high-pass takes lowCut, so what passes is the band
    // between them. The caller must ask for the same length as its Buffer, since the recipes index
    // the bed by the Buffer's positions without a bounds check.
    Random rnd(seed);
    OnePole lo(highCut), hi(lowCut);
    // The extra tail is what CloseLoop blends into the start. For 1 s with a 0.2 s fade, 22050 +
    // 4410 samples are rendered and the loop length is 22050.
    size_t n = size_t(seconds * kRate), extra = size_t(fade * kRate);
    std::vector<float> longer(n + extra);
    // The filters start from zero. These 2000 samples, about 90 ms, are thrown away so that their
    // settling isn't heard at the start of the loop.
    for (int warm = 0; warm < 2000; ++warm) hi.HighPass(lo.LowPass(rnd.Noise()));
    for (float& v : longer) v = float(hi.HighPass(lo.LowPass(rnd.Noise())));
    return CloseLoop(longer, n);
}

std::vector<float> EngineHum() {
    // A four-cylinder diesel at idle: 40 firings a second, ten rounds of the cylinders, so the
    // 1 s loop closes on itself. Each firing is the hard knock of compression ignition (a
    // short burst of high noise, the diesel's clatter) over a thump from the exhaust; the
    // cylinders differ a little, which gives the uneven lope of a big engine.
    Buffer b(1.0, true);
    // Two beds from different seeds: a low one that sounds throughout and a high one that is gated
    // by the knocks below.
    std::vector<float> rumble = NoiseBed(1.0, 11, 30, 220, 0.2);
    std::vector<float> clatter = NoiseBed(1.0, 17, 1200, 5000, 0.2);
    const double strength[4] = {1.0, 0.82, 0.93, 0.76};
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        double firings = 40 * t;
        // The whole part numbers the firing and the fraction gives the time since it began. At t =
        // 0.03 s, firings is 1.2, so this is firing 1, x is 0.2 / 40 = 0.005 s and the strength is
        // 0.82.
        int firing = int(firings);
        double x = (firings - firing) / 40;  // seconds since this firing
        double s = strength[firing % 4];
        double thump = std::exp(-x / 0.007) * std::sin(2 * kPi * 90 * x);
        double knock = clatter[i] * std::exp(-x / 0.0022) * 6;
        // Both tones close on the 1 s loop, with 40 and 10 whole cycles. The 10 Hz part matches
        // one round of the four cylinders, so a new firing rate needs this line and the loop
        // length checked together.
        double tone = Harmonics(40 * t, 10, 1.0) * 0.25 + 0.2 * std::sin(2 * kPi * 10 * t);
        b.At(i) = float(s * (thump * 0.9 + knock) + tone + rumble[i] * 1.4);
    }
    return Finish(b, 0.8);
}

std::vector<float> Click() {
    Buffer b(0.05, false);
    Random rnd(3);
    // The noise has an extra 1 ms decay on top of the 6 ms one, so it colours only the onset and
    // the 1800 Hz tone makes up the rest.
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        b.At(i) = float(std::exp(-t / 0.006) *
                        (std::sin(2 * kPi * 1800 * t) + 0.4 * rnd.Noise() * std::exp(-t / 0.001)));
    }
    return Finish(b, 0.8);
}

std::vector<float> Chime() {
    Buffer b(1.0, false);
    b.Mix(Bell(MidiHz(84), 0.9, 0.35), 0.0);   // C6
    // The second bell ends at 0.12 + 0.85 = 0.97 s, just inside the 1 s buffer. A longer one would
    // be cut off, as this buffer doesn't wrap.
    b.Mix(Bell(MidiHz(88), 0.85, 0.4), 0.12);  // E6
    return Finish(b, 0.8);
}

std::vector<float> Warning() {
    Buffer b(0.7, false);
    for (double start : {0.0, 0.3}) {
        for (size_t i = 0; i < size_t(0.18 * kRate); ++i) {
            double t = double(i) / kRate;
            // The smallest of the three terms wins: a 5 ms rise, a flat top, then a 10 ms fall
            // that reaches zero at 0.18 s. The 0.18 here must stay equal to the one in the loop
            // bound, or the beep ends abruptly or goes negative.
            double env = std::min({1.0, t / 0.005, (0.18 - t) / 0.01});
            // Odd harmonics at falling levels give a hard, square-like beep. The highest, 5000 Hz,
            // is still well below half the sample rate, 11025 Hz.
            double v = std::sin(2 * kPi * 1000 * t) + std::sin(2 * kPi * 3000 * t) / 3 +
                       std::sin(2 * kPi * 5000 * t) / 6;
            b.Add(long((start + t) * kRate), env * v);
        }
    }
    return Finish(b, 0.75);
}

std::vector<float> Coins() {
    Buffer b(1.25, false);
    Random rnd(7);
    for (int k = 0; k < 16; ++k) {
        // The jitter is smaller than the 68 ms spacing, so the pings keep their order. The last
        // starts by 15 * 0.068 + 0.02 = 1.04 s and lasts 0.2 s, which just fits the 1.25 s buffer.
        double at = k * 0.068 + rnd.Range(0, 0.02);
        double f = rnd.Range(2400, 4200);
        std::vector<float> ping = Bell(f, 0.2, 0.09);
        b.Mix(ping, at, rnd.Range(0.5, 1.0));
    }
    return Finish(b, 0.7);
}

std::vector<float> AirBrake() {
    Buffer b(1.0, false);
    Random rnd(5);
    BandPass bp(4000, 0.8);
    OnePole thump(180);
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        // The band is retuned for each sample, sliding from 4000 Hz down to 2500 Hz at the end of
        // the clip, so the hiss darkens as the pressure drops.
        bp.Set(4000 - 1500 * t, 0.8);
        // A 10 ms rise, full level until 0.45 s, then an exponential fall. About 3 percent is left
        // at 1 s, which the end fade in Finish takes to zero.
        double env = std::min(1.0, t / 0.01) * (t < 0.45 ? 1.0 : std::exp(-(t - 0.45) / 0.15));
        double hiss = bp.Run(rnd.Noise()) * env;
        double low = thump.LowPass(rnd.Noise()) * std::exp(-t / 0.05) * 3;
        b.At(i) = float(hiss + low);
    }
    return Finish(b, 0.7);
}

std::vector<float> Explosion() {
    Buffer b(1.8, false);
    Random rnd(13);
    OnePole lp(3000);
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        // The cutoff falls from 3000 Hz towards 200 Hz, so the blast begins bright and ends as a
        // rumble. At 0.25 s it is about 1230 Hz.
        lp.SetCutoff(200 + 2800 * std::exp(-t / 0.25));
        double noise = lp.LowPass(rnd.Noise()) * std::exp(-t / 0.5);
        double f = 30 + 40 * std::exp(-t / 0.1);
        double thump = std::sin(2 * kPi * f * t) * std::exp(-t / 0.35) * 0.8;
        // Roughly 0.15 percent of the samples get a spike, about 33 a second, fading over time.
        // The second draw happens only when the first one passes, so changing the threshold also
        // shifts the noise that follows.
        double crackle = rnd.Uniform() > 0.9985 ? rnd.Noise() * std::exp(-t / 0.6) : 0;
        b.At(i) = float(noise * 2 + thump + crackle);
    }
    return Finish(b, 0.9);
}

std::vector<float> Splash() {
    Buffer b(1.1, false);
    Random rnd(17);
    BandPass bp(1500, 0.7);
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.015) * std::exp(-t / 0.28);
        b.At(i) = float(bp.Run(rnd.Noise()) * env * 2);
    }
    // The bubbles draw from the generator after the noise loop has used it, so a change to the
    // buffer's length changes their times and pitches too. The latest ends by 0.8 + 0.07 = 0.87 s,
    // inside the 1.1 s buffer.
    for (int k = 0; k < 14; ++k) {  // bubbles: short rising chirps
        double at = rnd.Range(0.05, 0.8), f0 = rnd.Range(400, 900), len = rnd.Range(0.03, 0.07);
        std::vector<float> bubble(size_t(len * kRate));
        double phase = 0;
        for (size_t i = 0; i < bubble.size(); ++i) {
            double t = double(i) / kRate;
            // Phase is summed in cycles because the pitch moves: it climbs from f0 to 2.5 times f0
            // over the bubble. The half-sine envelope starts and ends at zero, so no bubble
            // clicks.
            phase += (f0 * (1 + 1.5 * t / len)) / kRate;
            bubble[i] = float(std::sin(2 * kPi * phase) * std::sin(kPi * t / len));
        }
        b.Mix(bubble, at, 0.25 * std::exp(-at / 0.5));
    }
    return Finish(b, 0.75);
}

std::vector<float> Rain() {
    Buffer b(4.0, true);
    std::vector<float> bed = NoiseBed(4.0, 19, 300, 3500, 0.3);
    for (size_t i = 0; i < b.Size(); ++i) b.At(i) = bed[i];
    Random rnd(23);
    for (int k = 0; k < 160; ++k) {  // drops on leaves and the roof
        // A drop may start right before 4 s; the wrapping buffer carries its tail to the start, so
        // drops need not avoid the seam.
        double at = rnd.Range(0, 4.0), f = rnd.Range(1500, 5000);
        b.Mix(Pluck(f, 0.03, 0.006, 1), at, rnd.Range(0.05, 0.2));
    }
    return Finish(b, 0.5);
}

std::vector<float> IndicatorTick() {
    // One blink cycle: tick at 0, tock at 0.4 s; loops at the indicator's rate.
    Buffer b(0.8, true);
    Random rnd(29);
    // Both pairs must hold two doubles. Writing 0 instead of 0.0 would give the list mixed types,
    // and it would not compile.
    for (auto [at, f] : {std::pair{0.0, 2600.0}, std::pair{0.4, 2000.0}}) {
        std::vector<float> tick(size_t(0.02 * kRate));
        for (size_t i = 0; i < tick.size(); ++i) {
            double t = double(i) / kRate;
            tick[i] = float(std::exp(-t / 0.003) * (std::sin(2 * kPi * f * t) + 0.5 * rnd.Noise()));
        }
        b.Mix(tick, at);
    }
    return Finish(b, 0.7);
}

std::vector<float> DayAmbience() {
    Buffer b(6.0, true);
    std::vector<float> wind = NoiseBed(6.0, 31, 60, 500, 0.5);
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        double gust =
            0.6 + 0.3 * std::sin(2 * kPi * t / 6) + 0.1 * std::sin(2 * kPi * t / 2);  // whole periods
        b.At(i) = float(wind[i] * gust * 2.5);
    }
    Random rnd(37);
    for (int call = 0; call < 7; ++call) {  // birds: short groups of rising and falling chirps
        // The latest group starts by 6 * 0.85 + 0.3 = 5.4 s, so the calls are spread over the
        // whole 6 s loop.
        double at = call * 0.85 + rnd.Range(0, 0.3);
        int notes = 2 + int(rnd.Range(0, 3));
        double base = rnd.Range(2600, 3800);
        for (int k = 0; k < notes; ++k) {
            double len = rnd.Range(0.05, 0.09), up = rnd.Uniform() > 0.5 ? 1 : -1;
            std::vector<float> chirp(size_t(len * kRate));
            double phase = 0;
            for (size_t i = 0; i < chirp.size(); ++i) {
                double t = double(i) / kRate, x = t / len;
                // The pitch glides to 1.35 or 0.65 times the base over the chirp. The highest
                // reachable is 3800 * 1.35 = 5130 Hz, below half the sample rate.
                phase += base * (1 + up * 0.35 * x) / kRate;
                chirp[i] = float(std::sin(2 * kPi * phase) * std::sin(kPi * x));
            }
            b.Mix(chirp, at + k * (len + 0.04), 0.35);
        }
    }
    return Finish(b, 0.45);
}

std::vector<float> NightAmbience() {
    Buffer b(6.0, true);
    std::vector<float> wind = NoiseBed(6.0, 41, 50, 300, 0.5);
    for (size_t i = 0; i < b.Size(); ++i) b.At(i) = wind[i] * 1.2f;
    Random rnd(43);
    // Two crickets: three-pulse chirps every 0.5 s and 0.6 s (12 and 10 in the 6 s loop).
    for (auto [period, hz, gain] : {std::tuple{0.5, 4400.0, 0.3}, std::tuple{0.6, 4750.0, 0.2}}) {
        // Only the first chirp's time is random; the rest follow at the exact period. As the
        // period divides the 6 s loop, the gap across the seam equals the others, and a period
        // that doesn't divide it would make the cricket stumble on each repeat.
        for (double at = rnd.Range(0, 0.2); at < 6.0; at += period) {
            for (int p = 0; p < 3; ++p) {
                std::vector<float> pulse(size_t(0.018 * kRate));
                for (size_t i = 0; i < pulse.size(); ++i) {
                    double t = double(i) / kRate;
                    pulse[i] = float(std::sin(2 * kPi * hz * t) * std::sin(kPi * t / 0.018));
                }
                // Pulses of 18 ms start 30 ms apart, which leaves 12 ms of silence between them.
                b.Mix(pulse, at + p * 0.03, gain);
            }
        }
    }
    return Finish(b, 0.4);
}

// Menu music: 32 bars at 120 beats a minute (64 s before it repeats) in four sections of eight
// bars: A (C G Am F twice, the theme), B (Am F C G, the answer, with a clap on 2 and 4), A again
// an octave up with a counter line, and a bridge (F G Em Am, F G C C) that thins out into the
// start. The melody walks the chord tones and the steps between them, from a fixed seed.
std::vector<float> MenuMusic() {
    const double beat = 0.5;
    const int bars = 32;
    // The wrap matters here: the last melody note starts at 63.5 s and rings for 0.95 s, so its
    // final 0.45 s sounds under the first bar of the repeat.
    Buffer b(bars * 4 * beat, true);
    struct Chord {
        int root;  // midi, bass octave
        int tones[3];
    };
    const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}},
        Em{40, {59, 64, 67}};
    // One chord per bar, so the number of entries must match bars; missing ones would be
    // zero-filled and play as note 0.
    const Chord song[bars] = {C, G, Am, F, C, G, Am, F, Am, F, C,  G,  Am, F, C, G,
                              C, G, Am, F, C, G, Am, F, F,  G, Em, Am, F,  G, C, C};
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    auto inScale = [&](int midi) {
        for (int d : scale)
            if ((midi % 12 + 12) % 12 == d) return true;
        return false;
    };
    // Rhythms of a bar, in beats: the theme's, the answer's and the bridge's.
    const std::vector<std::vector<double>> rhythms = {
        {0, 1, 1.5, 2, 3}, {0, 0.5, 1, 2, 2.5, 3}, {0, 1.5, 2, 3, 3.5}, {0, 2, 3}};
    // Melody, claps and hats share this generator. Changing the length of a clap or hat, or adding
    // a draw anywhere in the loop, therefore changes the tune in the bars that follow.
    Random rnd(53);
    // The melody's last note before any lift. It carries over from bar to bar and between
    // sections, which keeps the line connected.
    int last = 76;
    for (int bar = 0; bar < bars; ++bar) {
        const int section = bar / 8;
        const Chord& ch = song[bar];
        const double start = bar * 4 * beat;
        // The theme ends each group of four bars on the sparse rhythm 3. The bridge alternates
        // rhythms 2 and 3, and the answer keeps to rhythm 1.
        const std::vector<double>& rhythm =
            section == 3 ? rhythms[bar % 2 ? 3 : 2] : rhythms[section == 1 ? 1 : (bar % 4 == 3 ? 3 : 0)];
        const int lift = section == 2 ? 12 : 0;
        for (size_t k = 0; k < rhythm.size(); ++k) {
            // In beats, up to the next note or the end of the bar. In the theme's rhythm the note
            // at 1 lasts 0.5 and the one at 3 lasts 1.
            const double len = (k + 1 < rhythm.size() ? rhythm[k + 1] : 4.0) - rhythm[k];
            // A chord tone on the strong beats, a step from the last note between them.
            int note = last;
            // Beats 0 and 2 are in all four rhythms, so each bar states its chord twice. The exact
            // comparison works because these beats are exact in binary.
            if (std::fmod(rhythm[k], 2.0) == 0) {
                int best = 0, bestDistance = 99;
                for (int tone : ch.tones)
                    for (int octave : {12, 24}) {
                        const int cand = tone + octave;
                        // Nearest tone wins, with 0 to 2 added at random so near ties vary. From
                        // 76 over C, 76 itself scores at most 2 while 79 scores at least 3, so the
                        // tune stays. The draw comes before the range test, so rejected candidates
                        // use one as well.
                        const int d = std::abs(cand - last) + int(rnd.Range(0, 3));
                        if (d < bestDistance && cand >= 67 && cand <= 84) bestDistance = d, best = cand;
                    }
                // best stays 0 only when no tone falls within 67 to 84. Each chord in the song has
                // one that does, so the fallback matters only for new chords.
                note = best ? best : ch.tones[0] + 12;
            } else {
                const int dir = rnd.Uniform() < 0.5 ? -1 : 1;
                // Moves on by semitones until it meets a scale note: from 76, up gives 77, while
                // down passes 75 and stops at 74. Three times in ten it goes one scale step
                // further.
                note = last + dir;
                while (!inScale(note)) note += dir;
                if (rnd.Uniform() < 0.3) {
                    note += dir;
                    while (!inScale(note)) note += dir;
                }
                // Both limits are themselves scale notes, G and C, so clamping can't put the
                // melody out of key.
                note = std::clamp(note, 67, 84);
            }
            last = note;
            // The lift is added only to the sounding pitch and not to last, so the walk stays
            // within 67 to 84 while section 2 is heard from 79 to 96. The extra 0.45 s lets a note
            // ring over the next one.
            b.Mix(Pluck(MidiHz(note + lift), len * beat + 0.45, 0.35, 4, 1.6), start + rhythm[k] * beat, 0.5);
        }
        if (section == 2)  // the counter line: the chord's top tone, held, under the lifted theme
            b.Mix(Pluck(MidiHz(ch.tones[2] + 12), 4 * beat, 1.2, 3, 1.8, 0.04), start, 0.22);
        // The pad, softer in the bridge, gone in its last two bars but for a breath.
        const double padGain = section == 3 ? (bar >= 30 ? 0.05 : 0.08) : 0.12;
        for (int tone : ch.tones) {
            std::vector<float> pad(size_t(4 * beat * kRate));
            const double hz = MidiHz(tone);
            for (size_t i = 0; i < pad.size(); ++i) {
                const double t = double(i) / kRate, len = 4 * beat;
                // The pads of neighbouring bars meet end to end, so each fades in and out within
                // its own 2 s to avoid a click at the chord change.
                const double env = std::min({1.0, t / 0.15, (len - t) / 0.2}) * 0.8;
                pad[i] = float(env * Harmonics(hz * t, 5, 2.0));
            }
            b.Mix(pad, start, padGain);
        }
        const double bassBeats[] = {0.0, 2.0, 3.5};
        for (double at : bassBeats) {
            if (at == 3.5 && section != 1) continue;  // the answer walks a little more
            b.Mix(Pluck(MidiHz(ch.root), 0.9 * beat * 2, 0.3, 6, 1.0, 0.01), start + at * beat, 0.35);
        }
        for (int k = 0; k < 4; ++k) {
            const double at = start + k * beat;
            if (k % 2 == 0 && !(section == 3 && bar >= 30)) {  // soft kick on beats 1 and 3
                std::vector<float> kick(size_t(0.18 * kRate));
                double phase = 0;
                for (size_t i = 0; i < kick.size(); ++i) {
                    const double t = double(i) / kRate;
                    // The pitch drops from 105 Hz towards 45 Hz within a few hundredths of a
                    // second, which gives the kick its punch.
                    phase += (45 + 60 * std::exp(-t / 0.03)) / kRate;
                    kick[i] = float(std::sin(2 * kPi * phase) * std::exp(-t / 0.08));
                }
                b.Mix(kick, at, 0.45);
            }
            if (section == 1 && k % 2 == 1) {  // a clap on 2 and 4
                std::vector<float> clap(size_t(0.12 * kRate));
                OnePole bp(1800);
                for (size_t i = 0; i < clap.size(); ++i)
                    clap[i] = float(bp.LowPass(rnd.Noise()) * std::exp(-double(i) / kRate / 0.03));
                b.Mix(clap, at, 0.3);
            }
            std::vector<float> hat(size_t(0.03 * kRate));  // off-beat hat
            OnePole hp(6000);
            for (size_t i = 0; i < hat.size(); ++i)
                hat[i] = float(hp.HighPass(rnd.Noise()) * std::exp(-double(i) / kRate / 0.008));
            b.Mix(hat, at + 0.5 * beat, section == 3 ? 0.07 : 0.12);
        }
    }
    return Finish(b, 0.6);
}

// Brass-like tone: saw harmonics with a soft attack.
std::vector<float> Horn(double hz, double seconds, double release, double vibrato = 0) {
    std::vector<float> out(size_t(seconds * kRate));
    // Phase is summed because vibrato bends the pitch 5.5 times a second. The vibrato argument is
    // a fraction of hz: 0.004 sways it by 0.4 percent.
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        phase += hz * (1 + vibrato * std::sin(2 * kPi * 5.5 * t)) / kRate;
        // A 30 ms rise, and a straight fall over the last release seconds. The first notes of
        // LevelComplete, 0.16 s with a 0.05 s release, are at full level from 0.03 to 0.11 s.
        double env = std::min(1.0, t / 0.03) * std::min(1.0, (seconds - t) / release);
        out[i] = float(env * Harmonics(phase, 7, 1.3));
    }
    return out;
}

std::vector<float> LevelComplete() {
    Buffer b(2.0, false);
    const int run[] = {72, 76, 79};
    // The notes overlap by 30 ms, and the third ends at 0.26 + 0.16 = 0.42 s, just as the chord
    // and bell come in. Changing the spacing means moving that entry as well.
    for (int k = 0; k < 3; ++k) b.Mix(Horn(MidiHz(run[k]), 0.16, 0.05), k * 0.13, 0.6);
    for (int tone : {72, 76, 79, 84}) b.Mix(Horn(MidiHz(tone), 1.5, 0.9, 0.004), 0.42, 0.35);
    b.Mix(Bell(MidiHz(96), 1.2, 0.4), 0.42, 0.25);
    return Finish(b, 0.8);
}

std::vector<float> LevelFail() {
    Buffer b(1.6, false);
    const int fall[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) b.Mix(Horn(MidiHz(fall[k] - 12), 0.28, 0.08), k * 0.3, 0.6);
    // The final, lower note wavers more and lasts until 1.6 s, exactly the buffer's length, so a
    // longer one would lose its release.
    b.Mix(Horn(MidiHz(64 - 12), 0.7, 0.4, 0.012), 0.9, 0.6);
    return Finish(b, 0.8);
}

std::vector<float> SeatbeltWarning() {
    Buffer b(1.3, false);
    for (double at : {0.0, 0.45, 0.9}) b.Mix(Bell(MidiHz(81), 0.4, 0.18), at);
    return Finish(b, 0.7);
}

std::vector<float> EngineStart() {
    Buffer b(1.8, false);
    Random rnd(53);
    OnePole lp(400);
    double phase = 0;
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        double v = 0;
        // The starter runs until 0.8 s and the engine begins at 0.7 s. Both add to v, so they
        // overlap for 0.1 s and leave no hole between them.
        if (t < 0.8) {  // starter motor turning the engine over, about 9 strokes a second
            double stroke = 0.5 + 0.5 * std::sin(2 * kPi * 9 * t);
            // Squaring the stroke narrows its peaks and widens the quiet between them, so the
            // motor seems to labour.
            v = (lp.LowPass(rnd.Noise()) * 2 + 0.3 * Harmonics(110 * t, 4, 1.2)) * stroke * stroke;
        }
        if (t >= 0.7) {  // it catches: a rev, then idle at the hum's 40 Hz
            double x = t - 0.7;
            // The rev peaks at about 65 Hz some 80 ms after the catch, then sinks to within half a
            // hertz of 40 by the end of the clip, close to where EngineHum takes over.
            double hz = 40 + 35 * std::exp(-x / 0.25) * std::min(1.0, x / 0.08);
            phase += hz / kRate;
            double level = std::min(1.0, x / 0.05) * (0.6 + 0.4 * std::exp(-x / 0.4));
            v += level * Harmonics(phase, 8, 1.1) * 0.6;
        }
        b.At(i) = float(v);
    }
    return Finish(b, 0.8);
}

std::vector<float> Whoosh() {
    Buffer b(0.6, false);
    Random rnd(59);
    BandPass bp(500, 1.5);
    for (size_t i = 0; i < b.Size(); ++i) {
        // x runs from 0 to 1 over the clip, so the 0.6 must equal the buffer's length. The band
        // then sweeps from 500 Hz up to 3000 and back, loudest in the middle.
        double t = double(i) / kRate, x = t / 0.6;
        bp.Set(500 + 2500 * std::sin(kPi * x), 1.5);
        b.At(i) = float(bp.Run(rnd.Noise()) * std::sin(kPi * x) * std::sin(kPi * x));
    }
    return Finish(b, 0.6);
}

std::vector<float> Bump() {
    Buffer b(0.35, false);
    Random rnd(61);
    OnePole lp(300);
    double phase = 0;
    for (size_t i = 0; i < b.Size(); ++i) {
        double t = double(i) / kRate;
        // The pitch falls quickly from 90 Hz towards 50, so it is heard as a knock more than as a
        // note.
        phase += (50 + 40 * std::exp(-t / 0.03)) / kRate;
        b.At(i) = float((std::sin(2 * kPi * phase) + lp.LowPass(rnd.Noise()) * 2) * std::exp(-t / 0.07));
    }
    return Finish(b, 0.8);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The loop flag only describes a clip: it must be kept in step with the wrap argument
// in its recipe by hand. Names must be unique, because main.cpp makes the file name from them and
// a repeated one would overwrite the earlier file.
const std::vector<ClipRecipe>& AllClips() {
    static const std::vector<ClipRecipe> clips = {
        {"engine_hum", true, false, "diesel engine at idle: four cylinders knocking 40 times a second",
         EngineHum},
        {"engine_start", false, false, "starter motor, then the engine catches and idles", EngineStart},
        {"click", false, false, "button click", Click},
        {"chime", false, false, "two-note bell, route marker passed", Chime},
        {"warning", false, false, "two short beeps, clock running out", Warning},
        {"coins", false, false, "cascade of coin pings while cash counts up", Coins},
        {"air_brake", false, false, "air-brake hiss", AirBrake},
        {"explosion", false, false, "stone explosion", Explosion},
        {"splash", false, false, "vehicle into deep water", Splash},
        {"bump", false, false, "dull knock, obstacle bump", Bump},
        {"whoosh", false, false, "swoosh of sliding menus and bonus cards", Whoosh},
        {"rain", true, true, "steady rain with drops", Rain},
        {"indicator_tick", true, false, "indicator tick-tock, one blink cycle", IndicatorTick},
        {"seatbelt_warning", false, false, "three soft dings", SeatbeltWarning},
        {"day_ambience", true, true, "wind and birds", DayAmbience},
        {"night_ambience", true, true, "crickets and a faint wind", NightAmbience},
        {"menu_music", true, true, "a 64 s piece in four sections at 120 bpm", MenuMusic},
        {"level_complete", false, false, "fanfare jingle", LevelComplete},
        {"level_fail", false, false, "falling sting", LevelFail},
    };
    return clips;
}

}  // namespace synth
