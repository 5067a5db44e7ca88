/* Resource ids of the boot payload (RCDATA). Read by the resource compiler
   and by C++, so only #defines here. */
#pragma once
#define IDR_BOOT_RDOS_IMA 2101
#define IDR_BOOT_HYRDOS_IMA 2102
#define IDR_BOOT_GRLDR 2103
#define IDR_BOOT_GRLDR_MBR 2104
#define IDR_BOOT_BCDEDIT_EXE 2105
