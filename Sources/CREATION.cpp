// The crystal model: lattices and their rules, the motif, the construction
// of the atom list (see CREATION.h).
#include "CREATION.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BLOC.h"
#include "DECLAR.h"
#include "MESSAGES.h"

namespace {

// Copies what the motif procedures move between entries: coordinates,
// radius, colour and type symbol (numtyp is reserved and left alone).
void copier_atome_motif(smotif& dest, const smotif& src) {
    dest.xr = src.xr;
    dest.yr = src.yr;
    dest.zr = src.zr;
    dest.rayon = src.rayon;
    dest.coul = src.coul;
    std::memcpy(dest.nat, src.nat, TAILLE_NAT);
    dest.nat[TAILLE_NAT - 1] = '\0';
}

// Family name string of each lattice number (index 1..14).
constexpr int CHAINE_FAMILLE[NB_RESEAUX + 1] = {
    0, 3102, 3102, 3102, 3103, 3103, 3104, 3105, 3106, 3106, 3106, 3106, 3107, 3107, 3108};

}  // namespace

// ---------------------------------------------------------------- lattices

int ChercheTypeReseau(PfParam wParam) {
    int id = PF_BAS(wParam);
    if (id >= 1101 && id <= 1114) return id - 1100;
    if (id >= 1201 && id <= 1214) return id - 1200;
    if (id >= 1301 && id <= 1314) return id - 1300;
    return n_res;
}

char LettreCentrage(int numero) {
    switch (numero) {
        case RES_CUBIQUE_I: case RES_QUADRATIQUE_I: case RES_ORTHORHOMBIQUE_I: return 'I';
        case RES_CUBIQUE_F: case RES_ORTHORHOMBIQUE_F: return 'F';
        case RES_ORTHORHOMBIQUE_C: return 'C';
        case RES_MONOCLINIQUE_C: return 'A';
        default: return 'P';
    }
}

void NomDuReseau(int numero, char* nom, int taille) {
    if (taille < 1) return;
    nom[0] = '\0';
    if (numero < 1 || numero > NB_RESEAUX) return;
    PfChargerChaine(CHAINE_FAMILLE[numero], nom, taille);
    const char lettre = LettreCentrage(numero);
    const std::size_t lg = std::strlen(nom);
    std::snprintf(nom + lg, (std::size_t)taille - lg, " %c", lettre == 'A' ? 'C' : lettre);
}

void Set_Mode_Reseau(int numero) {
    mode_reseau = LettreCentrage(numero);
    mode[0] = ' ';
    // The name keeps the letter it is known by: "Monoclinique C".
    mode[1] = mode_reseau == 'A' ? 'C' : mode_reseau;
    mode[2] = '\0';
}

void Set_param(int numero, char* nom) {
    a = b = c = -1.0f;
    Alpha = Beta = Gamma = -1;
    Set_Mode_Reseau(numero);

    NomDuReseau(numero, nom, TAILLE_NOM_RESEAU);

    switch (numero) {
        case 1: case 2: case 3:
            Alpha = Beta = Gamma = 90;
            if (drap_rel == 1) a = b = c = 9.0f;
            break;
        case 4: case 5:
            Alpha = Beta = Gamma = 90;
            if (drap_rel == 1) { a = b = 9.0f; c = 6.0f; }
            break;
        case 6:
            Alpha = Beta = 90;
            Gamma = 120;
            if (drap_rel == 1) { a = b = 9.0f; c = 6.0f; }
            break;
        case 7:
            if (drap_rel == 1) { a = b = c = 9.0f; Alpha = Beta = Gamma = 60; }
            break;
        case 8: case 9: case 10: case 11:
            Alpha = Beta = Gamma = 90;
            if (drap_rel == 1) { a = 3.0f; b = 6.0f; c = 9.0f; }
            break;
        case 12: case 13:
            Alpha = Beta = 90;
            if (drap_rel == 1) { a = 3.0f; b = 6.0f; c = 9.0f; Gamma = 60; }
            break;
        case 14:
            if (drap_rel == 1) { a = 3.0f; b = 6.0f; c = 9.0f; Alpha = 30; Beta = 60; Gamma = 80; }
            break;
        default:
            break;
    }
}

