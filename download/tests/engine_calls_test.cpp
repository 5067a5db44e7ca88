// What the wrapper hands the engine and makes of its answers, against the
// fake engine this test executable carries and lays down in C:\zuv.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "download/download_engine.h"
#include "download/engine_files.h"
#include "download/engine_records.h"
#include "download/process_ops.h"
#include "engine_test_support.h"
#include "program_state/program_values.h"
#include "shell/startup.h"

namespace {

class EngineCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WriteEngineFiles();
    DownloadEngine e;
    ASSERT_EQ(e.InitializeEngine(), 1);
  }
  void SetUp() override {
    FakeExport<void(__cdecl*)()>("Fake_ClearLog")();
    FakeExport<void(__cdecl*)(int32_t)>("Fake_SetStopResult")(0);
    FakeExport<void(__cdecl*)(int32_t, const EngineTaskInfo*)>("Fake_SetQuery")(0, nullptr);
  }
  std::string Log() { return FakeExport<const char*(__cdecl*)()>("Fake_Log")(); }
  const EngineTaskParam& LastParam() { return *FakeExport<const EngineTaskParam*(__cdecl*)()>("Fake_LastParam")(); }
  std::u16string ByUrl(int which) { return FakeExport<const char16_t*(__cdecl*)(int)>("Fake_ByUrl")(which); }
  DownloadEngine engine;
};

TEST_F(EngineCalls, ResultsComeBackUnchanged) {
  EXPECT_EQ(engine.InitializeEngineAsync(), 2);
  EXPECT_EQ(engine.UninitializeEngine(), 3);
  EXPECT_EQ(engine.StartDownloadTask(40), 41);
  EXPECT_EQ(engine.StopDownloadTask(40), 0);
  EXPECT_EQ(engine.ForceStopDownloadTask(40), 11);
  EXPECT_EQ(engine.DeleteDownloadTask(-3), 12);
  engine.SetDownloadSpeedLimit(300);
  engine.SetUploadSpeedLimit(5, 6);
  EXPECT_EQ(Log(),
            "XL_InitAsyn;XL_UnInit;XL_StartTask(40);XL_StopTask(40);XL_ForceStopTask(40);XL_DeleteTask(-3);"
            "XL_SetSpeedLimit(300);XL_SetUploadSpeedLimit(5,6);");
}

TEST_F(EngineCalls, CreateTaskSendsTheRecordAsTheDownloadPageFillsIt) {
  EXPECT_EQ(engine.CreateDownloadTask("http://127.0.0.1/系统.gho", "win7.gho", "D:\\VEXLO", "", "", 1, 1), 77);
  const EngineTaskParam& p = LastParam();
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(p.url)), u"http://127.0.0.1/系统.gho");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(p.fileName)), u"win7.gho");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(p.saveFolder)), u"D:\\VEXLO");
  EXPECT_EQ(p.referrer[0], 0);
  EXPECT_EQ(p.cookies[0], 0);
  EXPECT_EQ(p.taskKind, 10);
  EXPECT_EQ(p.resume, 1);
  EXPECT_EQ(p.originOnly, 1);
  EXPECT_EQ(p.noAutoRename, 0);
}

TEST_F(EngineCalls, ByUrlSendsTheFolderBeforeTheFileName) {
  EXPECT_EQ(engine.CreateDownloadTaskByUrl("http://h/a", "a.gho", "D:\\乗", 1), 78);
  EXPECT_EQ(ByUrl(0), u"http://h/a");
  EXPECT_EQ(ByUrl(1), u"D:\\乗");
  EXPECT_EQ(ByUrl(2), u"a.gho");
  EXPECT_EQ(Log(), "XL_CreateTaskByURL(1);");
}

TEST_F(EngineCalls, DeleteTempFileSendsOnlyNameAndFolder) {
  EXPECT_EQ(engine.DeleteTaskTempFile("a.gho", "D:\\VEXLO"), 13);
  const EngineTaskParam& p = LastParam();
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(p.fileName)), u"a.gho");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(p.saveFolder)), u"D:\\VEXLO");
  EXPECT_EQ(p.url[0], 0);
  EXPECT_EQ(p.taskKind, 0);
}

TEST_F(EngineCalls, AFailedQueryWritesNoOutput) {
  Text state = "s", error = "e", remaining = "r";
  float percent = 7;
  engine.QueryDownloadTask(9, &state, &error, nullptr, nullptr, nullptr, &percent, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &remaining);
  EXPECT_EQ(Log(), "XL_QueryTaskInfoEx(9);");
  EXPECT_EQ(state, "s");
  EXPECT_EQ(error, "e");
  EXPECT_EQ(remaining, "r");
  EXPECT_EQ(percent, 7);
}

