// The symmetry of a crystal through spglib (see SYMETRIE.h). spglib takes
// the cell as three cartesian edge vectors (the columns of its lattice
// matrix) and the atoms in reduced coordinates; its standard conventional
// cell is that of the International Tables (monoclinic unique axis b, cell
// choice 1; R groups on hexagonal axes, obverse), related to the cell given
// by std = P x + p. Everything else here maps that onto the program's
// setting.
#include "SYMETRIE.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <spglib.h>

#include "CREATION.h"
#include "CRISTAL.h"
#include "TEXTE.h"

const MatriceSym SYM_IDENTITE = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const MatriceSym SYM_PERMUTATION_CAB = {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
const MatriceSym SYM_PERMUTATION_BCA = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
const MatriceSym SYM_HEXAGONAL_VERS_RHOMBOEDRIQUE = {
    {{2.0 / 3, -1.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}}};

MatriceSym ProduitSym(const MatriceSym& p, const MatriceSym& q) {
    MatriceSym r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += p[i][k] * q[k][j];
    return r;
}

double DeterminantSym(const MatriceSym& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

MatriceSym InverseSym(const MatriceSym& m) {
    const double d = DeterminantSym(m);
    MatriceSym r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            r[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / d;
        }
    return r;
}

VecteurSym AppliquerSym(const MatriceSym& m, const VecteurSym& v) {
    VecteurSym r{};
    for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

MatriceSym MetriqueSym(const MailleSym& m) {
    const Maille maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
    MatriceSym g{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g[(std::size_t)i][(std::size_t)j] = maille.metrique(i, j);
    return g;
}

MailleSym MailleDeMetrique(const MatriceSym& g) {
    const double t[3][3] = {{g[0][0], g[0][1], g[0][2]}, {g[1][0], g[1][1], g[1][2]}, {g[2][0], g[2][1], g[2][2]}};
    const Maille c = MailleDeTenseur(t);
    MailleSym m;
    m.a = c.a();
    m.b = c.b();
    m.c = c.c();
    m.alpha = c.alpha();
    m.beta = c.beta();
    m.gamma = c.gamma();
    return m;
}

namespace {

// Into [0, 1); within 1e-9 of a whole number is that number.
double ramener(double v) {
    v -= std::floor(v);
    if (v > 1.0 - 1e-9 || v < 1e-9) return 0.0;
    return v;
}

// spglib's lattice: the cartesian edges as columns, in the core's frame (a
// along x, b in the xy plane).
void reseau_cartesien(const MailleSym& m, double L[3][3]) {
    const Maille maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
    const PositionReduite aretes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int j = 0; j < 3; ++j) {
        const PositionCartesienne e = maille.orthogonaliser(aretes[j]);
        L[0][j] = e.x;
        L[1][j] = e.y;
        L[2][j] = e.z;
    }
}

SystemeCristallin systeme_du_groupe(int numero) {
    if (numero <= 2) return SYS_TRICLINIQUE;
    if (numero <= 15) return SYS_MONOCLINIQUE;
    if (numero <= 74) return SYS_ORTHORHOMBIQUE;
    if (numero <= 142) return SYS_QUADRATIQUE;
    if (numero <= 167) return SYS_TRIGONAL;
    if (numero <= 194) return SYS_HEXAGONAL;
    return SYS_CUBIQUE;
}

// Lattice points in a conventional cell of a centring letter.
int noeuds(char centrage) {
    switch (centrage) {
        case 'A': case 'B': case 'C': case 'I': return 2;
        case 'R': return 3;
        case 'F': return 4;
        default: return 1;
    }
}

// The program's lattice of a standard conventional cell, and the change
// from that cell to the program's.
void reseau_programme(SystemeCristallin systeme, char centrage, int* n_res, MatriceSym* m) {
    *m = SYM_IDENTITE;
    switch (systeme) {
        case SYS_TRICLINIQUE: *n_res = RES_TRICLINIQUE_P; break;
        case SYS_MONOCLINIQUE:
            // Unique axis b to the program's c; the C face becomes the bc face.
            *m = SYM_PERMUTATION_CAB;
            *n_res = centrage == 'P' ? RES_MONOCLINIQUE_P : RES_MONOCLINIQUE_C;
            break;
        case SYS_ORTHORHOMBIQUE:
            if (centrage == 'P') *n_res = RES_ORTHORHOMBIQUE_P;
            else if (centrage == 'I') *n_res = RES_ORTHORHOMBIQUE_I;
            else if (centrage == 'F') *n_res = RES_ORTHORHOMBIQUE_F;
            else {
                *n_res = RES_ORTHORHOMBIQUE_C;
                // The standard A cells (groups 38 to 41) as C.
                if (centrage == 'A') *m = SYM_PERMUTATION_BCA;
            }
            break;
        case SYS_QUADRATIQUE: *n_res = centrage == 'P' ? RES_QUADRATIQUE_P : RES_QUADRATIQUE_I; break;
        case SYS_TRIGONAL:
            if (centrage == 'R') {
                *n_res = RES_RHOMBOEDRIQUE_P;
                *m = SYM_HEXAGONAL_VERS_RHOMBOEDRIQUE;
            } else {
                *n_res = RES_HEXAGONAL_P;
            }
            break;
        case SYS_HEXAGONAL: *n_res = RES_HEXAGONAL_P; break;
        case SYS_CUBIQUE:
            *n_res = centrage == 'P' ? RES_CUBIQUE_P : centrage == 'I' ? RES_CUBIQUE_I : RES_CUBIQUE_F;
            break;
    }
}

bool entier(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

// The centring translations of a standard cell (besides 0).
std::vector<VecteurSym> centrages_standard(char centrage) {
    switch (centrage) {
        case 'A': return {{0, 0.5, 0.5}};
        case 'B': return {{0.5, 0, 0.5}};
        case 'C': return {{0.5, 0.5, 0}};
        case 'I': return {{0.5, 0.5, 0.5}};
        case 'F': return {{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
        case 'R': return {{2.0 / 3, 1.0 / 3, 1.0 / 3}, {1.0 / 3, 2.0 / 3, 2.0 / 3}};
        default: return {};
    }
}

std::vector<VecteurSym> centrages_programme(int n_res) {
    const float(*t)[3];
    const int n = TranslationsCentrage(LettreCentrage(n_res), &t);
    std::vector<VecteurSym> r;
    for (int i = 0; i < n; ++i) r.push_back({t[i][0], t[i][1], t[i][2]});
    return r;
}

// Is v (reduced in the standard cell) a translation of its lattice?
bool translation_du_reseau(const VecteurSym& v, char centrage) {
    if (entier(v[0]) && entier(v[1]) && entier(v[2])) return true;
    for (const VecteurSym& t : centrages_standard(centrage))
        if (entier(v[0] - t[0]) && entier(v[1] - t[1]) && entier(v[2] - t[2])) return true;
    return false;
}

// The spaced Hermann-Mauguin symbol: "F m -3 m" for spglib's "F m -3 m",
// "P 63/m m c" for "P 6_3/m m c", "C 2/c" for "C 2/c = C 1 2/c 1".
std::string symbole_espace(const char* international) {
    std::string s = international;
    const std::size_t egal = s.find(" = ");
    if (egal != std::string::npos) s.resize(egal);
    s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
    return s;
}

}  // namespace

int AnalyserSymetrie(const MailleSym& maille, const std::vector<AtomeSym>& atomes, double tolerance,
                     SymetrieCristal* s) {
    *s = SymetrieCristal();
    const int n = (int)atomes.size();
    if (n == 0) return 0;
    double L[3][3];
    reseau_cartesien(maille, L);
    std::vector<double> positions(3 * (std::size_t)n);
    std::vector<int> especes((std::size_t)n);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) positions[3 * (std::size_t)i + k] = atomes[(std::size_t)i].f[k];
        especes[(std::size_t)i] = atomes[(std::size_t)i].espece;
    }
    SpglibDataset* ds =
        spg_get_dataset(L, reinterpret_cast<double(*)[3]>(positions.data()), especes.data(), n, tolerance);
    if (ds == nullptr) return 0;
    if (ds->spacegroup_number < 1 || ds->n_atoms != n || ds->n_std_atoms < 1) {
        spg_free_dataset(ds);
        return 0;
    }

    const SpglibSpacegroupType type = spg_get_spacegroup_type(ds->hall_number);
    s->numero = ds->spacegroup_number;
    s->symbole = symbole_espace(type.international);
    s->groupe_ponctuel = type.pointgroup_international;
    s->systeme = systeme_du_groupe(s->numero);
    s->centrage = s->symbole.empty() ? 'P' : s->symbole[0];
    s->atomes_primitive = ds->n_std_atoms / noeuds(s->centrage);

    // The Wyckoff position of each atom: its multiplicity is the number of
    // atoms of its orbit in the standard conventional cell.
    std::vector<int> orbite_primitive((std::size_t)ds->n_std_atoms + (std::size_t)n, -1);
    for (int i = 0; i < n; ++i) {
        const int p = ds->mapping_to_primitive[i];
        if (p >= 0 && p < (int)orbite_primitive.size()) orbite_primitive[(std::size_t)p] = ds->equivalent_atoms[i];
    }
    for (int i = 0; i < n; ++i) {
        int multiplicite = 0;
        for (int j = 0; j < ds->n_std_atoms; ++j) {
            const int p = ds->std_mapping_to_primitive[j];
            if (p >= 0 && p < (int)orbite_primitive.size() && orbite_primitive[(std::size_t)p] == ds->equivalent_atoms[i])
                ++multiplicite;
        }
        const int lettre = ds->wyckoffs[i];
        s->wyckoff.push_back(std::to_string(multiplicite) +
                             (lettre >= 0 && lettre < 26 ? std::string(1, (char)('a' + lettre)) : std::string("?")));
        char symetrie[8];
        std::memcpy(symetrie, ds->site_symmetry_symbols[i], 7);
        symetrie[7] = '\0';
        std::string site = symetrie;
        while (!site.empty() && site.back() == ' ') site.pop_back();
        s->site.push_back(site);
        s->equivalent.push_back(ds->equivalent_atoms[i]);
    }

    for (int k = 0; k < ds->n_operations; ++k) {
        OperationSym op;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) op.rot[i][j] = ds->rotations[k][i][j];
            op.trans[(std::size_t)i] = ramener(ds->translations[k][i]);
        }
        s->operations.push_back(op);
    }

    // The standard cell and its atoms.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s->P[(std::size_t)i][(std::size_t)j] = ds->transformation_matrix[i][j];
        s->p[(std::size_t)i] = ds->origin_shift[i];
    }
    s->atomes_donnes = atomes;
    for (int j = 0; j < ds->n_std_atoms; ++j) {
        AtomeSym at;
        for (int k = 0; k < 3; ++k) at.f[(std::size_t)k] = ds->std_positions[j][k];
        at.espece = ds->std_types[j];
        s->atomes_standard.push_back(at);
    }
    MatriceSym g_standard{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                g_standard[(std::size_t)i][(std::size_t)j] += ds->std_lattice[k][i] * ds->std_lattice[k][j];
    spg_free_dataset(ds);

    // The program's lattice and cell; a monoclinic angle made obtuse by
    // turning a and c over (a' = -a, c' = -c keeps the handedness and the
    // centring of the bc face).
    MatriceSym m;
    reseau_programme((SystemeCristallin)s->systeme, s->centrage, &s->n_res, &m);
    auto metrique_programme = [&](const MatriceSym& mm) {
        MatriceSym t{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) t[(std::size_t)i][(std::size_t)j] = mm[(std::size_t)j][(std::size_t)i];
        return ProduitSym(t, ProduitSym(g_standard, mm));
    };
    MailleSym programme = MailleDeMetrique(metrique_programme(m));
    if (s->systeme == SYS_MONOCLINIQUE && programme.gamma < 90.0 - 1e-9) {
        m = ProduitSym(m, MatriceSym{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}});
        programme = MailleDeMetrique(metrique_programme(m));
    }
    s->maille = programme;
    s->passage = ProduitSym(InverseSym(s->P), m);
    return 1;
}

int MotifDansMaille(const SymetrieCristal& s, const MatriceSym& m, int n_res, std::vector<AtomeSym>* motif,
                    std::vector<int>* source) {
    if (s.atomes_standard.empty()) return 0;
    // The new cell's edges and centring translations in the standard cell.
    const MatriceSym T = ProduitSym(s.P, m);
    const double det = DeterminantSym(T);
    const std::vector<VecteurSym> centrages = centrages_programme(n_res);
    if (!(det > 0) || std::fabs(det * noeuds(s.centrage) - (double)(1 + centrages.size())) > 1e-6) return 0;
    for (int j = 0; j < 3; ++j)
        if (!translation_du_reseau({T[0][(std::size_t)j], T[1][(std::size_t)j], T[2][(std::size_t)j]}, s.centrage))
            return 0;
    for (const VecteurSym& t : centrages)
        if (!translation_du_reseau(AppliquerSym(T, t), s.centrage)) return 0;

    // Each atom given at its exact position: the atom of the standard cell
    // of its species nearest to it, as the nearest translate.
    auto exacte = [&](const AtomeSym& donne) {
        const VecteurSym x = AppliquerSym(s.P, donne.f);
        VecteurSym meilleure = {x[0] + s.p[0], x[1] + s.p[1], x[2] + s.p[2]};
        double ecart_min = HUGE_VAL;
        const VecteurSym cible = meilleure;
        for (const AtomeSym& st : s.atomes_standard) {
            if (st.espece != donne.espece) continue;
            VecteurSym d, y;
            double e = 0;
            for (int k = 0; k < 3; ++k) {
                d[(std::size_t)k] = cible[(std::size_t)k] - st.f[(std::size_t)k];
                y[(std::size_t)k] = st.f[(std::size_t)k] + std::round(d[(std::size_t)k]);
                const double r = d[(std::size_t)k] - std::round(d[(std::size_t)k]);
                e += r * r;
            }
            if (e < ecart_min) {
                ecart_min = e;
                meilleure = y;
            }
        }
        return meilleure;
    };
    const MatriceSym inverse = InverseSym(T);
    std::vector<VecteurSym> repetitions = centrages;
    repetitions.push_back({0, 0, 0});
    std::vector<AtomeSym> r;
    std::vector<int> sources;
    const VecteurSym origine = exacte(s.atomes_donnes[0]);
    for (std::size_t j = 0; j < s.atomes_donnes.size(); ++j) {
        const VecteurSym e = exacte(s.atomes_donnes[j]);
        VecteurSym x = AppliquerSym(inverse, {e[0] - origine[0], e[1] - origine[1], e[2] - origine[2]});
        for (double& v : x) {
            if (entier(v * 12.0)) v = std::round(v * 12.0) / 12.0;
            v = ramener(v);
        }
        const bool copie = std::any_of(r.begin(), r.end(), [&](const AtomeSym& q) {
            return std::any_of(repetitions.begin(), repetitions.end(), [&](const VecteurSym& t) {
                return entier(q.f[0] + t[0] - x[0]) && entier(q.f[1] + t[1] - x[1]) && entier(q.f[2] + t[2] - x[2]);
            });
        });
        if (copie) continue;
        r.push_back({x, s.atomes_donnes[j].espece});
        sources.push_back((int)j);
    }
    *motif = r;
    if (source) *source = sources;
    return 1;
}

namespace {

// The shortest translate of x[j] - x[i] (i <= j; for i == j the shortest
// translation), x in a Delaunay-reduced basis whose edges are the columns
// of R: among the 27 nearest translates.
double longueur_paire(const MatriceSym& R, const std::vector<VecteurSym>& x, std::size_t i, std::size_t j) {
    VecteurSym d;
    for (int k = 0; k < 3; ++k) {
        d[(std::size_t)k] = x[j][(std::size_t)k] - x[i][(std::size_t)k];
        d[(std::size_t)k] -= std::round(d[(std::size_t)k]);
    }
    double meilleur = HUGE_VAL;
    for (int u = -1; u <= 1; ++u)
        for (int v = -1; v <= 1; ++v)
            for (int w = -1; w <= 1; ++w) {
                if (i == j && u == 0 && v == 0 && w == 0) continue;
                const VecteurSym e = {d[0] + u, d[1] + v, d[2] + w};
                const VecteurSym c = AppliquerSym(R, e);
                const double l = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                if (l < meilleur) meilleur = l;
            }
    return meilleur;
}

// The pair (i <= j) of shortest length among those within `rayon`, the
// first in the order of i then j on a tie; false when no pair lies within
// it. Only the pairs of neighbouring boxes of the core's periodic grid are
// measured (two positions within rayon of each other lie in the same box or
// in neighbouring ones, modulo the cell).
bool paire_la_plus_courte(const MatriceSym& R, const std::vector<VecteurSym>& x, double rayon, double* longueur,
                          std::size_t* i_min, std::size_t* j_min) {
    const MatriceSym Rinv = InverseSym(R);
    std::array<double, 3> rec{};
    for (int k = 0; k < 3; ++k)
        rec[(std::size_t)k] = std::sqrt(Rinv[(std::size_t)k][0] * Rinv[(std::size_t)k][0] +
                                        Rinv[(std::size_t)k][1] * Rinv[(std::size_t)k][1] +
                                        Rinv[(std::size_t)k][2] * Rinv[(std::size_t)k][2]);
    const GrillePeriodique grille(rec, rayon);
    std::vector<std::vector<std::size_t>> boites(grille.nombre_boites());
    std::vector<std::array<int, 3>> boite(x.size());
    for (std::size_t a = 0; a < x.size(); ++a) {
        boite[a] = grille.boite(x[a]);
        boites[grille.indice(boite[a])].push_back(a);
    }
    bool trouve = false;
    std::size_t voisines[27];
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int nombre = grille.voisines(boite[i], voisines);
        for (int v = 0; v < nombre; ++v)
            for (std::size_t j : boites[voisines[v]]) {
                if (j < i) continue;
                const double l = longueur_paire(R, x, i, j);
                if (!(l <= rayon)) continue;
                // Pairs come by i, then j in any order: the first on a tie
                // is the smallest j for the smallest i.
                if (!trouve || l < *longueur || (l == *longueur && (i < *i_min || (i == *i_min && j < *j_min)))) {
                    *longueur = l;
                    *i_min = i;
                    *j_min = j;
                    trouve = true;
                }
            }
    }
    return trouve;
}

}  // namespace

