// Coordination sites and polyhedra (see SITE3.h).
#include "SITE3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "BLOC.h"
#include "CREATION.h"
#include "CRISTAL_courant.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "MODIF.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

// Smallest pair distance of a polyhedron, before any pair is measured.
constexpr float DISTANCE_ARETE_DEPART = 300000.0f;

// Menu items.
constexpr int MENU_ISOLER = 1513;
constexpr int MENU_COMPLETER = 1514;
constexpr int MENU_TOLERANCE = 1515;

// 3068 is shown once per command when the completion finds the atom table full.
bool table_atomes_signalee = false;

bool atome_valide(int i) { return i >= 1 && i <= dernier_atome(); }

// ---------------------------------------------------------------- places of the crystal

bool typ_fictif(int typ) { return typ < 1 || typ > NB_MAX_MOTIF || EstFictif(motif[typ]); }

bool meme_place(double dx, double dy, double dz) {
    return std::fabs(dx) <= TOLERANCE_POSITION && std::fabs(dy) <= TOLERANCE_POSITION &&
           std::fabs(dz) <= TOLERANCE_POSITION;
}

// One place of the crystal and its distance from the place searched around.
struct Place {
    int typ;
    double x, y, z;
    double d;
};

// The lattice translations, in a reduced basis of short, nearly orthogonal
// vectors: enumerating them in a box of that basis visits the translates
// within a radius with few misses, even for a very oblique cell.
struct Translations {
    double m[3][3];    // row k: basis vector k, integer reduced components along a, b, c
    double inv[3][3];  // inverse of m
    double rec[3];     // lengths of the reciprocal vectors of the basis
    double longueur;   // length of the longest basis vector
    double courte;     // length of the shortest basis vector
};

double longueur_reduite(const double v[3]) { return MailleCourante().longueur({v[0], v[1], v[2]}); }

// Scalar product of two reduced vectors with the cell metric.
double produit(const double u[3], const double v[3]) {
    return MailleCourante().produit_scalaire({u[0], u[1], u[2]}, {v[0], v[1], v[2]});
}

bool inverser(const double m[3][3], double inv[3][3]) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::fabs(det) < 1e-12) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            inv[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
        }
    return true;
}

bool calculer_translations(Translations& T) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) T.m[i][j] = i == j ? 1.0 : 0.0;
    // Pairwise reduction: take from each vector the whole multiple of another
    // that shortens it, until none does. Each step shortens a vector, so the
    // loop ends; the bound only guards against a degenerate metric.
    for (int tour = 0; tour < 200; ++tour) {
        bool change = false;
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j) {
                if (j == k) continue;
                const double gjj = produit(T.m[j], T.m[j]);
                if (!(gjj > 0.0)) return false;
                const double x = produit(T.m[k], T.m[j]) / gjj;
                if (std::fabs(x) <= 0.5 + 1e-9) continue;
                const double mu = std::round(x);
                for (int i = 0; i < 3; ++i) T.m[k][i] -= mu * T.m[j][i];
                change = true;
            }
        if (!change) break;
    }
    double g[3][3], ginv[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g[i][j] = produit(T.m[i], T.m[j]);
    if (!inverser(T.m, T.inv) || !inverser(g, ginv)) return false;
    T.longueur = 0.0;
    T.courte = HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
        if (!(ginv[k][k] > 0.0)) return false;
        T.rec[k] = std::sqrt(ginv[k][k]);
        T.longueur = std::max(T.longueur, std::sqrt(g[k][k]));
        T.courte = std::min(T.courte, std::sqrt(g[k][k]));
    }
    return true;
}

// Every place of the crystal within rayon of the reduced point p, other than
// p itself, fictitious atoms left out, appended to liste in the order of
// the motif entries and translations.
void places_autour(const Translations& T, const double p[3], double rayon, std::vector<Place>& liste) {
    int nb_entrees = nbato_motif + raj_ato_motif;
    if (nb_entrees > NB_MAX_MOTIF) nb_entrees = NB_MAX_MOTIF;
    for (int m = 1; m <= nb_entrees; ++m) {
        const int typ = AtomeSaisiDeLEntree(m);
        if (typ_fictif(typ)) continue;
        const double w[3] = {motif[m].xr - p[0], motif[m].yr - p[1], motif[m].zr - p[2]};
        // Components of w in the reduced basis; a vector within rayon has
        // each of its own within rayon x rec[k] of them.
        int bas[3], haut[3];
        double wk[3], limite[3];
        for (int k = 0; k < 3; ++k) {
            wk[k] = w[0] * T.inv[0][k] + w[1] * T.inv[1][k] + w[2] * T.inv[2][k];
            bas[k] = (int)std::floor(-rayon * T.rec[k] - wk[k]) - 1;
            haut[k] = (int)std::ceil(rayon * T.rec[k] - wk[k]) + 1;
            // The component wk + nk of a translate within rayon: the
            // translates beyond it are passed over before being measured
            // (a margin for the rounding of both).
            limite[k] = rayon * T.rec[k] * (1.0 + 1e-9) + 1e-12;
        }
        for (int n0 = bas[0]; n0 <= haut[0]; ++n0) {
            if (std::fabs(wk[0] + n0) > limite[0]) continue;
            for (int n1 = bas[1]; n1 <= haut[1]; ++n1) {
                if (std::fabs(wk[1] + n1) > limite[1]) continue;
                for (int n2 = bas[2]; n2 <= haut[2]; ++n2) {
                    if (std::fabs(wk[2] + n2) > limite[2]) continue;
                    double v[3];
                    for (int i = 0; i < 3; ++i) v[i] = w[i] + n0 * T.m[0][i] + n1 * T.m[1][i] + n2 * T.m[2][i];
                    if (meme_place(v[0], v[1], v[2])) continue;
                    const double d = longueur_reduite(v);
                    if (d <= rayon) liste.push_back({typ, p[0] + v[0], p[1] + v[1], p[2] + v[2], d});
                }
            }
        }
    }
}