double FacteurVolumeCarre(double alpha, double beta, double gamma) {
    const double f = Maille(1.0, 1.0, 1.0, alpha, beta, gamma).facteur_volume();
    return f * f;
}

int RegleLongueurs(float la, float lb, float lc) {
    if (la == 0.0f) return 3041;
    if (lb == 0.0f) return 3042;
    if (lc == 0.0f) return 3043;
    // A negative length mirrors the picture and gives a negative zoom; a
    // value that is not a number has no cell at all.
    if (!(la > 0.0f)) return 3305;
    if (!(lb > 0.0f)) return 3306;
    if (!(lc > 0.0f)) return 3307;
    if (la > LONGUEUR_MAX || lb > LONGUEUR_MAX || lc > LONGUEUR_MAX) return 3308;
    return 0;
}

int RegleCoordonnees(double xr, double yr, double zr) {
    auto dedans = [](double v) { return v >= 0.0 && v <= 1.0; };  // false for NaN
    return dedans(xr) && dedans(yr) && dedans(zr) ? 0 : 3063;
}

int RegleRayon(float rayon, int relatif, float la, float lb, float lc) {
    if (relatif == 1) return rayon > 0.0f && rayon <= 4.0f ? 0 : 3065;
    float plus_grand = la;
    if (lb > plus_grand) plus_grand = lb;
    if (lc > plus_grand) plus_grand = lc;
    if (rayon > plus_grand / 2.0f) return 3066;
    if (!(rayon > 0.0f)) return 3067;
    return 0;
}

void MessageRayonRefuse(HFEN proprietaire, float r) {
    if (drap_rel == 1) {
        AfficherMessageFormat(proprietaire, 3843, STYLE_REFUS, (double)r);
        return;
    }
    float plus_grand = a;
    if (b > plus_grand) plus_grand = b;
    if (c > plus_grand) plus_grand = c;
    AfficherMessageFormat(proprietaire, 3842, STYLE_REFUS, (double)r, (double)(plus_grand / 2.0f));
}

int RegleAngles(double alpha, double beta, double gamma) {
    auto dedans = [](double v) { return v > 0.0 && v < 180.0; };  // false for NaN
    if (!dedans(alpha)) return 3839;
    if (!dedans(beta)) return 3840;
    if (!dedans(gamma)) return 3841;
    return 0;
}

int RegleReseauViolee(int n_res, float a, float b, float c, double Alpha, double Beta, double Gamma) {
    if (int regle = RegleLongueurs(a, b, c)) return regle;
    if (Alpha == 0) return 3044;
    if (Beta == 0) return 3045;
    if (Gamma == 0) return 3046;
    auto egaux_angles = [](double x, double y) { return std::fabs(x - y) <= TOLERANCE_ANGLE; };
    auto angles_droits = [&](double gamma_attendu) {
        if (Alpha != 90) return 3048;
        if (Beta != 90) return 3049;
        if (Gamma != gamma_attendu) return gamma_attendu == 90 ? 3050 : 3053;
        return 0;
    };
    bool egaux = (a == b && a == c && b == c);
    bool differents = !(a == b || a == c || b == c);
    switch (n_res) {
        case 1: case 2: case 3:
            if (!egaux) return 3047;
            return angles_droits(90);
        case 4: case 5:
            if (a != b) return 3051;
            if (a == c) return 3052;
            return angles_droits(90);
        case 6:
            if (a != b) return 3051;
            if (b == c) return 3052;
            return angles_droits(120);
        case 7:
            if (!egaux) return 3054;
            if (!(egaux_angles(Alpha, Beta) && egaux_angles(Alpha, Gamma) && egaux_angles(Beta, Gamma)) ||
                Alpha == 90 || Beta == 90 || Gamma == 90)
                return 3055;
            return 0;
        case 8: case 9: case 10: case 11:
            if (!differents) return 3056;
            return angles_droits(90);
        case 12: case 13:
            if (!differents) return 3056;
            if (Alpha != Beta || Alpha != 90) return 3057;
            if (Gamma == 90) return 3058;
            return 0;
        case 14:
            if (!differents) return 3056;
            if (egaux_angles(Alpha, Beta) || egaux_angles(Alpha, Gamma) || egaux_angles(Beta, Gamma)) return 3059;
            return 0;
        default:
            return 0;
    }
}

