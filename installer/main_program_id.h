/* Resource id of the carried main program (RCDATA). Read by the resource
   compiler and by C++, so only #defines here. */
#pragma once
#define IDR_MAIN_PROGRAM 3001
