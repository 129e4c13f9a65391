#pragma once
// Gives a scene a fixed sky, ambient light and rain from the designer's list of weathers.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"

namespace eng {
class Material;
}

enum class WeatherType { Sunny = 0, Cloudy = 1, Rainy = 3, Night = 2, ThickClouds = 4 };

struct Weather {
    WeatherType weatherType = WeatherType::Sunny;
    eng::AssetRef<eng::Material> skybox;
    eng::Color skyGradient{0.5f, 0.6f, 0.8f, 1};
    eng::Color equatorGradient{0.4f, 0.4f, 0.4f, 1};
    eng::Color groundGradient{0.2f, 0.2f, 0.2f, 1};
    static void Describe(eng::Schema<Weather>& s);
};

class WeatherSystem : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> Rain;  // the rain effect, shown for a rainy weather
    std::vector<Weather> weathers;   // at least three

    static void Describe(eng::Schema<WeatherSystem>& s);
    void Start() override;
};
