/*
 * Takes a snapshot of the game after a frame and lets two snapshots be compared, hashed, stored
 * and printed value by value. Everything goes through one numbering of the values, 0 to 20: Bits
 * and SetBits map a number to a member, and the field table gives its name and type. Sample fills
 * a snapshot from the engine, the store and the level; FirstDifference then walks the numbers in
 * order. A new value therefore needs a place in the table, in both mappings and in kValues.
 */
#include "app/RunState.h"

#include <cstdio>
#include <cstring>

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

namespace app {

namespace {

enum class Kind { F32, F64, I64, I32, U64 };
struct Field {
    const char* name;
    Kind kind;
};
// The order must match the numbering in Bits and SetBits. Entry 8, for example, is "vehicle
// velocity y", and Bits(8) reads velocity[8 - 7], which is velocity[1].
constexpr Field kFields[RunState::kValues] = {
    {"vehicle position x", Kind::F32},
    {"vehicle position y", Kind::F32},
    {"vehicle position z", Kind::F32},
    {"vehicle rotation w", Kind::F32},
    {"vehicle rotation x", Kind::F32},
    {"vehicle rotation y", Kind::F32},
    {"vehicle rotation z", Kind::F32},
    {"vehicle velocity x", Kind::F32},
    {"vehicle velocity y", Kind::F32},
    {"vehicle velocity z", Kind::F32},
    {"vehicle angular velocity x", Kind::F32},
    {"vehicle angular velocity y", Kind::F32},
    {"vehicle angular velocity z", Kind::F32},
    {"game time", Kind::F64},
    {"real time", Kind::F64},
    {"frame count", Kind::I64},
    {"time scale", Kind::F32},
    {"level clock", Kind::F32},
    {"level outcome", Kind::I32},
    {"scene", Kind::I32},
    {"store writes", Kind::U64},
};

// Copies the raw bytes, with no numeric conversion, so 1.0f becomes 0x3f800000 on a little-endian
// machine. Comparing these bits tells 0 from -0 and lets a NaN equal itself, which comparing
// floats would not.
template <class T>
std::uint64_t BitsOf(T v) {
    std::uint64_t out = 0;
    static_assert(sizeof(T) <= sizeof out);
    std::memcpy(&out, &v, sizeof v);
    return out;
}

// The inverse of BitsOf: it reads back the same leading bytes, so a value survives the round trip
// unchanged.
template <class T>
T FromBits(std::uint64_t bits) {
    T v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

std::uint64_t RunState::Bits(int i) const {
    if (i < 3) return BitsOf(position[i]);
    if (i < 7) return BitsOf(rotation[i - 3]);
    if (i < 10) return BitsOf(velocity[i - 7]);
    if (i < 13) return BitsOf(angularVelocity[i - 10]);
    // The vectors above take numbers 0 to 12; single values follow from 13. Numbers past 20 give
    // 0.
    switch (i) {
        case 13:
            return BitsOf(gameTime);
        case 14:
            return BitsOf(realTime);
        case 15:
            return BitsOf(frameCount);
        case 16:
            return BitsOf(timeScale);
        case 17:
            return BitsOf(levelClock);
        case 18:
            return BitsOf(outcome);
        case 19:
            return BitsOf(scene);
        case 20:
            return storeDigest;
        default:
            return 0;
    }
}

// Mirrors Bits case by case, so SetBits(i, Bits(i)) changes nothing. Numbers past 20 are ignored.
void RunState::SetBits(int i, std::uint64_t bits) {
    if (i < 3)
        position[i] = FromBits<float>(bits);
    else if (i < 7)
        rotation[i - 3] = FromBits<float>(bits);
    else if (i < 10)
        velocity[i - 7] = FromBits<float>(bits);
    else if (i < 13)
        angularVelocity[i - 10] = FromBits<float>(bits);
    else if (i == 13)
        gameTime = FromBits<double>(bits);
    else if (i == 14)
        realTime = FromBits<double>(bits);
    else if (i == 15)
        frameCount = FromBits<std::int64_t>(bits);
    else if (i == 16)
        timeScale = FromBits<float>(bits);
    else if (i == 17)
        levelClock = FromBits<float>(bits);
    else if (i == 18)
        outcome = FromBits<std::int32_t>(bits);
    else if (i == 19)
        scene = FromBits<std::int32_t>(bits);
    else if (i == 20)
        storeDigest = bits;
}

int RunState::Bytes(int i) {
    // A number outside the table counts as a 64-bit value, so its width is 8.
    const Kind k = i >= 0 && i < kValues ? kFields[i].kind : Kind::U64;
    return k == Kind::F32 || k == Kind::I32 ? 4 : 8;
}

const char* RunState::Name(int i) {
    return i >= 0 && i < kValues ? kFields[i].name : "";
}

std::string RunState::Text(int i) const {
    char out[64];
    const std::uint64_t b = Bits(i);
    switch (i < 0 || i >= kValues ? Kind::U64 : kFields[i].kind) {
        case Kind::F32:
            // Nine significant digits for a float, and seventeen for a double below, are enough to
            // tell neighbouring values apart, so a difference in the last bit still shows in the
            // message.
            std::snprintf(out, sizeof out, "%.9g", double(FromBits<float>(b)));
            break;
        case Kind::F64:
            std::snprintf(out, sizeof out, "%.17g", FromBits<double>(b));
            break;
        case Kind::I64:
            std::snprintf(out, sizeof out, "%lld", static_cast<long long>(FromBits<std::int64_t>(b)));
            break;
        case Kind::I32:
            std::snprintf(out, sizeof out, "%d", FromBits<std::int32_t>(b));
            break;
        case Kind::U64:
            std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(b));
            break;
    }
    return out;
}

std::uint64_t RunState::Hash() const {
    // FNV-1a over all 21 values, each as eight bytes with the lowest first, 168 bytes in all. A
    // four-byte value feeds its zero padding in too, so the result depends on position as well as
    // content.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < kValues; ++i) {
        std::uint64_t b = Bits(i);
        for (int k = 0; k < 8; ++k, b >>= 8) h = (h ^ (b & 0xff)) * 0x100000001b3ull;
    }
    return h;
}

std::uint16_t RunState::ShortHash() const {
    const std::uint64_t h = Hash();
    // Folds the four 16-bit quarters together so that each bit of the full hash counts. Different
    // states can share a short hash: a mismatch proves a difference, a match does not prove
    // equality.
    return std::uint16_t(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48));
}

