// The engine wrapper's conversions that work on their arguments alone: state
// and failure texts, byte-size and rate texts, the remaining time, base
// conversions and URL encoding through UTF-8. Pure code.
#pragma once
#include <cstdint>

#include "runtime/array.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

Text GetTaskStateName(int32_t state);
Text GetTaskErrorText(int32_t code);
// The argument's bit pattern read as an unsigned number: -1 gives 4294967295.
int64_t IntThroughBytes(int32_t value);
Bytes ArrayToBytes(const Array<uint8_t>& bytes);

// Base kind: 0 base 16, 1 base 10, 2 base 8, 3 base 2; any other: 0.
int32_t HexTextToInt(const Text& text, int32_t baseKind = 0);
Text UrlEncodeUtf8(const Text& text);
Text UrlDecodeUtf8(const Text& text);

Text FormatByteSize(int64_t bytes);
Text FormatByteRate(int32_t bytesPerSecond);
// "H：M：S" left at the given speed; 0：0：0 when the time is not a number.
Text RemainingTimeText(int64_t totalSize, int64_t downloaded, int32_t speed);

// A double truncated toward zero to 64 bits, then cut to its low 32 bits; a
// value outside the 64-bit range (or not a number) truncates to the x86
// "integer indefinite" 0x8000000000000000, whose low half is 0.
int32_t LowHalfOfTruncated(double v);
