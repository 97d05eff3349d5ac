#include "TEXTE.h"

#include "CP1252.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

int ConvertirEntier(const char* texte) {
    if (!texte) return 0;
    const char* p = texte;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negatif = false;
    if (*p == '+' || *p == '-') { negatif = (*p == '-'); ++p; }
    long long valeur = 0;
    bool chiffre = false;
    while (*p >= '0' && *p <= '9') {
        chiffre = true;
        if (valeur <= (long long)INT_MAX + 1) valeur = valeur * 10 + (*p - '0');
        ++p;
    }
    if (!chiffre) return 0;
    if (negatif) valeur = -valeur;
    if (valeur > INT_MAX) return INT_MAX;
    if (valeur < INT_MIN) return INT_MIN;
    return (int)valeur;
}

double ConvertirReel(const char* texte) {
    if (!texte) return 0.0;
    const char* p = texte;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negatif = false;
    if (*p == '+' || *p == '-') { negatif = (*p == '-'); ++p; }
    // from_chars takes no sign of its own beyond '-', and no "inf"/"nan"
    // spelled by a user is wanted here: digits or a point must start it.
    if (!((*p >= '0' && *p <= '9') || (*p == '.' && p[1] >= '0' && p[1] <= '9'))) return 0.0;
    double valeur = 0.0;
    const char* fin = p + std::strlen(p);
    auto r = std::from_chars(p, fin, valeur, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small: keep the direction as the C library does.
        bool petit = false;
        for (const char* q = p; q < r.ptr; ++q)
            if (*q == 'e' || *q == 'E') { petit = (q[1] == '-'); break; }
        valeur = petit ? 0.0 : 1e308 * 10;  // HUGE_VAL
    } else if (r.ec != std::errc()) {
        return 0.0;
    }
    return negatif ? -valeur : valeur;
}

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

// Digits with at most `points` decimal points, at least one digit, with
// blanks and a sign around them as EstReelSaisi says.
int nombre_saisi(const char* texte, int points) {
    if (!texte) return 0;
    const char* p = texte;
    while (blanc(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    int chiffres = 0;
    for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p) {
        if (*p == '.') {
            if (points-- == 0) return 0;
        } else {
            ++chiffres;
        }
    }
    while (blanc(*p)) ++p;
    return *p == '\0' && chiffres > 0;
}

}  // namespace

int EstReelSaisi(const char* texte) { return nombre_saisi(texte, 1); }

int EstEntierSaisi(const char* texte) { return nombre_saisi(texte, 0); }

int FormaterTexte(char* dest, std::size_t taille, const char* format, ...) {
    if (!dest || taille == 0) return 0;
    // The numeric locale is "C" for the whole program (set at start-up);
    // make sure of it here too, cheaply, in case a library changed it.
    const char* courant = std::setlocale(LC_NUMERIC, nullptr);
    if (courant && std::strcmp(courant, "C") != 0) std::setlocale(LC_NUMERIC, "C");
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(dest, taille, format, args);
    va_end(args);
    if (n < 0) { dest[0] = '\0'; return 0; }
    if ((std::size_t)n < taille) return n;
    // Cut to fit: never in the middle of a character.
    FinirUtf8(dest);
    return (int)std::strlen(dest);
}
