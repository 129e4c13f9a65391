/*
 * Keeps the clock behind the daily bonus. Awake makes one object the shared instance, keeps it
 * across scene loads and takes the first measurement. GetTheTimeDifference compares the present
 * with the stored claim and raises the flag that lets DailyBonus offer a card, while Update
 * refreshes the count-down text about once per second of game time. Both read the claim from
 * storage, so a new claim must be stored before measuring again.
 */
#include "menus/bonus/TimeManagement.h"

#include <algorithm>
#include <charconv>

#include "core/Constants.h"
#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "menus/main_menu/MainMenuScript.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Format.h"
#include "platform/ui/Text.h"

eng::Ref<TimeManagement> TimeManagement::instance;

void TimeManagement::Describe(eng::Schema<TimeManagement>& s) {
    SR_FIELDS(s, TimeManagement, isNotFirstTime, nextBonusTimer, timespent);
    SR_OPERATIONS(s, TimeManagement, GetTheTimeDifference);
}
SR_REGISTER_COMPONENT(TimeManagement)

namespace {
constexpr std::uint64_t kLocalMarker = std::uint64_t(1) << 63;
constexpr std::uint64_t kTicksMask = (std::uint64_t(1) << 62) - 1;
}  // namespace

std::string TimeManagement::Encode(const eng::DateTime& moment) {
    // The marker fills the top bit, so the signed number written out is negative; Decode masks the
    // marker off again.
    const std::uint64_t bits = kLocalMarker | (std::uint64_t(moment.utcTicks) & kTicksMask);
    return std::to_string(std::int64_t(bits));
}

std::optional<eng::DateTime> TimeManagement::Decode(const std::string& text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The number must take up the whole text: "123x" stops before the end and is refused, as is a
    // value too large for 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    eng::DateTime d;
    d.utcTicks = std::int64_t(std::uint64_t(v) & kTicksMask);
    d.utcOffsetTicks = eng::Device::UtcOffsetAt(d.utcTicks);
    return d;
}

std::optional<eng::DateTime> TimeManagement::LastClaim() {
    if (!PrefKeys::DailyBonusLastTime.Exists()) return std::nullopt;
    auto d = Decode(Constants::GetDailyBonusLastTime());
    if (!d)
        eng::Log::Warning("The last daily bonus time '" + Constants::GetDailyBonusLastTime() +
                          "' cannot be read; counted as no claim");
    return d;
}

void TimeManagement::Awake() {
    // A later clock removes its own object, so the first one and its measurement stay in use.
    if (instance && instance.Get() != this) {
        gameObject().GetEngine().Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().GetEngine().DontDestroyOnLoad(&gameObject());
    GetTheTimeDifference();
}

void TimeManagement::GetTheTimeDifference() {
    currentDate = eng::Device::Now();
    const auto last = LastClaim();
    // Without a claim the present is compared with itself, which makes the difference 0.
    const eng::DateTime from = last.value_or(currentDate);
    bonusTimeDifference = currentDate.LocalTicks() - from.LocalTicks();
    if (last) {
        isNotFirstTime = true;
        // Set one second back so that the next Update refreshes the count-down at once.
        timespent = eng::Time::GameTime() - 1;
    }
    if (WholeDays() > 0) Constants::SetDailyBonusDontShowAgain(1);
}

int TimeManagement::WholeDays() const {
    // The division drops the fraction: 47 hours count as 1 day, 48 hours as 2.
    return int(bonusTimeDifference / eng::DateTime::TicksPerDay);
}

void TimeManagement::Update() {
    if (!isNotFirstTime || eng::Time::GameTime() - timespent < 1) return;
    timespent = eng::Time::GameTime();
    const auto last = LastClaim();
    if (!last) return;
    const eng::DateTime now = eng::Device::Now();
    // Past the due moment the count-down rests at zero rather than going negative.
    bonusTime = std::max<std::int64_t>(0, last->LocalTicks() + eng::DateTime::TicksPerDay - now.LocalTicks());
    const std::int64_t seconds = bonusTime / eng::DateTime::TicksPerSecond;
    // For example, 5025 seconds split into 1, 23 and 45 and read "01:23:45".
    const std::int64_t h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    nextBonusTimer = eng::Format::D2(h) + ":" + eng::Format::D2(m) + ":" + eng::Format::D2(s);
    if (MainMenuScript* menu = MainMenuScript::mms.Get())
        for (auto& t : menu->remainingTimeText)
            if (t) t->text = nextBonusTimer;
}
