// Compiles every public header of the physics layer on its own, so a header that stops
// standing alone breaks this library rather than a user's build.
#include "engine/physics/physics.h"