int verifie_reseau(int /*nres*/, HFEN hDlg) {
    int message = RegleReseauViolee(n_res, a, b, c, Alpha, Beta, Gamma);
    if (message == 0 && drap_rel == 1 && (a > 9.0f || b > 9.0f || c > 9.0f)) message = 3060;
    if (message != 0) {
        AfficherMessage(hDlg, message, STYLE_REFUS);
        return 0;
    }
    // An angle is read as typed: 400 would be built as 40 and shown as 400.
    if (const int regle = RegleAngles(Alpha, Beta, Gamma)) {
        const double valeur = regle == 3839 ? Alpha : (regle == 3840 ? Beta : Gamma);
        AfficherMessageFormat(hDlg, regle, STYLE_REFUS, valeur);
        return 0;
    }
    // Angles of 180 degrees, or three angles that no cell has, would leave the
    // projection with a zero sine to divide by or the root of a negative
    // volume: refused here, where the parameters are confirmed.
    if (FacteurVolumeCarre(Alpha, Beta, Gamma) < FACTEUR_VOLUME_MIN * FACTEUR_VOLUME_MIN) {
        AfficherMessage(hDlg, 3468, STYLE_REFUS);
        return 0;
    }
    // A change of lattice type keeps the motif: its centring copies must fit.
    if (motif != nullptr && !verifie_taille_motif(1, nbato_motif, LettreCentrage(n_res), hDlg)) return 0;
    // Nor may an atom of the motif stand where the new centring puts a copy.
    if (motif != nullptr && !verifie_centrage_motif(1, nbato_motif, LettreCentrage(n_res), hDlg)) return 0;
    return 1;
}

// ---------------------------------------------------------------- motif

namespace {
int g_entrees_gardees = 0;  // entries 1..g_entrees_gardees - 1 of motif copied by InitMotifTemp
}  // namespace

void InitMotif() {
    char inconnu[TAILLE_NAT];
    if (PfChargerChaineFichier(3109, inconnu, TAILLE_NAT) == 0) std::snprintf(inconnu, TAILLE_NAT, "%s", "Inc");
    smotif vierge{};
    vierge.xr = vierge.yr = vierge.zr = COORD_NON_SAISIE;
    vierge.rayon = 1.0f;
    vierge.coul = 0;
    std::memcpy(vierge.nat, inconnu, TAILLE_NAT);
    // The entries held now, and those the table gains later, up to NB_MAX_MOTIF.
    for (int i = (drap_rel == 1 ? 2 : 1); i < motif.taille(); ++i) motif[i] = vierge;
    motif.definir_vierge(vierge);
}

void InitMotifTemp(TableExtensible<smotif>& dest, std::int32_t* nb_temp, std::int32_t* num_temp) {
    // The entries motif holds; those it gains meanwhile are blank, as they
    // were when the copy was taken.
    dest.assurer(motif.taille() - 1);
    const int fin = std::min(motif.taille(), dest.taille());
    for (int i = 1; i < fin; ++i) copier_atome_motif(dest[i], motif[i]);
    g_entrees_gardees = fin;
    *nb_temp = nbato_motif;
    *num_temp = numatomes;
}

void RecupMotif(const TableExtensible<smotif>& source, std::int32_t nb_temp, std::int32_t num_temp) {
    const int fin = std::min(g_entrees_gardees, source.taille());
    for (int i = 1; i < fin; ++i) copier_atome_motif(motif[i], source[i]);
    for (int i = fin; i < motif.taille(); ++i) copier_atome_motif(motif[i], motif.vierge());
    nbato_motif = nb_temp;
    numatomes = num_temp;
}

void DecalageGauche() {
    // The typed atoms end at nbato_motif + 1 in the input layout; the table
    // ends at NB_MAX_MOTIF whatever the count says.
    int fin = nbato_motif + 1 < NB_MAX_MOTIF ? nbato_motif + 1 : NB_MAX_MOTIF;
    // Every entry held first: a reference into the table stays valid only
    // while its storage does not move.
    motif.assurer(fin);
    for (int i = 2; i <= fin; ++i) copier_atome_motif(motif[i - 1], motif[i]);
}

