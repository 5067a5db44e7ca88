// Byte strings: raw bytes that carry their own length. Pure code.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "runtime/array.h"

using Bytes = std::string;

inline int GetBytesLength(const Bytes& b) { return static_cast<int>(b.size()); }
inline Bytes LeftBytes(const Bytes& b, int n) { return n <= 0 ? Bytes() : b.substr(0, static_cast<size_t>(n)); }
inline Bytes MakeZeroBytes(int n) { return n <= 0 ? Bytes() : Bytes(static_cast<size_t>(n), '\0'); }
inline Bytes BytesFromMemory(const void* address, int length) {
  return length <= 0 || !address ? Bytes() : Bytes(static_cast<const char*>(address), static_cast<size_t>(length));
}
// A text without its terminating zero.
inline Bytes ToBytes(const std::string& t) { return t; }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
Bytes ToBytes(T value) {
  return Bytes(reinterpret_cast<const char*>(&value), sizeof value);
}
// An array of numbers as its members' binary forms, in order.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
Bytes ToBytes(const Array<T>& values) {
  Bytes out;
  for (const T& v : values) out += ToBytes(v);
  return out;
}

// The enumerator Text is scoped (BytesType::Text); it only looks like the
// global Text to -Wshadow.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class BytesType { Byte = 1, Short, Int, Long, Float, Double, Text };
#pragma GCC diagnostic pop
// A value of the given type read at 1-based pos; "" / 0 past the end.
// An unknown type is the fatal error.
double GetBytesNumber(const Bytes& b, BytesType type, int pos = 1);
std::string GetBytesText(const Bytes& b, int pos = 1);
