/*
 * Merges two cookie texts by splitting them at ";", comparing names and joining what survives with
 * "; ". Control runs from MergeCookies through the name helpers to RemoveDuplicateParts, all on
 * 1-based TextArrays.
 */
#include "catalogue/cookies.h"

namespace {
Text JoinTexts(const TextArray& parts, const Text& separator) {
  Text joined;
  for (int i = 1; i <= parts.Count(); ++i) {
    if (i > 1) joined += separator;
    joined += parts[i];
  }
  return joined;
}

bool EndsWithDeleted(const Text& pair) { return RightText(pair, 8) == "=deleted"; }
}  // namespace

Text MergeCookies(Text& sentCookies, Text& receivedCookies) {
  sentCookies = RemoveAllSpaces(sentCookies);
  receivedCookies = RemoveAllSpaces(receivedCookies);
  const TextArray sent = SplitText(sentCookies, ";");
  TextArray merged = SplitText(receivedCookies, ";");
  // merged grows here, so of several sent pairs with one name the first wins.
  for (const Text& pair : sent) {
    // A received "a=2" keeps out the sent "a=1", as only names are compared.
    if (!HasCookieName(merged, GetCookieName(pair))) merged.Add(pair);
  }
  // Deletions are dropped only now: a received "a=deleted" must first keep the sent "a=1" out of
  // merged, or the old cookie would survive.
  TextArray kept;
  for (const Text& pair : merged) {
    if (!EndsWithDeleted(pair)) kept.Add(pair);
  }
  sentCookies = RemoveDuplicateParts(JoinTexts(kept, "; "), "; ");
  return sentCookies;
}

Text GetCookieName(const Text& pair) {
  const int eq = FindText(pair, "=");
  // FindText counts from 1: "a=1" gives eq 2 and the name "a"; "=x" gives an empty name.
  return TrimSpaces(eq > 0 ? LeftText(pair, eq - 1) : pair);
}

bool HasCookieName(const TextArray& pairs, const Text& name) {
  for (const Text& pair : pairs) {
    if (GetCookieName(pair) == name) return true;
  }
  return false;
}

Text RemoveDuplicateParts(const Text& text, const Text& separator) {
  TextArray taken;
  for (const Text& part : SplitText(text, separator)) {
    if (FindTextInArray(taken, part) == -1) taken.Add(part);
  }
  return JoinTexts(taken, separator);
}

int FindTextInArray(const TextArray& items, const Text& text) {
  for (int i = 1; i <= items.Count(); ++i) {
    if (items[i] == text) return i;
  }
  return -1;
}
