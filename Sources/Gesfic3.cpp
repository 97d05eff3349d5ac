// Structure files and the File menu (see Gesfic3.h).
#include "Gesfic3.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "CP1252.h"
#include "BLOC.h"
#include "CREATION.h"
#include "CRISTAL.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "MESSAGES.h"
#include "SITE3.h"
#include "TEXTE.h"
#include "WINMAIN3.h"

int Ok = 0;
int Fic = -1;

namespace {

// ================================================================ texts

// Text of the string table in Windows-1252, as the file holds it: the
// keywords of the format are French in both languages of the interface.
std::string chaine_fichier(int numero) {
    char texte[TAILLE_BUFF];
    PfChargerChaineFichier(numero, texte, sizeof texte);
    return Utf8VersCp1252(texte);
}

// A label of the format: the text padded with spaces to 20 characters, then
// ": ". The text is Windows-1252 already, one byte per character.
std::string etiquette(const char* texte_utf8) {
    std::string s = Utf8VersCp1252(texte_utf8);
    while (s.size() < COLONNE_VALEUR - 2) s += ' ';
    return s + ": ";
}

// The same with the text of string `numero`.
std::string etiquette_chaine(int numero) {
    char texte[TAILLE_BUFF];
    PfChargerChaineFichier(numero, texte, sizeof texte);
    return etiquette(texte);
}

std::string texte_format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string texte_format(const char* fmt, ...) {
    char tampon[256];
    va_list args;
    va_start(args, fmt);
    // The numeric locale is "C" for the whole program (TEXTE.h).
    int n = std::vsnprintf(tampon, sizeof tampon, fmt, args);
    va_end(args);
    if (n < 0) return std::string();
    if ((std::size_t)n >= sizeof tampon) {
        std::vector<char> grand((std::size_t)n + 1);
        va_start(args, fmt);
        std::vsnprintf(grand.data(), grand.size(), fmt, args);
        va_end(args);
        return std::string(grand.data(), (std::size_t)n);
    }
    return std::string(tampon, (std::size_t)n);
}

// v with d decimals ("%5.3f" for three, as the earlier format).
std::string decimales(double v, int d) {
    char t[400];
    if (d == 3)
        FormaterTexte(t, sizeof t, "%5.3f", v);
    else
        FormaterTexte(t, sizeof t, "%.*f", d, v);
    return t;
}

// The fewest decimals from `moins` up to `plus` whose text, read by `lire`,
// gives what the text with `plus` decimals gives.
template <typename Lire>
std::string texte_nombre(double v, int moins, int plus, Lire lire) {
    if (!std::isfinite(v)) return decimales(v, moins);
    const double cible = lire(decimales(v, plus));
    for (int d = moins; d < plus; ++d) {
        std::string t = decimales(v, d);
        if (lire(t) == cible) return t;
    }
    return decimales(v, plus);
}

double lire_reel_texte(const std::string& t) { return ConvertirReel(t.c_str()); }
double lire_coordonnee_texte(const std::string& t) { return AjusterSixieme(ConvertirReel(t.c_str())); }

std::string reel(double v) { return TexteReel(v); }

}  // namespace

std::string TexteReel(double v) { return texte_nombre(v, 3, DECIMALES_MAX, lire_reel_texte); }

std::string TexteCoordonnee(double v) { return texte_nombre(v, 3, DECIMALES_MAX, lire_coordonnee_texte); }

std::string TexteAngle(double v) {
    // Whole: "%d" as the earlier format (within the int range; no cell has
    // such an angle, but the text must stay short).
    if (std::isfinite(v) && std::fabs(v) < 1e9) {
        const double arrondi = std::round(v * 1e4) / 1e4;
        if (arrondi == std::floor(arrondi)) return texte_format("%d", (int)arrondi);
    }
    return texte_nombre(v, 1, DECIMALES_ANGLE_MAX, lire_reel_texte);
}

float ValeurEnregistree(float v) {
    if (!std::isfinite(v)) return v;
    return (float)lire_reel_texte(TexteReel(v));
}

double CoordonneeEnregistree(double v) {
    if (!std::isfinite(v)) return v;
    return lire_coordonnee_texte(TexteCoordonnee(v));
}

double AngleEnregistre(double v) {
    if (!std::isfinite(v)) return v;
    return lire_reel_texte(TexteAngle(v));
}

namespace {

// ================================================================ locks

struct Verrou {
    std::string chemin;
    HVERROU v = nullptr;
};
// A command holds at most a few files at a time (the structure file, or the
// atom-type file and its backup).
constexpr int NB_VERROUS = 8;
Verrou verrous[NB_VERROUS];

}  // namespace

int VerrouilleFichier(const char* F, int ecriture) {
    if (F == nullptr || F[0] == '\0') return 0;
    int libre = -1;
    for (int i = 0; i < NB_VERROUS; ++i)
        if (verrous[i].v == nullptr) { libre = i; break; }
    if (libre < 0) return 0;
    HVERROU v = PfVerrouiller(F, ecriture ? PF_VERROU_ECRITURE : PF_VERROU_LECTURE);
    if (v == nullptr) return 0;
    verrous[libre].chemin = F;
    verrous[libre].v = v;
    return 1;
}

void LibereFichier(const char* F) {
    if (F == nullptr) return;
    for (int i = NB_VERROUS - 1; i >= 0; --i) {
        if (verrous[i].v != nullptr && verrous[i].chemin == F) {
            PfDeverrouiller(verrous[i].v);
            verrous[i].v = nullptr;
            verrous[i].chemin.clear();
            return;
        }
    }
}

// ================================================================ atoms of their own

namespace {
// Read with a structure, waiting for its construction.
std::vector<AtomePropre> g_propres_lus;
}  // namespace

std::vector<AtomePropre> AtomesPropres() {
    if (!g_propres_lus.empty()) return g_propres_lus;
    std::vector<AtomePropre> r;
    if (atom == nullptr || motif == nullptr || !drap_saisie) return r;
    const int N = dernier_atome();
    for (int i = 1; i <= N; ++i) {
        const satome& at = atom[i];
        const bool couleur = i <= nb_atomax && at.typ >= 1 && at.typ <= NB_MAX_MOTIF && at.coul != motif[at.typ].coul;
        if (couleur || at.rayon != 0.0f) r.push_back({i, (int)at.coul, ValeurEnregistree(at.rayon)});
    }
    return r;
}

bool LireAtomePropre(const std::string& ligne, int relatif, float la, float lb, float lc, int total, AtomePropre* p) {
    std::string mots[3];
    std::size_t i = 0;
    for (std::string& mot : mots) {
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') ++i;
        mot.assign(ligne, debut, i - debut);
    }
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
    if (i != ligne.size() || !EstEntierSaisi(mots[0].c_str()) || !EstEntierSaisi(mots[1].c_str()) ||
        !EstReelSaisi(mots[2].c_str()))
        return false;
    p->numero = ConvertirEntier(mots[0].c_str());
    p->coul = ConvertirEntier(mots[1].c_str());
    p->rayon = ValeurEnregistree((float)ConvertirReel(mots[2].c_str()));
    return p->numero >= 1 && p->numero <= total && p->coul >= 0 && p->coul <= 7 &&
           (p->rayon == 0.0f || RegleRayon(p->rayon, relatif, la, lb, lc) == 0);
}

