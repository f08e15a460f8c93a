#include "game/run/gameplay_controller.h"

// The run controller's behaviour joins this file with the rest of the run.
