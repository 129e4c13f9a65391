#pragma once
// SDL events -> eng::Input: keyboard (arrows and WASD, Space, C, Escape; the Android back key
// as Back), game controllers, the mouse as pointer 0 and touches as pointers 1..n in drawable
// pixels, and tilt from the accelerometer when the device has one.
#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace app {

class SdlInput {
  public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    ~SdlInput();

    // Opens connected controllers and the accelerometer. Needs SDL's video/events started.
    void Open();
    void Close();
    // Window size in SDL's coordinates and drawable size in pixels, for pointer positions.
    void SetScale(int windowW, int windowH, int drawableW, int drawableH);
    // Feeds one event into eng::Input; true when it was an input event.
    bool Handle(const SDL_Event& e);

    int TouchCount() const { return int(fingers_.size()); }

  private:
    int PointerFor(std::int64_t finger, bool create);
    void OpenController(int deviceIndex);

    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    std::map<std::int32_t, _SDL_GameController*> pads_;
    _SDL_Sensor* accelerometer_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1;
    int drawableW_ = 960, drawableH_ = 640;
    bool started_ = false;
};

}  // namespace app
