// The resource tables handed over by the program, and the lookups by name
// and number over them.
#include <cstring>

#include "../ressources.h"
#include "interne.h"

namespace {

const PfRessources* g_ressources = nullptr;

// Resource names are compared without case, in ASCII.
bool memes_noms(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    for (; *a && *b; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'a' && ca <= 'z') ca = (char)(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = (char)(cb - 'a' + 'A');
        if (ca != cb) return false;
    }
    return *a == *b;
}

}  // namespace

void PfDefinirRessources(const PfRessources* ressources) { g_ressources = ressources; }

const PfRessources* PfLireRessources() { return g_ressources; }

const PfModeleDialogue* PfTrouverDialogue(const char* nom) {
    if (g_ressources == nullptr || nom == nullptr) return nullptr;
    for (int i = 0; i < g_ressources->nb_dialogues; ++i)
        if (memes_noms(g_ressources->dialogues[i].nom, nom)) return &g_ressources->dialogues[i];
    return nullptr;
}

const PfModeleMenu* PfTrouverMenu(const char* nom) {
    if (g_ressources == nullptr || nom == nullptr) return nullptr;
    for (int i = 0; i < g_ressources->nb_menus; ++i)
        if (memes_noms(g_ressources->menus[i].nom, nom)) return &g_ressources->menus[i];
    return nullptr;
}

namespace {

// String `numero` in French (anglais false) or in the run's language.
int charger_chaine(int numero, char* texte, int taille, bool langue_du_programme) {
    if (texte == nullptr || taille <= 0) return 0;
    texte[0] = '\0';
    if (g_ressources == nullptr) return 0;
    for (int i = 0; i < g_ressources->nb_chaines; ++i) {
        const PfChaine& c = g_ressources->chaines[i];
        if (c.numero != numero || c.texte == nullptr) continue;
        const char* t = langue_du_programme ? pf_texte_langue(c.texte, c.anglais) : c.texte;
        int n = (int)std::strlen(t);
        if (n > taille - 1) {
            n = taille - 1;
            // Never cut a UTF-8 character in two: back off over its
            // continuation bytes (10xxxxxx) to the start of the character.
            while (n > 0 && (((unsigned char)t[n]) & 0xC0) == 0x80) --n;
        }
        std::memcpy(texte, t, (size_t)n);
        texte[n] = '\0';
        return n;
    }
    return 0;
}

}  // namespace

int PfChargerChaine(int numero, char* texte, int taille) { return charger_chaine(numero, texte, taille, true); }

int PfChargerChaineFichier(int numero, char* texte, int taille) {
    return charger_chaine(numero, texte, taille, false);
}
