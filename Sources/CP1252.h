// Conversion between the program's UTF-8 texts and the Windows-1252 code
// page of the files it writes (structure files, NATU.TCL).
//
// Windows-1252 is one byte per character: 0x00-0x7F is ASCII, 0xA0-0xFF is
// Latin-1 (U+00A0-U+00FF, so "é" is 0xE9), and 0x80-0x9F holds 27 extra
// characters (the euro sign, typographic quotes, "Œ", ...). The five bytes of
// that range that name no character (0x81, 0x8D, 0x8F, 0x90, 0x9D) are read
// as the control characters U+0081 ... U+009D and written back unchanged, so
// that any byte string survives a read and a write.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. Every byte has a character: never fails.
std::string Cp1252VersUtf8(std::string_view octets);

// UTF-8 to Windows-1252 bytes. A character that the code page lacks, and a
// byte that is not valid UTF-8, is written as '?'; *remplaces (when given)
// receives the number of such replacements.
std::string Utf8VersCp1252(std::string_view texte, int* remplaces = nullptr);

// The same into a C buffer of `taille` bytes (terminator included), for the
// fixed-size fields of the records. Returns 1 when the whole text fitted,
// 0 when it was cut (dest then holds the characters that fitted, never a
// partial UTF-8 sequence).
int Cp1252VersUtf8(const char* octets, char* dest, int taille);

// Drops an incomplete UTF-8 sequence at the end of `texte`, as a text cut to
// fit a buffer may have: the text then ends on a whole character.
void FinirUtf8(char* texte);
