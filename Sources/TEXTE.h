// Locale-independent number conversions shared by the file readers and the
// dialogs. The C library's atof/printf follow the user's locale (a French
// desktop would read "2.5" as 2 and print "2,500"); the program's files and
// fields always use a decimal point, so conversions go through these.
#pragma once

#include <cstddef>

// Standard integer conversion: optional blanks, optional sign, digits; stops
// at the first other character; 0 when no digit. Saturates at the int range.
int ConvertirEntier(const char* texte);
// Standard floating conversion (decimal point, optional exponent); stops at
// the first character that cannot continue the number; 0 when none.
double ConvertirReel(const char* texte);
// Whether a whole text is a number as a user types one in a field: blanks
// around it, an optional sign, then digits; a decimal number may hold one
// decimal point among its digits ("0.5", ".5", "2."), no exponent. An empty
// text is not a number.
int EstReelSaisi(const char* texte);
int EstEntierSaisi(const char* texte);
// printf-style formatting with a decimal point whatever the locale.
// Returns the length written (cut to fit `taille`).
int FormaterTexte(char* dest, std::size_t taille, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