int AppliquerAtomesPropres() {
    if (g_propres_lus.empty()) return 0;
    const int N = atom != nullptr ? dernier_atome() : 0;
    for (const AtomePropre& p : g_propres_lus) {
        if (p.numero < 1 || p.numero > N) continue;
        atom[p.numero].coul = p.coul;
        atom[p.numero].rayon = p.rayon;
    }
    g_propres_lus.clear();
    return 1;
}

// ================================================================ writing

std::string TexteStructure(const char* nom) {
    // An exploded view is never drawn with the compact divisor: it is saved,
    // and kept, as "ECLATE 2".
    if (type_aff == 'E' && eclat == 1) eclat = 2;

    std::vector<std::string> lignes;
    auto ligne = [&](const std::string& s) { lignes.push_back(s); };

    // Line 1, skipped by the reader. A file name may hold line ends: they
    // would add lines to a format that counts them.
    std::string titre = Utf8VersCp1252(nom ? nom : "");
    for (char& ch : titre)
        if (ch == '\n' || ch == '\r') ch = ' ';
    ligne("[" + titre + "]");

    ligne(etiquette("Structure") + chaine_fichier(drap_rel == 1 ? 3135 : 3136));
    ligne(chaine_fichier(3174) + (n_res >= 1 && n_res <= NB_RESEAUX ? chaine_fichier(3112 + n_res) : ""));
    ligne(etiquette("a") + reel(a));
    ligne(etiquette("b") + reel(b));
    ligne(etiquette("c") + reel(c));
    ligne(etiquette("Alpha") + TexteAngle(Alpha));
    ligne(etiquette("Beta") + TexteAngle(Beta));
    ligne(etiquette("Gamma") + TexteAngle(Gamma));

    int nbato = nbato_motif < 0 ? 0 : (nbato_motif > NB_MAX_MOTIF ? NB_MAX_MOTIF : nbato_motif);
    ligne(chaine_fichier(3137) + texte_format("%d", nbato));
    ligne(chaine_fichier(3138));
    for (int i = 1; i <= nbato; ++i) {
        const smotif& m = motif[i];
        char nat[TAILLE_NAT + 1];
        std::memcpy(nat, m.nat, TAILLE_NAT);
        nat[TAILLE_NAT] = '\0';
        EnleveBlancs(nat);
        std::string symbole = Utf8VersCp1252(nat);
        // The reader ends a symbol at its first space: a space inside it
        // would shift the colour code.
        for (char& ch : symbole)
            if (ch == ' ' || ch == '\t') ch = '_';
        if (symbole.empty()) symbole = chaine_fichier(3109);
        while (symbole.size() < 5) symbole += ' ';
        ligne(TexteCoordonnee(m.xr) + "  " + TexteCoordonnee(m.yr) + "  " + TexteCoordonnee(m.zr) + "  " + reel(m.rayon) + "      " + symbole +
              "  " + texte_format("%d", (int)m.coul + 1) + " ");
    }

    std::string representation;
    if (eclat == 1)
        representation = chaine_fichier(3139);
    else if (eclat >= 2 && eclat <= 5)
        representation = chaine_fichier(3140 + eclat - 2);
    else
        representation = chaine_fichier(type_aff == 'C' ? 3139 : 3140);
    ligne(etiquette("Représentation") + representation);
    ligne(chaine_fichier(3144) + TexteCellulesFichier());
    ligne(etiquette("phi") + texte_format("%d", (int)phi));
    ligne(etiquette("teta") + texte_format("%d", (int)teta));
    ligne(etiquette("zoom") + texte_format("%d", (int)zoompos));

    int nbinv = nb_invisi < 0 ? 0 : (nb_invisi > NB_MAX_INVISI ? NB_MAX_INVISI : nb_invisi);
    ligne(chaine_fichier(3145));
    ligne(chaine_fichier(3146) + texte_format("%d", nbinv));
    std::string liste = chaine_fichier(3147);
    for (int i = 1; i <= nbinv; ++i) liste += texte_format("%d ", (int)invisi[i]);
    ligne(liste);

    ligne(chaine_fichier(3148));
    ligne(chaine_fichier(3149) + chaine_fichier(drap_plan != 0 ? 3150 : 3151));
    // A file holds the plane of its own structure or none: without a plane
    // its indices are 0, never those a previous structure left.
    const bool plan = drap_plan != 0;
    ligne(etiquette("h") + texte_format("%d", plan ? (int)h : 0));
    ligne(etiquette("k") + texte_format("%d", plan ? (int)k : 0));
    ligne(etiquette("l") + texte_format("%d", plan ? (int)l : 0));
    ligne(etiquette("t") + texte_format("%d", plan ? (int)t : 0));

    int nbliai = raj_liai < 0 ? 0 : (raj_liai > NB_MAX_LIAI ? NB_MAX_LIAI : raj_liai);
    ligne(chaine_fichier(3152));
    ligne(chaine_fichier(3146) + texte_format("%d", nbliai));
    if (nbliai > 0) {
        ligne(chaine_fichier(3153));
        for (int j = 1; j <= nbliai; ++j)
            ligne(texte_format("%-8d%-9d%d", (int)liai[j].dep, (int)liai[j].arr, (int)liai[j].coul));
    }

    int nbsite = nb_site < 0 ? 0 : (nb_site > NB_MAX_SITE ? NB_MAX_SITE : nb_site);
    ligne(chaine_fichier(3154));
    if (nbsite > 0) {
        ligne(chaine_fichier(3155));
        ligne(chaine_fichier(3146) + texte_format("%d", nbsite));
        for (int j = 1; j <= nbsite; ++j)
            ligne(texte_format("%d    %d    %d    %d", (int)site[j].centre, (int)site[j].type_voisins, (int)site[j].env,
                         (int)site[j].liai));
    } else {
        ligne(chaine_fichier(3156));
        ligne(chaine_fichier(3157));
    }

    // The added atoms follow the generated ones in the atom list; those of a
    // file that no construction has appended yet are still in atom_rajoute.
    const satome* ajoutes = nullptr;
    int nbaj = raj_ato < 0 ? 0 : raj_ato;
    if (raj_ato_fichier == 1 && atom_rajoute != nullptr) {
        ajoutes = atom_rajoute + 1;
        if (nbaj > NB_MAX_ATOM) nbaj = NB_MAX_ATOM;
    } else {
        // Never past the table's storage, which holds every atom of the list.
        const int fin = atom.taille() - 1 < NB_MAX_ATOM ? atom.taille() - 1 : NB_MAX_ATOM;
        int debut = nb_atomax < 0 ? 0 : nb_atomax;
        if (debut + nbaj > fin) nbaj = fin - debut < 0 ? 0 : fin - debut;
        ajoutes = nbaj > 0 ? &atom[debut + 1] : nullptr;
    }
    ligne(chaine_fichier(3158));
    ligne(chaine_fichier(3146) + texte_format("%d", nbaj));
    ligne(chaine_fichier(3147));
    for (int kk = 0; kk < nbaj; ++kk) {
        const satome& at = ajoutes[kk];
        ligne(texte_format("%d %d ", (int)at.typ, (int)at.coul) + TexteCoordonnee(at.xr) + " " + TexteCoordonnee(at.yr) + " " + TexteCoordonnee(at.zr) +
              " " + texte_format("%d ", (int)at.samaille));
    }

    // The neighbour tolerance follows the added atoms, which end the format
    // of the files written before it: their readers stop there and never see
    // it. Only a tolerance other than the default is written, so that a
    // structure that does not change it is saved exactly as before.
    if (tolerance_en_pourcentage || ValeurEnregistree(tolerance_voisins) != ValeurEnregistree(TOLERANCE_VOISIN)) {
        ligne(chaine_fichier(3612));
        ligne(etiquette_chaine(3613) + reel(tolerance_voisins));
        ligne(etiquette_chaine(3614) + chaine_fichier(tolerance_en_pourcentage ? 3150 : 3151));
    }

    // The atoms given a colour or a radius of their own ("Modif. d'un
    // atome"), in a part of their own after the others, where the readers of
    // older files stop. Written only when there are some, so that any other
    // structure is saved exactly as before.
    const std::vector<AtomePropre> propres = AtomesPropres();
    if (!propres.empty()) {
        ligne(chaine_fichier(3845));
        ligne(chaine_fichier(3146) + texte_format("%d", (int)propres.size()));
        for (const AtomePropre& p : propres)
            ligne(texte_format("%d %d ", p.numero, p.coul) + reel(p.rayon));
    }

    std::string texte;
    for (const std::string& s : lignes) {
        texte += s;
        texte += "\r\n";
    }
    return texte;
}

