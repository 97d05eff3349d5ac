// The numbers shown to a teacher, each against an independent computation
// written here (a weighted count of the built cell, a brute force over
// lattice translates with the metric tensor), in the lattices where a fault
// would show: centred cells, whose centring copies are atoms of the cell
// too, and CIF files in settings the program relabels, expanded here by
// their own symmetry operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

#include "outils_textes.h"
#include "natures_essai.h"
#include "noeuds_reseaux.h"
#include "CIF.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "MESURE.h"
#include "NATURES.h"
#include "SITE3.h"
#include "VISU2.h"
#include "TEXTE.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

const double PI = 3.14159265358979323846;
// The radius field of the dialog "SAISIERAYON".
constexpr int ID_RAYON = 102;

class AuditMenu : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        // The delivered atom-type database, as the atom dialog finds it.
        dossier = fs::temp_directory_path() / ("vitrane_audit_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        BaseLivreeDansDossier(dossier);
    }
    void TearDown() override {
        NatDossiersEssai(nullptr, nullptr);
        FenetrePrincipale::TearDown();
        fs::remove_all(dossier);
    }
    fs::path dossier;

    // A real structure drawn with its menu, one cell shown exploded on white.
    void Structure(int reseau, float la, float lb, float lc, const std::vector<AtomeMotif>& atomes) {
        StructureDeMotif(reseau, la, lb, lc, atomes);
        InitLeMenu(0);
        Pomper();
    }

    static std::string Resultat(int numero, double valeur) {
        char t[400];
        FormaterTexte(t, sizeof t, chaine(numero).c_str(), valeur);
        return t;
    }
};

// Packing fraction of the built block, counted here: every atom of the
// closed cell [0, 1]^3 with the weight of its share (1/2 for each coordinate
// on a face of the cell), its sphere of the radius of its motif atom.
double compacite_comptee() {
    double volume_spheres = 0.0;
    for (int i = 1; i <= nb_atomax; ++i) {
        const satome& at = atom[i];
        if (at.typ < 1 || at.typ > nbato_motif || EstFictif(motif[at.typ])) continue;
        double poids = 1.0;
        for (float v : {at.xr, at.yr, at.zr}) {
            if (v < 0.0f || v > 1.0f) poids = 0.0;
            else if (v == 0.0f || v == 1.0f) poids *= 0.5;
        }
        const double r = motif[at.typ].rayon;
        volume_spheres += poids * 4.0 / 3.0 * PI * r * r * r;
    }
    const double ca = std::cos(Alpha * PI / 180), cb = std::cos(Beta * PI / 180), cg = std::cos(Gamma * PI / 180);
    const double v = (double)a * b * c * std::sqrt(1 + 2 * ca * cb * cg - ca * ca - cb * cb - cg * cg);
    return volume_spheres / v;
}

}  // namespace

// The radius of an atom class changed from the Representation menu is the
// radius of all its atoms, those the centring adds included: the packing
// fraction shown next counts them all with the new radius.
TEST_F(AuditMenu, PackingFractionFollowsTheClassRadiusInCentredCells) {
    struct Cas {
        int reseau;
        float la, lb, lc;
        std::vector<AtomeMotif> motif;
        const char* nouveau_rayon;  // of the class of the atom at the origin
    } cas[] = {
        {RES_CUBIQUE_F, 3.615f, 3.615f, 3.615f, {{0, 0, 0, 1.278f, "Cu"}}, "1.1"},
        {RES_CUBIQUE_I, 3.3f, 3.3f, 3.3f, {{0, 0, 0, 1.4f, "Fe"}}, "1.2"},
        {RES_ORTHORHOMBIQUE_C, 3.0f, 5.0f, 7.0f, {{0, 0, 0, 0.8f, "A"}, {0, 0, 0.5f, 0.6f, "B"}}, "1.3"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.reseau);
        Structure(k.reseau, k.la, k.lb, k.lc, k.motif);
        const int noeud = PremierCliquable([](int i) { return atom[i].typ == 1; });
        ASSERT_NE(noeud, 0);
        PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, k.nouveau_rayon), PfTestClic(PF_IDOK)});
        ASSERT_TRUE(ChoisirEtAttendre(1415, [&] { CliquerAtome(noeud); }));
        ASSERT_FLOAT_EQ(motif[1].rayon, (float)ConvertirReel(k.nouveau_rayon));
        PfTestViderJournal();
        ASSERT_TRUE(ChoisirEtAttendre(1703));
        EXPECT_EQ(textes_journal(), std::vector<std::string>{Resultat(3020, compacite_comptee())});
    }
}

