/*
 * Turns a recorded run into bytes and back, on two levels. ReplayWriter packs a frame as a bit set
 * of changes and then the changed fields, and ReplayReader lays them over its own copy of the
 * frame before, so both must start from the same defaults and take the fields in the same order.
 * EncodeReplay wraps that body in a header, zlib compression and a closing checksum; DecodeReplay
 * undoes this and checks sizes before it allocates. Out and In mirror each other, and In's failure
 * flag sticks, so a caller may read several values and test once.
 */
#include "app/ReplayFile.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef SR_VERSION
#define SR_VERSION "0"
#endif

namespace app {

namespace {

// An array of eight chars and not a string: there is no terminating zero, so sizeof kMagic is the
// exact length written and compared.
constexpr char kMagic[8] = {'S', 'R', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Goes into both the file and BuildId(). A change to the order, width or meaning of a written
// field has to raise it, or files made before would pass the format check and be misread.
constexpr std::uint16_t kFormat = 1;
// Bounds a file must keep to: far beyond any run, small enough that a hostile header cannot
// make the reader allocate much.
constexpr std::uint32_t kMaxHeader = 1 << 20;
// Limits the unpacked frames, and LoadReplayFile holds the whole file on disk to the same 16777216
// bytes.
constexpr std::uint32_t kMaxBody = 16 << 20;
constexpr size_t kMaxString = 4096;
constexpr size_t kMaxStored = 4096;
constexpr size_t kMaxPointers = 16;
constexpr std::uint32_t kMaxTicks = 10000;  // 1 s in 100 us ticks

// What a frame record says changed.
enum : std::uint32_t {
    // The changed fields follow in the order of these bits, so Add and Next must test them in the
    // same sequence. When no bit above the seventh is set, the whole set takes one byte as a Var.
    kDt = 1u << 0,
    kKeys = 1u << 1,
    kAxes = 1u << 2,
    kPad = 1u << 3,
    kPointers = 1u << 4,
    kTilt = 1u << 5,
    kDrive = 1u << 6,
    kScreen = 1u << 7,
    kFull = 1u << 8,
    // The nine bits above all set, 511. Next refuses a record with a bit outside it, so a new kind
    // of change has to widen this as well.
    kKnown = (1u << 9) - 1,
};

// FNV-1a. Passing an earlier result back in as h continues the same digest, which is how
// ContentHash chains its files.
std::uint64_t Fnv(const std::uint8_t* data, size_t n, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

// ---- Writing ----
struct Out {
    // A reference, so bytes land directly in the caller's vector: Add appends to body_ with no
    // copy in between.
    std::vector<std::uint8_t>& b;
    void Byte(std::uint8_t v) { b.push_back(v); }
    // Seven bits a byte, lowest first, with the top bit saying that more follow. 300 becomes 0xAC
    // 0x02: its low seven bits are 0x2C, plus 0x80, and 300 >> 7 is 2.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            b.push_back(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        b.push_back(std::uint8_t(v));
    }
    // Zigzag: the sign moves to bit 0, so small negative numbers stay short. 3 becomes 6 and -3
    // becomes 5, where a plain cast of -3 would take ten bytes.
    void Signed(std::int64_t v) { Var((std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63)); }
    void Raw(const void* p, size_t n) {
        const auto* c = static_cast<const std::uint8_t*>(p);
        b.insert(b.end(), c, c + n);
    }
    template <class T>
    void Fixed(T v) {
        // Copies the value's bytes in the machine's own order, and In::Fixed reads them the same
        // way, so both ends must agree on byte order.
        Raw(&v, sizeof v);
    }
    void F32(float v) { Fixed(v); }
    void F64(double v) { Fixed(v); }
    void U64(std::uint64_t v) { Fixed(v); }
    void U32(std::uint32_t v) { Fixed(v); }
    void Str(const std::string& s) {
        Var(s.size());
        Raw(s.data(), s.size());
    }
    // The forms HeaderFields calls; a reader checks the bounds a writer is given.
    void Int(int v, int, int) { Signed(v); }
    void Finite(float v) { F32(v); }
    void Finite(double v) { F64(v); }
    template <class... B>
    void Bits(B... bits) {
        std::uint8_t b = 0;
        // The comma fold below runs left to right, so the first argument lands in bit 0: false,
        // true, true, false gives 2 + 4 = 6. One byte holds at most eight flags.
        int i = 0;
        ((b |= std::uint8_t(bool(bits) << i++)), ...);
        Byte(b);
    }
};

// ---- Reading: every call checks the bounds; the first failure sticks ----
struct In {
    const std::uint8_t* p;
    size_t n, at = 0;
    bool ok = true;
    // Since at never passes n, n - at cannot wrap, whereas at + k could for a huge k. Once ok is
    // false it stays false, and later reads yield zeros without moving.
    bool Need(size_t k) {
        if (!ok || n - at < k) ok = false;
        return ok;
    }
    std::uint8_t Byte() { return Need(1) ? p[at++] : 0; }
    std::uint64_t Var() {
        std::uint64_t v = 0;
        // Ten bytes at most, for shifts 0 to 63. If the tenth still says that more follow, the
        // loop runs out and the read fails.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t c = Byte();
            if (!ok) return 0;
            v |= std::uint64_t(c & 0x7f) << shift;
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    std::int64_t Signed() {
        const std::uint64_t v = Var();
        // Undoes the zigzag: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
    void Raw(void* out, size_t k) {
        if (Need(k)) {
            std::memcpy(out, p + at, k);
            at += k;
        } else {
            // A failed read still fills the target, so callers that test ok later never handle
            // uninitialised bytes.
            std::memset(out, 0, k);
        }
    }
    template <class T>
    T Fixed() {
        T v;
        Raw(&v, sizeof v);
        return v;
    }
    float F32() { return Fixed<float>(); }
    double F64() { return Fixed<double>(); }
    std::uint64_t U64() { return Fixed<std::uint64_t>(); }
    std::uint32_t U32() { return Fixed<std::uint32_t>(); }
    std::string Str() {
        const std::uint64_t k = Var();
        // The length is compared while still 64 bits wide, before the cast to size_t could cut it
        // down, and before the string is allocated.
        if (k > kMaxString || !Need(size_t(k))) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p + at), size_t(k));
        at += size_t(k);
        return s;
    }
    int Int(int lo, int hi) {
        const std::int64_t v = Signed();
        // Out::Int ignores its range, so this is where a value outside it is found. It fails the
        // whole read, and the caller gets 0 instead of the value.
        if (v < lo || v > hi) ok = false;
        return ok ? int(v) : 0;
    }
    float Finite() {
        const float v = F32();
        if (!std::isfinite(v)) ok = false;
        return ok ? v : 0.f;
    }
    // The forms HeaderFields calls.
    void U64(std::uint64_t& v) { v = U64(); }
    void Str(std::string& s) { s = Str(); }
    void Signed(std::int64_t& v) { v = Signed(); }
    void Int(int& v, int lo, int hi) { v = Int(lo, hi); }
    void Finite(float& v) { v = Finite(); }
    void Finite(double& v) {
        v = F64();
        if (!std::isfinite(v)) ok = false;
    }
    // Flags in one byte; a bit beyond them is a fault.
    template <class... B>
    void Bits(B&... bits) {
        const std::uint8_t b = Byte();
        // With four flags a byte of 16 or more is refused, because b >> 4 is then not zero.
        if (b >> sizeof...(bits)) ok = false;
        int i = 0;
        ((bits = b >> i++ & 1), ...);
    }
};

// Bit i stands for a[i], so N may not exceed 32. Unmask is the inverse.
template <size_t N>
std::uint32_t Mask(const std::array<bool, N>& a) {
    std::uint32_t m = 0;
    for (size_t i = 0; i < N; ++i) m |= std::uint32_t(a[i]) << i;
    return m;
}

template <size_t N>
bool Unmask(std::uint64_t m, std::array<bool, N>& a) {
    // A bit past the last element means a key or button that the array has no place for. The array
    // is left untouched in that case.
    if (m >> N) return false;
    for (size_t i = 0; i < N; ++i) a[i] = (m >> i) & 1;
    return true;
}

// Positions are compared as bits, like the other recorded floats. Order counts: the same pointers
// listed differently are a change.
bool SamePointers(const std::vector<eng::Pointer>& a, const std::vector<eng::Pointer>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const eng::Pointer &x = a[i], &y = b[i];
        if (x.id != y.id || std::memcmp(&x.position, &y.position, sizeof x.position) != 0 ||
            x.down != y.down || x.pressed != y.pressed || x.released != y.released)
            return false;
    }
    return true;
}

// Unlike ==, this tells -0 from 0 and finds a NaN equal to itself. The recorder needs the first to
// reproduce input exactly, and the second to avoid writing an unchanged value again.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The pedals and steering as one comparable record.
constexpr int kDriveFloats = 4;
void DriveFloats(const eng::DriverInput& d, float out[kDriveFloats]) {
    out[0] = d.throttle;
    out[1] = d.brake;
    out[2] = d.steer;
    out[3] = d.steerAngle;
}
// The shifts bind tighter than |, so steerByAngle is bit 0 and brakeReverses bit 3; hand brake and
// brakeReverses alone give 2 + 8 = 10. Next unpacks the same positions.
std::uint8_t DriveFlags(const eng::DriverInput& d) {
    return std::uint8_t(d.steerByAngle | d.handBrake << 1 | d.reverseGear << 2 | d.brakeReverses << 3);
}

// A time step in whole 100 us ticks when it is one (the game's loop feeds those), else none.
std::optional<std::uint32_t> Ticks(float dt) {
    // Written as !(dt >= 0) so that a NaN is turned away too.
    if (!(dt >= 0) || dt > 1) return std::nullopt;
    const auto t = std::uint32_t(std::lround(double(dt) * 10000.0));
    // The tick count is used only if it gives back the very same float. 0.02f is 200 ticks and
    // does; 1/60 rounds to 167, which gives 0.0167, so that step is stored raw.
    if (float(double(t) / 10000.0) != dt) return std::nullopt;
    return t;
}

// Each value takes only RunState::Bytes(i) bytes and no tag, so ReadState depends on the same
// order and widths.
void WriteState(Out& o, const RunState& s) {
    for (int i = 0; i < RunState::kValues; ++i) {
        const std::uint64_t bits = s.Bits(i);
        o.Raw(&bits, size_t(RunState::Bytes(i)));
    }
}

RunState ReadState(In& in) {
    RunState s;
    for (int i = 0; i < RunState::kValues; ++i) {
        // Reset for each value, so that when a value is narrower than eight bytes the rest of bits
        // is zero and not left over.
        std::uint64_t bits = 0;
        in.Raw(&bits, size_t(RunState::Bytes(i)));
        s.SetBits(i, bits);
    }
    return s;
}

// A pedal or the steering, as its bits against the frame before's: close values share their
// high bits, so what is written is short.
std::uint32_t FloatBits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

// The header's fields in file order, written by Out and read (with their bounds) by In.
template <class Io, class Header>
void HeaderFields(Io& io, Header& h) {
    // One list serves both directions, so writing and reading cannot fall out of step.
    // EncodeReplay calls it with Out and a const header, DecodeReplay with In and one to fill,
    // which is why both structs offer the same call forms.
    io.Str(h.build);
    io.U64(h.contentHash);
    io.Str(h.scene);
    io.Int(h.level, 0, 1000);
    io.Int(h.vehicle, -1000, 1000);
    io.U64(h.seed);
    io.Bits(h.controls);
    io.Int(h.restartOf, 0, 1000);
    io.Finite(h.gameTime);
    io.Finite(h.realTime);
    io.Finite(h.fixedTime);
    io.Finite(h.accumulator);
    io.Signed(h.frameCount);
    io.Finite(h.timeScale);
    io.Finite(h.fixedDeltaTime);
    io.Int(h.vehicleNo, -1000000, 1000000);
    io.Int(h.sceneChange, -1000000, 1000000);
    io.Bits(h.isWatchVedioLevel, h.isSoundOn, h.isMusicOn, h.internet);
    io.Int(h.graphicsMemory, 0, 1 << 30);
}

}  // namespace

std::string BuildId() {
    return std::string("supplyrun ") + SR_VERSION + " replay " + std::to_string(kFormat);
}

std::uint64_t ContentHash(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* sub : {"scenes", "prefabs", "animations"}) {
        // A folder that cannot be opened sets ec and adds no files; the next constructor sets ec
        // afresh.
        fs::recursive_directory_iterator it(fs::path(assetsDir) / sub, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is not specified, so without the sort the same files could give different
    // digests on two machines.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::vector<char> bytes;
    for (const fs::path& f : files) {
        // The path is taken relative to the assets folder and with forward slashes, so where the
        // game is installed does not change the digest. A renamed file does.
        const std::string name = fs::relative(f, assetsDir, ec).generic_string();
        // The + 1 takes in the string's terminating zero, which marks where the name ends and the
        // contents begin.
        h = Fnv(reinterpret_cast<const std::uint8_t*>(name.data()), name.size() + 1, h);
        std::ifstream in(f, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        h = Fnv(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), h);
    }
    return h;
}

// ---- Frames ----

ReplayWriter::ReplayWriter() {
    body_.reserve(1 << 20);  // about an hour of keyboard play before the first growth
}

void ReplayWriter::Clear() {
    body_.clear();
    // The next frame is compared with defaults again, as a new ReplayReader does at its start.
    prev_ = FrameInput{};
    prevTicks_ = 0;
    frames_ = 0;
}

void ReplayWriter::Add(const FrameInput& f, const RunState& after) {
    const eng::Input::State &in = f.input, &was = prev_.input;
    std::uint32_t changes = 0;
    // The first frame writes its step, tilt and screen even when they equal the defaults; the
    // other fields are written there only if they differ from them.
    if (!SameBits(f.dt, prev_.dt) || frames_ == 0) changes |= kDt;
    // The three sets share one bit. A key press shows in down for one frame, so it usually costs a
    // record when it starts and another when down clears.
    if (in.held != was.held || in.down != was.down || in.up != was.up) changes |= kKeys;
    for (size_t i = 0; i < in.axes.size(); ++i)
        if (!SameBits(in.axes[i], was.axes[i])) changes |= kAxes;
    if (in.pad != was.pad || in.padDown != was.padDown) changes |= kPad;
    if (!SamePointers(in.pointers, was.pointers)) changes |= kPointers;
    for (int i = 0; i < 3; ++i)
        if (!SameBits(in.acceleration[i], was.acceleration[i]) || frames_ == 0) changes |= kTilt;
    if (f.drive.has_value() != prev_.drive.has_value()) changes |= kDrive;
    if (f.drive && prev_.drive) {
        float a[kDriveFloats], b[kDriveFloats];
        DriveFloats(*f.drive, a);
        DriveFloats(*prev_.drive, b);
        if (std::memcmp(a, b, sizeof a) != 0 || DriveFlags(*f.drive) != DriveFlags(*prev_.drive))
            changes |= kDrive;
    }
    if (f.screenWidth != prev_.screenWidth || f.screenHeight != prev_.screenHeight ||
        f.background != prev_.background || frames_ == 0)
        changes |= kScreen;
    // Frames count from 0, so full states fall on frames 59, 119, 179 and so on.
    if ((frames_ + 1) % kFullStateEvery == 0) changes |= kFull;

    Out o{body_};
    o.Var(changes);
    if (changes & kDt) {
        if (auto t = Ticks(f.dt)) {
            // The change in ticks, zigzagged, then shifted: an odd value is a raw step.
            const std::int64_t d = std::int64_t(*t) - std::int64_t(prevTicks_);
            // From 167 ticks to 160 is -7, zigzagged 13, shifted 26: one byte. The final shift
            // keeps bit 0 free, so the lone value 1 can announce a raw float.
            o.Var(((std::uint64_t(d) << 1) ^ std::uint64_t(d >> 63)) << 1);
            prevTicks_ = *t;
        } else {
            o.Var(1);
            o.F32(f.dt);
        }
    }
    if (changes & kKeys) {
        o.Var(Mask(in.held));
        o.Var(Mask(in.down));
        o.Var(Mask(in.up));
    }
    if (changes & kAxes) {
        std::uint8_t m = 0;
        for (size_t i = 0; i < in.axes.size(); ++i)
            m |= std::uint8_t(!SameBits(in.axes[i], was.axes[i])) << i;
        o.Byte(m);
        for (size_t i = 0; i < in.axes.size(); ++i)
            if (m >> i & 1) o.F32(in.axes[i]);
    }
    if (changes & kPad) {
        o.Var(Mask(in.pad));
        o.Var(Mask(in.padDown));
    }
    if (changes & kPointers) {
        const size_t n = std::min(in.pointers.size(), kMaxPointers);
        o.Var(n);
        for (size_t i = 0; i < n; ++i) {
            const eng::Pointer& p = in.pointers[i];
            o.Signed(p.id);
            o.F32(p.position.x);
            o.F32(p.position.y);
            o.Byte(std::uint8_t(p.down | p.pressed << 1 | p.released << 2));
        }
    }
    if (changes & kTilt)
        for (int i = 0; i < 3; ++i) o.F32(in.acceleration[i]);
    if (changes & kDrive) {
        if (!f.drive) {
            o.Byte(0);
        } else {
            float a[kDriveFloats], b[kDriveFloats] = {};
            DriveFloats(*f.drive, a);
            // Without a drive in the frame before, b stays zero and all four values are written.
            // The reader starts from a default DriverInput there, so the two agree as long as its
            // four floats default to zero.
            if (prev_.drive) DriveFloats(*prev_.drive, b);
            std::uint8_t m = 0;
            for (int i = 0; i < kDriveFloats; ++i)
                m |= std::uint8_t(!prev_.drive || !SameBits(a[i], b[i])) << i;
            // Bit 0 says a drive is present, and bits 1 to 4 say which floats follow. If only
            // throttle and steer changed, m is 5 and the byte is 11.
            o.Byte(std::uint8_t(1 | m << 1));
            o.Byte(DriveFlags(*f.drive));
            // From 0.5 to 1 the bits go from 0x3F000000 to 0x3F800000. The XOR is 0x00800000, four
            // bytes as a Var instead of five.
            for (int i = 0; i < kDriveFloats; ++i)
                if (m >> i & 1) o.Var(FloatBits(a[i]) ^ FloatBits(b[i]));
        }
    }
    if (changes & kScreen) {
        o.Var(std::uint64_t(std::max(f.screenWidth, 0)));
        o.Var(std::uint64_t(std::max(f.screenHeight, 0)));
        o.Byte(f.background ? 1 : 0);
    }
    if (changes & kFull) WriteState(o, after);
    // Written for every frame, so a replay can tell where the state first went another way without
    // waiting for a full state.
    const std::uint16_t h = after.ShortHash();
    o.Raw(&h, 2);
    prev_ = f;  // copying into the kept pointer list reuses its memory
    ++frames_;
}

bool ReplayReader::Next(FrameInput& f, std::uint16_t& hash, std::optional<RunState>& full) {
    // An error is final: prev_ may be half updated by then, so later records could not be rebuilt
    // from it.
    if (!error_.empty() || at_ >= body_.size()) return false;
    In in{body_.data(), body_.size(), at_};
    auto fail = [&](const char* what) {
        error_ = "frame " + std::to_string(frame_) + ": " + what;
        return false;
    };
    const std::uint64_t changes = in.Var();
    if (!in.ok || (changes & ~std::uint64_t(kKnown))) return fail("unknown record");
    // References into prev_, so a field the record leaves out keeps its value from the frame
    // before. The caller's f is set only once the whole record has been accepted.
    FrameInput& p = prev_;
    eng::Input::State& s = p.input;
    // Transitions last one frame: what the record does not repeat is the held state.
    if (changes & kDt) {
        const std::uint64_t v = in.Var();
        // A raw step leaves prevTicks_ alone, as in Add, so the next tick difference counts from
        // the last step that was whole ticks.
        if (v == 1) {
            p.dt = in.F32();
            if (!(p.dt >= 0) || p.dt > 1) return fail("a time step out of range");
        } else {
            if (v & 1) return fail("a bad time step");
            const std::uint64_t z = v >> 1;
            const std::int64_t t = std::int64_t(prevTicks_) + (std::int64_t(z >> 1) ^ -std::int64_t(z & 1));
            if (t < 0 || t > std::int64_t(kMaxTicks)) return fail("a time step out of range");
            prevTicks_ = std::uint32_t(t);
            p.dt = float(double(t) / 10000.0);
        }
    }
    if (changes & kKeys) {
        if (!Unmask(in.Var(), s.held) || !Unmask(in.Var(), s.down) || !Unmask(in.Var(), s.up))
            return fail("unknown keys");
    }
    if (changes & kAxes) {
        const std::uint8_t m = in.Byte();
        if (m >> s.axes.size()) return fail("unknown axes");
        for (size_t i = 0; i < s.axes.size(); ++i)
            if (m >> i & 1) {
                s.axes[i] = in.Finite();
                if (std::fabs(s.axes[i]) > 1) return fail("an axis out of range");
            }
    }
    if (changes & kPad) {
        if (!Unmask(in.Var(), s.pad) || !Unmask(in.Var(), s.padDown)) return fail("unknown buttons");
    }
    if (changes & kPointers) {
        const std::uint64_t n = in.Var();
        if (n > kMaxPointers) return fail("too many pointers");
        // Resized only after the count is checked, so a false count cannot ask for more than 16
        // entries.
        s.pointers.resize(size_t(n));
        for (eng::Pointer& ptr : s.pointers) {
            ptr.id = in.Int(-1000000, 1000000);
            ptr.position.x = in.Finite();
            ptr.position.y = in.Finite();
            const std::uint8_t b = in.Byte();
            if (b >> 3) return fail("a bad pointer");
            ptr.down = b & 1;
            ptr.pressed = b >> 1 & 1;
            ptr.released = b >> 2 & 1;
        }
    }
    if (changes & kTilt)
        for (int i = 0; i < 3; ++i) s.acceleration[i] = in.Finite();
    if (changes & kDrive) {
        const std::uint8_t kind = in.Byte();
        if (kind == 0) {
            p.drive.reset();
        } else {
            if (!(kind & 1) || (kind >> 5)) return fail("a bad drive record");
            const std::uint8_t m = kind >> 1;
            const std::uint8_t flags = in.Byte();
            if (flags >> 4) return fail("a bad drive record");
            // With no earlier drive there is nothing to take an omitted float from, so all four
            // bits are required.
            if (!p.drive && m != 0xf) return fail("a drive record without its values");
            eng::DriverInput d = p.drive.value_or(eng::DriverInput{});
            float* v[kDriveFloats] = {&d.throttle, &d.brake, &d.steer, &d.steerAngle};
            for (int i = 0; i < kDriveFloats; ++i)
                if (m >> i & 1) {
                    const std::uint64_t x = in.Var();
                    // XOR is its own inverse: applied to the previous bits it gives back the new
                    // ones. It works on the local d, which reaches prev_ only if all values pass.
                    const std::uint32_t bits = FloatBits(*v[i]) ^ std::uint32_t(x);
                    std::memcpy(v[i], &bits, 4);
                    if (x >> 32 || !std::isfinite(*v[i])) return fail("a bad drive record");
                }
            d.steerByAngle = flags & 1;
            d.handBrake = flags >> 1 & 1;
            d.reverseGear = flags >> 2 & 1;
            d.brakeReverses = flags >> 3 & 1;
            p.drive = d;
        }
    }
    if (changes & kScreen) {
        // Declarators are evaluated in order, so the width is read first, as it was written.
        const std::uint64_t w = in.Var(), h = in.Var();
        if (w > 65536 || h > 65536) return fail("a bad screen size");
        p.screenWidth = int(w);
        p.screenHeight = int(h);
        const std::uint8_t b = in.Byte();
        if (b > 1) return fail("a bad screen record");
        p.background = b == 1;
    }
    full.reset();
    if (changes & kFull) full = ReadState(in);
    in.Raw(&hash, 2);
    // One test covers all the reads above, including those that Int or Finite refused. at_ moves
    // only after it.
    if (!in.ok) return fail("the record is cut short");
    at_ = in.at;
    f = p;
    ++frame_;
    return true;
}

// ---- The file ----

std::vector<std::uint8_t> EncodeReplay(const ReplayHeader& h, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> head;
    Out o{head};
    HeaderFields(o, h);
    o.Var(h.store.size());
    for (const auto& [key, value] : h.store) {
        o.Str(key);
        // The variant's index is the type tag, 0 int, 1 float, 2 string, and DecodeReplay switches
        // on the same numbers. Reordering StoredValue changes the format.
        o.Byte(std::uint8_t(value.index()));
        if (const int* i = std::get_if<int>(&value)) o.Signed(*i);
        if (const float* f = std::get_if<float>(&value)) o.F32(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) o.Str(*s);
    }
    o.Signed(h.frames);
    WriteState(o, h.last);

    uLongf packedSize = compressBound(uLong(body.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // packedSize goes in as the room available and comes back as the length used, so the buffer is
    // cut to it below.
    if (compress2(packed.data(), &packedSize, body.data(), uLong(body.size()), 9) != Z_OK) packedSize = 0;
    packed.resize(packedSize);

    std::vector<std::uint8_t> file;
    Out f{file};
    f.Raw(kMagic, sizeof kMagic);
    f.Raw(&kFormat, 2);
    f.U32(std::uint32_t(head.size()));
    f.Raw(head.data(), head.size());
    f.U32(std::uint32_t(body.size()));
    f.U32(std::uint32_t(packed.size()));
    f.Raw(packed.data(), packed.size());
    // The argument is computed before U64 appends, so the checksum covers everything ahead of it:
    // magic, format and sizes as well as the data.
    f.U64(Fnv(file.data(), file.size()));
    return file;
}

std::optional<Replay> DecodeReplay(const std::uint8_t* data, size_t size, std::string& error) {
    In f{data, size};
    char magic[8];
    f.Raw(magic, sizeof magic);
    if (!f.ok || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return std::nullopt;
    }
    std::uint16_t format = 0;
    f.Raw(&format, 2);
    // Tested before the checksum, so a file of another format gets a message naming both formats
    // and not one about damage.
    if (format != kFormat) {
        error = "a replay of format " + std::to_string(format) + "; this game reads format " +
                std::to_string(kFormat);
        return std::nullopt;
    }
    std::uint64_t sum = 0;
    if (size >= 8) std::memcpy(&sum, data + size - 8, 8);
    bool sealed = size >= 8 && Fnv(data, size - 8) == sum;
#ifdef SR_REPLAY_FUZZER
    sealed = size >= 8;  // the fuzzer's mutations reach the field checks behind the checksum
#endif
    if (!sealed) {
        error = "the file is damaged (its checksum does not match)";
        return std::nullopt;
    }
    const std::uint32_t headSize = f.U32();
    // headSize is held to the limit and to the bytes that are left before anything is read through
    // it. The header then gets its own In, which cannot run on into the frames.
    if (!f.ok || headSize > kMaxHeader || !f.Need(headSize)) {
        error = "the file is damaged (header)";
        return std::nullopt;
    }
    Replay r;
    ReplayHeader& h = r.header;
    In in{data + f.at, headSize};
    f.at += headSize;
    HeaderFields(in, h);
    bool ok = in.ok && h.fixedDeltaTime > 0;
    const std::uint64_t stored = in.Var();
    if (stored > kMaxStored) ok = false;
    // Stops at the first bad entry, so a false count costs no more than the entries really
    // present.
    for (std::uint64_t i = 0; ok && i < stored; ++i) {
        std::string key = in.Str();
        switch (in.Byte()) {
            case 0:
                h.store.emplace_back(std::move(key), ReplayHeader::StoredValue(in.Int(INT32_MIN, INT32_MAX)));
                break;
            case 1:
                h.store.emplace_back(std::move(key), ReplayHeader::StoredValue(in.F32()));
                break;
            case 2:
                h.store.emplace_back(std::move(key), ReplayHeader::StoredValue(in.Str()));
                break;
            default:
                ok = false;
        }
        ok = ok && in.ok;
    }
    h.frames = in.Signed();
    h.last = ReadState(in);
    // The header must be used up exactly. Bytes left over mean that the writer and this reader
    // disagree about its fields.
    if (!ok || !in.ok || in.at != in.n || h.frames < 0) {
        error = "the file is damaged (header)";
        return std::nullopt;
    }
    const std::uint32_t bodySize = f.U32(), packedSize = f.U32();
    // Behind the packed frames there must be exactly the eight checksum bytes. Need has already
    // shown that packedSize fits, so the subtraction cannot wrap.
    if (!f.ok || bodySize > kMaxBody || !f.Need(packedSize) || f.n - f.at - packedSize != 8) {
        error = "the file is damaged (frames)";
        return std::nullopt;
    }
    r.body.resize(bodySize);
    uLongf got = bodySize;
    // An empty body is not unpacked at all. Otherwise the stream must fill the buffer exactly:
    // uncompress fails if it holds more, and got is smaller if it holds less.
    if (bodySize > 0 &&
        (uncompress(r.body.data(), &got, data + f.at, packedSize) != Z_OK || got != bodySize)) {
        error = "the file is damaged (frames do not unpack)";
        return std::nullopt;
    }
    return r;
}

bool SaveReplayFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Beside the target, so the rename stays within one directory and need not copy between file
    // systems.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the test below. The inner
        // scope then closes the file before it is renamed.
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

std::optional<Replay> LoadReplayFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, hence the test for a negative size. The limit comes before the
    // buffer is allocated.
    if (size < 0 || size > std::streamoff(kMaxBody)) {
        error = path + ": not a replay file";
        return std::nullopt;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    auto r = DecodeReplay(bytes.data(), bytes.size(), error);
    if (!r) error = path + ": " + error;
    return r;
}

}  // namespace app
