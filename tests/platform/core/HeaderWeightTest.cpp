// What a game component includes must stay light: JSON is for the .cpp files that read and
// write it. This file includes the engine headers game headers reach for, and the reflection
// header every file that describes a class includes, and fails to compile when one of them
// brings in the whole JSON library (a build-time check, no test).
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/Binding.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/Tween.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UnitFloat.h"
#include "platform/video/VideoPlayer.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "an engine header that game code includes brings in nlohmann/json.hpp"
#endif