// The places within rayon of atom centre, nearest first (equal distances in
// the order found), each place once (motif entries at one place of the cell
// give it once).
std::vector<Place> voisinage(const Translations& T, int centre, double rayon) {
    const double p[3] = {atom[centre].xr, atom[centre].yr, atom[centre].zr};
    std::vector<Place> tout;
    places_autour(T, p, rayon, tout);
    std::stable_sort(tout.begin(), tout.end(), [](const Place& u, const Place& v) { return u.d < v.d; });
    std::vector<Place> uniques;
    for (const Place& q : tout) {
        bool deja = false;
        for (auto it = uniques.rbegin(); it != uniques.rend() && q.d - it->d <= 1e-3; ++it)
            if (meme_place(q.x - it->x, q.y - it->y, q.z - it->z)) deja = true;
        if (!deja) uniques.push_back(q);
    }
    return uniques;
}

// The neighbour places of atom centre within dist + tol, nearest first, at
// most NB_MAX_ENV of them; *deborde tells that more lie within it. The
// radius grows from a few cells, so that a long distance in a small cell
// stops as soon as the nearest places are known.
std::vector<Place> places_voisines(int centre, float dist, float tol, bool* deborde) {
    *deborde = false;
    Translations T;
    if (!atome_valide(centre) || !(dist > 0.0f) || !calculer_translations(T)) return {};
    const double rayon = (double)dist + tol;
    double r = std::min(rayon, 2.0 * T.longueur);
    for (;;) {
        std::vector<Place> liste = voisinage(T, centre, r);
        if ((int)liste.size() > NB_MAX_ENV) {
            *deborde = true;
            liste.resize(NB_MAX_ENV);
            return liste;
        }
        if (r >= rayon) return liste;
        r = std::min(2.0 * r, rayon);
    }
}

// places_voisines into a table of places (slots 1..), as ind_env_ref holds them.
int places_du_site(int centre, float dist, float tol, svoisin* places, bool* deborde) {
    const std::vector<Place> liste = places_voisines(centre, dist, tol, deborde);
    int n = 0;
    for (const Place& q : liste) {
        ++n;
        places[n] = svoisin{q.typ, q.x, q.y, q.z};
    }
    return n;
}

// ---------------------------------------------------------------- atoms at places

// Creates the atom of a place missing from the list, shown with the centre.
int creer_atome(const svoisin& q, int centre) {
    if (nb_atomax + raj_ato >= NB_MAX_ATOMES_COMPLETION) {
        if (!table_atomes_signalee) AfficherMessage(hwnd, 3068, STYLE_REFUS);
        table_atomes_signalee = true;
        return 0;
    }
    const int n = nb_atomax + raj_ato + 1;
    if (!atom.tient(n) && !atom.assurer(n)) {
        if (!table_atomes_signalee) AfficherMessageFormat(hwnd, 4200, STYLE_ALERTE, n);
        table_atomes_signalee = true;
        return 0;
    }
    satome& at = atom[n];
    at = satome{};
    at.typ = q.typ;
    at.coul = motif[q.typ].coul;
    at.rayon = 0.0f;
    // As a structure file keeps a position: the atom reopens where it is.
    at.xr = CoordonneeEnregistree(q.xr);
    at.yr = CoordonneeEnregistree(q.yr);
    at.zr = CoordonneeEnregistree(q.zr);
    at.samaille = atom[centre].samaille;
    at.pt_lien = nullptr;
    at.visi = 1;
    ++raj_ato;
    ajout_ato = 1;
    return n;
}

// translater_site, with the creation of missing atoms allowed or not.
int placer_voisins(int ref, int centre, const svoisin* places, int nb, std::int32_t* liste, bool completer) {
    if (!atome_valide(ref) || !atome_valide(centre)) return 0;
    const double sx = atom[centre].xr - atom[ref].xr;
    const double sy = atom[centre].yr - atom[ref].yr;
    const double sz = atom[centre].zr - atom[ref].zr;
    int n = 0;
    for (int k = 1; k <= nb && n < NB_MAX_ENV; ++k) {
        svoisin q = places[k];
        q.xr += sx;
        q.yr += sy;
        q.zr += sz;
        int i = cherche_ind_ato(q.xr, q.yr, q.zr);
        if (i != 0) {
            if (completer && atom[i].samaille > atom[centre].samaille) atom[i].samaille = atom[centre].samaille;
        } else if (completer) {
            i = creer_atome(q, centre);
        }
        if (i != 0) liste[++n] = i;
    }
    return n;
}

// The atoms of a registered site: its neighbour places around its centre,
// looked up in the list (nothing is created).
int atomes_du_site(int centre, float dist, float tol, std::int32_t* liste) {
    svoisin places[NB_MAX_ENV + 1];
    bool deborde = false;
    const int nb = places_du_site(centre, dist, tol, places, &deborde);
    return placer_voisins(centre, centre, places, nb, liste, false);
}

// ---------------------------------------------------------------- bond rules

// Calls f(i, j) for every polyhedron edge among liste[1..n]: the pairs at
// most TOLERANCE_ARETE longer than the shortest non-zero pair distance.
template <class F>
void aretes_polyedre(const std::int32_t* liste, int n, F f) {
    float e = DISTANCE_ARETE_DEPART;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const float d = dist_ato(liste[i], liste[j]);
            if (d > 0.0f && d < e) e = d;
        }
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const float d = dist_ato(liste[i], liste[j]);
            if (d > 0.0f && d - e <= TOLERANCE_ARETE * e) f(liste[i], liste[j]);
        }
}

