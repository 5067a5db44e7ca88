// The names of the libraries a Windows executable imports, read from its
// bytes (import and delay-import tables). Pure code: used to load the
// engine's dependencies from trusted places before the engine itself.
#pragma once
#include <string>
#include <vector>

#include "runtime/bytes.h"

// False when the bytes are not a well-formed PE image: the caller then trusts
// nothing about it. Names come in table order, each once, as written.
bool ReadImportedLibraries(const Bytes& image, std::vector<std::string>& names);
