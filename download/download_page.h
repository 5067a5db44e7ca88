// The download page (page 5 of 选择夹EX1) and RestartCountdownDialog: the
// chosen system's image is downloaded into the data folder with live
// progress, then counted down and installed through the imaging back end.
#pragma once
#include "runtime/text.h"

// Binds every handler name the page's list cell, MainWindow's 时钟1 and the
// countdown dialog use. Call before MainWindow is loaded.
void RegisterDownloadPageHandlers();

// Row and column from 1; column 4 is the "安装此系统" cell.
void OnSystemListItemClick(int row, int column);
// Returns when the countdown dialog has closed, or at once on a failure.
void StartSystemDownload();
void OnDownloadProgressTick();

void OnCountdownDialogCreated();
void OnCountdownTick();
void OnReinstallNowClick();
void OnCountdownCancelClick();
// Writes ghost.bat, the boot files and entry, and restarts; nothing (a
// message instead) unless the complete image lies under its own name.
void InstallDownloadedSystem();

// Whether DataFolder\name.gho is the whole image at the list's current
// address, as the engine noted when it completed it.
bool IsDownloadedImageComplete(const Text& dataFolder, const Text& systemName);

// For tests under Wine: what the download's wait does each round in place
// of a 100 ms message-pumping wait. nullptr restores it. Gives the previous.
using DownloadWaitRound = void (*)();
DownloadWaitRound SetDownloadWaitRoundForTesting(DownloadWaitRound round);
