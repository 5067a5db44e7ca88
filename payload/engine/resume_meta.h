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
std::u16string DonePathFor(const std::u16string& target);

// The record a completed task leaves beside its file, so that the program
// can tell a whole image of this address from any other file of that name:
//   url=<the task's address as the program gave it>\r\n
//   length=<decimal byte count>\r\n
//   validator=<ETag, else Last-Modified, else empty>\r\n
// `url` comes in the program's own bytes (code page 936).
std::string FormatDoneRecord(const std::string& url, uint64_t length, const std::string& etag,
                             const std::string& lastModified);

// A file name that stays inside its folder and names a file: not empty, no
// folder part, no drive, no device name (NUL, CON.gho, COM1 ...), no tricks
// with trailing dots or blanks.
bool IsPlainFileName(const std::u16string& name);

}  // namespace engine