// ---------------------------------------------------------------- CIF import

namespace {

using Vec3 = std::array<double, 3>;

// One coordinate of a symmetry operation written "-x+y+1/2": the
// coefficients of x, y, z and the translation.
struct Composante {
    double c[3] = {0, 0, 0};
    double t = 0;
};

Composante lire_composante(const std::string& s) {
    Composante r;
    double signe = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == ' ') continue;
        if (ch == '+') signe = 1;
        else if (ch == '-') signe = -1;
        else if (ch == 'x' || ch == 'y' || ch == 'z') r.c[ch - 'x'] += signe, signe = 1;
        else if (std::isdigit((unsigned char)ch)) {
            double n = 0, d = 1;
            while (i < s.size() && std::isdigit((unsigned char)s[i])) n = 10 * n + (s[i++] - '0');
            if (i < s.size() && s[i] == '/') {
                d = 0;
                ++i;
                while (i < s.size() && std::isdigit((unsigned char)s[i])) d = 10 * d + (s[i++] - '0');
            }
            --i;
            r.t += signe * n / d;
            signe = 1;
        }
    }
    return r;
}

// The shortest distance between the positions p and q of a periodic crystal
// (every translate within one cell), with the metric tensor G.
double distance_periodique(const std::array<Vec3, 3>& G, const Vec3& p, const Vec3& q) {
    double best = 1e300;
    for (int u = -1; u <= 1; ++u)
        for (int v = -1; v <= 1; ++v)
            for (int w = -1; w <= 1; ++w) {
                Vec3 e = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
                for (double& x : e) x -= std::round(x);
                e[0] += u, e[1] += v, e[2] += w;
                double s = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) s += e[i] * G[i][j] * e[j];
                best = std::min(best, std::sqrt(std::max(s, 0.0)));
            }
    return best;
}

// The same written back, the translation brought into [0, 1) in sixths.
std::string ecrire_composante(const Composante& c) {
    std::string r;
    for (int i = 0; i < 3; ++i) {
        if (c.c[i] == 0) continue;
        r += c.c[i] < 0 ? "-" : (r.empty() ? "" : "+");
        r += (char)('x' + i);
    }
    int sixiemes = (int)std::lround(c.t * 6) % 6;
    if (sixiemes < 0) sixiemes += 6;
    if (sixiemes != 0) {
        const int g = std::gcd(sixiemes, 6);
        r += "+" + std::to_string(sixiemes / g) + "/" + std::to_string(6 / g);
    }
    return r;
}

Vec3 appliquer_operation(const std::string& op, const Vec3& p) {
    Vec3 q{};
    std::size_t debut = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t fin = k < 2 ? op.find(',', debut) : op.size();
        const Composante c = lire_composante(op.substr(debut, fin - debut));
        q[k] = c.c[0] * p[0] + c.c[1] * p[1] + c.c[2] * p[2] + c.t;
        q[k] -= std::floor(q[k]);
        debut = fin + 1;
    }
    return q;
}

struct MailleTest {
    double a, b, c, alpha, beta, gamma;
};

std::array<Vec3, 3> metrique_de(const MailleTest& m) {
    const double ca = std::cos(m.alpha * PI / 180), cb = std::cos(m.beta * PI / 180),
                 cg = std::cos(m.gamma * PI / 180);
    return {{{m.a * m.a, m.a * m.b * cg, m.a * m.c * cb},
             {m.a * m.b * cg, m.b * m.b, m.b * m.c * ca},
             {m.a * m.c * cb, m.b * m.c * ca, m.c * m.c}}};
}

