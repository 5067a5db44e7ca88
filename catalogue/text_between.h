// Cutting a text out between delimiters. Pure code.
#pragma once
#include "runtime/text.h"

// The bytes after the first `left` (at or after `start`) up to the next
// `right`; "" when either is missing. "#引号" in a delimiter stands for '"'.
Text GetTextBetween(const Text& text, const Text& left, const Text& right, int start = 1, bool ignoreCase = false);
// The bytes after the first ':', trimmed; "" without ':'.
Text GetTextAfterColon(const Text& text);
