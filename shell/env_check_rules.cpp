#include "shell/env_check_rules.h"

#include "runtime/numbers.h"

const char* const kHardwareCheckSteps[8] = {
    "正在检测内存使用情况...", "正在检测主板类型..",         "正在检测cpu类型..",  "正在检测显示器分辨率..",
    "正在检测硬盘状态..",      "正在检测驱动程序安装情况..", "正在检测网卡信息..", "正在检测管理权限...",
};
const char* const kNetworkCheckSteps[6] = {
    "正在检测DNS设置..",      "正在检测WAN连接状态..",      "正在检测网关连接状态..",
    "正在检测网站连接状态..", "正在初始化迅雷云加速模块..", "正在检测internet连接..",
};
const char* const kEngineFileNames[12] = {
    "xldl.dll",    "atl71.dll",   "dl_peer_id.dll", "download_engine.dll", "id.dat",          "MiniThunderPlatform.exe",
    "minizip.dll", "msvcp71.dll", "msvcr71.dll",    "XLBugHandler.dll",    "XLBugReport.exe", "zlib1.dll",
};

const char* const kSingleDriveMessage = "软件不支持单分区，请将硬盘分为2个以上分区在使用。";
const char* const kNoAdminMessage = "当前用户管理权限太低，请以管理员方式运行！";
const char* const kEngineInitFailedMessage = "初始化云加速组件失败！重启软件重试!";
const char* const kHardwarePassedText = "硬件检测已通过.";
const char* const kSoftwarePassedText = "软件检测已通过.";
const char* const kNetworkPassedText = "网络连接正常.";
const char* const kLanguageText = "中文（简体，中国）";

Text EngineFilePath(int i) { return Text(i == 1 ? "C:\\zuv\\" : "C:\\zuv\\download\\") + kEngineFileNames[i - 1]; }

Text MissingComponentMessage(const Text& name) { return "缺少组件" + name + ",请重启软件！"; }
Text FoundComponentCaption(const Text& name) { return "云加速组件" + name; }
Text SoftwareStepCaption(int i) { return "正在检测软件组件" + ToText(static_cast<int32_t>(i)); }

int HardwareBar(int i) { return TruncateToInt(i * 12.5); }
int NetworkBar(int i) { return TruncateToInt(i * 16.66666666667); }
int SoftwareBar(int i) { return TruncateToInt(i * 10.0); }
int ComponentBar(int pause) { return TruncateToInt(pause * 12.5); }

bool DriveCountFails(int fixedDrives) { return fixedDrives == 1; }

Text OsLabelText(const Text& osName, int bitness) {
  return osName + " (" + ToText(static_cast<int32_t>(bitness)) + "位)";
}

Text FileSystemNameFromBuffer(const Text& buffer) {
  size_t zero = buffer.find('\0');
  return zero == Text::npos ? buffer : buffer.substr(0, zero);
}
