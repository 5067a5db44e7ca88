#include "runtime/fatal.h"

#include <cstdio>
#include <cstdlib>

const char* const kFatalRemainderByZero = "不能求余数于零";
const char* const kFatalNoSuchUnit = "指定窗口或窗口组件不存在或尚未载入";
const char* const kFatalWindowNotLoaded = "未载入欲访问窗口组件所在的窗口";
const char* const kFatalBadDataType = "“欲取出数据的类型”参数值无效";

namespace {

const char* CodeText(int code) {
  switch (code) {
    case kFatalIndexAboveCount:
      return "数组成员引用下标超出定义范围";
    case kFatalIndexBelowOne:
      return "数组成员引用下标必须大于等于1";
    case kFatalStackMismatch:
      return "调用DLL命令后发现堆栈错误";
    default:
      return "";
  }
}

// Until the program installs its message box, a fatal error still ends the
// process with the documented code.
[[noreturn]] void PresentOnStderr(const std::string& message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::exit(-1);
}

FatalPresenter gPresenter = PresentOnStderr;

}  // namespace

std::string BuildFatalMessage(int code, const std::string& detail) {
  std::string message = "运行时出错!\r\n\r\n";
  std::string text = detail.empty() ? CodeText(code) : detail;
  if (code != 0) message += "错误代码：" + std::to_string(code) + "\r\n\r\n";
  if (!text.empty()) message += "错误信息：" + text + "\r\n";
  return message;
}

std::string FatalMissingExportText(const std::string& dll, const std::string& function) {
  return "无法找到指定DLL库文件“" + dll + "”中的输出命令“" + function + "”";
}

std::string FatalAllocationText(unsigned long long bytes) { return "分配 " + std::to_string(bytes) + " 字节内存失败!"; }

FatalPresenter SetFatalPresenter(FatalPresenter presenter) {
  FatalPresenter previous = gPresenter;
  gPresenter = presenter ? presenter : PresentOnStderr;
  return previous;
}

void FatalError(int code, const std::string& detail) {
  gPresenter(BuildFatalMessage(code, detail));
  std::abort();  // a presenter that returns breaks the contract
}

void FatalError(const std::string& detail) { FatalError(0, detail); }