double volume_de(const MailleTest& m) {
    const double ca = std::cos(m.alpha * PI / 180), cb = std::cos(m.beta * PI / 180),
                 cg = std::cos(m.gamma * PI / 180);
    return m.a * m.b * m.c * std::sqrt(1 + 2 * ca * cb * cg - ca * ca - cb * cb - cg * cg);
}

struct AtomeCellule {
    Vec3 f;
    std::string espece;
};

// The distances from atom `centre` to the `nombre` nearest atoms of the
// crystal (every atom of the cell and its translates within three cells),
// sorted, with the cell's metric tensor.
std::vector<double> plus_proches(const std::vector<AtomeCellule>& cellule, const std::array<Vec3, 3>& G,
                                 const Vec3& centre, std::size_t nombre) {
    std::vector<double> d;
    for (const AtomeCellule& at : cellule)
        for (int u = -3; u <= 3; ++u)
            for (int v = -3; v <= 3; ++v)
                for (int w = -3; w <= 3; ++w) {
                    const Vec3 e = {at.f[0] + u - centre[0], at.f[1] + v - centre[1], at.f[2] + w - centre[2]};
                    double s = 0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) s += e[i] * G[i][j] * e[j];
                    if (s > 1e-8) d.push_back(std::sqrt(s));
                }
    std::sort(d.begin(), d.end());
    d.resize(std::min(nombre, d.size()));
    return d;
}

bool memes_distances(const std::vector<double>& p, const std::vector<double>& q, double tolerance) {
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (std::fabs(p[i] - q[i]) > tolerance) return false;
    return true;
}

struct SiteCif {
    const char* symbole;
    double x, y, z;
};

struct CasCif {
    const char* groupe;                   // as the file names it
    std::vector<std::string> operations;  // every operation, centring included
    MailleTest maille;
    std::vector<SiteCif> sites;
    int n_res;                            // the lattice the program must choose
};

std::string texte_cif(const CasCif& k) {
    char ligne[200];
    std::string t = "data_audit\n";
    std::snprintf(ligne, sizeof ligne,
                  "_cell_length_a %.6f\n_cell_length_b %.6f\n_cell_length_c %.6f\n"
                  "_cell_angle_alpha %.6f\n_cell_angle_beta %.6f\n_cell_angle_gamma %.6f\n",
                  k.maille.a, k.maille.b, k.maille.c, k.maille.alpha, k.maille.beta, k.maille.gamma);
    t += ligne;
    t += std::string("_space_group_name_H-M_alt '") + k.groupe + "'\nloop_\n_space_group_symop_operation_xyz\n";
    for (const std::string& op : k.operations) t += "'" + op + "'\n";
    t += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n";
    int n = 0;
    for (const SiteCif& s : k.sites) {
        std::snprintf(ligne, sizeof ligne, "%s%d %s %.6f %.6f %.6f\n", s.symbole, ++n, s.symbole, s.x, s.y, s.z);
        t += ligne;
    }
    return t;
}

}  // namespace

