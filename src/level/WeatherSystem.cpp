/*
 * When the scene starts, the third entry of the weathers list is applied: its skybox material goes
 * to the Skybox objects found, its three gradients become the ambient colours, and a rainy entry
 * switches the rain object on. The place in the list decides which weather is used, not its
 * weatherType.
 */
#include "level/WeatherSystem.h"

#include "core/Describe.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"

void Weather::Describe(eng::Schema<Weather>& s) {
    SR_FIELDS(s, Weather, weatherType, skybox, skyGradient, equatorGradient, groundGradient);
}

void WeatherSystem::Describe(eng::Schema<WeatherSystem>& s) {
    SR_FIELDS(s, WeatherSystem, weathers);
    SR_OPTIONAL(s, WeatherSystem, Rain, "no rain");
}

[[maybe_unused]] static const bool kWeatherTypeNames =
    eng::RegisterEnum<WeatherType>({{"Sunny", WeatherType::Sunny},
                                    {"Cloudy", WeatherType::Cloudy},
                                    {"Rainy", WeatherType::Rainy},
                                    {"Night", WeatherType::Night},
                                    {"ThickClouds", WeatherType::ThickClouds}});
SR_REGISTER_COMPONENT(WeatherSystem)

void WeatherSystem::Start() {
    // Index 2 is read below, so a shorter list leaves the sky and light as the scene has them.
    if (weathers.size() < 3) {
        eng::Log::Warning("WeatherSystem on '" + gameObject().Name() + "' needs three weathers, has " +
                          std::to_string(weathers.size()));
        return;
    }
    const Weather& w = weathers[2];
    for (eng::Skybox* sky : eng::FindObjectsOfType<eng::Skybox>()) sky->material = w.skybox;
    eng::RenderSettings::SetAmbientColors(w.skyGradient, w.equatorGradient, w.groundGradient);
    // Rain is not switched off here for other types; it keeps the state it has in the scene.
    if (w.weatherType == WeatherType::Rainy && Rain) Rain->SetActive(true);
}
