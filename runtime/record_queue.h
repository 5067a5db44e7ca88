// Records of named text attributes and a first-in first-out queue of copies
// of them (the tree copy walks folders with it). Pure code.
#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct Node {
  std::vector<std::pair<std::string, std::string>> attributes;
};
void NodeInit(Node& node);
void NodeAddAttribute(Node& node, const std::string& name, const std::string& value);
void NodeReplaceAttribute(Node& node, const std::string& name, const std::string& value);
std::string NodeGetTextAttribute(const Node& node, const std::string& name);
void NodeDestroy(Node& node);

struct Queue {
  std::deque<Node> items;
};
void QueueInit(Queue& q);
void QueuePush(Queue& q, const Node& node);
bool QueuePop(Queue& q, Node& out);
bool QueueIsEmpty(const Queue& q);
void QueueDestroy(Queue& q);
