// Stand-ins for the back-end calls whose subsystems have not landed yet, so
// the start-up's call sites stay as they will be. Each goes when its
// subsystem's header arrives.
#pragma once
#include "runtime/text.h"
#include "shell/program_values.h"

inline void LoadSystemList() {}

