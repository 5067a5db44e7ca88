// The small record kept beside a temporary file: what the bytes in it belong
// to, so a later task can ask the server whether they still fit (If-Range),
// and how many of them had reached the disk when it was written.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct ResumeMeta {
  std::string url;  // UTF-8
  uint64_t total = 0;
  bool totalKnown = false;
  std::string etag;
  std::string lastModified;
  // Bytes from the start of the temporary file known to be on the disk.
  // After a power cut the file may be longer than what was written, its
  // tail zeros; only this many are trusted.
  uint64_t kept = 0;
};

std::string FormatResumeMeta(const ResumeMeta& m);
// False when the text is not a record of ours or is cut short.
bool ParseResumeMeta(const std::string& text, ResumeMeta* out);

// The file names a task uses beside its target.
std::u16string TempPathFor(const std::u16string& target);
std::u16string MetaPathFor(const std::u16string& target);

// A file name that stays inside its folder: not empty, no folder part, no
// drive, no device-name tricks with trailing dots or blanks.
bool IsPlainFileName(const std::u16string& name);

}  // namespace engine
