/*
 * Trims and pads C strings in place and reads a text line field by field. The number and word
 * readers share one scanner that advances the caller's index, so successive calls walk the line.
 * At a line end the index stays put and further reads get an empty field.
 */
#include "DIVERS.h"

#include <cstring>

#include "TEXTE.h"

void itoa(int n, char* chaine, int /*l*/) {
    // The longest 32-bit value, -2147483648, takes 11 characters plus the terminator.
    FormaterTexte(chaine, 12, "%d", n);
}

void EnleveBlancs(char* S) {
    int n = (int)std::strlen(S);
    while (n > 0 && S[n - 1] == ' ') S[--n] = '\0';
}

void CompleteBlancs(char* S, int Nb, int taille) {
    int n = (int)std::strlen(S);
    while (n < Nb && n + 1 < taille) S[n++] = ' ';
    S[n] = '\0';
}

void EffaceBlancs(char* S) {
    // Three spaces become one here, where EnleveBlancs leaves an empty text.
    int n = (int)std::strlen(S);
    while (n > 1 && S[n - 1] == ' ') S[--n] = '\0';
}

namespace {

// A tabulation does not end a field.
bool fin_de_champ(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\0'; }

// Copies the word (field of a line) at i into dest (cut to taille - 1), moves i past it and
// over the following spaces. Returns the field's full length.
int lire_mot(const char* ligne, int& i, char* dest, int taille) {
    int n = 0, longueur = 0;
    if (i < 0) i = 0;
    while (!fin_de_champ(ligne[i])) {
        if (n + 1 < taille) dest[n++] = ligne[i];
        // Counts the characters that did not fit too, which is how callers detect a cut.
        ++longueur;
        ++i;
    }
    if (taille > 0) dest[n] = '\0';
    while (ligne[i] == ' ') ++i;
    return longueur;
}

}  // namespace

int LireEntier(const char* ligne, int& i, int* tronque) {
    char champ[LONGUEUR_CHAMP_NOMBRE + 1];
    int longueur = lire_mot(ligne, i, champ, sizeof champ);
    if (tronque) *tronque = longueur > LONGUEUR_CHAMP_NOMBRE;
    return ConvertirEntier(champ);
}

double LireReel(const char* ligne, int& i, int* tronque) {
    char champ[LONGUEUR_CHAMP_NOMBRE + 1];
    int longueur = lire_mot(ligne, i, champ, sizeof champ);
    if (tronque) *tronque = longueur > LONGUEUR_CHAMP_NOMBRE;
    return ConvertirReel(champ);
}

int LireChaine(const char* ligne, char* mot, int& i, int taille) {
    int longueur = lire_mot(ligne, i, mot, taille);
    // With taille 4, "abc" gives 1, while "abcd" leaves "abc" and gives 0.
    return longueur < taille;
}