namespace {

// ---------------------------------------------------------------- messages of the file commands

std::string nom_seul(const char* chemin) {
    const char* p = std::strrchr(chemin, '/');
    return p ? p + 1 : chemin;
}

// Whether anything (a file, a folder, a link) is at the path.
bool chemin_occupe(const char* chemin) {
    std::error_code err;
    return std::filesystem::exists(chemin, err);
}

}  // namespace

int EcrireFichierAtomique(const char* chemin, const std::string& octets, int* existait_) {
    bool existait = chemin != nullptr && chemin[0] != '\0' && chemin_occupe(chemin);
    if (existait_ != nullptr) *existait_ = existait ? 1 : 0;
    if (chemin == nullptr || chemin[0] == '\0') return ECRITURE_ECHOUEE;
    std::error_code err;
    if (std::filesystem::is_directory(chemin, err)) return ECRITURE_DOSSIER;

    // Held exclusively for the whole write: no other running copy reads or
    // writes it meanwhile (a file that does not exist yet holds nothing and
    // is not created before it is written whole).
    if (existait) {
        std::FILE* essai = std::fopen(chemin, "r+b");
        if (essai == nullptr) return ECRITURE_PROTEGEE;
        std::fclose(essai);
    }
    if (!VerrouilleFichier(chemin, 1)) return existait ? ECRITURE_OCCUPEE : ECRITURE_INTERDITE;
    const int ecrit = PfEcrireFichierEntier(chemin, octets.data(), octets.size());
    LibereFichier(chemin);
    if (ecrit == 1) return ECRITURE_FAITE;
    if (ecrit < 0) return existait ? ECRITURE_DOSSIER_FERME : ECRITURE_INTERDITE;
    return ECRITURE_ECHOUEE;
}

int EcrireStructure(const char* chemin) {
    if (chemin == nullptr || chemin[0] == '\0') return 0;
    std::string nom = nom_seul(chemin);
    return EcrireFichierSignale(chemin, TexteStructure(nom.c_str()));
}

int EcrireFichierSignale(const char* chemin, const std::string& texte) {
    if (chemin == nullptr || chemin[0] == '\0') return 0;
    std::string nom = nom_seul(chemin);
    int existait = 0;
    switch (EcrireFichierAtomique(chemin, texte, &existait)) {
        case ECRITURE_FAITE: return 1;
        case ECRITURE_PROTEGEE:
            AfficherMessageEntier(hwnd, 3432, STYLE_ALERTE, nom.c_str());
            return 0;
        case ECRITURE_OCCUPEE:
            AfficherMessageEntier(hwnd, 3433, STYLE_ALERTE, nom.c_str());
            return 0;
        case ECRITURE_INTERDITE:
            AfficherMessageEntier(hwnd, 3434, STYLE_ALERTE, nom.c_str());
            return 0;
        case ECRITURE_DOSSIER_FERME:
            AfficherMessageEntier(hwnd, 3616, STYLE_ALERTE, nom.c_str());
            return 0;
        case ECRITURE_DOSSIER:
            AfficherMessageFormat(hwnd, 3300, STYLE_ALERTE, nom.c_str());
            return 0;
        default:
            AfficherMessageEntier(hwnd, existait ? 3436 : 3435, STYLE_ALERTE, nom.c_str());
            return 0;
    }
}

// ================================================================ reading

