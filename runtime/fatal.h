// The fatal run-time error: one message box, then the ordinary end of the
// program with exit code -1. Pure interface; the Windows side installs the
// presenter that shows the box and ends the program.
#pragma once
#include <string>

constexpr int kFatalIndexAboveCount = 1;
constexpr int kFatalIndexBelowOne = 4;
constexpr int kFatalStackMismatch = 6;

// The box's full text for a code (0: none) and a detail text ("" : none).
std::string BuildFatalMessage(int code, const std::string& detail);

// Texts of the text-only fatal errors.
extern const char* const kFatalRemainderByZero;  // "不能求余数于零"
extern const char* const kFatalNoSuchUnit;       // "指定窗口或窗口组件不存在或尚未载入"
extern const char* const kFatalWindowNotLoaded;  // "未载入欲访问窗口组件所在的窗口"
extern const char* const kFatalBadDataType;      // "“欲取出数据的类型”参数值无效"
std::string FatalMissingExportText(const std::string& dll, const std::string& function);
// The count shows unsigned: a 32-bit request of 2 GiB or more is no negative size.
std::string FatalAllocationText(unsigned long long bytes);

// Receives the finished message text; must not return.
using FatalPresenter = void (*)(const std::string& message);
FatalPresenter SetFatalPresenter(FatalPresenter presenter);

[[noreturn]] void FatalError(int code, const std::string& detail = "");
[[noreturn]] void FatalError(const std::string& detail);
