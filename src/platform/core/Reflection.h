#pragma once
// Fields and operations by name. Each component class describes itself once:
//
//   void ParkingScript::Describe(Schema<ParkingScript>& s) {
//       s.Field("isParked", &ParkingScript::isParked)
//        .Operation("LevelComplete", &ParkingScript::LevelComplete);
//   }
//   SR_REGISTER_COMPONENT(ParkingScript)
//
// Scene files fill the fields by these names; buttons, animation events, delayed calls and
// tween callbacks call the operations by these names.
// Headers declare `static void Describe(eng::Schema<T>&)` with platform/core/TypeInfo.h (which
// Engine.h brings); the .cpp that defines Describe includes this file, which brings the codecs
// but not the JSON library (that stays behind Codec.cpp).
#include "platform/core/Codec.h"
#include "platform/core/Schema.h"
