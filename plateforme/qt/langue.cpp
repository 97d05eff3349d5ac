// The language of the run: French or English, fixed at the first text asked
// for, from the user's setting "langue" (kept by reglages.cpp) or else the
// system's. Owns the choice of a text between the two columns of a resource;
// the test driver may fix the language of a test program.
#include <QLocale>

#include <cstdlib>
#include <cstring>

#include "interne.h"
#include "pilote_interne.h"
#include "plateforme.h"

namespace {

// -1 until decided.
int g_langue = -1;

// The setting's values: a language's name as the file keeps it.
constexpr const char* CLE = "langue";
constexpr const char* NOMS[] = {"fr", "en"};

// The POSIX order: LC_ALL, then LC_MESSAGES, then LANG, the first one set
// decides ("fr", "fr_FR.UTF-8", "fr_CA" are French; "C", "en_GB" are not).
// With none set, the locale Qt finds for the system.
int langue_du_systeme() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(variable);
        if (v != nullptr && v[0] != '\0')
            return std::strncmp(v, "fr", 2) == 0 ? PF_LANGUE_FRANCAIS : PF_LANGUE_ANGLAIS;
    }
    return QLocale::system().language() == QLocale::French ? PF_LANGUE_FRANCAIS : PF_LANGUE_ANGLAIS;
}

}  // namespace

int PfLangueChoisie() {
    char valeur[8];
    if (PfLireReglage(CLE, valeur, sizeof valeur) == 0) return -1;
    for (int l = 0; l < 2; ++l)
        if (std::strcmp(valeur, NOMS[l]) == 0) return l;
    return -1;
}

int PfLangue() {
    if (g_langue < 0) {
        const int choisie = PfLangueChoisie();
        g_langue = choisie >= 0 ? choisie : langue_du_systeme();
    }
    return g_langue;
}

int PfChoisirLangue(int langue) {
    if (langue != PF_LANGUE_FRANCAIS && langue != PF_LANGUE_ANGLAIS) return 0;
    return PfEcrireReglage(CLE, NOMS[langue]);
}

const char* pf_texte_langue(const char* francais, const char* anglais) {
    if (PfLangue() == PF_LANGUE_ANGLAIS && anglais != nullptr) return anglais;
    return francais;
}

void PfTestLangue(int langue) {
    g_langue = langue == PF_LANGUE_ANGLAIS ? PF_LANGUE_ANGLAIS : PF_LANGUE_FRANCAIS;
}