// A structure read from a CIF file in a setting the program relabels
// (unique axis b, A and B centring, an I-centred monoclinic cell, the
// hexagonal cell of an R group) is the crystal of the file: the same number
// of atoms per unit volume, and around every atom the same distances to its
// nearest neighbours, each found by expanding the file's operations here.
TEST(AuditCif, ImportedStructureIsTheCrystalOfTheFile) {
    // c / a of a hexagonal R cell whose rhombohedral angle is 70 degrees:
    // cos 70 = (2 (c/a)^2 - 3) / (2 (c/a)^2 + 6).
    const double c70 = std::cos(70 * PI / 180);
    const double c_sur_a = std::sqrt((3 + 6 * c70) / (2 - 2 * c70));
    const std::vector<std::string> ops222 = {"x,y,z", "-x,-y,z", "x,-y,-z", "-x,y,-z"};
    // The operations of `base`, then each of them followed by each centring
    // translation ("x+1/2,y,z+1/2").
    auto avec = [](const std::vector<std::string>& base, const std::vector<std::string>& centrages) {
        std::vector<std::string> r = base;
        for (const std::string& t : centrages) {
            Composante tr[3];
            std::size_t e = 0;
            for (int k = 0; k < 3; ++k) {
                const std::size_t f = k < 2 ? t.find(',', e) : t.size();
                tr[k] = lire_composante(t.substr(e, f - e));
                e = f + 1;
            }
            for (const std::string& op : base) {
                std::string u;
                std::size_t d = 0;
                for (int k = 0; k < 3; ++k) {
                    const std::size_t f = k < 2 ? op.find(',', d) : op.size();
                    Composante c = lire_composante(op.substr(d, f - d));
                    d = f + 1;
                    c.t += tr[k].t;
                    u += ecrire_composante(c) + (k < 2 ? "," : "");
                }
                r.push_back(u);
            }
        }
        return r;
    };
    const CasCif cas[] = {
        {"P 1 21/c 1", {"x,y,z", "-x,y+1/2,-z+1/2", "-x,-y,-z", "x,-y+1/2,z+1/2"},
         {5.1, 6.2, 7.3, 90, 104, 90}, {{"Fe", 0.11, 0.23, 0.31}, {"O", 0.42, 0.07, 0.19}}, RES_MONOCLINIQUE_P},
        {"I 1 2/a 1", avec({"x,y,z", "-x+1/2,y,-z", "-x,-y,-z", "x+1/2,-y,z"}, {"1/2,1/2,1/2"}),
         {5.2, 6.1, 7.4, 90, 97, 90}, {{"Ca", 0.25, 0.17, 0}, {"O", 0.13, 0.31, 0.22}}, RES_MONOCLINIQUE_C},
        {"B 1 1 2", avec({"x,y,z", "-x,-y,z"}, {"1/2,0,1/2"}),
         {5.3, 6.3, 7.1, 90, 90, 106}, {{"Zn", 0, 0, 0.1}, {"S", 0.21, 0.33, 0.4}}, RES_MONOCLINIQUE_C},
        {"A m m 2", avec({"x,y,z", "-x,-y,z", "x,-y,z", "-x,y,z"}, {"0,1/2,1/2"}),
         {4.1, 5.6, 6.7, 90, 90, 90}, {{"Ba", 0, 0, 0}, {"Ti", 0.5, 0, 0.52}, {"O", 0.5, 0.26, 0.27}},
         RES_ORTHORHOMBIQUE_C},
        {"B 2 2 2", avec(ops222, {"1/2,0,1/2"}),
         {4.2, 5.7, 6.9, 90, 90, 90}, {{"Cu", 0, 0, 0}, {"O", 0.19, 0.27, 0.36}}, RES_ORTHORHOMBIQUE_C},
        {"I 2 2 2", avec(ops222, {"1/2,1/2,1/2"}),
         {4.3, 5.8, 6.6, 90, 90, 90}, {{"Ni", 0, 0, 0}, {"O", 0.17, 0.29, 0.12}}, RES_ORTHORHOMBIQUE_I},
        {"F 2 2 2", avec(ops222, {"0,1/2,1/2", "1/2,0,1/2", "1/2,1/2,0"}),
         {4.4, 5.9, 6.5, 90, 90, 90}, {{"Mn", 0, 0, 0}, {"O", 0.14, 0.22, 0.09}}, RES_ORTHORHOMBIQUE_F},
        {"I 4", avec({"x,y,z", "-x,-y,z", "-y,x,z", "y,-x,z"}, {"1/2,1/2,1/2"}),
         {4.5, 4.5, 6.4, 90, 90, 90}, {{"Sn", 0, 0, 0}, {"O", 0.2, 0.31, 0.17}}, RES_QUADRATIQUE_I},
        {"P 3", {"x,y,z", "-y,x-y,z", "-x+y,-x,z"},
         {4.6, 4.6, 5.5, 90, 90, 120}, {{"Al", 0, 0, 0}, {"O", 1.0 / 3, 2.0 / 3, 0.3}, {"N", 0.2, 0.15, 0.6}},
         RES_HEXAGONAL_P},
        {"R 3:H", avec({"x,y,z", "-y,x-y,z", "-x+y,-x,z"}, {"2/3,1/3,1/3", "1/3,2/3,2/3"}),
         {4.7, 4.7, 4.7 * c_sur_a, 90, 90, 120}, {{"Bi", 0, 0, 0}, {"Se", 0.1, 0.25, 0.37}}, RES_RHOMBOEDRIQUE_P},
    };
    for (const CasCif& k : cas) {
        SCOPED_TRACE(k.groupe);
        // The file's crystal, expanded here.
        const std::array<Vec3, 3> Gf = metrique_de(k.maille);
        std::vector<AtomeCellule> fichier;
        for (const SiteCif& s : k.sites)
            for (const std::string& op : k.operations) {
                const Vec3 q = appliquer_operation(op, {s.x, s.y, s.z});
                bool vu = false;
                for (const AtomeCellule& at : fichier)
                    vu = vu || distance_periodique(Gf, at.f, q) < 1e-3;
                if (!vu) fichier.push_back({q, s.symbole});
            }

        StructureCif s;
        ASSERT_EQ(AnalyserCif(texte_cif(k), &s), "");
        EXPECT_EQ(s.n_res, k.n_res);
        EXPECT_EQ(RegleReseauViolee(s.n_res, (float)s.a, (float)s.b, (float)s.c, s.Alpha, s.Beta, s.Gamma), 0);
        // The program's cell: the motif and the copies its centring makes.
        const float(*t)[3];
        const int nb_t = TranslationsCentrage(LettreCentrage(s.n_res), &t);
        std::vector<AtomeCellule> programme;
        for (const AtomeCif& at : s.motif) {
            programme.push_back({{at.x, at.y, at.z}, at.symbole});
            for (int i = 0; i < nb_t; ++i)
                programme.push_back({{at.x + t[i][0], at.y + t[i][1], at.z + t[i][2]}, at.symbole});
        }
        EXPECT_EQ(s.atomes_maille, (int)programme.size());
        // The cell before its angles are rounded to whole degrees, as every
        // cell of the program is: that rounding moves them by half a degree
        // at most.
        const MailleTest mp = {s.a, s.b, s.c, s.alpha, s.beta, s.gamma};
        EXPECT_LE(std::fabs(s.Alpha - s.alpha), 0.5);
        EXPECT_LE(std::fabs(s.Beta - s.beta), 0.5);
        EXPECT_LE(std::fabs(s.Gamma - s.gamma), 0.5);
        EXPECT_NEAR(programme.size() / volume_de(mp), fichier.size() / volume_de(k.maille),
                    1e-4 * fichier.size() / volume_de(k.maille));
        // The same surroundings, atom by atom, both ways.
        const std::array<Vec3, 3> Gp = metrique_de(mp);
        const double tolerance = 2e-3;
        auto entourages = [&](const std::vector<AtomeCellule>& cellule, const std::array<Vec3, 3>& G) {
            std::vector<std::pair<std::string, std::vector<double>>> r;
            for (const AtomeCellule& at : cellule) r.push_back({at.espece, plus_proches(cellule, G, at.f, 14)});
            return r;
        };
        const auto ef = entourages(fichier, Gf), ep = entourages(programme, Gp);
        auto tous_trouves = [&](const auto& p, const auto& q) {
            for (const auto& [espece, d] : p) {
                bool trouve = false;
                for (const auto& [espece2, d2] : q)
                    trouve = trouve || (espece == espece2 && memes_distances(d, d2, tolerance));
                if (!trouve) return false;
            }
            return true;
        };
        EXPECT_TRUE(tous_trouves(ep, ef)) << "an atom of the program that the file has not";
        EXPECT_TRUE(tous_trouves(ef, ep)) << "an atom of the file that the program has not";
    }
}

