// Message boxes of the program (see MESSAGES.h).
#include "MESSAGES.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "CP1252.h"
#include "DECLAR.h"

namespace {

// Nonzero makes boite copy stop and warning texts to stderr; the box is still shown afterwards.
int g_copier_alertes = 0;

int boite(HFEN proprietaire, const char* texte, const char* titre, int style) {
    // The mask keeps only the icon bits, so button and modality flags in style don't upset the
    // equality tests below.
    const int icone = style & 0xF0;
    if (g_copier_alertes && (icone == PF_MB_ICONE_STOP || icone == PF_MB_ICONE_ATTENTION)) {
        std::fprintf(stderr, "%s\n", texte);
        // Flushed before the box opens, so the text is already out while the box waits for an
        // answer.
        std::fflush(stderr);
    }
    return PfBoiteMessage(proprietaire, texte, titre, style);
}

}  // namespace

void CopierAlertesSurSortieErreur(int oui) { g_copier_alertes = oui; }

int AfficherMessageTitre(HFEN proprietaire, int numero, const char* titre, int style) {
    // The text goes through the shared Buff, so each call overwrites what the previous one left
    // there.
    PfChargerChaine(numero, Buff, TAILLE_BUFF);
    return boite(proprietaire, Buff, titre, style);
}

int AfficherMessage(HFEN proprietaire, int numero, int style) {
    return AfficherMessageTitre(proprietaire, numero, "", style);
}

// Buff holds the format and buf the result, so no argument may point into either; a result longer
// than TAILLE_BUFF - 1 bytes is cut.
int AfficherMessageFormat(HFEN proprietaire, int numero, int style, ...) {
    PfChargerChaine(numero, Buff, TAILLE_BUFF);
    va_list args;
    va_start(args, style);
    // The format is the program's own string-table text, never user input.
    std::vsnprintf(buf, TAILLE_BUFF, Buff, args);
    va_end(args);
    // A long name cut to fit never ends on half a character.
    FinirUtf8(buf);
    return boite(proprietaire, buf, "", style);
}

namespace {

std::string formater(int numero, va_list args) {
    char format[TAILLE_BUFF];
    PfChargerChaine(numero, format, sizeof format);
    va_list copie;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // writing pass.
    va_copy(copie, args);
    const int n = std::vsnprintf(nullptr, 0, format, copie);
    va_end(copie);
    // Negative means a formatting error, zero an empty text; both give an empty string.
    if (n <= 0) return std::string();
    // n leaves out the final NUL: "%s" with "a.png" measures 5, so 6 bytes are reserved and 5
    // returned.
    std::vector<char> texte((std::size_t)n + 1);
    std::vsnprintf(texte.data(), texte.size(), format, args);
    return std::string(texte.data(), (std::size_t)n);
}

}  // namespace

std::string TexteMessage(int numero) {
    char texte[1024];
    if (PfChargerChaine(numero, texte, sizeof texte) == 0) return std::string();
    return texte;
}

std::string FormaterMessage(int numero, ...) {
    va_list args;
    va_start(args, numero);
    std::string texte = formater(numero, args);
    va_end(args);
    return texte;
}

// Composed at full length in a local string, so a long file name is not cut and Buff and buf stay
// untouched.
int AfficherMessageEntier(HFEN proprietaire, int numero, int style, ...) {
    va_list args;
    va_start(args, style);
    const std::string texte = formater(numero, args);
    va_end(args);
    return boite(proprietaire, texte.c_str(), "", style);
}

// Bypasses boite, so this text is not copied to stderr.
int AfficherInformation(HFEN proprietaire, const char* texte) {
    return PfBoiteMessage(proprietaire, texte, "Information", PF_MB_OK | PF_MB_TACHE_MODALE);
}
