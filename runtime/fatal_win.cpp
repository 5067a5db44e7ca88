#include <windows.h>

#include "runtime/fatal.h"