// ---------------------------------------------------------------- neighbours in a needle-shaped cell

// The neighbour shells of a cell a hundred thousand times longer than it is
// wide are found from its short edges: 2 at a, 2 more at b, 4 more at
// sqrt(a2 + b2), counted here on the rectangle of the two short edges.
TEST(AuditSites, ShellsOfANeedleShapedCellComeFromItsShortEdges) {
    ASSERT_EQ(Allocations(), 1);
    initvar();
    n_res = RES_ORTHORHOMBIQUE_P;
    Set_Mode_Reseau(n_res);
    drap_rel = 0;
    a = 1.0f;
    b = 1.5f;
    c = 99999.0f;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 1;
    motif[1] = smotif{};
    motif[1].rayon = 0.4f;
    std::strcpy(motif[1].nat, "Fe");
    raj_ato = 0;
    nb_invisi = 0;
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    const int centre = 14;  // the node at (0, 0, 0)
    ASSERT_TRUE(atom[centre].xr == 0.0f && atom[centre].yr == 0.0f && atom[centre].zr == 0.0f);
    struct Couche {
        int nombre;
        double distance;
    } couches[] = {{2, 1.0}, {4, 1.5}, {8, std::sqrt(1.0 + 1.5 * 1.5)}};
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        cherche_voisins(kind, centre, 0.0f);
        EXPECT_NEAR(dist_centre, couches[kind - 1].distance, 1e-4);
        EXPECT_EQ(nb_voisins_ref, couches[kind - 1].nombre);
    }
    LibereMemoire();
}

