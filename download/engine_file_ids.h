/* Resource ids of the engine files carried as RCDATA in the program. Read by
   windres as well as by C++, so plain defines only. */
#pragma once
#define IDR_ENGINE_XLDL 4101
#define IDR_ENGINE_ATL71 4102
#define IDR_ENGINE_DL_PEER_ID 4103
#define IDR_ENGINE_DOWNLOAD_ENGINE 4104
#define IDR_ENGINE_MINI_THUNDER_PLATFORM 4106
#define IDR_ENGINE_MINIZIP 4107
#define IDR_ENGINE_MSVCP71 4108
#define IDR_ENGINE_MSVCR71 4109
#define IDR_ENGINE_XL_BUG_HANDLER 4110
#define IDR_ENGINE_XL_BUG_REPORT 4111
#define IDR_ENGINE_ZLIB1 4112
