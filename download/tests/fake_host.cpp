// A process to find and end by name: waits up to a minute and ends with 7,
// or with "self" ends itself through TerminateProcessById() (code 0 then).
#include <windows.h>

#include <cstring>

#include "download/process_ops.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "self") == 0) {
    TerminateProcessById();
    return 9;
  }
  Sleep(60000);
  return 7;
}