namespace {

// Accepted lattice names, in the order of comparison: every prefix match
// sets the lattice, so the last match wins and a centred name beats its
// family name.
struct NomReseau {
    const char* nom;
    int n_res;
};
const NomReseau NOMS_RESEAUX[] = {
    {"CUBIC", 1}, {"CUBIC P", 1}, {"CUBIC I", 2}, {"CUBIC F", 3},
    {"TETRAGONAL", 4}, {"TETRAGONAL P", 4}, {"TETRAGONAL I", 5},
    {"HEXAGONAL", 6}, {"HEXAGONAL P", 6},
    {"RHOMBOEDRIC", 7}, {"RHOMBOEDRIC P", 7},
    {"ORTHORHOMBIC", 8}, {"ORTHORHOMBIC P", 8}, {"ORTHORHOMBIC C", 9}, {"ORTHORHOMBIC I", 10},
    {"ORTHORHOMBIC F", 11},
    {"MONOCLINIC", 12}, {"MONOCLINIC P", 12}, {"MONOCLINIC C", 13},
    {"TRICLINIC", 14},
    {"CUBIQUE", 1}, {"CUBIQUE P", 1}, {"CUBIQUE I", 2}, {"CUBIQUE F", 3},
    {"QUADRATIQUE", 4}, {"QUADRATIQUE P", 4}, {"QUADRATIQUE I", 5},
    {"HEXAGONAL", 6}, {"HEXAGONAL P", 6},
    {"RHOMBOEDRIQUE", 7}, {"RHOMBOEDRIQUE P", 7},
    {"ORTHORHOMBIQUE", 8}, {"ORTHORHOMBIQUE P", 8}, {"ORTHOROMBIQUE", 8}, {"ORTHOROMBIQUE P", 8},
    {"ORTHORHOMBIQUE C", 9}, {"ORTHOROMBIQUE C", 9},
    {"ORTHORHOMBIQUE I", 10}, {"ORTHOROMBIQUE I", 10},
    {"ORTHORHOMBIQUE F", 11}, {"ORTHOROMBIQUE F", 11},
    {"MONOCLINIQUE", 12}, {"MONOCLINIQUE P", 12}, {"MONOCLINIQUE C", 13},
    {"TRICLINIQUE", 14},
};

// Representation names, in the order of comparison (the last match wins).
const NomReseau NOMS_REPRESENTATIONS[] = {
    {"COMPACT", 1}, {"EXPLODED 2", 2}, {"EXPLODED 3", 3}, {"EXPLODED 4", 4}, {"EXPLODED 5", 5},
    {"COMPACT", 1}, {"ECLATE 2", 2}, {"ECLATE 3", 3}, {"ECLATE 4", 4}, {"ECLATE 5", 5},
};

bool commence_par(const std::string& s, const char* prefixe) {
    return s.compare(0, std::strlen(prefixe), prefixe) == 0;
}

// Everything the reader sets, read into a copy first.
struct Lecture {
    int drap_rel = 0, n_res = 0;
    float a = 0, b = 0, c = 0;
    double Alpha = 0, Beta = 0, Gamma = 0;
    int nbato_motif = 0;
    std::vector<smotif> motif;         // entries 0..nbato_motif, sized once the count is read
    int eclat = 0;
    char type_aff = 'E';
    int nb_mail = 1;
    Bloc bloc;                         // the block of nb_mail (BLOC.h)
    int generes = 0;                   // atoms the construction builds from the motif for that block
    int entrees = 0;                   // motif entries: the typed atoms and their centring copies
    bool cellules_inconnues = false;   // message 3083 once the file is accepted
    int phi = 0, teta = 0, zoompos = 0;
    int nb_invisi = 0;
    std::vector<int> invisi;           // entries 0..nb_invisi
    int drap_plan = 0, h = 0, k = 0, l = 0, t = 0;
    int raj_liai = 0;
    std::vector<sliaison> liai;        // entries 0..raj_liai
    int nb_site = 0;
    std::vector<ssite> site;           // entries 0..nb_site
    int raj_ato = 0;
    std::vector<satome> ajoutes;       // entries 0..raj_ato - 1
    float tolerance_voisins = TOLERANCE_VOISIN;  // the default when the file has no tolerance
    int tolerance_en_pourcentage = 0;
    std::vector<AtomePropre> propres;  // atoms with a colour or a radius of their own
};

// How the problems name a line of the format: by its label (the text
// before ":") or its header, as the writer writes them.
std::string libelle(const char* texte) {
    std::string l = texte;
    const std::size_t deux_points = l.find(':');
    if (deux_points != std::string::npos) l.resize(deux_points);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
}
std::string libelle(int numero) {
    char texte[TAILLE_BUFF];
    PfChargerChaineFichier(numero, texte, sizeof texte);
    return libelle(texte);
}
// The line labelled `l`, the line labelled `l` in the part headed by
// string `partie`.
std::string ligne_nommee(const std::string& l) { return FormaterMessage(3463, l.c_str()); }
std::string ligne_de_partie(int l, int partie) {
    return FormaterMessage(3464, libelle(l).c_str(), libelle(partie).c_str());
}

// The file's lines, one at a time, with the reader's limits.
struct Lignes {
    const std::string& octets;
    std::size_t pos = 0;
    int numero = 0;                    // number of the last line read, from 1
    std::string probleme;              // set at the first problem
};

// Next line into `ligne` (without its line end; the carriage return before
// a line feed is dropped). False at the end of the file or for a line longer
// than `limite`; `attendu` names what the line should hold.
bool lire_ligne(Lignes& f, std::string& ligne, int limite, const std::string& attendu) {
    if (!f.probleme.empty()) return false;
    if (f.pos >= f.octets.size()) {
        f.probleme = FormaterMessage(3441, f.numero + 1, attendu.c_str());
        return false;
    }
    std::size_t fin = f.octets.find('\n', f.pos);
    std::size_t suivant = fin == std::string::npos ? f.octets.size() : fin + 1;
    if (fin == std::string::npos) fin = f.octets.size();
    std::size_t longueur = fin - f.pos;
    if (longueur > 0 && f.octets[fin - 1] == '\r') --longueur;
    ++f.numero;
    if (limite >= 0 && longueur > (std::size_t)limite) {
        f.probleme = FormaterMessage(3442, f.numero, limite, attendu.c_str());
        return false;
    }
    ligne.assign(f.octets, f.pos, longueur);
    f.pos = suivant;
    return true;
}

// Value of a label line: its text from column 22 on.
std::string valeur(const std::string& ligne) {
    return ligne.size() > (std::size_t)COLONNE_VALEUR ? ligne.substr(COLONNE_VALEUR) : std::string();
}

bool lire_valeur(Lignes& f, std::string& v, const std::string& attendu) {
    std::string ligne;
    if (!lire_ligne(f, ligne, LIGNE_MAX, attendu)) return false;
    v = valeur(ligne);
    return true;
}

bool lire_entier(Lignes& f, int* n, const std::string& attendu) {
    std::string v;
    if (!lire_valeur(f, v, attendu)) return false;
    *n = ConvertirEntier(v.c_str());
    return true;
}

bool lire_reel(Lignes& f, double* x, const std::string& attendu) {
    std::string v;
    if (!lire_valeur(f, v, attendu)) return false;
    *x = ConvertirReel(v.c_str());
    if (!std::isfinite(*x) || !std::isfinite((float)*x)) {
        f.probleme = FormaterMessage(3443, f.numero, attendu.c_str());
        return false;
    }
    return true;
}

bool lire_reel(Lignes& f, float* x, const std::string& attendu) {
    double v = 0.0;
    if (!lire_reel(f, &v, attendu)) return false;
    *x = (float)v;
    return true;
}

bool sauter(Lignes& f, const std::string& attendu) {
    std::string ligne;
    return lire_ligne(f, ligne, LIGNE_MAX, attendu);
}

// A count read from a label line, checked against its capacity.
bool lire_nombre(Lignes& f, int* n, int maximum, const std::string& attendu) {
    if (!lire_entier(f, n, attendu)) return false;
    if (*n < 0 || *n > maximum) {
        f.probleme = FormaterMessage(3444, f.numero, *n, maximum, attendu.c_str());
        return false;
    }
    return true;
}

// Field readers on a table line: a field cut by the reader's length limit
// or a number out of scale is a problem of the file.
bool champ_entier(Lignes& f, const std::string& ligne, int& i, int* n) {
    int tronque = 0;
    *n = LireEntier(ligne.c_str(), i, &tronque);
    if (tronque) {
        f.probleme = FormaterMessage(3445, f.numero, LONGUEUR_CHAMP_NOMBRE);
        return false;
    }
    return true;
}

bool champ_reel(Lignes& f, const std::string& ligne, int& i, double* x) {
    int tronque = 0;
    *x = LireReel(ligne.c_str(), i, &tronque);
    if (tronque || !std::isfinite(*x) || !std::isfinite((float)*x)) {
        f.probleme = tronque ? FormaterMessage(3445, f.numero, LONGUEUR_CHAMP_NOMBRE) : FormaterMessage(3446, f.numero);
        return false;
    }
    return true;
}

// A record of whole numbers on a line of its own (an added bond, a site):
// its fields in order.
bool lire_enregistrement(Lignes& f, const std::string& attendu, std::initializer_list<std::int32_t*> champs) {
    std::string ligne;
    if (!lire_ligne(f, ligne, LIGNE_MAX, attendu)) return false;
    int p = 0;
    for (std::int32_t* champ : champs)
        if (!champ_entier(f, ligne, p, champ)) return false;
    return true;
}

// Next blank-separated word of the added-atom records, which run over any
// number of lines.
bool mot_suivant(Lignes& f, std::string& ligne, std::size_t& i, std::string& mot) {
    for (;;) {
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) ++i;
        if (i < ligne.size()) break;
        if (!lire_ligne(f, ligne, LIGNE_MAX_RAJOUTES, ligne_de_partie(3147, 3158))) return false;
        i = 0;
    }
    std::size_t debut = i;
    while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') ++i;
    mot.assign(ligne, debut, i - debut);
    if (mot.size() > (std::size_t)LONGUEUR_CHAMP_NOMBRE) {
        f.probleme = FormaterMessage(3445, f.numero, LONGUEUR_CHAMP_NOMBRE);
        return false;
    }
    return true;
}

