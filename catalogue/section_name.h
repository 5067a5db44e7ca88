// Whether a section name of the server's list may be used on this PC.
// Pure code.
#pragma once
#include "runtime/text.h"

// A section name becomes a file name in the data folder and a word of a
// Ghost command line inside a batch file, and it comes from the server. It
// is usable only as a plain file name: not empty, not "." or "..", not a
// device name (CON, NUL, COM0 to COM9 ... before any dot, in any case), and no
// control byte, none of \ / : * ? " < > |, none of & ^ % , = or the blank,
// no 0x80 or 0xFF. Double-byte characters (lead byte 0x81 to 0xFE) are
// stepped over whole (a GBK trail byte may be 0x5C, as in 乗 = 81 5C); a
// lead byte without a valid trail byte is refused.
bool IsUsableSectionName(const Text& name);