double DistanceMinimale(const MailleSym& maille, const std::vector<AtomeSym>& atomes, int* i_min, int* j_min) {
    if (i_min) *i_min = 0;
    if (j_min) *j_min = 0;
    if (atomes.empty()) return HUGE_VAL;
    // On a Delaunay-reduced basis the shortest translate of a difference is
    // among the 27 nearest ones.
    double L[3][3];
    reseau_cartesien(maille, L);
    double R[3][3];
    std::memcpy(R, L, sizeof R);
    if (!spg_delaunay_reduce(R, 1e-5)) return 0.0;
    MatriceSym Lm{}, Rm{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Lm[(std::size_t)i][(std::size_t)j] = L[i][j];
            Rm[(std::size_t)i][(std::size_t)j] = R[i][j];
        }
    // Reduced coordinates on the new basis: x_r = R^-1 L x.
    const MatriceSym versR = ProduitSym(InverseSym(Rm), Lm);
    std::vector<VecteurSym> x;
    for (const AtomeSym& at : atomes) x.push_back(AppliquerSym(versR, at.f));
    // The pairs within a radius about the mean distance between atoms,
    // doubled until one lies within it: no pair left out is shorter (or as
    // short), so the result is that of every pair measured.
    double volume = std::fabs(Lm[0][0] * (Lm[1][1] * Lm[2][2] - Lm[1][2] * Lm[2][1]) -
                              Lm[0][1] * (Lm[1][0] * Lm[2][2] - Lm[1][2] * Lm[2][0]) +
                              Lm[0][2] * (Lm[1][0] * Lm[2][1] - Lm[1][1] * Lm[2][0]));
    double rayon = std::cbrt(volume / (double)x.size());
    if (!(rayon > 0.0) || !std::isfinite(rayon)) rayon = 1.0;
    double meilleur = HUGE_VAL;
    std::size_t i = 0, j = 0;
    for (int essai = 0; essai < 64; ++essai, rayon *= 2.0)
        if (paire_la_plus_courte(Rm, x, rayon, &meilleur, &i, &j)) {
            if (i_min) *i_min = (int)i;
            if (j_min) *j_min = (int)j;
            return meilleur;
        }
    return meilleur;
}

const char* VersionSpglib() {
    static char texte[32] = "";
    if (texte[0] == '\0')
        FormaterTexte(texte, sizeof texte, "%d.%d.%d", spg_get_major_version(), spg_get_minor_version(),
                      spg_get_micro_version());
    return texte;
}