TEST_F(EngineCalls, AFilledQueryGivesThePageItsTexts) {
  EngineTaskInfo info;
  std::memset(&info, 0, sizeof info);
  info.state = 4;
  info.failureCode = 0;
  const char16_t name[] = u"系统.gho";
  std::memcpy(info.fileName, name, sizeof name);
  info.totalSize = 3987734528LL;
  info.downloadedSize = 3987734528LL - 1536 * 3725LL;
  info.fractionDone = 0.5f;
  info.speed = 1536;
  FakeExport<void(__cdecl*)(int32_t, const EngineTaskInfo*)>("Fake_SetQuery")(1, &info);
  Text state, error, fileName, total, done, speed, remaining;
  float percent = 0;
  engine.QueryDownloadTask(9, &state, &error, &fileName, &total, &done, &percent, nullptr, nullptr, nullptr, nullptr,
                           nullptr, &speed, nullptr, nullptr, nullptr, nullptr, &remaining);
  EXPECT_EQ(state, "完成");
  EXPECT_EQ(error, "未知错误");
  EXPECT_EQ(fileName, "系统.gho") << "back in the system's ANSI code page (936 here)";
  EXPECT_EQ(total, "3.71GB");
  EXPECT_EQ(done, "3.71GB");
  EXPECT_FLOAT_EQ(percent, 50.0f);
  EXPECT_EQ(speed, "1.50KB/S");
  EXPECT_EQ(remaining, "1：2：5");
}

TEST_F(EngineCalls, ParsePrivateUrlReadsTheBufferBack) {
  EXPECT_EQ(engine.ParsePrivateUrl("thunder://x"), "thunder://x/p");
  EXPECT_EQ(Log(), "XL_ParseThunderPrivateUrl(256);");
  const std::string longUrl(300, 'u');
  EXPECT_EQ(engine.ParsePrivateUrl(longUrl), std::string(127, 'u')) << "cut to the 256-byte buffer";
}

TEST(EngineTexts, Utf16BothWays) {
  DownloadEngine e;
  EXPECT_EQ(e.AnsiToUtf16("A"), Bytes("A\0\0\0", 4));
  EXPECT_EQ(e.AnsiToUtf16("中文"), Bytes("\x2D\x4E\x87\x65\0\0", 6));
  EXPECT_EQ(e.AnsiToUtf16(""), Bytes("\0\0", 2)) << "the lone zero unit";
  EXPECT_EQ(e.Utf16ToAnsi(e.AnsiToUtf16("中文乗")), "中文乗");
  EXPECT_EQ(e.Utf16ToAnsi(Bytes("\x41\0\0\0\x42\0", 6)), "A");
  EXPECT_EQ(e.Utf16ToAnsi(Bytes("\x41\0\x42", 3)), "A") << "never past the end";
  EXPECT_EQ(e.Utf16ToAnsi(Bytes()), "");
  std::unique_ptr<DownloadEngine> copy(e.CloneDownloadEngine());
  EXPECT_EQ(copy->FormatByteSize(512), "0.5KB");
}

// The exit's steps, with a host process running under the engine's name.
TEST_F(EngineCalls, ExitStopsForceStopsShutsDownAndEndsTheHost) {
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  char cmd[] = "C:\\zuv\\download\\MiniThunderPlatform.exe";
  ASSERT_TRUE(CreateProcessA(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  StopEngineForExit(engine, 0);
  EXPECT_EQ(Log(), "XL_StopTask(0);XL_ForceStopTask(0);XL_UnInit;") << "task 0 before any download";
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  FakeExport<void(__cdecl*)()>("Fake_ClearLog")();
  FakeExport<void(__cdecl*)(int32_t)>("Fake_SetStopResult")(1);
  StopEngineForExit(engine, 77);
  EXPECT_EQ(Log(), "XL_StopTask(77);XL_UnInit;") << "no force-stop after a stop; no host is fine";
}

TEST_F(EngineCalls, ExitProgramEndsWithCodeZeroEvenBeforeAnyDownload) {
  EngineObject = &engine;
  CurrentTaskHandle = 0;
  EXPECT_EXIT(ExitProgram(), ::testing::ExitedWithCode(0), "");
  EngineObject = nullptr;
}

}  // namespace
