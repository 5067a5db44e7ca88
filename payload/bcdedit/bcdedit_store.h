// The boot-entry store of our stand-in boot-configuration editor and the
// commands it understands. Pure code: the Windows side only reads the
// command line and the store file.
#pragma once
#include <string>
#include <vector>

struct BootEntry {
  std::string id, description, application, device, path;
};

struct BootStore {
  std::string timeout = "30";
  std::vector<std::string> displayOrder{"{current}"};
  std::vector<std::string> bootSequence;
  std::vector<BootEntry> entries;
};

// The store as its file holds it, and back. Unknown lines are dropped.
std::string FormatStore(const BootStore& store);
BootStore ParseStore(const std::string& text);

// Splits an argument text at blanks (runs of blanks count as one);
// double quotes group and are removed.
std::vector<std::string> SplitArguments(const std::string& arguments);

// Runs one command on the store. False with a message when the command is
// unknown or refused (the store is then unchanged); message also carries
// what a listing prints.
bool RunBcdCommand(BootStore& store, const std::vector<std::string>& args, std::string& message);