// A value refused by a rule of the cell (CREATION): "Ligne n : " and the
// rule's message, which may name atom `atome`.
std::string probleme_ligne(int numero, int regle, int atome) {
    char texte[TAILLE_BUFF];
    PfChargerChaine(regle, texte, sizeof texte);
    char regle_formatee[TAILLE_BUFF];
    FormaterTexte(regle_formatee, sizeof regle_formatee, texte, atome);
    char ligne[TAILLE_BUFF];
    PfChargerChaine(3309, ligne, sizeof ligne);
    return texte_format(ligne, numero) + regle_formatee + ".";
}

// Reads the whole text into L (which starts as a copy of the current state,
// for the values a file may leave unchanged). Returns an empty text, or the
// description of the first problem.
std::string analyser(const std::string& octets, Lecture& L) {
    Lignes f{octets, 0, 0, std::string()};
    std::string ligne, v;

    // Line 1: the name, any length (the reader does not keep it).
    if (!lire_ligne(f, ligne, -1, FormaterMessage(3469))) return f.probleme;

    if (!lire_valeur(f, v, ligne_nommee("Structure"))) return f.probleme;
    L.drap_rel = commence_par(v, "Relative") ? 1 : 0;

    if (!lire_ligne(f, ligne, LIGNE_MAX, ligne_nommee(libelle(3174)))) return f.probleme;
    for (char& ch : ligne)
        if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
    v = valeur(ligne);
    for (const NomReseau& r : NOMS_RESEAUX)
        if (commence_par(v, r.nom)) L.n_res = r.n_res;
    if (L.n_res < 1 || L.n_res > NB_RESEAUX)
        return FormaterMessage(3447, f.numero);

    if (!lire_reel(f, &L.a, ligne_nommee("a")) || !lire_reel(f, &L.b, ligne_nommee("b")) ||
        !lire_reel(f, &L.c, ligne_nommee("c")))
        return f.probleme;
    // Whole degrees in the earlier format, up to 4 decimals now; kept as the
    // file keeps them.
    if (!lire_reel(f, &L.Alpha, ligne_nommee("Alpha")) || !lire_reel(f, &L.Beta, ligne_nommee("Beta")) ||
        !lire_reel(f, &L.Gamma, ligne_nommee("Gamma")))
        return f.probleme;
    L.Alpha = AngleEnregistre(L.Alpha);
    L.Beta = AngleEnregistre(L.Beta);
    L.Gamma = AngleEnregistre(L.Gamma);
    // The values are taken as the file keeps them, and a cell must hold them.
    L.a = ValeurEnregistree(L.a);
    L.b = ValeurEnregistree(L.b);
    L.c = ValeurEnregistree(L.c);
    if (int regle = RegleLongueurs(L.a, L.b, L.c)) {
        // The line of the first length that breaks it (a on line 4).
        int ligne_longueur = 4;
        if (RegleLongueurs(L.a, 1.0f, 1.0f) == 0) ligne_longueur = RegleLongueurs(L.a, L.b, 1.0f) == 0 ? 6 : 5;
        return probleme_ligne(ligne_longueur, regle, 0);
    }
    // A relative structure is drawn in free units up to 9, as its dialog
    // takes it.
    if (L.drap_rel == 1 && (L.a > 9.0f || L.b > 9.0f || L.c > 9.0f))
        return probleme_ligne(L.a > 9.0f ? 4 : (L.b > 9.0f ? 5 : 6), 3060, 0);
    // No cell has an angle outside (0, 180) degrees.
    auto angle_de_maille = [](double x) { return x > 0.0 && x < 180.0; };
    if (!angle_de_maille(L.Alpha) || !angle_de_maille(L.Beta) || !angle_de_maille(L.Gamma) ||
        FacteurVolumeCarre(L.Alpha, L.Beta, L.Gamma) < FACTEUR_VOLUME_MIN * FACTEUR_VOLUME_MIN)
        return FormaterMessage(3448);

    if (!lire_entier(f, &L.nbato_motif, ligne_nommee(libelle(3137)))) return f.probleme;
    if (L.nbato_motif < 1 || L.nbato_motif > NB_MAX_ATOMES_SAISIS)
        return FormaterMessage(3449, f.numero, L.nbato_motif, NB_MAX_ATOMES_SAISIS);
    if (!sauter(f, ligne_nommee(libelle(3138)))) return f.probleme;
    L.motif.assign((std::size_t)L.nbato_motif + 1, smotif{});
    for (int i = 1; i <= L.nbato_motif; ++i) {
        if (!lire_ligne(f, ligne, LIGNE_MAX, FormaterMessage(3465, i))) return f.probleme;
        smotif& m = L.motif[i];
        int p = 0, code = 0;
        double rayon = 0.0;
        if (!champ_reel(f, ligne, p, &m.xr) || !champ_reel(f, ligne, p, &m.yr) || !champ_reel(f, ligne, p, &m.zr) ||
            !champ_reel(f, ligne, p, &rayon))
            return f.probleme;
        m.rayon = (float)rayon;
        // Counted in characters, one byte each in the file: "ééé" is 3.
        char brut[NAT_CARACTERES + 1];
        if (!LireChaine(ligne.c_str(), brut, p, sizeof brut) || !Cp1252VersUtf8(brut, m.nat, TAILLE_NAT))
            return FormaterMessage(3450, f.numero, NAT_CARACTERES);
        if (!champ_entier(f, ligne, p, &code)) return f.probleme;
        // As the atom dialog takes them: a coordinate in [-1, 0) stands for
        // its equivalent in [0, 1); then within the cell, a radius it holds.
        for (double* v : {&m.xr, &m.yr, &m.zr}) {
            if (*v < 0.0) *v += 1.0;
            *v = CoordonneeEnregistree(*v);
        }
        m.rayon = ValeurEnregistree(m.rayon);
        if (int regle = RegleCoordonnees(m.xr, m.yr, m.zr)) return probleme_ligne(f.numero, regle, i);
        if (int regle = RegleRayon(m.rayon, L.drap_rel, L.a, L.b, L.c)) return probleme_ligne(f.numero, regle, i);
        if (code < 1 || code > 8)
            return FormaterMessage(3451, f.numero, code);
        m.coul = code - 1;
    }
    int entrees = 0;
    int generes = CompterAtomesBloc(Bloc{}, L.motif.data(), L.nbato_motif, LettreCentrage(L.n_res), &entrees);
    if (entrees > NB_MAX_MOTIF || entrees - L.nbato_motif > NB_MAX_TYPE)
        return FormaterMessage(3452, entrees, NB_MAX_MOTIF);
    // The atoms of the block the file shows are counted once its line is
    // read; the four first blocks are all built as eight cells.
    const int generes_premiers = generes;

    if (!lire_ligne(f, ligne, LIGNE_MAX, ligne_nommee("Représentation"))) return f.probleme;
    for (char& ch : ligne)
        if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
    v = valeur(ligne);
    // A name that matches none keeps the current view; with no valid view
    // yet, the exploded view of a new structure.
    for (const NomReseau& r : NOMS_REPRESENTATIONS)
        if (commence_par(v, r.nom)) L.eclat = r.n_res;
    if (L.eclat < 1 || L.eclat > 5) L.eclat = 2;
    L.type_aff = L.eclat == 1 ? 'C' : 'E';

    {
        std::string cellules;
        if (!lire_valeur(f, cellules, ligne_nommee(libelle(3144)))) return f.probleme;
        if (!LireCellulesFichier(cellules, &L.nb_mail, &L.bloc)) {
            L.nb_mail = 1;
            L.bloc = Bloc{};
            L.cellules_inconnues = true;
        }
    }
    if (BlocLibre(L.nb_mail))
        generes = CompterAtomesBloc(L.bloc, L.motif.data(), L.nbato_motif, LettreCentrage(L.n_res), nullptr);
    else
        generes = generes_premiers;
    if (generes > NB_MAX_ATOM)
        return FormaterMessage(3453, generes, NB_MAX_ATOM);
    L.generes = generes;
    L.entrees = entrees;

    if (!lire_entier(f, &L.phi, ligne_nommee("phi")) || !lire_entier(f, &L.teta, ligne_nommee("teta")) ||
        !lire_entier(f, &L.zoompos, ligne_nommee("zoom")))
        return f.probleme;
    if (L.phi < -ANGLE_MAX || L.phi > ANGLE_MAX || L.teta < -ANGLE_MAX || L.teta > ANGLE_MAX)
        return FormaterMessage(3454, L.phi, L.teta, ANGLE_MAX, ANGLE_MAX);
    if (L.zoompos < 0 || L.zoompos > POSITION_BARRE_MAX)
        return FormaterMessage(3455, L.zoompos, POSITION_BARRE_MAX);

    // The atoms that the indices below may name: the generated ones and the
    // added ones, whose count comes last; checked once it is known.
    if (!sauter(f, ligne_nommee(libelle(3145)))) return f.probleme;
    if (!lire_nombre(f, &L.nb_invisi, NB_MAX_INVISI, ligne_de_partie(3146, 3145))) return f.probleme;
    if (!lire_ligne(f, ligne, LIGNE_MAX_INVISIBLES, ligne_de_partie(3147, 3145))) return f.probleme;
    int ligne_invisibles = f.numero;
    L.invisi.assign((std::size_t)L.nb_invisi + 1, 0);
    {
        std::string liste = valeur(ligne);
        int p = 0;
        for (int i = 1; i <= L.nb_invisi; ++i)
            if (!champ_entier(f, liste, p, &L.invisi[i])) return f.probleme;
    }

    if (!sauter(f, ligne_nommee(libelle(3148)))) return f.probleme;
    if (!lire_ligne(f, ligne, LIGNE_MAX, ligne_nommee(libelle(3149)))) return f.probleme;
    L.drap_plan = (ligne.size() > (std::size_t)COLONNE_VALEUR &&
                   (ligne[COLONNE_VALEUR] == 'O' || ligne[COLONNE_VALEUR] == 'Y'))
                      ? 1
                      : 0;
    int hkl[4];
    const char* const indices[4] = {"h", "k", "l", "t"};
    for (int n = 0; n < 4; ++n)
        if (!lire_entier(f, &hkl[n], ligne_nommee(indices[n]))) return f.probleme;
    if (L.drap_plan) {
        L.h = hkl[0];
        L.k = hkl[1];
        L.l = hkl[2];
        L.t = hkl[3];
    }

    if (!sauter(f, ligne_nommee(libelle(3152)))) return f.probleme;
    if (!lire_nombre(f, &L.raj_liai, NB_MAX_LIAI, ligne_de_partie(3146, 3152))) return f.probleme;
    int premiere_liaison = 0;
    L.liai.assign((std::size_t)L.raj_liai + 1, sliaison{});
    if (L.raj_liai > 0) {
        if (!sauter(f, ligne_nommee(libelle(3153)))) return f.probleme;
        premiere_liaison = f.numero + 1;
        for (int j = 1; j <= L.raj_liai; ++j) {
            sliaison& s = L.liai[j];
            if (!lire_enregistrement(f, FormaterMessage(3466, j), {&s.dep, &s.arr, &s.coul})) return f.probleme;
            if (s.coul < 0 || s.coul > 7)
                return FormaterMessage(3456, f.numero, (int)s.coul);
        }
    }

    if (!sauter(f, ligne_nommee(libelle(3154)))) return f.probleme;
    if (!lire_ligne(f, ligne, LIGNE_MAX, ligne_nommee(libelle(3155)))) return f.probleme;
    bool sites = ligne.size() > (std::size_t)COLONNE_VALEUR &&
                 (ligne[COLONNE_VALEUR] == 'Y' || ligne[COLONNE_VALEUR] == 'O');
    int nombre_sites = 0;
    if (!lire_nombre(f, &nombre_sites, NB_MAX_SITE, ligne_de_partie(3146, 3154))) return f.probleme;
    L.nb_site = sites ? nombre_sites : 0;
    int premier_site = f.numero + 1;
    L.site.assign((std::size_t)L.nb_site + 1, ssite{});
    for (int j = 1; j <= L.nb_site; ++j) {
        ssite& s = L.site[j];
        if (!lire_enregistrement(f, FormaterMessage(3467, j), {&s.centre, &s.type_voisins, &s.env, &s.liai}))
            return f.probleme;
        if (s.type_voisins < 1 || s.type_voisins > 4 || s.env < 0 || s.env > 1 || s.liai < 0 || s.liai > 1)
            return FormaterMessage(3457, f.numero);
    }

    if (!sauter(f, ligne_nommee(libelle(3158)))) return f.probleme;
    if (!lire_nombre(f, &L.raj_ato, NB_MAX_ATOM, ligne_de_partie(3146, 3158))) return f.probleme;
    if (generes + L.raj_ato > NB_MAX_ATOM)
        return FormaterMessage(3458, L.raj_ato, generes + L.raj_ato, NB_MAX_ATOM);
    if (!lire_ligne(f, ligne, LIGNE_MAX_RAJOUTES, ligne_de_partie(3147, 3158))) return f.probleme;
    L.ajoutes.assign((std::size_t)L.raj_ato, satome{});
    {
        std::string courante;
        std::size_t p = 0;
        std::string mot;
        for (int kk = 0; kk < L.raj_ato; ++kk) {
            satome& at = L.ajoutes[(std::size_t)kk];
            std::string champs[6];
            for (std::string& champ : champs)
                if (!mot_suivant(f, courante, p, champ)) return f.probleme;
            at.typ = ConvertirEntier(champs[0].c_str());
            at.coul = ConvertirEntier(champs[1].c_str());
            at.xr = CoordonneeEnregistree(ConvertirReel(champs[2].c_str()));
            at.yr = CoordonneeEnregistree(ConvertirReel(champs[3].c_str()));
            at.zr = CoordonneeEnregistree(ConvertirReel(champs[4].c_str()));
            at.samaille = ConvertirEntier(champs[5].c_str());
            bool maille = ClassePermise(L.nb_mail, at.samaille);
            if (at.typ < 1 || at.typ > L.nbato_motif || at.coul < 0 || at.coul > 7 || !maille ||
                !(std::fabs(at.xr) <= COORD_AJOUT_MAX) || !(std::fabs(at.yr) <= COORD_AJOUT_MAX) ||
                !(std::fabs(at.zr) <= COORD_AJOUT_MAX))
                return FormaterMessage(3459, kk + 1, f.numero, L.nbato_motif);
        }
    }

    // The optional parts that follow the added atoms, each when its header
    // comes next: the neighbour tolerance, the atoms of their own colour or
    // radius. Anything else after them is left unread, as older readers do.
    int total_lu = generes + L.raj_ato;
    bool tolerance_lue = false, propres_lus = false;
    while (f.pos < octets.size()) {
        const std::size_t fin = octets.find('\n', f.pos);
        std::string suivante = octets.substr(f.pos, fin == std::string::npos ? std::string::npos : fin - f.pos);
        if (!suivante.empty() && suivante.back() == '\r') suivante.pop_back();
        if (suivante == chaine_fichier(3845) && !propres_lus) {
            propres_lus = true;
            sauter(f, ligne_nommee(libelle(3845)));
            int nombre = 0;
            if (!lire_nombre(f, &nombre, total_lu, ligne_de_partie(3146, 3845))) return f.probleme;
            for (int j = 0; j < nombre; ++j) {
                std::string ligne_atome;
                if (!lire_ligne(f, ligne_atome, LIGNE_MAX, ligne_de_partie(3146, 3845))) return f.probleme;
                AtomePropre p;
                if (!LireAtomePropre(ligne_atome, L.drap_rel, L.a, L.b, L.c, total_lu, &p))
                    return FormaterMessage(3846, f.numero, total_lu);
                L.propres.push_back(p);
            }
            continue;
        }
        if (suivante != chaine_fichier(3612) || tolerance_lue) break;
        tolerance_lue = true;
        {
            sauter(f, ligne_nommee(libelle(3612)));
            const std::string nom = ligne_de_partie(3613, 3612);
            if (!lire_reel(f, &L.tolerance_voisins, nom)) return f.probleme;
            L.tolerance_voisins = ValeurEnregistree(L.tolerance_voisins);
            std::string v;
            if (!lire_valeur(f, v, ligne_de_partie(3614, 3612))) return f.probleme;
            L.tolerance_en_pourcentage = !v.empty() && (v[0] == 'O' || v[0] == 'Y') ? 1 : 0;
            if (!TolerancePermise(L.tolerance_voisins, L.tolerance_en_pourcentage))
                return FormaterMessage(3615, f.numero - 1, nom.c_str());
        }
    }

    // Every index of an atom must name an atom of the structure.
    int total = generes + L.raj_ato;
    for (int i = 1; i <= L.nb_invisi; ++i)
        if (L.invisi[i] < 1 || L.invisi[i] > total)
            return FormaterMessage(3460, ligne_invisibles, L.invisi[i], total);
    for (int j = 1; j <= L.raj_liai; ++j)
        if (L.liai[j].dep < 1 || L.liai[j].dep > total || L.liai[j].arr < 1 || L.liai[j].arr > total)
            return FormaterMessage(3461, premiere_liaison + j - 1, (int)L.liai[j].dep, (int)L.liai[j].arr, total);
    for (int j = 1; j <= L.nb_site; ++j)
        if (L.site[j].centre < 1 || L.site[j].centre > total)
            return FormaterMessage(3462, premier_site + j - 1, (int)L.site[j].centre, total);
    return std::string();
}


