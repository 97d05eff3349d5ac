// Message boxes of the program (see MESSAGES.h).
#include "MESSAGES.h"

#include <cstdarg>
#include <cstdio>

#include "CP1252.h"
#include "DECLAR.h"

int AfficherMessageTitre(HFEN proprietaire, int numero, const char* titre, int style) {
    PfChargerChaine(numero, Buff, TAILLE_BUFF);
    return PfBoiteMessage(proprietaire, Buff, titre, style);
}

int AfficherMessage(HFEN proprietaire, int numero, int style) {
    return AfficherMessageTitre(proprietaire, numero, "", style);
}

int AfficherMessageFormat(HFEN proprietaire, int numero, int style, ...) {
    PfChargerChaine(numero, Buff, TAILLE_BUFF);
    va_list args;
    va_start(args, style);
    // The format is the program's own string-table text, never user input.
    std::vsnprintf(buf, TAILLE_BUFF, Buff, args);
    va_end(args);
    // A long name cut to fit never ends on half a character.
    FinirUtf8(buf);
    return PfBoiteMessage(proprietaire, buf, "", style);
}

int AfficherInformation(HFEN proprietaire, const char* texte) {
    return PfBoiteMessage(proprietaire, texte, "Information", PF_MB_OK | PF_MB_TACHE_MODALE);
}
