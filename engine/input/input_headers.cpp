// Every public header compiles on its own terms.
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/touch.h"