// Puts an accepted reading into the shared state.
void appliquer(const Lecture& L, satome* table_ajoutes) {
    drap_rel = L.drap_rel;
    n_res = L.n_res;
    a = L.a;
    b = L.b;
    c = L.c;
    Alpha = L.Alpha;
    Beta = L.Beta;
    Gamma = L.Gamma;
    nbato_motif = L.nbato_motif;
    for (int i = 1; i <= L.nbato_motif; ++i) {
        motif[i].xr = L.motif[i].xr;
        motif[i].yr = L.motif[i].yr;
        motif[i].zr = L.motif[i].zr;
        motif[i].rayon = L.motif[i].rayon;
        std::memcpy(motif[i].nat, L.motif[i].nat, TAILLE_NAT);
        motif[i].coul = L.motif[i].coul;
    }
    eclat = L.eclat;
    type_aff = L.type_aff;
    PoserBloc(L.bloc);
    phi = L.phi;
    teta = L.teta;
    zoompos = L.zoompos;
    zoom = (int)(zoompos * rapport);
    nb_invisi = L.nb_invisi;
    for (int i = 1; i <= L.nb_invisi; ++i) invisi[i] = L.invisi[i];
    drap_plan = L.drap_plan;
    if (L.drap_plan) {
        h = L.h;
        k = L.k;
        l = L.l;
        t = L.t;
    }
    raj_liai = L.raj_liai;
    for (int j = 1; j <= L.raj_liai; ++j) {
        liai[j].dep = L.liai[j].dep;
        liai[j].arr = L.liai[j].arr;
        liai[j].coul = L.liai[j].coul;
    }
    nb_site = L.nb_site;
    for (int j = 1; j <= L.nb_site; ++j) {
        site[j].centre = L.site[j].centre;
        site[j].type_voisins = L.site[j].type_voisins;
        site[j].env = L.site[j].env;
        site[j].liai = L.site[j].liai;
        site[j].dist_centre = 0.0f;  // not in the file: the neighbour search sets it
        site[j].tolerance = L.tolerance_voisins;
    }
    tolerance_voisins = L.tolerance_voisins;
    tolerance_en_pourcentage = L.tolerance_en_pourcentage;
    g_propres_lus = L.propres;
    drap_site = 0;
    drap_rang = 0;
    // A table left by a reading that no construction consumed is replaced.
    if (atom_rajoute != nullptr) PfLibererMemoire(atom_rajoute);
    atom_rajoute = table_ajoutes;
    raj_ato = L.raj_ato;
    raj_ato_fichier = table_ajoutes != nullptr ? 1 : 0;
}

}  // namespace