// Calls f(centre, j) for every centre bond: the neighbours j of liste[1..n]
// at most TOLERANCE_CENTRE farther than the nearest.
template <class F>
void liaisons_centre(int centre, const std::int32_t* liste, int n, F f) {
    float e = DISTANCE_ARETE_DEPART;
    for (int k = 1; k <= n; ++k) {
        const float d = dist_ato(centre, liste[k]);
        if (d > 0.0f && d < e) e = d;
    }
    for (int k = 1; k <= n; ++k) {
        const float d = dist_ato(centre, liste[k]);
        if (d > 0.0f && d - e <= TOLERANCE_CENTRE * e) f(centre, liste[k]);
    }
}

bool dans_mailles_affichees(int i) { return ClasseAffichee(atom[i].samaille); }

// Bonds added by one polyhedron or centre-bond call.
struct Ajout {
    int debut;         // raj_liai before the call
    bool manque = false; // an edge found no room in liai
    bool memoire = false; // ... for want of memory (else the table is full)
};

void ajouter(Ajout& aj, int i, int j) {
    if (liaison_ajoutee(i, j)) return;
    if (raj_liai >= NB_MAX_LIAI) {
        aj.manque = true;
        return;
    }
    if (!liai.tient(raj_liai + 1) && !liai.assurer(raj_liai + 1)) {
        aj.manque = aj.memoire = true;
        return;
    }
    ++raj_liai;
    liai[raj_liai] = sliaison{i, j, mem_coul, 0};
}

void reprendre(const Ajout& aj) {
    for (int k = aj.debut + 1; k <= raj_liai; ++k) liai[k] = sliaison{};
    raj_liai = aj.debut;
}

// End of a polyhedron or centre-bond call: 1 with the bonds coloured, 0 with
// them taken back (table full, or the colour dialog cancelled).
int conclure(const Ajout& aj, int numero) {
    if (aj.manque) {
        reprendre(aj);
        if (aj.memoire)
            AfficherMessageFormat(hwnd, 4202, STYLE_ALERTE, raj_liai + 1);
        else
            AfficherMessage(hwnd, 3022, STYLE_REFUS);
        return 0;
    }
    if (numero == 1) {
        // The dialog opens on the box last validated; one outside the eight
        // colours (the white background has none) starts from the first.
        if (FenCour < ID_COULEUR_PREMIERE || FenCour > ID_COULEUR_DERNIERE) FenCour = ID_COULEUR_PREMIERE;
        const int couleur = ch_coul(hwnd);
        if (abortflag) {
            reprendre(aj);
            return 0;
        }
        mem_coul = (couleur >= 0 && couleur <= 7) ? couleur : 7;
    }
    for (int k = aj.debut + 1; k <= raj_liai; ++k) liai[k].coul = mem_coul;
    return 1;
}

// The bonds of the registered drawings, by site centre: what an erase must
// keep. Worked out once per erase command (the sites do not move meanwhile);
// a record taken off the table stops protecting at once, since the table
// itself is read at each test.
struct DessinsSite {
    int centre;
    std::vector<std::pair<int, int>> aretes;   // polyhedron edges
    std::vector<std::pair<int, int>> centrales; // centre bonds
};
std::vector<DessinsSite> dessins;
bool dessins_prets = false;

void preparer_dessins() {
    dessins.clear();
    std::int32_t liste[NB_MAX_ENV + 1];
    const int nb = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    for (int s = 1; s <= nb; ++s) {
        const int centre = site[s].centre;
        if (!atome_valide(centre)) continue;
        DessinsSite d{centre, {}, {}};
        const int n = atomes_du_site(centre, site[s].dist_centre, site[s].tolerance, liste);
        aretes_polyedre(liste, n, [&](int i, int j) { d.aretes.push_back({i, j}); });
        liaisons_centre(centre, liste, n, [&](int i, int j) { d.centrales.push_back({i, j}); });
        dessins.push_back(std::move(d));
    }
    dessins_prets = true;
}

bool contient(const std::vector<std::pair<int, int>>& v, int i, int j) {
    for (const auto& p : v)
        if ((p.first == i && p.second == j) || (p.first == j && p.second == i)) return true;
    return false;
}

// Does a registered drawing (polyhedron with env, centre bonds with liai)
// use the bond (i, j)?
bool liaison_d_un_site(int i, int j) {
    const int nb = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    for (int s = 1; s <= nb; ++s)
        for (const DessinsSite& d : dessins) {
            if (d.centre != site[s].centre) continue;
            if (site[s].env && contient(d.aretes, i, j)) return true;
            if (site[s].liai && contient(d.centrales, i, j)) return true;
        }
    return false;
}

void oter_liaison(int i, int j) {
    if (!liaison_ajoutee(i, j) || liaison_d_un_site(i, j)) return;
    const std::int32_t paire[3] = {0, i, j};
    EffacerLiaison(paire, 1);
}

// Removes the bonds that the rule gives, but those of the registered drawings.
template <class Regle>
void oter_liaisons(Regle regle) {
    const bool deja_prets = dessins_prets;
    if (!deja_prets) preparer_dessins();
    regle(oter_liaison);
    if (!deja_prets) dessins_prets = false;
}

// ---------------------------------------------------------------- site table and menu

int numero_site(int centre) {
    const int nb = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    for (int s = 1; s <= nb; ++s)
        if (site[s].centre == centre) return s;
    return 0;
}

// A drawing of centre may be registered: its site exists, or the table has room.
bool place_pour_site(int centre) {
    if (numero_site(centre)) return true;
    if (nb_site < NB_MAX_SITE) return ReserverSites(nb_site + 1, hwnd) != 0;
    AfficherMessage(hwnd, 3023, STYLE_REFUS);
    return false;
}

void cocher_menu(int id, int coche) {
    if (HMENU_PF menu = PfMenuFenetre(hwnd)) PfCocherMenu(menu, id, coche);
}

