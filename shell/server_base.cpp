#include "shell/server_base.h"

#include "build_settings.h"

#ifdef VEXLO_SERVER_BASE_OVERRIDE
const char* const kServerBaseSetting = VEXLO_SERVER_BASE_OVERRIDE;
#else
const char* const kServerBaseSetting = VEXLO_SERVER_BASE;
#endif
