// Cookie texts ("name=value; name=value") kept across requests. Pure code.
#pragma once
#include "runtime/text.h"

// Received pairs first, then the sent pairs the answer did not name; a pair
// ending in "=deleted" drops that cookie; equal pairs once. Both arguments
// lose all their spaces; sentCookies receives the result, which is returned.
Text MergeCookies(Text& sentCookies, Text& receivedCookies);
// The text before the first '=', trimmed (the whole pair without '=').
Text GetCookieName(const Text& pair);
bool HasCookieName(const TextArray& pairs, const Text& name);
// The parts between separators, each exact text once, in first-seen order.
Text RemoveDuplicateParts(const Text& text, const Text& separator);
// 1-based index of the first member equal to text; -1 when none.
int FindTextInArray(const TextArray& items, const Text& text);