// The search state of the last designation, kept across the commands that
// walk other centres.
struct Recherche {
    std::int32_t centre, type, ref, nb_ref, nb;
    float dist, tol;
    svoisin places[NB_MAX_ENV + 1];
    std::int32_t voisins[NB_MAX_ENV + 1];
};

void garder(Recherche& r) {
    r.centre = inde[1];
    r.type = type_voisin;
    r.ref = centre_ref;
    r.nb_ref = nb_voisins_ref;
    r.nb = nb_voisins;
    r.dist = dist_centre;
    r.tol = tolerance_centre;
    std::copy(ind_env_ref, ind_env_ref + NB_MAX_ENV + 1, r.places);
    std::copy(ind_env, ind_env + NB_MAX_ENV + 1, r.voisins);
}

void rendre(const Recherche& r) {
    inde[1] = r.centre;
    type_voisin = r.type;
    centre_ref = r.ref;
    nb_voisins_ref = r.nb_ref;
    nb_voisins = r.nb;
    dist_centre = r.dist;
    tolerance_centre = r.tol;
    std::copy(r.places, r.places + NB_MAX_ENV + 1, ind_env_ref);
    std::copy(r.voisins, r.voisins + NB_MAX_ENV + 1, ind_env);
}

// After a search or the equivalent drawings: the atoms created get their
// coordinates, then the picture is redrawn.
void redessiner() {
    if (ajout_ato) {
        maj_coord_cartesien();
        CentrerMailles(0);
        drap_chang_vue = 1;
        ajout_ato = 0;
    }
    Affichage(1);
}

// One site drawn for centre with the current neighbours: polyhedron
// (type_liai 1) or centre bonds (2), numero 1 asking the colour. Registered
// only when drawn. Returns 1 when drawn.
int dessiner_site(int centre, int type_liai, int numero) {
    if (!place_pour_site(centre)) return 0;
    const int fait = type_liai == 1 ? enveloppe(nb_voisins, numero) : EnveloppeEclate(nb_voisins, centre, numero);
    if (fait) mise_a_jour_site(centre, type_voisin, type_liai, 1);
    return fait;
}

void site_du_centre(int type_liai) {
    if (nb_voisins <= 0) return;
    SousCurseurAttente([type_liai] {
        if (dessiner_site(inde[1], type_liai, 1)) ActiverCommande(MENU_ISOLER, PF_MENU_ACTIF);
        Affichage(1);
    });
}

// The drawings of every displayed centre of the current motif atom whose
// neighbourhood is complete.
void sites_equivalents(int type_liai) {
    if (nb_voisins <= 0 || !atome_valide(inde[1])) return;
    SousCurseurAttente([type_liai] {
        Recherche avant;
        garder(avant);
        table_atomes_signalee = false;
        ajout_ato = 0;
        const int typ = atom[inde[1]].typ;
        // The sites of every centre, and the completion's atoms for them,
        // get their room before any is drawn: without it nothing is.
        long long centres = 0;
        for (int a = 1; a <= nb_atomax; ++a)
            if (atom[a].typ == typ && atome_affiche(a)) ++centres;
        const long long atomes = dernier_atome() + (Completer_Site ? centres * nb_voisins_ref : 0);
        const long long sites = nb_site + centres;
        if (!ReserverAtomes(atomes < NB_MAX_ATOM ? (int)atomes : NB_MAX_ATOM, hwnd) ||
            !ReserverSites(sites < NB_MAX_SITE ? (int)sites : NB_MAX_SITE, hwnd)) {
            rendre(avant);
            return;
        }
        int numero = 0;
        for (int a = 1; a <= nb_atomax; ++a) {
            if (atom[a].typ != typ || !atome_affiche(a)) continue;
            nb_voisins = translater_site(centre_ref, a, ind_env_ref, ind_env);
            if (nb_voisins != nb_voisins_ref) continue;
            ++numero;
            if (!dessiner_site(a, type_liai, numero)) break;
        }
        rendre(avant);
        if (nb_site > 0) ActiverCommande(MENU_ISOLER, PF_MENU_ACTIF);
        drap_coord = 0;
        redessiner();
    });
}

// The added atoms among the neighbours of the sites erased by one command:
// those the completion may have created for them.
std::vector<int> ajoutes_effaces;

// Erases one drawing of the site of centre. Returns 1 when the record went.
int effacer_un(int centre, int type_liai) {
    const int s = numero_site(centre);
    if (!s) return 0;
    const int nb_avant = nb_site;
    nb_voisins = atomes_du_site(centre, site[s].dist_centre, site[s].tolerance, ind_env);
    for (int k = 1; k <= nb_voisins; ++k)
        if (ind_env[k] > nb_atomax) ajoutes_effaces.push_back(ind_env[k]);
    // The record goes first, so that the bonds it alone used are no longer
    // counted among those of the registered drawings.
    mise_a_jour_site(centre, site[s].type_voisins, type_liai, 2);
    if (type_liai == 1)
        DetruireEnveloppe(nb_voisins);
    else
        DetruireEnveloppeEclate(nb_voisins, centre);
    return nb_site < nb_avant;
}