void DecalageDroite() {
    int debut = nbato_motif + 1 < NB_MAX_MOTIF ? nbato_motif + 1 : NB_MAX_MOTIF;
    motif.assurer(debut);  // as above
    for (int i = debut; i >= 1; --i) copier_atome_motif(motif[i], motif[i - 1]);
}

int AtomeSaisiDeLEntree(int m) {
    if (m >= 1 && m <= nbato_motif) return m;
    const int k = m - nbato_motif;
    return (k >= 1 && k <= raj_ato_motif && k <= NB_MAX_TYPE) ? type[k] : 0;
}

int mis_a_jour_motif(int typ, double xr, double yr, double zr) {
    if (raj_ato_motif + 1 > NB_MAX_TYPE || nbato_motif + raj_ato_motif + 1 > NB_MAX_MOTIF) return 0;
    if (typ < 1 || typ > NB_MAX_MOTIF) return 0;
    ++raj_ato_motif;
    type[raj_ato_motif] = typ;
    smotif& copie = motif[nbato_motif + raj_ato_motif];
    copier_atome_motif(copie, motif[typ]);
    copie.xr = xr;
    copie.yr = yr;
    copie.zr = zr;
    return 1;
}

int verifier_ato(int i, int nb_saisi_, HFEN hDlg) {
    int deb = (drap_rel == 1) ? 1 : 0;
    smotif& m = motif[i];
    // Rule 0: a coordinate typed in [-1, 0) stands for its equivalent in [0, 1).
    // The sum of an exact third and 1 is one unit in the last place off the
    // exact fraction: it is taken back to it, as a file would read it.
    if (m.xr < 0.0) m.xr = AjusterSixieme(m.xr + 1.0);
    if (m.yr < 0.0) m.yr = AjusterSixieme(m.yr + 1.0);
    if (m.zr < 0.0) m.zr = AjusterSixieme(m.zr + 1.0);
    int numero = i - deb;

    if (i == deb + 1 && !(m.xr == 0.0f && m.yr == 0.0f && m.zr == 0.0f)) {
        AfficherMessage(hDlg, 3061, STYLE_REFUS);
        return 1;
    }
    if (m.xr == 1.0f && m.yr == 1.0f && m.zr == 1.0f) {
        AfficherMessageFormat(hDlg, 3062, STYLE_REFUS, numero);
        return 2;
    }
    if (RegleCoordonnees(m.xr, m.yr, m.zr) != 0) {
        AfficherMessageFormat(hDlg, 3063, STYLE_REFUS, numero);
        return 3;
    }
    for (int j = deb + 1; j < i && j <= nb_saisi_ + deb; ++j) {
        if (motif[j].xr == m.xr && motif[j].yr == m.yr && motif[j].zr == m.zr) {
            AfficherMessageFormat(hDlg, 3064, STYLE_REFUS, numero, j - deb);
            return 4;
        }
    }
    if (int regle = RegleRayon(m.rayon, drap_rel, a, b, c)) {
        AfficherMessageFormat(hDlg, regle, STYLE_REFUS, numero);
        return regle == 3065 ? 5 : 6;
    }
    return 0;
}

int EstFictif(const smotif& m) { return std::strncmp(m.nat, "FICT", 5) == 0 ? 1 : 0; }

int NbEntreesMotif(int premier, int nbato, char centrage) {
    const PositionReduite* translations;
    int par_atome = TranslationsCentrage(centrage, &translations);
    int total = nbato;
    for (int i = premier; i < premier + nbato && i <= NB_MAX_MOTIF; ++i)
        if (i >= 0 && !EstFictif(motif[i])) total += par_atome;
    return total;
}

int verifie_taille_motif(int premier, int nbato, char centrage, HFEN hDlg) {
    int total = NbEntreesMotif(premier, nbato, centrage);
    // The copies also have their own table, type, one entry shorter.
    if (total <= NB_MAX_MOTIF && total - nbato <= NB_MAX_TYPE) {
        // The atoms built from it must fit the atom table too: a structure
        // built short of some atoms would be saved as a file that reopens
        // with them all, and is then refused.
        if (premier < 1 || premier + nbato - 1 > NB_MAX_MOTIF) return 1;
        const int atomes = CompterAtomesGeneres(&motif[premier - 1], nbato, centrage, nullptr);
        // The storage for them and the atoms a rebuild keeps after them.
        if (atomes <= NB_MAX_ATOM)
            return ReserverMotif(premier + total - 1, hDlg) &&
                   ReserverAtomes(atomes + (raj_ato > 0 ? raj_ato : 0), hDlg);
        AfficherMessageFormat(hDlg, 3311, STYLE_REFUS, atomes, NB_MAX_ATOM);
        return 0;
    }
    AfficherMessageFormat(hDlg, 3452, STYLE_REFUS, total, NB_MAX_MOTIF);
    return 0;
}

