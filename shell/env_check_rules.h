// The texts and bar values of the two environment-check pages. Pure code.
#pragma once
#include "runtime/text.h"

extern const char* const kHardwareCheckSteps[8];
extern const char* const kNetworkCheckSteps[6];
extern const char* const kEngineFileNames[12];

extern const char* const kSingleDriveMessage;  // "软件不支持单分区，请将硬盘分为2个以上分区在使用。"
extern const char* const kNoAdminMessage;           // "当前用户管理权限太低，请以管理员方式运行！"
extern const char* const kEngineInitFailedMessage;  // "初始化云加速组件失败！重启软件重试!"
extern const char* const kHardwarePassedText;       // "硬件检测已通过."
extern const char* const kSoftwarePassedText;       // "软件检测已通过."
extern const char* const kNetworkPassedText;        // "网络连接正常."
extern const char* const kLanguageText;             // "中文（简体，中国）"

constexpr int kCaptionGrey = 0x808080;
constexpr int kCaptionRed = 0xFF;

// "C:\zuv\" for the first engine file, "C:\zuv\download\" for the others.
Text EngineFilePath(int i);
Text MissingComponentMessage(const Text& name);  // "缺少组件" + name + ",请重启软件！"
Text FoundComponentCaption(const Text& name);    // "云加速组件" + name
Text SoftwareStepCaption(int i);                 // "正在检测软件组件" + i

// Bar positions: hardware step i of 8, network step i of 6, the backup
// page's software step i of 10, and pause p of 8 for each engine file (the
// bar fills once per file, so it stays within 0 to 100).
int HardwareBar(int i);
int NetworkBar(int i);
int SoftwareBar(int i);
int ComponentBar(int pause);

// One fixed drive only fails; none or two and more pass.
bool DriveCountFails(int fixedDrives);
// The OS label: name, " (", 32 or 64, "位)".
Text OsLabelText(const Text& osName, int bitness);
// The file-system buffer up to its first zero byte.
Text FileSystemNameFromBuffer(const Text& buffer);
