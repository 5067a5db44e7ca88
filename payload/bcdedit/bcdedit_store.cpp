#include "payload/bcdedit/bcdedit_store.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}

// Pieces of s between the separator, empty ones dropped.
std::vector<std::string> Pieces(const std::string& s, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find(separator, start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

BootEntry* Find(BootStore& store, const std::string& id) {
  for (BootEntry& e : store.entries)
    if (Lower(e.id) == Lower(id)) return &e;
  return nullptr;
}

bool Known(BootStore& store, const std::string& id) { return Lower(id) == "{current}" || Find(store, id); }

bool Refuse(std::string& message, const std::string& why) {
  message = why;
  return false;
}

}  // namespace

std::string FormatStore(const BootStore& store) {
  std::string out = "timeout=" + store.timeout + "\r\n";
  out += "displayorder=" + Join(store.displayOrder) + "\r\n";
  out += "bootsequence=" + Join(store.bootSequence) + "\r\n";
  for (const BootEntry& e : store.entries) {
    out += "[" + e.id + "]\r\n";
    out += "description=" + e.description + "\r\n";
    out += "application=" + e.application + "\r\n";
    out += "device=" + e.device + "\r\n";
    out += "path=" + e.path + "\r\n";
  }
  return out;
}

BootStore ParseStore(const std::string& text) {
  BootStore store;
  BootEntry* entry = nullptr;
  for (std::string line : Pieces(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      store.entries.push_back(BootEntry{line.substr(1, line.size() - 2), "", "", "", ""});
      entry = &store.entries.back();
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (entry) {
      if (key == "description") entry->description = value;
      if (key == "application") entry->application = value;
      if (key == "device") entry->device = value;
      if (key == "path") entry->path = value;
    } else {
      if (key == "timeout") store.timeout = value;
      if (key == "displayorder") store.displayOrder = Pieces(value, ',');
      if (key == "bootsequence") store.bootSequence = Pieces(value, ',');
    }
  }
  return store;
}

std::vector<std::string> SplitArguments(const std::string& arguments) {
  std::vector<std::string> out;
  std::string current;
  bool inQuotes = false, any = false;
  for (char c : arguments) {
    if (c == '"') {
      inQuotes = !inQuotes;
      any = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (any) out.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) out.push_back(current);
  return out;
}

bool RunBcdCommand(BootStore& store, const std::vector<std::string>& args, std::string& message) {
  message.clear();
  if (args.empty() || Lower(args[0]) == "/enum") {
    message = FormatStore(store);
    return true;
  }
  const std::string command = Lower(args[0]);
  if (command == "/create") {
    // bcdedit /create {id} /d "text" /application BOOTSECTOR
    if (args.size() != 6 || Lower(args[2]) != "/d" || Lower(args[4]) != "/application")
      return Refuse(message, "The create command is not valid.");
    if (Known(store, args[1])) return Refuse(message, "An object with the specified identifier already exists.");
    store.entries.push_back(BootEntry{args[1], args[3], args[5], "", ""});
    message = "The entry " + args[1] + " was successfully created.";
    return true;
  }
  if (command == "/set") {
    if (args.size() != 4) return Refuse(message, "The set command is not valid.");
    BootEntry* e = Find(store, args[1]);
    if (!e) return Refuse(message, "The specified entry identifier is not valid.");
    const std::string name = Lower(args[2]);
    if (name == "device")
      e->device = args[3];
    else if (name == "path")
      e->path = args[3];
    else if (name == "description")
      e->description = args[3];
    else
      return Refuse(message, "The element data type specified is not recognized.");
    message = "The operation completed successfully.";
    return true;
  }
  if (command == "/displayorder") {
    if (args.size() != 3 || Lower(args[2]) != "/addlast")
      return Refuse(message, "The displayorder command is not valid.");
    if (!Known(store, args[1])) return Refuse(message, "The specified entry identifier is not valid.");
    auto& order = store.displayOrder;
    order.erase(
        std::remove_if(order.begin(), order.end(), [&](const std::string& id) { return Lower(id) == Lower(args[1]); }),
        order.end());
    order.push_back(args[1]);
    message = "The operation completed successfully.";
    return true;
  }
  if (command == "/bootsequence") {
    if (args.size() != 2) return Refuse(message, "The bootsequence command is not valid.");
    if (!Known(store, args[1])) return Refuse(message, "The specified entry identifier is not valid.");
    store.bootSequence = {args[1]};
    message = "The operation completed successfully.";
    return true;
  }
  if (command == "/timeout") {
    if (args.size() != 2 || args[1].empty() ||
        !std::all_of(args[1].begin(), args[1].end(), [](char c) { return c >= '0' && c <= '9'; }))
      return Refuse(message, "The timeout command is not valid.");
    store.timeout = args[1];
    message = "The operation completed successfully.";
    return true;
  }
  return Refuse(message, "The command " + args[0] + " is not valid.");
}