int verifie_centrage_motif(int premier, int nbato, char centrage, HFEN hDlg) {
    const PositionReduite* translations;
    const int nb_translations = TranslationsCentrage(centrage, &translations);
    // Equal reduced coordinates, a whole number of cells apart.
    auto meme = [](double u, double v) {
        const double d = u - v;
        return std::fabs(d - std::round(d)) <= 5e-4;
    };
    const int dernier = std::min(premier + nbato - 1, (int)NB_MAX_MOTIF);
    for (int i = std::max(premier, 1); i <= dernier; ++i) {
        if (EstFictif(motif[i])) continue;
        for (int j = std::max(premier, 1); j < i; ++j) {
            if (EstFictif(motif[j])) continue;
            for (int t = 0; t < nb_translations; ++t)
                if (meme(motif[i].xr, (double)motif[j].xr + translations[t].x) &&
                    meme(motif[i].yr, (double)motif[j].yr + translations[t].y) &&
                    meme(motif[i].zr, (double)motif[j].zr + translations[t].z)) {
                    AfficherMessageFormat(hDlg, 3470, STYLE_REFUS, i - premier + 1, j - premier + 1);
                    return 0;
                }
        }
    }
    return 1;
}

// ---------------------------------------------------------------- construction

int calc_mail(double x, double y, double z) {
    if (x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f && z >= 0.0f && z <= 1.0f) return 1;
    if (x >= -1.0f && x < 0.0f && y >= 0.0f && y <= 1.0f && z >= 0.0f && z <= 1.0f) return 2;
    if (x >= -1.0f && x <= 1.0f && y >= -1.0f && y < 0.0f && z >= 0.0f && z <= 1.0f) return 3;
    if (x >= -1.0f && x <= 1.0f && y >= -1.0f && y <= 1.0f && z >= -1.0f && z < 0.0f) return 4;
    return MAILLE_HORS_BLOC;
}

namespace {

// A coordinate of a translated motif atom: above 1 minus 1, then below 0
// plus 1 (exactly 1 stays 1).
double ramener(double v) {
    if (v > 1.0) v -= 1.0;
    if (v < 0.0) v += 1.0;
    return v;
}

}  // namespace

void translate_ato(int i, double ddx, double ddy, double ddz, double* xr, double* yr, double* zr) {
    *xr = ramener(motif[i].xr + ddx);
    *yr = ramener(motif[i].yr + ddy);
    *zr = ramener(motif[i].zr + ddz);
}

int CompterAtomesBloc(const Bloc& bloc, const smotif* m, int nbato, char centrage, int* entrees) {
    const PositionReduite* translations;
    const int nombre = TranslationsCentrage(centrage, &translations);
    int bas[3], haut[3];
    BornesConstruitesDuBloc(bloc, bas, haut);
    int total = nbato >= 1 ? NbNoeudsDuBloc(bloc) : 0;
    int nb_entrees = nbato;
    for (int i = 2; i <= nbato; ++i) total += NombreImages(bas, haut, m[i].xr, m[i].yr, m[i].zr);
    for (int i = 1; i <= nbato; ++i) {
        if (EstFictif(m[i])) continue;
        for (int n = 0; n < nombre; ++n) {
            ++nb_entrees;
            total += NombreImages(bas, haut, ramener(m[i].xr + translations[n].x),
                                  ramener(m[i].yr + translations[n].y), ramener(m[i].zr + translations[n].z));
        }
    }
    if (entrees != nullptr) *entrees = nb_entrees;
    return total;
}

int CompterAtomesGeneres(const smotif* m, int nbato, char centrage, int* entrees) {
    return CompterAtomesBloc(BlocAffiche(), m, nbato, centrage, entrees);
}