// Removes the added atoms i (nb_atomax < i <= dernier_atome()) for which
// oter(i) is 1; those after them move down. Every table that names atoms by
// their number follows: the added bonds, the erased atoms and the sites
// naming a removed atom go, the others are renumbered, and so are the
// current centre and its neighbours. Returns the number removed.
template <class Oter>
int retirer_ajoutes(Oter oter) {
    const int n = dernier_atome();
    if (raj_ato_fichier == 1 || n <= nb_atomax) return 0;
    std::vector<int> nouveau((std::size_t)n + 1, 0);
    for (int i = 1; i <= nb_atomax; ++i) nouveau[(std::size_t)i] = i;
    int m = nb_atomax;
    for (int i = nb_atomax + 1; i <= n; ++i)
        if (!oter(i)) {
            nouveau[(std::size_t)i] = ++m;
            atom[m] = atom[i];
        }
    const int retires = n - m;
    if (retires == 0) return 0;
    for (int i = m + 1; i <= n; ++i) atom[i] = satome{};
    raj_ato = m - nb_atomax;
    auto num = [&](int i) { return i >= 1 && i <= n ? nouveau[(std::size_t)i] : 0; };
    if (liai != nullptr) {
        int gardees = 0;
        const int nb = raj_liai < NB_MAX_LIAI ? raj_liai : NB_MAX_LIAI;
        for (int k = 1; k <= nb; ++k) {
            const int i = num(liai[k].dep), j = num(liai[k].arr);
            if (i == 0 || j == 0) continue;
            sliaison l = liai[k];
            l.dep = i;
            l.arr = j;
            liai[++gardees] = l;
        }
        for (int k = gardees + 1; k <= nb; ++k) liai[k] = sliaison{};
        raj_liai = gardees;
    }
    int gardes = 0;
    const int nb_inv = nb_invisi < NB_MAX_INVISI ? nb_invisi : NB_MAX_INVISI;
    for (int k = 1; k <= nb_inv; ++k)
        if (const int i = num(invisi[k])) invisi[++gardes] = i;
    nb_invisi = gardes;
    int sites = 0;
    const int nb_s = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    for (int s = 1; s <= nb_s; ++s)
        if (const int c = num(site[s].centre)) {
            site[++sites] = site[s];
            site[sites].centre = c;
        }
    for (int s = sites + 1; s <= nb_s; ++s) site[s] = ssite{};
    nb_site = sites;
    inde[1] = num(inde[1]);
    int voisins = 0;
    for (int k = 1; k <= nb_voisins && k <= NB_MAX_ENV; ++k)
        if (const int i = num(ind_env[k])) ind_env[++voisins] = i;
    nb_voisins = inde[1] ? voisins : 0;
    drap_chang_vue = 1;
    return retires;
}

// After an erase: the added atoms of ajoutes_effaces that nothing uses any
// more (no added bond, no registered site as centre or neighbour) go.
void retirer_ajoutes_inutiles() {
    std::vector<int> candidats;
    candidats.swap(ajoutes_effaces);
    if (candidats.empty()) return;
    const int n = dernier_atome();
    std::vector<char> utilise((std::size_t)n + 1, 0);
    auto marquer = [&](int i) {
        if (i >= 1 && i <= n) utilise[(std::size_t)i] = 1;
    };
    const int nb = raj_liai < NB_MAX_LIAI ? raj_liai : NB_MAX_LIAI;
    for (int k = 1; k <= nb; ++k) {
        marquer(liai[k].dep);
        marquer(liai[k].arr);
    }
    std::int32_t liste[NB_MAX_ENV + 1];
    const int nb_s = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    for (int s = 1; s <= nb_s; ++s) {
        if (!atome_valide(site[s].centre)) continue;
        marquer(site[s].centre);
        const int nv = atomes_du_site(site[s].centre, site[s].dist_centre, site[s].tolerance, liste);
        for (int k = 1; k <= nv; ++k) marquer(liste[k]);
    }
    std::vector<char> oter((std::size_t)n + 1, 0);
    for (int i : candidats)
        if (i > nb_atomax && i <= n && !utilise[(std::size_t)i]) oter[(std::size_t)i] = 1;
    retirer_ajoutes([&](int i) { return oter[(std::size_t)i] != 0; });
}

}  // namespace

void OterAtomesDeCompletion() {
    if (atom == nullptr || raj_ato_fichier == 1 || raj_ato <= 0) return;
    retirer_ajoutes([](int) { return true; });
    // The completion showed found atoms with their centre: each generated
    // atom gets back the cell class of its place.
    for (int i = 1; i <= nb_atomax; ++i) atom[i].samaille = ClasseDePosition(nb_mail, atom[i].xr, atom[i].yr, atom[i].zr);
    if (nb_site == 0) {
        drap_site = 0;
        if (PleinEcran) {
            PfFinDialogue(PleinEcran, 0);
            PleinEcran = nullptr;
        }
    }
    MenuSites();
}

// ---------------------------------------------------------------- neighbour search

int cherche_ind_ato(double xr, double yr, double zr) {
    const int n = dernier_atome();
    for (int i = 1; i <= n; ++i)
        if (meme_place(atom[i].xr - xr, atom[i].yr - yr, atom[i].zr - zr)) return i;
    return 0;
}

int cherche_centre_ref(int centre) {
    if (!atome_valide(centre)) return 0;
    const int origine = cherche_ind_ato(0.0f, 0.0f, 0.0f);
    if (!origine) return 0;
    int ref = 0;
    float dmin = DISTANCE_AUCUNE;
    const int n = nb_atomax < NB_MAX_ATOM ? nb_atomax : NB_MAX_ATOM;
    for (int j = 1; j <= n; ++j) {
        if (atom[j].typ != atom[centre].typ) continue;
        const float d = dist_ato(origine, j);
        if (d < dmin) {
            dmin = d;
            ref = j;
        }
    }
    return ref;
}