// ---------------------------------------------------------------- an atom where the centring puts one

// A motif atom typed where the centring already puts a copy of another (the
// body centre of a cubic I cell) would be built twice: four atoms per cell
// for iron, a packing fraction of 1.36. The atom dialog refuses it and stays
// open, and so does the parameter dialog of a change of type that would
// centre such a motif.
TEST_F(AuditMenu, AnAtomWhereTheCentringPutsACopyIsRefused) {
    const std::string refus = chaine_formatee(3470, 2, 1);
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "2.87"), PfTestClic(PF_IDOK)});
    PfTestRepondreDialogue("SAISIEATOME",
                           {PfTestTexte(ID_ATO_NB, "2"), PfTestClic(ID_ATO_SUIVANT), PfTestTexte(ID_ATO_X, "0.5"),
                            PfTestTexte(ID_ATO_Y, "-0.5"), PfTestTexte(ID_ATO_Z, "0.5"), PfTestClic(PF_IDOK),
                            PfTestTexte(ID_ATO_Y, "0"), PfTestTexte(ID_ATO_Z, "0"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1202));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{refus});
    ASSERT_EQ(drap_saisie, 1);
    EXPECT_EQ(nbato_motif, 2);
    EXPECT_EQ(nb_atome_maille(), 4);

    // Cubic P with an atom at the body centre, then the change to cubic I.
    Structure(RES_CUBIQUE_P, 4.12f, 4.12f, 4.12f, {{0, 0, 0, 1.0f, "Cs"}, {0.5f, 0.5f, 0.5f, 1.0f, "Cl"}});
    PfTestViderJournal();
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "4.12"), PfTestClic(PF_IDOK), PfTestClic(PF_IDANNULER)});
    ASSERT_TRUE(ChoisirEtAttendre(1302));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{refus});
    EXPECT_EQ(n_res, RES_CUBIQUE_P);
    EXPECT_EQ(mode_reseau, 'P');
    EXPECT_EQ(nb_atome_maille(), 2);
    // A fictitious atom there marks the site and is no atom of the cell.
    std::strcpy(motif[2].nat, "FICT");
    PfTestViderJournal();
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "4.12"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1302));
    EXPECT_TRUE(PfTestJournal().empty()) << textes_journal()[0];
    EXPECT_EQ(n_res, RES_CUBIQUE_I);
    EXPECT_EQ(nb_atome_maille(), 2);
}