std::string RunState::FirstDifference(const RunState& recorded) const {
    // Called on the replayed state with the recorded one as argument. When several values differ,
    // the lowest number is named, so the vehicle's position comes before the clocks.
    for (int i = 0; i < kValues; ++i)
        if (Bits(i) != recorded.Bits(i))
            return std::string(Name(i)) + ": recorded " + recorded.Text(i) + ", replayed " + Text(i);
    return {};
}

RunState RunState::Sample(const eng::Engine& engine) {
    RunState s;
    const eng::TimeState& t = engine.Clock();
    s.gameTime = t.gameTime;
    s.realTime = t.realTime;
    s.frameCount = t.frameCount;
    s.timeScale = t.timeScale;
    if (auto* scenes = engine.TryGet<eng::SceneManager>()) s.scene = scenes->ActiveSceneIndex();
    s.storeDigest = eng::Prefs::Current().ChangeDigest();
    const GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs) {
        // The clocks, scene and store digest are already filled in at this point; the vehicle's
        // values and the level clock keep their zeros.
        s.outcome = -1;
        return s;
    }
    s.levelClock = gs->totalTime;
    // isGameComplete counts only once the level has ended: not ended gives 0, ended and complete
    // 1, ended otherwise 2.
    s.outcome = !gs->HasEnded() ? 0 : gs->isGameComplete ? 1 : 2;
    if (eng::GameObject* bus = gs->BUS.Get()) {
        const eng::Vector3 p = bus->transform().Position();
        const eng::Quaternion q = bus->transform().Rotation();
        // Puts w first, as the field table names the rotation's parts.
        const float r[4] = {q.w, q.x, q.y, q.z};
        for (int i = 0; i < 3; ++i) s.position[i] = p[i];
        for (int i = 0; i < 4; ++i) s.rotation[i] = r[i];
        // Without a rigidbody the pose is still recorded and both velocities stay zero.
        if (const auto* rb = bus->GetComponent<eng::Rigidbody>()) {
            const eng::Vector3 v = rb->Velocity(), w = rb->AngularVelocity();
            for (int i = 0; i < 3; ++i) {
                s.velocity[i] = v[i];
                s.angularVelocity[i] = w[i];
            }
        }
    }
    return s;
}

}  // namespace app
