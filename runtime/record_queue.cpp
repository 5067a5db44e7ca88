#include "runtime/record_queue.h"

void NodeInit(Node& node) { node.attributes.clear(); }

void NodeAddAttribute(Node& node, const std::string& name, const std::string& value) {
  node.attributes.emplace_back(name, value);
}

// The first attribute of that name takes the value; a new name is added.
void NodeReplaceAttribute(Node& node, const std::string& name, const std::string& value) {
  for (auto& a : node.attributes) {
    if (a.first == name) {
      a.second = value;
      return;
    }
  }
  NodeAddAttribute(node, name, value);
}

std::string NodeGetTextAttribute(const Node& node, const std::string& name) {
  for (const auto& a : node.attributes) {
    if (a.first == name) return a.second;
  }
  return std::string();
}

void NodeDestroy(Node& node) { std::vector<std::pair<std::string, std::string>>().swap(node.attributes); }

void QueueInit(Queue& q) { q.items.clear(); }

void QueuePush(Queue& q, const Node& node) { q.items.push_back(node); }

bool QueuePop(Queue& q, Node& out) {
  if (q.items.empty()) return false;
  out = std::move(q.items.front());
  q.items.pop_front();
  return true;
}

bool QueueIsEmpty(const Queue& q) { return q.items.empty(); }

void QueueDestroy(Queue& q) { std::deque<Node>().swap(q.items); }