void complete_motif(char centrage) {
    const PositionReduite* translations;
    const int nombre = TranslationsCentrage(centrage, &translations);
    if (nombre == 0) return;
    int nbato = nbato_motif < NB_MAX_MOTIF ? nbato_motif : NB_MAX_MOTIF;
    for (int i = 1; i <= nbato; ++i) {
        if (EstFictif(motif[i])) continue;
        for (int n = 0; n < nombre; ++n) {
            double x, y, z;
            translate_ato(i, translations[n].x, translations[n].y, translations[n].z, &x, &y, &z);
            mis_a_jour_motif(i, x, y, z);
        }
    }
}

void raz_struct() { LibererLiens(); }

namespace {

// Pushes a cell at the head of a list (a failed allocation only loses the edge).
void empiler_lien(satome& noeud, int num) {
    slien* cellule = static_cast<slien*>(std::malloc(sizeof(slien)));
    if (cellule == nullptr) return;
    cellule->num = num;
    cellule->suiv = noeud.pt_lien;
    noeud.pt_lien = cellule;
    NoterListeLiens((int)(&noeud - atom.donnees()));
}

void stocker(int n, int typ, double x, double y, double z) {
    satome& at = atom[n];
    at.typ = typ;
    at.coul = motif[typ].coul;
    at.rayon = 0.0f;
    at.xr = x;
    at.yr = y;
    at.zr = z;
    at.samaille = ClasseDePosition(nb_mail, x, y, z);
    at.pt_lien = nullptr;
    at.visi = 1;
}

}  // namespace

