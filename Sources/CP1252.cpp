#include "CP1252.h"

#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80-0x9F. The unassigned bytes keep their own value
// (a C1 control character) so that they come back as the same byte.
const char32_t haut_c1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t point_de_code(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F) return haut_c1[octet - 0x80];
    return octet;
}

void ajouter_utf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += (char)cp;
    } else if (cp < 0x800) {
        s += (char)(0xC0 | (cp >> 6));
        s += (char)(0x80 | (cp & 0x3F));
    } else {
        s += (char)(0xE0 | (cp >> 12));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
}

// Byte of a code point, or -1 when the code page has none.
int octet_de(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return (int)cp;
    for (int i = 0; i < 32; ++i)
        if (haut_c1[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns its length (0 when invalid)
// and the code point in *cp.
int decoder(std::string_view s, std::size_t i, char32_t* cp) {
    unsigned char o = (unsigned char)s[i];
    int n;
    char32_t v;
    if (o < 0x80) { *cp = o; return 1; }
    if (o >= 0xC2 && o <= 0xDF) { n = 2; v = o & 0x1F; }
    else if (o >= 0xE0 && o <= 0xEF) { n = 3; v = o & 0x0F; }
    else if (o >= 0xF0 && o <= 0xF4) { n = 4; v = o & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (int k = 1; k < n; ++k) {
        unsigned char suite = (unsigned char)s[i + k];
        if ((suite & 0xC0) != 0x80) return 0;
        v = (v << 6) | (suite & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
        (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return n;
}

}  // namespace

std::string Cp1252VersUtf8(std::string_view octets) {
    std::string s;
    s.reserve(octets.size() + octets.size() / 8);
    for (char o : octets) ajouter_utf8(s, point_de_code((unsigned char)o));
    return s;
}

std::string Utf8VersCp1252(std::string_view texte, int* remplaces) {
    std::string s;
    s.reserve(texte.size());
    int n_remplaces = 0;
    std::size_t i = 0;
    while (i < texte.size()) {
        char32_t cp = 0;
        int n = decoder(texte, i, &cp);
        if (n == 0) {
            s += '?';
            ++n_remplaces;
            ++i;
            continue;
        }
        int octet = octet_de(cp);
        if (octet < 0) {
            s += '?';
            ++n_remplaces;
        } else {
            s += (char)octet;
        }
        i += (std::size_t)n;
    }
    if (remplaces) *remplaces = n_remplaces;
    return s;
}

int Cp1252VersUtf8(const char* octets, char* dest, int taille) {
    if (dest == nullptr || taille <= 0) return 0;
    int n = 0;
    int entier = 1;
    for (const char* p = octets ? octets : ""; *p; ++p) {
        std::string un;
        ajouter_utf8(un, point_de_code((unsigned char)*p));
        if (n + (int)un.size() + 1 > taille) {
            entier = 0;
            break;
        }
        std::memcpy(dest + n, un.data(), un.size());
        n += (int)un.size();
    }
    dest[n] = '\0';
    return entier;
}

void FinirUtf8(char* texte) {
    if (texte == nullptr) return;
    std::size_t n = std::strlen(texte);
    // The last character starts at the last byte that is not a continuation
    // byte (10xxxxxx); it is whole when its lead byte announces that many.
    std::size_t debut = n;
    while (debut > 0 && ((unsigned char)texte[debut - 1] & 0xC0) == 0x80) --debut;
    if (debut == 0) {
        if (n > 0 && ((unsigned char)texte[0] & 0xC0) == 0x80) texte[0] = '\0';
        return;
    }
    const unsigned char tete = (unsigned char)texte[debut - 1];
    const std::size_t longueur = tete < 0x80 ? 1 : tete >= 0xF0 ? 4 : tete >= 0xE0 ? 3 : tete >= 0xC0 ? 2 : 1;
    if (n - (debut - 1) < longueur) texte[debut - 1] = '\0';
}
