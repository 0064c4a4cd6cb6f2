#pragma once
// Character-string library: routines on byte texts whose working length is
// passed explicitly, separate from the buffer's own length.
//
// Conventions shared by every routine here:
// - Positions are 1-based; a returned 0 means "not found".
// - Only positions 1..n are looked at; n < 1 is an empty text, for which a
//   routine does nothing and returns its "nothing found" value.
// - Only the character code 32 is a blank (a tab is an ordinary character
//   until BlankNonPrinting has replaced it).
// - Case changes touch only the ASCII letters A-Z and a-z.
// - The caller guarantees that a buffer holds at least n characters.
// The std::string / std::string_view overloads take n from the string's size.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

// Position of the last non-blank character of str(1:n); 0 when all blank.
int TrimmedLength(const char* str, int n);
int TrimmedLength(std::string_view s);

// Position of the first non-blank character of str(1:n); 0 when all blank.
int FirstNonBlank(const char* str, int n);
int FirstNonBlank(std::string_view s);

// Position of the first occurrence of pat(1:m) lying wholly inside str(1:n),
// case-sensitive; 0 when none, n < 1 or m < 1.
int FindSubstring(const char* str, int n, const char* pat, int m);
int FindSubstring(std::string_view s, std::string_view pat);

// Position of the last ch in str(1:n); 0 when none.
int LastIndexOfChar(const char* str, int n, char ch);
int LastIndexOfChar(std::string_view s, char ch);

// Every oldCh in str(1:n) becomes newCh.
void ReplaceChar(char* str, int n, char oldCh, char newCh);

// str(1:n) = ch.
void FillString(char* str, int n, char ch);

// dest(i) = src(i) for i = 1..n in increasing order, so a copy to a lower
// position inside the same buffer is safe.
void CopyChars(char* dest, const char* src, int n);

// Shifts str(1:n) by k places: k < 0 to the left, k > 0 to the right; the
// vacated places become blanks and characters pushed past either end are
// lost. Nothing changes when k = 0 or |k| >= n.
void ShiftString(char* str, int n, int k);

// Replaces every occurrence of old(1:lold) in str(1:n) by repl(1:lnew) and
// returns the number of replacements. n does not change: text pushed past n
// is lost and a shrinking replacement fills the end with blanks. A
// replacement is never searched again, nor is the blank fill that shrinking
// leaves at the end, so the routine always ends. lnew < 0 counts as 0;
// nothing is done when n < 1 or lold < 1.
int ReplaceSubstring(char* str, int n, const char* old, int lold, const char* repl, int lnew);
int ReplaceSubstring(std::string& s, std::string_view old, std::string_view repl);

// Next blank-delimited word of line(1:n) at or after ipos. word(1:lw) is
// blanked first; then the first min(lw, word length) characters of the word
// are copied into it and ipos moves past the blank that ends the word (n + 1
// when the word ends at n). Nothing more happens when ipos is outside 1..n or
// the rest of the line is blank (ipos is then left as it was).
void NextWord(const char* line, int n, int& ipos, char* word, int lw);
// The same, returning the word (at most lw characters, no padding).
std::string NextWord(std::string_view line, int& ipos, int lw);

// a-z become A-Z in str(1:n).
void UpperCase(char* str, int n);
void UpperCase(std::string& s);

// A-Z become a-z in str(i:j) (1-based, inclusive); nothing when i > j.
void LowerCaseRange(char* str, int i, int j);

// Trailing copies of ch in str(1:n) become blanks and n becomes the position
// of the last remaining character; when every character was ch, all become
// blanks and n is left unchanged.
void StripTrailingChar(char* str, int& n, char ch);

// Abbreviation match of text(1:n) against key(1:n). Upper-case letters,
// digits and other characters of the key must be matched exactly; its
// lower-case letters match either case and may be left off from the first
// one left off (a blank in text at such a position ends the match as true).
// n < 1 gives true. Callers test the longer of two keys with a common start
// first ("SaveAs" before "Save").
bool MatchAbbreviation(const char* text, const char* key, int n);
// n is key.size(); positions of text beyond its size count as blanks.
bool MatchAbbreviation(std::string_view text, std::string_view key);

// Codes below 32, 127, 169..223 and 253..255 in str(1:n) become blanks, except
// the bytes of a well-formed UTF-8 letter from U+00A0 on, which stay as they are
// (a name with letters beyond ASCII reads back as it was written).
void BlankNonPrinting(char* str, int n);
void BlankNonPrinting(std::string& s);
// The same, returning how many characters were replaced.
int BlankNonPrintingCount(char* str, int n);
// For a file or folder name: only codes below 32 and 127 become blanks; the bytes
// of letters beyond ASCII (UTF-8) stay as they are.
void BlankControlCharacters(std::string& s);

// Makes the text of a number readable as a real, over the whole length len
// of the text: upper-cases it; with no "E" and no ".", writes a "." after
// the last non-blank character (when that is not at len); with an "E" but
// no ".", every "E" becomes ".E" (a character pushed past len is lost).
// '12 ' becomes '12.', '3e5 ' becomes '3.E5'.
void FixRealText(char* text, int len);
void FixRealText(std::string& s);
template <std::size_t N>
void FixRealText(FixedText<N>& t) {
  FixRealText(t.data(), static_cast<int>(N));
}