int construit_struct() {
    raz_struct();
    raj_ato_motif = 0;
    // A motif too large for its centring copies is refused where it is
    // entered; one that got here all the same is built without copies rather
    // than written past the tables.
    char centrage = 'P';
    if (NbEntreesMotif(1, nbato_motif, mode_reseau) <= NB_MAX_MOTIF &&
        NbEntreesMotif(1, nbato_motif, mode_reseau) - nbato_motif <= NB_MAX_TYPE) {
        complete_motif(mode_reseau);
        centrage = mode_reseau;
    } else {
        verifie_taille_motif(1, nbato_motif, mode_reseau, hwnd);
    }

    // Room for the atoms to build and those kept after them, before any is
    // written. The commands that change the structure have reserved it
    // (ReserverAtomes); a table that could not grow is built as far as its
    // storage holds, as a full one is.
    const int nbato_compte = nbato_motif < NB_MAX_MOTIF ? nbato_motif : NB_MAX_MOTIF;
    const long long prevus = (long long)CompterAtomesGeneres(&motif[0], nbato_compte, centrage, nullptr) +
                             (raj_ato > 0 ? raj_ato : 0);
    atom.assurer(prevus < NB_MAX_ATOM ? (int)prevus : NB_MAX_ATOM);
    // Is there room for atom n? Past the capacity (message 3068) or past a
    // storage that cannot grow (message 4200), the list stops.
    auto place = [](int n) { return n <= NB_MAX_ATOM && (atom.tient(n) || atom.assurer(n)); };

    int generes_avant = nb_atomax;
    int n = 1;
    bool deborde = false;
    int nb_entrees = nbato_motif + raj_ato_motif;
    if (nb_entrees > NB_MAX_MOTIF) nb_entrees = NB_MAX_MOTIF;
    int bas[3], haut[3];
    BornesConstruites(nb_mail, bas, haut);

    for (int i = 1; i <= nb_entrees; ++i) {
        double x = motif[i].xr, y = motif[i].yr, z = motif[i].zr;
        if (i == 1) {
            // The lattice nodes, numbered by NoeudEn: z outermost, then y,
            // then x, each upwards.
            int pas[3];
            PasDesNoeuds(nb_mail, pas);
            for (int nz = bas[2]; nz <= haut[2]; ++nz)
                for (int ny = bas[1]; ny <= haut[1]; ++ny)
                    for (int nx = bas[0]; nx <= haut[0]; ++nx) {
                        stocker(n, 1, nx + x, ny + y, nz + z);
                        // Pushed at the head: read back as -c, -b, -a, +a, +b, +c.
                        // The block faces are told by the whole positions,
                        // which is the same as the coordinates for a node at
                        // the origin.
                        if (nz != haut[2]) empiler_lien(atom[n], n + pas[2]);
                        if (ny != haut[1]) empiler_lien(atom[n], n + pas[1]);
                        if (nx != haut[0]) empiler_lien(atom[n], n + pas[0]);
                        if (nx != bas[0]) empiler_lien(atom[n], n - pas[0]);
                        if (ny != bas[1]) empiler_lien(atom[n], n - pas[1]);
                        if (nz != bas[2]) empiler_lien(atom[n], n - pas[2]);
                        ++n;
                    }
            continue;
        }
        int typ = AtomeSaisiDeLEntree(i);
        if (deborde) continue;
        ParcourirImages(bas, haut, x, y, z, [&](double px, double py, double pz) {
            if (!place(n)) {
                if (!deborde) {
                    deborde = true;
                    if (n <= NB_MAX_ATOM)
                        AfficherMessageFormat(hwnd, 4200, STYLE_ALERTE, (int)prevus);
                    else
                        AfficherMessage(hwnd, 3068, STYLE_REFUS);
                }
                return;
            }
            stocker(n, typ, px, py, pz);
            ++n;
        });
    }
    int generes = n - 1;

    if (raj_ato_fichier == 1) {
        // The atoms a file added, while room remains; raj_ato then counts the
        // ones actually stored so that no loop runs past the table.
        int nombre = (atom_rajoute != nullptr && raj_ato > 0) ? raj_ato : 0;
        if (nombre > NB_MAX_ATOM - generes) nombre = NB_MAX_ATOM - generes;
        for (int kk = 1; kk <= nombre; ++kk) {
            if (!place(n + kk - 1)) {
                nombre = kk - 1;
                break;
            }
            const satome& lu = atom_rajoute[kk];
            satome& at = atom[n + kk - 1];
            at.typ = lu.typ;
            at.coul = lu.coul;
            at.xr = lu.xr;
            at.yr = lu.yr;
            at.zr = lu.zr;
            at.samaille = lu.samaille;
            at.rayon = 0.0f;
            at.pt_lien = nullptr;
            at.visi = 1;
            // An atom must name a typed motif atom: the drawing reads the motif
            // by it. One that does not is kept in its place (indices of bonds
            // and erased atoms refer to it) but hidden.
            if (at.typ < 1 || at.typ > nbato_motif) {
                at.typ = 1;
                at.visi = 0;
            }
        }
        raj_ato = nombre;
        raj_ato_fichier = 0;
        PfLibererMemoire(atom_rajoute);
        atom_rajoute = nullptr;
    } else if (raj_ato > 0 && generes != generes_avant) {
        // The added atoms sat right after the generated ones: a list of
        // another length has overwritten them or moved them away.
        raj_ato = 0;
    }
    const int limite = atom.taille() - 1 < NB_MAX_ATOM ? atom.taille() - 1 : NB_MAX_ATOM;
    if (generes + raj_ato > limite) raj_ato = limite - generes;

    int total = generes + raj_ato;
    // A structure much smaller than the last one gives back the storage.
    atom.ajuster(total);
    // An added bond joins two atoms of the list by their numbers: one that
    // names an atom beyond a list now shorter (another lattice type, fewer
    // images) is dropped, the others keep their order.
    if (liai != nullptr) {
        int gardees = 0;
        const int nb_liaisons = raj_liai < NB_MAX_LIAI ? raj_liai : NB_MAX_LIAI;
        for (int k = 1; k <= nb_liaisons; ++k)
            if (liai[k].dep >= 1 && liai[k].dep <= total && liai[k].arr >= 1 && liai[k].arr <= total)
                liai[++gardees] = liai[k];
        raj_liai = gardees;
    }
    motif.ajuster(nbato_motif + raj_ato_motif);
    motiftemp.ajuster(nbato_motif + raj_ato_motif);
    liai.ajuster(raj_liai);
    tabliai.ajuster(raj_liai);
    site.ajuster(nb_site);
    invisi.ajuster(nb_invisi);
    int nb = nb_invisi < NB_MAX_INVISI ? nb_invisi : NB_MAX_INVISI;
    for (int kk = 1; kk <= nb; ++kk) {
        int i = invisi[kk];
        if (i >= 1 && i <= total) atom[i].visi = 0;
    }
    return generes;
}