namespace {

// The nearest distance from atom centre to a place of the crystal beyond
// seuil; DISTANCE_AUCUNE when there is none.
float plus_proche_au_dela(int centre, double seuil) {
    Translations T;
    if (!atome_valide(centre) || !calculer_translations(T)) return DISTANCE_AUCUNE;
    // Within a + b + c of any point lies a translate of every motif atom, so
    // a place beyond the threshold lies within twice that of it.
    const double limite = seuil + 2.0 * ((double)a + b + c) + 1.0;
    // The translates of the centre by the shortest translation lie k times
    // its length away: one of them lies beyond the threshold by at most that
    // length (a fictitious centre has none, and the radius grows). Starting
    // from the longest translation would search a needle-shaped cell across
    // its whole length.
    // In a large cell the shortest translation holds thousands of places:
    // the search starts at the mean distance between the motif's positions
    // when that is shorter. Any start gives the same result: the nearest
    // place beyond the threshold found within r is the nearest of all.
    int nb_entrees = nbato_motif + raj_ato_motif;
    if (nb_entrees > NB_MAX_MOTIF) nb_entrees = NB_MAX_MOTIF;
    const double moyenne = std::cbrt(MailleCourante().volume() / (nb_entrees > 0 ? nb_entrees : 1));
    double r = seuil + (moyenne > 0.0 && moyenne < T.courte ? moyenne : T.courte);
    for (;;) {
        r = std::min(r, limite);
        double meilleur = -1.0;
        for (const Place& q : voisinage(T, centre, r))
            if (q.d > seuil && (meilleur < 0.0 || q.d < meilleur)) meilleur = q.d;
        if (meilleur >= 0.0) return (float)meilleur;
        if (r >= limite) return DISTANCE_AUCUNE;
        r *= 2.0;
    }
}

}  // namespace

int TolerancePermise(float valeur, int pourcentage) {
    if (pourcentage) return valeur >= POURCENTAGE_SAISIE_MIN && valeur <= POURCENTAGE_SAISIE_MAX ? 1 : 0;
    return valeur >= TOLERANCE_SAISIE_MIN && valeur <= TOLERANCE_SAISIE_MAX ? 1 : 0;
}

float tolerance_du_centre(int centre) {
    if (!tolerance_en_pourcentage) return tolerance_voisins;
    // The first distance is the nearest place beyond the default tolerance,
    // as the first shell is found with it.
    const float premiere = plus_proche_au_dela(centre, TOLERANCE_VOISIN);
    if (!(premiere < DISTANCE_AUCUNE)) return TOLERANCE_VOISIN;
    return premiere * tolerance_voisins / 100.0f;
}

float dist_plus_proche_voisins(int centre, float dist_min, float tol) {
    return plus_proche_au_dela(centre, (double)dist_min + tol);
}

void cherche_voisins_ref(int type, int centre, float distenv) {
    nb_voisins_ref = 0;
    centre_ref = cherche_centre_ref(centre);
    tolerance_centre = centre_ref ? tolerance_du_centre(centre_ref) : tolerance_voisins;
    if (type == 4) {
        dist_centre = distenv;
    } else {
        float d = 0.0f;
        for (int k = 1; k <= type && d < DISTANCE_AUCUNE; ++k)
            d = centre_ref ? dist_plus_proche_voisins(centre_ref, d, tolerance_centre) : DISTANCE_AUCUNE;
        // Without such a shell there is no neighbour, and no distance that
        // would make every atom one.
        dist_centre = d < DISTANCE_AUCUNE ? d : 0.0f;
    }
    if (!centre_ref || !(dist_centre > 0.0f)) return;
    bool deborde = false;
    nb_voisins_ref = places_du_site(centre_ref, dist_centre, tolerance_centre, ind_env_ref, &deborde);
    if (deborde) AfficherMessage(hwnd, 3177, STYLE_REFUS);
}

void cherche_voisins(int type, int centre, float distenv) {
    cherche_voisins_ref(type, centre, distenv);
    nb_voisins = placer_voisins(centre_ref, centre, ind_env_ref, nb_voisins_ref, ind_env, false);
    trier_voisin(centre);
}

int parmi_voisins(int centre, int i, float dist, float tol) {
    if (!atome_valide(centre) || !atome_valide(i) || typ_fictif(atom[i].typ)) return 0;
    if (meme_place((double)atom[i].xr - atom[centre].xr, (double)atom[i].yr - atom[centre].yr,
                   (double)atom[i].zr - atom[centre].zr))
        return 0;
    return dist_ato(centre, i) <= dist + tol ? 1 : 0;
}