// ---------------------------------------------------------------- atoms per cell in the fourteen lattices

// The atoms per cell and the packing fraction shown are those of the built
// block counted here with the weight of each atom's share of the closed
// cell, in every lattice, with atoms on a corner, a face, an edge and a
// general position, and a fictitious one that counts for nothing.
TEST(AuditMaille, AtomsPerCellAndPackingFractionAreThoseOfTheBuiltCell) {
    struct Reseau {
        int n_res;
        float a, b, c;
        int alpha, beta, gamma;
    } reseaux[] = {
        {RES_CUBIQUE_P, 6, 6, 6, 90, 90, 90},        {RES_CUBIQUE_I, 6, 6, 6, 90, 90, 90},
        {RES_CUBIQUE_F, 6, 6, 6, 90, 90, 90},        {RES_QUADRATIQUE_P, 6, 6, 7, 90, 90, 90},
        {RES_QUADRATIQUE_I, 6, 6, 7, 90, 90, 90},    {RES_HEXAGONAL_P, 6, 6, 7, 90, 90, 120},
        {RES_RHOMBOEDRIQUE_P, 6, 6, 6, 75, 75, 75},  {RES_ORTHORHOMBIQUE_P, 5, 6, 7, 90, 90, 90},
        {RES_ORTHORHOMBIQUE_C, 5, 6, 7, 90, 90, 90}, {RES_ORTHORHOMBIQUE_I, 5, 6, 7, 90, 90, 90},
        {RES_ORTHORHOMBIQUE_F, 5, 6, 7, 90, 90, 90}, {RES_MONOCLINIQUE_P, 5, 6, 7, 90, 90, 105},
        {RES_MONOCLINIQUE_C, 5, 6, 7, 90, 90, 105},  {RES_TRICLINIQUE_P, 5, 6, 7, 80, 95, 105},
    };
    const AtomeMotif atomes[] = {{0, 0, 0, 0.9f, "A"},          {0.5f, 0, 0.25f, 0.6f, "B"},
                                 {0.1f, 0.2f, 0.3f, 0.5f, "C"}, {0, 0.5f, 0, 0.4f, "D"},
                                 {0.3f, 0.3f, 0.6f, 0.7f, "FICT"}};
    ASSERT_EQ(Allocations(), 1);
    initvar();
    for (const Reseau& r : reseaux) {
        SCOPED_TRACE(r.n_res);
        n_res = r.n_res;
        Set_Mode_Reseau(n_res);
        drap_rel = 0;
        a = r.a;
        b = r.b;
        c = r.c;
        Alpha = r.alpha;
        Beta = r.beta;
        Gamma = r.gamma;
        nbato_motif = 0;
        for (const AtomeMotif& m : atomes) {
            smotif& e = motif[++nbato_motif];
            e = smotif{};
            e.xr = m.x;
            e.yr = m.y;
            e.zr = m.z;
            e.rayon = m.rayon;
            std::strcpy(e.nat, m.nat);
        }
        ASSERT_EQ(verifie_centrage_motif(1, nbato_motif, mode_reseau, nullptr), 1);
        raj_ato = 0;
        nb_invisi = 0;
        nb_atomax = construit_struct();
        calc_param_cartesien();
        double poids = 0.0;
        for (int i = 1; i <= nb_atomax; ++i) {
            const satome& at = atom[i];
            if (EstFictif(motif[at.typ])) continue;
            double p = 1.0;
            for (float v : {at.xr, at.yr, at.zr}) {
                if (v < 0.0f || v > 1.0f) p = 0.0;
                else if (v == 0.0f || v == 1.0f) p *= 0.5;
            }
            poids += p;
        }
        const int noeuds = NoeudsParMaille(r.n_res);
        EXPECT_NEAR(poids, 4.0 * noeuds, 1e-9);
        EXPECT_EQ(nb_atome_maille(), 4 * noeuds);
        EXPECT_NEAR(compacite(), compacite_comptee(), 1e-6);
    }
    LibereMemoire();
}
