/*
 * Keeps the device's answers in one process-wide record behind static calls. Setters overwrite its
 * fields; getters read them and fall back to a live source where nothing is installed: the network
 * interfaces for reachability, the system clock for time. An address has to pass the length,
 * character and scheme checks before it is recorded and given to the opener. The back key and tilt
 * are forwarded to Input and not stored here, so Reset does not touch them.
 */
#include "platform/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/device/SystemClock.h"
#include "platform/input/Input.h"

namespace eng {
namespace {

constexpr size_t kMaxAddressLength = 2048;

// These initialisers are the defaults that Reset restores. The opener and clock pointers are
// borrowed, and null selects the recorder or systemClock held beside them.
struct DeviceState {
    int width = 960;
    int height = 640;
    int vibrations = 0;
    std::vector<std::int64_t> vibrationFrames;
    // Empty means no override, which differs from an override of false.
    std::optional<bool> internet;
    int graphicsMemory = 1024;
    std::vector<std::string> opened;
    RecordingUrlOpener recorder;
    UrlOpener* opener = nullptr;
    std::string applicationId = "com.supplyrun.game";
    SystemClock systemClock;
    const Clock* clock = nullptr;
};

DeviceState& S() {
    // Built on the first call, so static initialisers in other files can use it whatever their
    // order.
    static DeviceState s;
    return s;
}

// Looks for one IPv4 or IPv6 entry that is up, running and not loopback. That shows a working
// interface, not that a remote host answers. A failed query counts as no network.
bool NetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, which has no family to read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    // The list is ours to free, so the loop stops through its condition and does not return from
    // inside.
    freeifaddrs(list);
    return up;
}

// RFC 3986 characters: unreserved, reserved and '%'. Spaces, quotes, backticks, pipes, angle
// brackets and control characters never appear in an address we hand over.
bool IsUrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(char(c)) != std::string_view::npos;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

int Device::ScreenWidth() {
    return S().width;
}
int Device::ScreenHeight() {
    return S().height;
}
void Device::SetScreenSize(int width, int height) {
    // One bad side rejects the pair, so both stored sides stay at 1 or more.
    if (width < 1 || height < 1) return;
    S().width = width;
    S().height = height;
}

bool Device::BackKeyDown() {
    return Input::BackKeyDown();
}
Vector3 Device::Acceleration() {
    return Input::Acceleration();
}

void Device::Vibrate() {
    // Count and frame list grow together, one entry per request, even when no engine exists.
    ++S().vibrations;
    Engine* e = Engine::CurrentOrNull();
    S().vibrationFrames.push_back(e ? e->Clock().frameCount : -1);
}
int Device::VibrationCount() {
    return S().vibrations;
}
const std::vector<std::int64_t>& Device::VibrationFrames() {
    return S().vibrationFrames;
}

bool Device::InternetReachable() {
    // An override wins even when it is false; without one the interfaces are queried again on each
    // call.
    return S().internet ? *S().internet : NetworkInterfaceUp();
}
void Device::SetInternetReachable(std::optional<bool> answer) {
    S().internet = answer;
}

int Device::GraphicsMemorySize() {
    return S().graphicsMemory;
}
void Device::SetGraphicsMemorySize(int megabytes) {
    S().graphicsMemory = megabytes;
}

bool Device::IsOpenableAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    if (!std::all_of(address.begin(), address.end(), [](char c) { return IsUrlChar((unsigned char)c); }))
        return false;
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    // Lower case for the comparison, so "HTTPS" is accepted like "https".
    const std::string scheme = Lower(address.substr(0, colon));
    std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // A host is required: "https://example.com/...".
        if (rest.substr(0, 2) != "//") return false;
        // The search starts past the two slashes, and the host runs to the first delimiter or the
        // end. For "///x" the result is 2, an empty host, and it fails; for "//a/x" it is 3 and
        // passes.
        const size_t hostEnd = rest.find_first_of("/?#", 2);
        return (hostEnd == std::string_view::npos ? rest.size() : hostEnd) > 2;
    }
    // At least one character must follow the slashes.
    if (scheme == "market") return rest.size() > 2 && rest.substr(0, 2) == "//";
    return false;
}

bool Device::OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        // A refused address can be of any length, so the log line carries its first 200 characters
        // at most.
        Log::Warning("device: refused to open address \"" + std::string(address.substr(0, 200)) +
                     "\" (only http, https and market addresses are opened)");
        return false;
    }
    std::string url(address);
    // Recorded before the launch, so the address stays in the list even if the opener then fails.
    S().opened.push_back(url);
    UrlOpener* opener = S().opener ? S().opener : &S().recorder;
    if (!opener->Launch(url)) {
        Log::Warning("device: could not open " + url);
        return false;
    }
    return true;
}

const std::vector<std::string>& Device::OpenedUrls() {
    return S().opened;
}
void Device::SetUrlOpener(UrlOpener* opener) {
    S().opener = opener;
}

const std::string& Device::ApplicationIdentifier() {
    return S().applicationId;
}
void Device::SetApplicationIdentifier(std::string id) {
    S().applicationId = std::move(id);
}

DateTime Device::Now() {
    // The clock is picked on each call, so SetClock takes effect at once.
    return (S().clock ? S().clock : &S().systemClock)->Now();
}
std::int64_t Device::UtcOffsetAt(std::int64_t utcTicks) {
    return (S().clock ? S().clock : &S().systemClock)->UtcOffsetAt(utcTicks);
}
void Device::SetClock(const Clock* clock) {
    S().clock = clock;
}

void Device::Reset() {
    // Assigns a whole new record, which drops the borrowed opener and clock without destroying
    // them. References handed out earlier by OpenedUrls or VibrationFrames then show empty lists.
    S() = DeviceState{};
}

}  // namespace eng