void AtomesDesSites(std::vector<unsigned char>* montres) {
    const int n = dernier_atome();
    montres->assign((std::size_t)n + 1, 0);
    const int nb = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    if (n < 1 || nb < 1) return;
    // A neighbour within R of the centre differs from it by at most R |a*|
    // along x (R |b*| along y, R |c*| along z): each site asks parmi_voisins
    // only for the atoms of that box around its centre, found through a grid
    // of the reduced coordinates. The margins cover the rounding of the
    // distance parmi_voisins compares.
    const Maille rec = MailleCourante().reciproque();
    const double r[3] = {rec.a(), rec.b(), rec.c()};
    auto coord = [](int i, int k) { return k == 0 ? atom[i].xr : (k == 1 ? atom[i].yr : atom[i].zr); };
    auto fini = [&](int i) {
        return std::isfinite(atom[i].xr) && std::isfinite(atom[i].yr) && std::isfinite(atom[i].zr);
    };
    std::vector<std::array<double, 3>> demi(static_cast<std::size_t>(nb) + 1);
    double bas[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, haut[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, pas[3] = {0, 0, 0};
    for (int i = 1; i <= n; ++i)
        if (fini(i))
            for (int k = 0; k < 3; ++k) {
                bas[k] = std::min(bas[k], coord(i, k));
                haut[k] = std::max(haut[k], coord(i, k));
            }
    if (!(bas[0] <= haut[0])) return;  // no atom with a position
    for (int s = 1; s <= nb; ++s) {
        const float rayon = site[s].dist_centre + site[s].tolerance;
        for (int k = 0; k < 3; ++k) {
            demi[(std::size_t)s][(std::size_t)k] = (double)rayon * r[k] * 1.001 + 1e-6;
            const double h = demi[(std::size_t)s][(std::size_t)k];
            if (std::isfinite(h)) pas[k] = std::max(pas[k], h);
        }
    }
    int cases[3];
    for (int k = 0; k < 3; ++k) {
        const double etendue = haut[k] - bas[k];
        const double c = pas[k] > 0.0 ? std::ceil(etendue / pas[k]) : 1.0;
        cases[k] = etendue > 0.0 ? (int)std::max(1.0, std::min(c, 64.0)) : 1;
    }
    auto case_de = [&](int k, double x) {
        const double etendue = haut[k] - bas[k];
        if (!(etendue > 0.0)) return 0;
        const int c = (int)std::floor((x - bas[k]) / etendue * cases[k]);
        return std::max(0, std::min(cases[k] - 1, c));
    };
    auto numero = [&](int u, int v, int w) {
        return ((std::size_t)u * (std::size_t)cases[1] + (std::size_t)v) * (std::size_t)cases[2] + (std::size_t)w;
    };
    const std::size_t nb_cases = (std::size_t)cases[0] * (std::size_t)cases[1] * (std::size_t)cases[2];
    std::vector<int> debut(nb_cases + 1, 0), dans((std::size_t)n);
    std::vector<std::size_t> case_atome((std::size_t)n + 1, nb_cases);
    for (int i = 1; i <= n; ++i)
        if (fini(i)) {
            case_atome[(std::size_t)i] = numero(case_de(0, atom[i].xr), case_de(1, atom[i].yr), case_de(2, atom[i].zr));
            ++debut[case_atome[(std::size_t)i] + 1];
        }
    for (std::size_t q = 0; q < nb_cases; ++q) debut[q + 1] += debut[q];
    std::vector<int> rempli(debut.begin(), debut.end() - 1);
    for (int i = 1; i <= n; ++i)
        if (case_atome[(std::size_t)i] < nb_cases) dans[(std::size_t)rempli[case_atome[(std::size_t)i]]++] = i;

    for (int s = 1; s <= nb; ++s) {
        const int c = site[s].centre;
        if (c >= 1 && c <= n) (*montres)[(std::size_t)c] = 1;
        if (!atome_valide(c) || !fini(c)) continue;
        const std::array<double, 3>& h = demi[(std::size_t)s];
        if (!std::isfinite(h[0]) || !std::isfinite(h[1]) || !std::isfinite(h[2])) continue;
        int premiere[3], derniere[3];
        for (int k = 0; k < 3; ++k) {
            premiere[k] = case_de(k, coord(c, k) - h[(std::size_t)k]);
            derniere[k] = case_de(k, coord(c, k) + h[(std::size_t)k]);
        }
        for (int u = premiere[0]; u <= derniere[0]; ++u)
            for (int v = premiere[1]; v <= derniere[1]; ++v)
                for (int w = premiere[2]; w <= derniere[2]; ++w) {
                    const std::size_t q = numero(u, v, w);
                    for (int p = debut[q]; p < debut[q + 1]; ++p) {
                        const int i = dans[(std::size_t)p];
                        if ((*montres)[(std::size_t)i]) continue;
                        if (std::fabs(atom[i].xr - atom[c].xr) > h[0] || std::fabs(atom[i].yr - atom[c].yr) > h[1] ||
                            std::fabs(atom[i].zr - atom[c].zr) > h[2])
                            continue;
                        if (parmi_voisins(c, i, site[s].dist_centre, site[s].tolerance)) (*montres)[(std::size_t)i] = 1;
                    }
                }
    }
}

int translater_site(int ref, int centre, const svoisin* places, std::int32_t* liste) {
    return placer_voisins(ref, centre, places, nb_voisins_ref, liste, Completer_Site != 0);
}

void trier_voisin(int centre) {
    bool echange = true;
    while (echange) {
        echange = false;
        for (int k = 2; k <= nb_voisins; ++k)
            if (dist_ato(centre, ind_env[k]) < dist_ato(centre, ind_env[k - 1])) {
                std::swap(ind_env[k], ind_env[k - 1]);
                echange = true;
            }
    }
}

int rang_voisin(int i) {
    for (int k = 1; k <= nb_voisins && k <= NB_MAX_ENV; ++k)
        if (ind_env[k] == i) return k;
    return 0;
}

void coordinence(int type, int affichage) {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    if (selection_ato(liste, 1) != 1 || !atome_valide(liste[1])) {
        ReAffichage();
        return;
    }
    float distance = 0.0f;
    if (type == 4) {
        // A distance outside the accepted range is told, with the range, and asked again.
        for (;;) {
            if (!SaisieDeLaDistance(&distance)) {
                ReAffichage();
                return;
            }
            if (distance >= DISTANCE_SAISIE_MIN && distance <= DISTANCE_SAISIE_MAX) break;
            AfficherMessageFormat(hwnd, 3844, STYLE_REFUS, (double)distance, (double)DISTANCE_SAISIE_MIN,
                                  (double)DISTANCE_SAISIE_MAX);
        }
    }
    SousCurseurAttente([type, affichage, distance, &liste] {
        inde[1] = liste[1];
        type_voisin = type;
        table_atomes_signalee = false;
        ajout_ato = 0;
        cherche_voisins_ref(type, inde[1], distance);
        // The completion's atoms get their room before any is created.
        if (Completer_Site && !ReserverAtomes(dernier_atome() + nb_voisins_ref, hwnd)) {
            nb_voisins = 0;
            return;
        }
        nb_voisins = translater_site(centre_ref, inde[1], ind_env_ref, ind_env);
        trier_voisin(inde[1]);
        if (affichage == 1) {
            drap_coord = 1;
            redessiner();
            drap_coord = 0;
        }
    });
}

// ---------------------------------------------------------------- polyhedra and centre bonds

int enveloppe(int nb, int numeroenveloppe) {
    Ajout aj{raj_liai};
    aretes_polyedre(ind_env, std::min(nb, (int)NB_MAX_ENV), [&](int i, int j) {
        if (dans_mailles_affichees(i) && dans_mailles_affichees(j)) ajouter(aj, i, j);
    });
    return conclure(aj, numeroenveloppe);
}

int EnveloppeEclate(int nb, int numatome, int numeroenveloppe) {
    Ajout aj{raj_liai};
    liaisons_centre(numatome, ind_env, std::min(nb, (int)NB_MAX_ENV), [&](int i, int j) { ajouter(aj, i, j); });
    return conclure(aj, numeroenveloppe);
}

void enveloppe_equivalent(int) { sites_equivalents(1); }

void EnveloppeEclateEquivalent(int) { sites_equivalents(2); }

int mise_a_jour_site(int centre, int type, int type_liai, int mode) {
    const int s = numero_site(centre);
    if (s) {
        if (mode == 1) {
            site[s].type_voisins = type;
            site[s].dist_centre = dist_centre;
            site[s].tolerance = tolerance_centre;
            (type_liai == 1 ? site[s].env : site[s].liai) = 1;
        } else {
            (type_liai == 1 ? site[s].env : site[s].liai) = 0;
            if (!site[s].env && !site[s].liai) {
                for (int k = s; k < nb_site; ++k) site[k] = site[k + 1];
                site[nb_site] = ssite{};
                --nb_site;
            }
        }
        return 1;
    }
    if (mode != 1) return 1;
    if (nb_site >= NB_MAX_SITE) {
        AfficherMessage(hwnd, 3023, STYLE_REFUS);
        return 0;
    }
    if (!ReserverSites(nb_site + 1, hwnd)) return 0;
    ++nb_site;
    site[nb_site] =
        ssite{centre, type, dist_centre, type_liai == 1 ? 1 : 0, type_liai == 2 ? 1 : 0, tolerance_centre};
    return 1;
}

// ---------------------------------------------------------------- erasing

void DetruireEnveloppe(int nb) {
    oter_liaisons([nb](auto f) { aretes_polyedre(ind_env, std::min(nb, (int)NB_MAX_ENV), f); });
}

void DetruireEnveloppeEclate(int nb, int numatome) {
    oter_liaisons([nb, numatome](auto f) { liaisons_centre(numatome, ind_env, std::min(nb, (int)NB_MAX_ENV), f); });
}

void EffacerSite(int choix, int type_liai) {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    if (selection_ato(liste, 1) != 1 || !numero_site(liste[1])) {
        ReAffichage();
        return;
    }
    SousCurseurAttente([choix, type_liai, &liste] {
        Recherche avant;
        garder(avant);
        preparer_dessins();
        ajoutes_effaces.clear();
        const int centre = liste[1];
        if (choix == 1) {
            effacer_un(centre, type_liai);
        } else {
            const int typ = atom[centre].typ;
            int s = 1;
            while (s <= nb_site) {
                // A record removed brings the next one to this slot.
                if (atome_valide(site[s].centre) && atom[site[s].centre].typ == typ && effacer_un(site[s].centre, type_liai))
                    continue;
                ++s;
            }
        }
        dessins_prets = false;
        rendre(avant);
        // The atoms the completion created for the erased sites go when no
        // other drawing uses them.
        retirer_ajoutes_inutiles();
        if (nb_site == 0) {
            for (int id = 1509; id <= 1513; ++id) ActiverCommande(id, PF_MENU_GRISE);
            // Without a site the site display would show nothing, behind a
            // greyed item.
            drap_site = 0;
            cocher_menu(MENU_ISOLER, 0);
            if (PleinEcran) {
                PfFinDialogue(PleinEcran, 0);
                PleinEcran = nullptr;
            }
        }
        drap_coord = 0;
        Affichage(1);
    });
}

// ---------------------------------------------------------------- menu

void MenuSites() {
    for (int id = 1505; id <= 1513; ++id) ActiverCommande(id, nb_site > 0 ? PF_MENU_ACTIF : PF_MENU_GRISE);
    cocher_menu(MENU_ISOLER, drap_site ? 1 : 0);
    cocher_menu(MENU_COMPLETER, Completer_Site ? 1 : 0);
}

void OublierSites() {
    nb_site = 0;
    nb_voisins = 0;
    drap_site = 0;
    drap_coord = 0;
    MenuSites();
}

void DoSiteChoice(PfParam wParam) {
    if (!drap_saisie) return;
    const int id = PF_BAS(wParam);
    switch (id) {
        case 1501:
        case 1502:
        case 1503:
        case 1504:
            for (int k = 1505; k <= 1512; ++k) ActiverCommande(k, PF_MENU_ACTIF);
            coordinence(id - 1500, 1);
            break;
        case 1505: site_du_centre(2); break;
        case 1506: EnveloppeEclateEquivalent(nb_voisins); break;
        case 1507: site_du_centre(1); break;
        case 1508: enveloppe_equivalent(nb_voisins); break;
        case 1509: EffacerSite(1, 1); break;
        case 1510: EffacerSite(2, 1); break;
        case 1511: EffacerSite(1, 2); break;
        case 1512: EffacerSite(2, 2); break;
        case MENU_ISOLER:
            drap_site = drap_site ? 0 : 1;
            cocher_menu(MENU_ISOLER, drap_site);
            Affichage(1);
            break;
        case MENU_COMPLETER:
            Completer_Site = Completer_Site ? 0 : 1;
            cocher_menu(MENU_COMPLETER, Completer_Site);
            break;
        case MENU_TOLERANCE:
            SaisieToleranceVoisins(&tolerance_voisins, &tolerance_en_pourcentage);
            break;
        default: break;
    }
}
