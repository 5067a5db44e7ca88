// The program's one way into the download engine (C:\zuv\xldl.dll): GBK
// texts in, the engine's UTF-16 records out, and the task record back into
// the texts and numbers of the download page. No state of its own; the
// engine is bound at the first call of each of its functions.
#pragma once
#include <cstdint>

#include "runtime/array.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

class DownloadEngine {
 public:
  virtual ~DownloadEngine();
  virtual DownloadEngine* CloneDownloadEngine() const;

  // UTF-16LE with the terminating zero unit (the empty text gives the lone
  // zero unit); an empty byte string when the text does not convert.
  virtual Bytes AnsiToUtf16(const Text& text);
  // The units before the first zero unit, in the system's ANSI code page.
  virtual Text Utf16ToAnsi(const Bytes& utf16);
  virtual Bytes ArrayToBytes(const Array<uint8_t>& bytes);
  virtual Text GetTaskStateName(int32_t state);
  virtual Text GetTaskErrorText(int32_t code);
  virtual int64_t IntThroughBytes(int32_t value);
  virtual Text UrlEncodeUtf8(const Text& text);
  virtual Text UrlDecodeUtf8(const Text& text);
  virtual int32_t HexTextToInt(const Text& text, int32_t baseKind = 0);

  // Non-zero when the engine is usable; 0 also when its files on disk are
  // not the ones the program carries (the engine is then never loaded and
  // every call below does nothing and gives 0).
  virtual int32_t InitializeEngine();
  virtual int32_t InitializeEngineAsync();
  virtual int32_t UninitializeEngine();
  // The task handle. Texts too long for their member are cut.
  virtual int32_t CreateDownloadTask(const Text& url, const Text& fileName, const Text& saveFolder,
                                     const Text& referrer = Text(), const Text& cookies = Text(), int32_t resume = 0,
                                     int32_t originOnly = 0, int32_t noAutoRename = 0);
  virtual int32_t CreateDownloadTaskByUrl(const Text& url, const Text& fileName, const Text& saveFolder,
                                          int32_t resume);
  virtual int32_t StartDownloadTask(int32_t task);
  virtual int32_t StopDownloadTask(int32_t task);
  virtual int32_t ForceStopDownloadTask(int32_t task);
  virtual int32_t DeleteDownloadTask(int32_t task);
  virtual int32_t DeleteTaskTempFile(const Text& fileName, const Text& saveFolder);
  // Outputs 1 to 17 (see TaskOutputs); when the engine cannot fill the record
  // none is written.
  virtual void QueryDownloadTask(int32_t task, Text* stateName = nullptr, Text* errorText = nullptr,
                                 Text* fileName = nullptr, Text* totalSize = nullptr, Text* downloaded = nullptr,
                                 float* percentDone = nullptr, int32_t* connections = nullptr,
                                 int32_t* field1076 = nullptr, Text* peerBytes = nullptr, Text* originBytes = nullptr,
                                 Text* field1128 = nullptr, Text* speed = nullptr, Text* originSpeed = nullptr,
                                 Text* peerSpeed = nullptr, int32_t* field1172 = nullptr, int32_t* field1164 = nullptr,
                                 Text* remainingTime = nullptr);
  virtual void SetDownloadSpeedLimit(int32_t limit);
  virtual void SetUploadSpeedLimit(int32_t first, int32_t second);
  virtual Text ParsePrivateUrl(const Text& url);
  virtual Text FormatByteSize(int64_t bytes);
  virtual Text FormatByteRate(int32_t bytesPerSecond);
};
