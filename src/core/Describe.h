#pragma once
// The game registers its components with the engine's macros (SR_FIELDS, SR_OPERATIONS).
#include "platform/core/Schema.h"