namespace {

// Message 3804: the file named, with the reason it cannot be opened (errno
// of the failed opening, 0 when none was tried).
void refuser_ouverture(const char* chemin, int erreur) {
    std::error_code err;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, err);
    int raison = 3808;
    if (etat.type() == std::filesystem::file_type::not_found)
        raison = 3805;
    else if (etat.type() == std::filesystem::file_type::directory)
        raison = 3806;
    else if (erreur == EACCES || erreur == EPERM)
        raison = 3807;
    char texte[TAILLE_BUFF];
    PfChargerChaine(raison, texte, sizeof texte);
    AfficherMessageEntier(hwnd, 3804, STYLE_ALERTE, chemin, texte);
}

}  // namespace

int LireFichierEntier(const char* chemin, long taille_max, std::string* octets) {
    octets->clear();
    if (chemin == nullptr || chemin[0] == '\0') {
        AfficherMessage(hwnd, 3085, STYLE_ALERTE);
        return 0;
    }
    std::error_code err;
    if (!std::filesystem::is_regular_file(chemin, err)) {
        refuser_ouverture(chemin, 0);
        return 0;
    }
    // Held for reading while it is read: another running copy may read it
    // too, but not write it meanwhile.
    if (!VerrouilleFichier(chemin, 0)) {
        errno = 0;
        std::FILE* essai = std::fopen(chemin, "rb");
        if (essai == nullptr) {
            refuser_ouverture(chemin, errno);
        } else {
            std::fclose(essai);
            AfficherMessageEntier(hwnd, 3437, STYLE_ALERTE, nom_seul(chemin).c_str());
        }
        return 0;
    }
    bool lu = false, trop_grand = false;
    {
        std::ifstream flux(chemin, std::ios::binary);
        if (flux) {
            char tampon[65536];
            while (flux.read(tampon, sizeof tampon) || flux.gcount() > 0) {
                octets->append(tampon, (std::size_t)flux.gcount());
                if ((long)octets->size() > taille_max) {
                    trop_grand = true;
                    break;
                }
            }
            lu = !flux.bad();
        }
    }
    LibereFichier(chemin);
    if (!lu) {
        refuser_ouverture(chemin, EIO);
        return 0;
    }
    return trop_grand ? LECTURE_TROP_GRANDE : LECTURE_FAITE;
}

