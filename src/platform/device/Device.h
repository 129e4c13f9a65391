#pragma once
// What the game asks of the phone, in one place: screen, back key, tilt, vibration, network,
// graphics memory, the address opener, the application identifier and the local clock. Every
// piece can be set or replaced by the front end or a test; Reset puts back the defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/device/DateTime.h"

namespace eng {

class Clock;
class UrlOpener;

class Device {
  public:
    // ---- Screen, set by the window ----
    static int ScreenWidth();                          // pixels, default 960
    static int ScreenHeight();                         // pixels, default 640
    static void SetScreenSize(int width, int height);  // sizes below 1 are ignored

    // ---- Input ----
    static bool BackKeyDown();      // the back key (Escape) went down this frame
    static Vector3 Acceleration();  // tilt, in g

    // ---- Vibration: counted and recorded, nothing shakes on a desktop ----
    static void Vibrate();
    static int VibrationCount();
    static const std::vector<std::int64_t>& VibrationFrames();  // frame of each request (-1: no engine)

    // ---- Network ----
    // Desktop: a non-loopback network interface is up. An override answers instead.
    static bool InternetReachable();
    static void SetInternetReachable(std::optional<bool> answer);

    // ---- Graphics memory in MB, set by the renderer (default 1024) ----
    static int GraphicsMemorySize();
    static void SetGraphicsMemorySize(int megabytes);

    // ---- Opening addresses ----
    // Only http, https and market addresses made of URL characters are opened; anything else
    // is refused with a log line. Each opened address is recorded.
    static bool OpenURL(std::string_view address);
    static bool IsOpenableAddress(std::string_view address);
    static const std::vector<std::string>& OpenedUrls();
    // The opener that launches (caller keeps ownership; null: the default, which only records).
    // The app installs a SystemUrlOpener; tests never start a browser unless they ask for one.
    static void SetUrlOpener(UrlOpener* opener);

    // ---- Application identifier (a setting) ----
    static const std::string& ApplicationIdentifier();  // default "com.supplyrun.game"
    static void SetApplicationIdentifier(std::string id);

    // ---- Local date and time ----
    static DateTime Now();
    static std::int64_t UtcOffsetAt(std::int64_t utcTicks);
    static void SetClock(const Clock* clock);  // caller keeps ownership; null: the system clock

    // Back to the defaults; records cleared (tests).
    static void Reset();
};

}  // namespace eng
