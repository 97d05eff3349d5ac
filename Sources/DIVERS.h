// Small services shared by the commands: text and field helpers (this file),
// menu state, the replace-structure question, the click prompt and the title.
#pragma once

// Longest field that LireEntier and LireReel convert, in characters.
constexpr int LONGUEUR_CHAMP_NOMBRE = 19;

// Writes n in decimal into chaine (at least 12 bytes). The radix l is not consulted.
void itoa(int n, char* chaine, int l);
// Removes the spaces at the end of S.
void EnleveBlancs(char* S);
// Appends spaces to S until it has at least Nb characters, never writing
// beyond `taille` bytes (terminator included).
void CompleteBlancs(char* S, int Nb, int taille);
// Removes the spaces at the end of S but never its first character.
void EffaceBlancs(char* S);

// Field readers of a text line. A field runs from position i up to the next
// space, line feed, carriage return or end of text; i then moves past the
// field and over the spaces that follow (not over a line end).
// A number field longer than LONGUEUR_CHAMP_NOMBRE characters is converted
// from its first LONGUEUR_CHAMP_NOMBRE characters and reported in *tronque.
int LireEntier(const char* ligne, int& i, int* tronque = nullptr);
float LireReel(const char* ligne, int& i, int* tronque = nullptr);
// Copies the field into mot (at most taille - 1 characters, terminated).
// Returns 1 when the whole field fitted, 0 when it was cut.
int LireChaine(const char* ligne, char* mot, int& i, int taille);