int LireStructure(const char* chemin) {
    if (chemin == nullptr || chemin[0] == '\0' || motif == nullptr) {
        AfficherMessage(hwnd, 3085, STYLE_ALERTE);
        return 0;
    }
    std::string nom = nom_seul(chemin);
    std::string octets;
    int lecture = LireFichierEntier(chemin, TAILLE_FICHIER_MAX, &octets);
    if (lecture == LECTURE_TROP_GRANDE) {
        AfficherMessageEntier(hwnd, 3438, STYLE_ALERTE, nom.c_str());
        return 0;
    }
    if (lecture != LECTURE_FAITE) return 0;
    return LireStructureTexte(octets, nom.c_str());
}

int LireStructureTexte(const std::string& octets, const char* nom_) {
    const std::string nom = nom_ != nullptr ? nom_ : "";
    if (motif == nullptr) return 0;
    // The copy starts from the current values of what a file may leave as it
    // is (the plane indices without a plane).
    Lecture* L = new Lecture;
    L->eclat = eclat;
    L->h = h;
    L->k = k;
    L->l = l;
    L->t = t;
    std::string probleme = analyser(octets, *L);
    if (!probleme.empty()) {
        AfficherMessageEntier(hwnd, 3439, STYLE_ALERTE, nom.c_str(), probleme.c_str());
        delete L;
        return 0;
    }

    satome* table = nullptr;
    if (L->raj_ato > 0) {
        table = static_cast<satome*>(PfAllouer((std::size_t)L->raj_ato + 1, sizeof(satome)));
        if (table == nullptr) {
            // Without its added atoms the file's bonds, sites and erased atoms
            // could name atoms that do not exist: it is not loaded at all.
            AfficherMessage(hwnd, 3084, STYLE_ALERTE);
            delete L;
            return 0;
        }
        for (int kk = 1; kk <= L->raj_ato; ++kk) {
            const satome& lu_at = L->ajoutes[(std::size_t)kk - 1];
            table[kk].typ = lu_at.typ;
            table[kk].coul = lu_at.coul;
            table[kk].xr = lu_at.xr;
            table[kk].yr = lu_at.yr;
            table[kk].zr = lu_at.zr;
            table[kk].samaille = lu_at.samaille;
        }
    }
    // The tables' room for the structure before anything of it is kept.
    if (!ReserverMotif(L->entrees, hwnd) || !ReserverAtomes(L->generes + L->raj_ato, hwnd) ||
        !ReserverLiaisons(L->raj_liai, hwnd) ||
        !ReserverSites(L->nb_site, hwnd) || !ReserverEffaces(L->nb_invisi, hwnd)) {
        PfLibererMemoire(table);
        delete L;
        return 0;
    }
    appliquer(*L, table);
    bool cellules = L->cellules_inconnues;
    delete L;
    if (cellules) AfficherMessage(hwnd, 3083, STYLE_ALERTE);
    return 1;
}

