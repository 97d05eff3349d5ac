// The block of cells on the lattices a teacher shows, through the real main
// window: for a cubic F, a hexagonal, a rhombohedral, a centred monoclinic
// and a triclinic structure on blocks 3 x 3 x 3, 3 x 3 x 1, 2 x 4 x 1 and
// 5 x 5 x 5, the numbers shown are checked against computations written
// here: the atoms (an enumeration of every lattice translation), the cell
// values (atoms per cell, packing fraction: the same whatever the block),
// a row's atoms, the distance and angle of designated atoms (metric tensor),
// a site's first neighbours (every atom of the block measured), the file
// read back, undo, and the four first blocks chosen again.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BLOC.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "EXERCICES.h"
#include "REPRESEN.h"
#include "Gesfic3.h"
#include "HISTORIQUE.h"
#include "IMAGE.h"
#include "MESURE.h"
#include "SITE3.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace {

constexpr int ID_NA = 1431, ID_NB = 1432, ID_NC = 1433;

bool ChoisirBloc(int na, int nb, int nc) {
    PfTestRepondreDialogue("MAILLES", {PfTestTexte(ID_NA, std::to_string(na)), PfTestTexte(ID_NB, std::to_string(nb)),
                                       PfTestTexte(ID_NC, std::to_string(nc)), PfTestClic(PF_IDOK)});
    return ChoisirEtAttendre(ID_MAILLES_BLOC);
}

using Point = std::array<double, 3>;
using Cle = std::tuple<long, long, long>;
Cle CleDe(const Point& p) {
    return {std::lround(p[0] * 10000), std::lround(p[1] * 10000), std::lround(p[2] * 10000)};
}

struct Structure {
    const char* nom;
    int reseau;
    double a, b, c, alpha, beta, gamma;
    std::vector<Point> centrage;  // the lattice translations within a cell, (0, 0, 0) first
    std::vector<AtomeMotif> motif;
};

const Structure STRUCTURES[] = {
    {"cubic F",
     RES_CUBIQUE_F,
     5.6, 5.6, 5.6, 90, 90, 90,
     {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}},
     {{0, 0, 0, 1.0f, "Na"}, {0.5f, 0, 0, 1.4f, "Cl"}}},
    {"hexagonal",
     RES_HEXAGONAL_P,
     3.2, 3.2, 5.2, 90, 90, 120,
     {{0, 0, 0}},
     {{0, 0, 0, 0.6f, "Mg"}, {1.0f / 3, 2.0f / 3, 0.5f, 0.7f, "Zn"}}},
    {"rhombohedral",
     RES_RHOMBOEDRIQUE_P,
     4.0, 4.0, 4.0, 70, 70, 70,
     {{0, 0, 0}},
     {{0, 0, 0, 0.5f, "Bi"}, {0.25f, 0.25f, 0.25f, 0.6f, "O"}}},
    {"monoclinic C",
     RES_MONOCLINIQUE_C,
     3.0, 4.0, 5.0, 90, 90, 105,
     {{0, 0, 0}, {0, 0.5, 0.5}},
     {{0, 0, 0, 0.5f, "Cu"}, {0.3f, 0.1f, 0.2f, 0.4f, "O"}}},
    {"triclinic",
     RES_TRICLINIQUE_P,
     3.0, 4.0, 5.0, 70, 80, 100,
     {{0, 0, 0}},
     {{0, 0, 0, 0.5f, "Cu"}, {0.2f, 0.3f, 0.4f, 0.5f, "O"}, {0.5f, 0.5f, 0, 0.4f, "O"}}},
};

struct Taille {
    int na, nb, nc;
};
const Taille TAILLES[] = {{3, 3, 3}, {3, 3, 1}, {2, 4, 1}, {5, 5, 5}};

// The metric tensor of the cell, from its lengths and angles.
std::array<std::array<double, 3>, 3> Metrique(const Structure& s) {
    const double d = std::acos(-1.0) / 180.0;
    const double l[3] = {(double)(float)s.a, (double)(float)s.b, (double)(float)s.c};
    const double ca = std::cos(s.alpha * d), cb = std::cos(s.beta * d), cg = std::cos(s.gamma * d);
    return {{{l[0] * l[0], l[0] * l[1] * cg, l[0] * l[2] * cb},
             {l[0] * l[1] * cg, l[1] * l[1], l[1] * l[2] * ca},
             {l[0] * l[2] * cb, l[1] * l[2] * ca, l[2] * l[2]}}};
}
double Produit(const Structure& s, const Point& u, const Point& v) {
    const auto g = Metrique(s);
    double r = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r += u[i] * g[i][j] * v[j];
    return r;
}
Point Moins(const Point& p, const Point& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
double Distance(const Structure& s, const Point& p, const Point& q) {
    const Point d = Moins(p, q);
    return std::sqrt(Produit(s, d, d));
}
double Volume(const Structure& s) {
    const auto g = Metrique(s);
    const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                       g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                       g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
    return std::sqrt(det);
}

// Every atom of the motif moved by every lattice translation (centring and
// whole offsets) into the block: on an axis a block of n cells spans
// [-(n / 2), n - n / 2].
std::vector<Point> Enumerer(const Structure& s, const Taille& t) {
    const int n[3] = {t.na, t.nb, t.nc};
    double bas[3], haut[3];
    for (int a = 0; a < 3; ++a) {
        bas[a] = -(n[a] / 2);
        haut[a] = bas[a] + n[a];
    }
    std::set<Cle> vus;
    std::vector<Point> r;
    for (const AtomeMotif& m : s.motif)
        for (const Point& c : s.centrage)
            for (int i = -8; i <= 8; ++i)
                for (int j = -8; j <= 8; ++j)
                    for (int k = -8; k <= 8; ++k) {
                        const Point p = {m.x + c[0] + i, m.y + c[1] + j, m.z + c[2] + k};
                        bool dedans = true;
                        for (int a = 0; a < 3; ++a) dedans = dedans && p[a] >= bas[a] - 1e-6 && p[a] <= haut[a] + 1e-6;
                        if (dedans && vus.insert(CleDe(p)).second) r.push_back(p);
                    }
    return r;
}

Point PositionDe(int i) { return {atom[i].xr, atom[i].yr, atom[i].zr}; }

std::multiset<Cle> Affiches() {
    std::multiset<Cle> r;
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi) r.insert(CleDe(PositionDe(i)));
    return r;
}

void Poser(const Structure& s) {
    StructureDeMotif(s.reseau, (float)s.a, (float)s.b, (float)s.c, s.motif);
    Alpha = s.alpha;
    Beta = s.beta;
    Gamma = s.gamma;
    drap_nouv_struct = 1;
    Affichage(1);
    InitLeMenu(0);
    ActiverOptions();
}

// The number in the text of a message box (its first number).
double Nombre(const std::string& t) {
    const std::size_t p = t.find_first_of("0123456789");
    return p == std::string::npos ? -1.0 : std::stod(t.substr(p));
}

// The text of the one message box a command showed.
std::string MessageDe(int commande) {
    PfTestViderJournal();
    EXPECT_TRUE(ChoisirEtAttendre(commande)) << commande;
    EXPECT_EQ(PfTestJournal().size(), 1u) << commande;
    return PfTestJournal().empty() ? std::string() : PfTestJournal().back().texte;
}

class BlocReseaux : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        PfTestReponseParDefaut(PF_IDOK);
    }
};

// Designated atoms: those a click designates, at the two ends of the block
// and one aside.
std::vector<int> Cliquables() {
    std::vector<int> r;
    for (int i = 1; i <= nb_atomax; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi && Cliquable(i)) r.push_back(i);
    return r;
}

}  // namespace

TEST_F(BlocReseaux, LesNombresDuGrandBlocSontCeuxDUnCalculIndependant) {
    for (const Structure& s : STRUCTURES) {
        // The cell values on one cell: atoms per cell and packing fraction.
        Poser(s);
        const int par_maille = (int)(s.motif.size() * s.centrage.size());
        double r3 = 0;
        for (const AtomeMotif& m : s.motif) r3 += (double)m.rayon * m.rayon * m.rayon;
        const double compacite_attendue = s.centrage.size() * r3 * 4.0 * std::acos(-1.0) / 3.0 / Volume(s);
        for (const Taille& t : TAILLES) {
            SCOPED_TRACE(::testing::Message() << s.nom << " " << t.na << " x " << t.nb << " x " << t.nc);
            Poser(s);
            ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
            ASSERT_EQ(BlocAffiche(), (Bloc{t.na, t.nb, t.nc}));
            const std::vector<Point> bloc = Enumerer(s, t);
            std::multiset<Cle> attendu;
            for (const Point& p : bloc) attendu.insert(CleDe(p));
            EXPECT_EQ(nb_atomax, (int)bloc.size());
            EXPECT_TRUE(Affiches() == attendu);

            // The cell values do not depend on the block.
            EXPECT_EQ((int)std::lround(Nombre(MessageDe(1705))), par_maille);
            EXPECT_NEAR(Nombre(MessageDe(1703)), compacite_attendue, 5.01e-4);  // shown to three decimals

            // The row [1 0 0], [0 1 1], [1 1 1] through the origin: every atom
            // of the block on the line.
            for (const Point& d : {Point{1, 0, 0}, Point{0, 1, 1}, Point{1, 1, 1}}) {
                PfTestRepondreDialogue("SAISIEUVW",
                                       {PfTestTexte(1708, std::to_string((int)d[0])),
                                        PfTestTexte(1709, std::to_string((int)d[1])),
                                        PfTestTexte(1710, std::to_string((int)d[2])), PfTestClic(PF_IDOK)});
                ASSERT_TRUE(ChoisirEtAttendre(1609));
                int sur = 0;
                for (const Point& p : bloc) {
                    const double cx = p[1] * d[2] - p[2] * d[1], cy = p[2] * d[0] - p[0] * d[2],
                                 cz = p[0] * d[1] - p[1] * d[0];
                    sur += std::fabs(cx) < 1e-6 && std::fabs(cy) < 1e-6 && std::fabs(cz) < 1e-6;
                }
                int liste = 0;
                while (liste < NB_MAX_IND && ind_rang[liste + 1] != 0) ++liste;
                if (sur >= 2) {
                    EXPECT_EQ(drap_rang, 1) << d[0] << d[1] << d[2];
                    EXPECT_EQ(liste, sur) << d[0] << d[1] << d[2];
                    for (int k = 1; k <= liste; ++k) {
                        const Point p = PositionDe(ind_rang[k]);
                        EXPECT_NEAR(p[1] * d[2] - p[2] * d[1], 0, 1e-5);
                        EXPECT_NEAR(p[0] * d[1] - p[1] * d[0], 0, 1e-5);
                    }
                }
                if (drap_rang) {
                    ASSERT_TRUE(ChoisirEtAttendre(1611));
                }
            }

            // The distance and angle of atoms designated by clicks, against
            // the metric tensor.
            const std::vector<int> cliquables = Cliquables();
            ASSERT_GE(cliquables.size(), 3u);
            int p1 = cliquables.front(), p2 = cliquables.back(), p3 = cliquables[cliquables.size() / 2];
            double dmax = 0;
            for (int i : cliquables) {
                if (Distance(s, PositionDe(i), PositionDe(p1)) > dmax) {
                    dmax = Distance(s, PositionDe(i), PositionDe(p1));
                    p2 = i;
                }
            }
            for (int i : cliquables) {
                if (i != p1 && i != p2 && Distance(s, PositionDe(i), PositionDe(p1)) > 0.3 &&
                    Distance(s, PositionDe(i), PositionDe(p2)) > 0.3) {
                    p3 = i;
                    break;
                }
            }
            PfTestViderJournal();
            ASSERT_TRUE(ChoisirEtAttendre(
                1701,
                [&] {
                    CliquerAtome(p1);
                    CliquerAtome(p2);
                    PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
                },
                20000));
            ASSERT_EQ(PfTestJournal().size(), 1u);
            EXPECT_NEAR(Nombre(PfTestJournal()[0].texte), Distance(s, PositionDe(p1), PositionDe(p2)), 1.5e-3)
                << PfTestJournal()[0].texte;

            PfTestViderJournal();
            ASSERT_TRUE(ChoisirEtAttendre(
                1702,
                [&] {
                    for (int i : {p1, p3, p2}) CliquerAtome(i);
                    PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
                },
                20000));
            ASSERT_EQ(PfTestJournal().size(), 1u);
            const Point u = Moins(PositionDe(p1), PositionDe(p3)), v = Moins(PositionDe(p2), PositionDe(p3));
            const double angle = std::acos(Produit(s, u, v) / std::sqrt(Produit(s, u, u) * Produit(s, v, v))) * 180.0 /
                                 std::acos(-1.0);
            EXPECT_NEAR(Nombre(PfTestJournal()[0].texte), angle, 2e-3) << PfTestJournal()[0].texte;

            // The file read back gives the same block, atoms and bytes;
            // undo after "&8 mailles" comes back to the block, redo to the
            // eight cells, whose list is that of 2 x 2 x 2.
            const std::string texte = TexteEnregistrable();
            HistoriqueVider();
            ASSERT_TRUE(ChoisirEtAttendre(1404));
            EXPECT_EQ(nb_atomax, (int)Enumerer(s, {2, 2, 2}).size());
            ASSERT_EQ(RestaurerStructure(texte, phi, teta, zoompos), 1);
            EXPECT_EQ(BlocAffiche(), (Bloc{t.na, t.nb, t.nc}));
            EXPECT_TRUE(Affiches() == attendu);
            EXPECT_EQ(TexteEnregistrable(), texte);
            ASSERT_TRUE(ChoisirEtAttendre(1404));
            ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
            EXPECT_EQ(BlocAffiche(), (Bloc{t.na, t.nb, t.nc}));
            EXPECT_TRUE(Affiches() == attendu);
            ASSERT_TRUE(ChoisirEtAttendre(ID_RETABLIR));
            EXPECT_EQ(nb_mail, 4);
            ASSERT_TRUE(ChoisirEtAttendre(1402));
            EXPECT_EQ(nb_atomax, (int)Enumerer(s, {2, 2, 2}).size());
            int montres = 0;
            for (int i = 1; i <= nb_atomax; ++i) montres += atom[i].samaille <= nb_mail;
            EXPECT_EQ(montres, (int)Enumerer(s, {2, 1, 1}).size());
        }
    }
}

TEST_F(BlocReseaux, LesPremiersVoisinsDUnAtomeAuMilieuDuBloc) {
    for (const Structure& s : STRUCTURES)
        for (const Taille& t : {Taille{3, 3, 3}, Taille{5, 5, 5}, Taille{2, 4, 1}}) {
            SCOPED_TRACE(::testing::Message() << s.nom << " " << t.na << " x " << t.nb << " x " << t.nc);
            Poser(s);
            ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
            const std::vector<Point> bloc = Enumerer(s, t);
            // A clickable atom of the second motif entry nearest the middle
            // of the block.
            const Point milieu = {(t.na % 2) * 0.5, (t.nb % 2) * 0.5, (t.nc % 2) * 0.5};
            int centre = 0;
            double meilleur = 1e9;
            for (int i : Cliquables()) {
                if (atom[i].typ != 2) continue;
                const double d = Distance(s, PositionDe(i), milieu);
                if (d < meilleur) {
                    meilleur = d;
                    centre = i;
                }
            }
            ASSERT_NE(centre, 0);
            ASSERT_TRUE(ChoisirEtAttendre(1501, [centre] { CliquerAtome(centre); }, 20000));
            ASSERT_EQ(inde[1], centre);
            // Every atom of the block measured: the nearest, and those within
            // the tolerance of it.
            const Point c = PositionDe(centre);
            double dmin = 1e9;
            for (const Point& p : bloc) {
                const double d = Distance(s, p, c);
                if (d > 1e-4) dmin = std::min(dmin, d);
            }
            std::set<Cle> attendus, trouves;
            for (const Point& p : bloc) {
                const double d = Distance(s, p, c);
                if (d > 1e-4 && d <= dmin + tolerance_centre + 1e-4) attendus.insert(CleDe(p));
            }
            for (int k = 1; k <= nb_voisins; ++k) trouves.insert(CleDe(PositionDe(ind_env[k])));
            EXPECT_EQ(nb_voisins, (int)attendus.size());
            EXPECT_TRUE(trouves == attendus);
            for (int k = 1; k <= nb_voisins; ++k) EXPECT_NEAR(dist_ato(centre, ind_env[k]), dmin, tolerance_centre + 1e-3);
            drap_site = 0;
        }
}

TEST_F(BlocReseaux, LesFamillesDePlansDesReseauxCentresSurLeGrandBloc) {
    struct Famille {
        int h, k, l;
    };
    const Famille familles[] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {1, -1, 2}, {2, 0, 0}};
    for (const Structure& s : STRUCTURES)
        for (const Taille& t : TAILLES)
            for (const Famille& f : familles) {
                SCOPED_TRACE(::testing::Message() << s.nom << " " << t.na << " x " << t.nb << " x " << t.nc << " ("
                                                  << f.h << " " << f.k << " " << f.l << ")");
                Poser(s);
                ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
                // The lattice planes of (h k l): h x + k y + l z takes on the
                // lattice points the multiples of g / m, g the common divisor
                // of the indices and m the smallest whole number making every
                // centring translation give a multiple of 1 / m.
                const int g = std::gcd(std::gcd(std::abs(f.h), std::abs(f.k)), std::abs(f.l));
                int m = 1;
                for (; m <= 4; ++m) {
                    bool entier = true;
                    for (const Point& c : s.centrage) {
                        const double v = (f.h * c[0] + f.k * c[1] + f.l * c[2]) / g * m;
                        entier = entier && std::fabs(v - std::round(v)) < 1e-9;
                    }
                    if (entier) break;
                }
                const int H = f.h / g * m, K = f.k / g * m, L = f.l / g * m;
                // A plane is drawn when it cuts the block (bounds whole
                // numbers) in a polygon: its value lies strictly between the
                // least and the largest value at the corners, or a face lies
                // in it.
                const int n[3] = {t.na, t.nb, t.nc};
                int bas[3], haut[3];
                for (int a = 0; a < 3; ++a) {
                    bas[a] = -(n[a] / 2);
                    haut[a] = bas[a] + n[a];
                }
                int vmin = 1 << 30, vmax = -(1 << 30);
                for (int coin = 0; coin < 8; ++coin) {
                    int v = 0;
                    const int ind[3] = {H, K, L};
                    for (int a = 0; a < 3; ++a) v += ind[a] * ((coin >> a) & 1 ? haut[a] : bas[a]);
                    vmin = std::min(vmin, v);
                    vmax = std::max(vmax, v);
                }
                std::vector<int> ts;
                for (int tt = vmin; tt <= vmax; ++tt) {
                    if (tt > vmin && tt < vmax) {
                        ts.push_back(tt);
                        continue;
                    }
                    // At an extreme value: a face (two indices zero) lies in it.
                    const int zeros = (H == 0) + (K == 0) + (L == 0);
                    if (zeros == 2) ts.push_back(tt);
                }
                PfTestRepondreDialogue("SAISIEHKLT",
                                       {PfTestTexte(1704, std::to_string(f.h)), PfTestTexte(1705, std::to_string(f.k)),
                                        PfTestTexte(1706, std::to_string(f.l)), PfTestTexte(1707, "0"),
                                        PfTestClic(PF_IDOK)});
                ASSERT_TRUE(ChoisirEtAttendre(1601));
                ASSERT_TRUE(ChoisirEtAttendre(1605));
                ASSERT_EQ(drap_fam_plan, 1);
                ASSERT_EQ(nb_plan, (int)ts.size());
                for (int q = 1; q <= nb_plan; ++q) EXPECT_EQ(t_fam[q], ts[(size_t)q - 1]) << q;
                ASSERT_TRUE(ChoisirEtAttendre(1603));
            }
}

TEST_F(BlocReseaux, UneStructureRelativeAuGrandBlocEtRetour) {
    std::string texte;
    {
        std::FILE* f = std::fopen((std::string(VITRANE_SOURCE_DIR) + "/tests/donnees/gesfic3_petite.TXT").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char t[4096];
        std::size_t n;
        while ((n = std::fread(t, 1, sizeof t, f)) > 0) texte.append(t, n);
        std::fclose(f);
    }
    // A relative cubic F structure in two cells with erased atoms, a bond
    // and a site, opened as a file is.
    ASSERT_EQ(RestaurerStructure(texte, phi, teta, zoompos), 1);
    ASSERT_EQ(drap_rel, 1);
    InitLeMenu(0);
    ActiverOptions();
    ASSERT_TRUE(ChoisirEtAttendre(1404));
    const std::string huit = TexteEnregistrable();
    const int efface = nb_invisi, liaisons = raj_liai;
    ASSERT_GT(efface, 0);
    ASSERT_GT(liaisons, 0);

    const Structure s = {"relative", RES_CUBIQUE_F, 4.5, 4.5, 4.5, 90, 90, 90,
                         {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}},
                         {{0, 0, 0, 1.0f, "Na"}, {0.5f, 0, 0, 1.5f, "Cl"}}};
    for (const Taille& t : TAILLES) {
        SCOPED_TRACE(::testing::Message() << t.na << " x " << t.nb << " x " << t.nc);
        ASSERT_EQ(RestaurerStructure(huit, phi, teta, zoompos), 1);
        ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
        EXPECT_EQ(nb_atomax, (int)Enumerer(s, t).size());
        // The stereoscopic pair and the frames of an animation of the block.
        ASSERT_TRUE(ChoisirEtAttendre(1422));
        EXPECT_EQ(drap_stereo, 1);
        ASSERT_TRUE(ChoisirEtAttendre(1422));
        nbimages = 3;
        anglerotation = 30;
        EXPECT_EQ(CaptureImages(), 3);
        LibererImages();
        // Saved and read back: the same bytes.
        const std::string bloc = TexteEnregistrable();
        ASSERT_EQ(RestaurerStructure(bloc, phi, teta, zoompos), 1);
        EXPECT_EQ(TexteEnregistrable(), bloc);
        // The eight cells again: from a block that holds them, the same
        // erased atoms, bond and site, the same file (a thinner block keeps
        // only what it holds).
        ASSERT_TRUE(ChoisirEtAttendre(1404));
        if (t.na < 3 || t.nb < 3 || t.nc < 3) continue;
        EXPECT_EQ(nb_invisi, efface);
        EXPECT_EQ(raj_liai, liaisons);
        EXPECT_EQ(TexteEnregistrable(), huit);
    }
}

TEST_F(BlocReseaux, LeCentreDesigneEtSesVoisinsGardentLeurPlaceAuChangementDeBloc) {
    const Structure& s = STRUCTURES[0];
    Poser(s);
    ASSERT_TRUE(ChoisirEtAttendre(1404));
    auto sodium = [](double x, double y, double z) {
        return PremierCliquable([=](int i) {
            return atom[i].typ == 1 && CleDe(PositionDe(i)) == CleDe({x, y, z});
        });
    };
    // A site drawn, then the first neighbours of another sodium asked.
    const int premier = sodium(0, 0, 0);
    ASSERT_NE(premier, 0);
    ASSERT_TRUE(ChoisirEtAttendre(1501, [premier] { CliquerAtome(premier); }, 20000));
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1507));
    ASSERT_EQ(nb_site, 1);
    int centre = 0;
    for (int i : Cliquables())
        if (atom[i].typ == 1 && i != premier && atom[i].samaille == 1) {
            centre = i;
            break;
        }
    ASSERT_NE(centre, 0);
    const Point c = PositionDe(centre);
    ASSERT_TRUE(ChoisirEtAttendre(1501, [centre] { CliquerAtome(centre); }, 20000));
    ASSERT_EQ(inde[1], centre);
    ASSERT_EQ(type_voisin, 1);
    // Its first neighbours in a block: the chlorines of the block half an
    // edge away.
    auto premiers = [&](const Taille& t) {
        std::set<Cle> r;
        for (const Point& p : Enumerer(s, t))
            if (std::fabs(Distance(s, p, c) - s.a / 2) < 1e-3) r.insert(CleDe(p));
        return r;
    };
    std::set<Cle> voisins;
    for (int k = 1; k <= nb_voisins; ++k) voisins.insert(CleDe(PositionDe(ind_env[k])));
    EXPECT_TRUE(voisins == premiers({2, 2, 2}));

    for (const Taille& t : {Taille{3, 3, 3}, Taille{2, 2, 2}, Taille{5, 5, 5}}) {
        SCOPED_TRACE(::testing::Message() << t.na << " x " << t.nb << " x " << t.nc);
        if (t.na == 2) {
            ASSERT_TRUE(ChoisirEtAttendre(1404));
        } else {
            ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
        }
        // The commands of the site of the designated centre stay offered:
        // they name the same atoms, at the same places.
        ASSERT_EQ(nb_site, 1);
        ASSERT_FALSE(PfMenuGrise(PfMenuFenetre(hwnd), 1507));
        ASSERT_GE(inde[1], 1);
        EXPECT_TRUE(CleDe(PositionDe(inde[1])) == CleDe(c));
        EXPECT_EQ(atom[inde[1]].typ, 1);
        std::set<Cle> apres;
        for (int k = 1; k <= nb_voisins; ++k) apres.insert(CleDe(PositionDe(ind_env[k])));
        EXPECT_TRUE(apres == premiers(t));
    }
    // The polyhedron is drawn about that centre.
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + 1), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1507));
    ASSERT_EQ(nb_site, 2);
    EXPECT_TRUE(CleDe(PositionDe(site[2].centre)) == CleDe(c));
}

TEST_F(BlocReseaux, LesPolyedresDeTousLesSitesEquivalentsDuGrandBloc) {
    const Structure& s = STRUCTURES[0];
    for (const Taille& t : {Taille{5, 5, 5}, Taille{3, 3, 1}, Taille{2, 4, 1}}) {
        SCOPED_TRACE(::testing::Message() << t.na << " x " << t.nb << " x " << t.nc);
        // A new structure: no site, no bond (the sites of the previous block
        // would be kept at their places).
        OublierSites();
        raj_liai = 0;
        Poser(s);
        ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
        const std::vector<Point> bloc = Enumerer(s, t);
        std::set<Cle> places;
        for (const Point& p : bloc) places.insert(CleDe(p));
        // The sodiums (at the lattice points) whose six chlorines all lie in
        // the block, and the edges of their octahedra, each once.
        int complets = 0;
        std::set<std::pair<Cle, Cle>> aretes;
        for (const Point& p : bloc) {
            const Point f = {p[0] - std::floor(p[0] + 1e-9), p[1] - std::floor(p[1] + 1e-9),
                             p[2] - std::floor(p[2] + 1e-9)};
            bool sodium = false;
            for (const Point& c : s.centrage) sodium = sodium || CleDe(f) == CleDe(c);
            if (!sodium) continue;
            std::vector<Point> voisins;
            for (int a = 0; a < 3; ++a)
                for (double e : {-0.5, 0.5}) {
                    Point q = p;
                    q[a] += e;
                    if (places.count(CleDe(q))) voisins.push_back(q);
                }
            if (voisins.size() != 6) continue;
            ++complets;
            for (const Point& u : voisins)
                for (const Point& v : voisins)
                    if (CleDe(u) < CleDe(v) && std::fabs(Distance(s, u, v) - s.a / std::sqrt(2.0)) < 1e-3)
                        aretes.insert({CleDe(u), CleDe(v)});
        }
        int centre = 0;
        for (int i : Cliquables())
            if (atom[i].typ == 1) {
                centre = i;
                break;
            }
        ASSERT_NE(centre, 0);
        ASSERT_TRUE(ChoisirEtAttendre(1501, [centre] { CliquerAtome(centre); }, 20000));
        PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + 2), PfTestClic(PF_IDOK)});
        PfTestViderJournal();
        ASSERT_TRUE(ChoisirEtAttendre(1508, {}, 60000));
        EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal()[0].texte;
        ASSERT_GT(complets, 0);
        EXPECT_EQ(nb_site, complets);
        std::set<std::pair<Cle, Cle>> liees;
        for (int k = 1; k <= raj_liai; ++k) {
            Cle u = CleDe(PositionDe(liai[k].dep)), v = CleDe(PositionDe(liai[k].arr));
            if (v < u) std::swap(u, v);
            liees.insert({u, v});
        }
        EXPECT_EQ(raj_liai, (int)aretes.size());
        EXPECT_TRUE(liees == aretes);
        // Saved and read back: the same sites and bonds, the same bytes.
        const std::string texte = TexteEnregistrable();
        ASSERT_EQ(RestaurerStructure(texte, phi, teta, zoompos), 1);
        EXPECT_EQ(nb_site, complets);
        EXPECT_EQ(TexteEnregistrable(), texte);
    }
}

TEST_F(BlocReseaux, LesAtomesDUnPlanDuGrandBloc) {
    struct Plan {
        int h, k, l, t;
    };
    const Plan plans[] = {{1, 1, 1, 1}, {2, -1, 0, 1}, {0, 0, 1, 2}, {1, 1, -2, 0}};
    for (const Structure& s : STRUCTURES)
        for (const Taille& t : TAILLES) {
            Poser(s);
            ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
            const std::vector<Point> bloc = Enumerer(s, t);
            for (const Plan& p : plans) {
                SCOPED_TRACE(::testing::Message() << s.nom << " " << t.na << " x " << t.nb << " x " << t.nc << " ("
                                                  << p.h << " " << p.k << " " << p.l << ") " << p.t);
                std::multiset<Cle> attendus;
                for (const Point& q : bloc)
                    if (std::fabs(p.h * q[0] + p.k * q[1] + p.l * q[2] - p.t) < 1e-6) attendus.insert(CleDe(q));
                PfTestViderJournal();
                PfTestRepondreDialogue("SAISIEHKLT", {PfTestTexte(1704, std::to_string(p.h)),
                                                      PfTestTexte(1705, std::to_string(p.k)),
                                                      PfTestTexte(1706, std::to_string(p.l)),
                                                      PfTestTexte(1707, std::to_string(p.t)), PfTestClic(PF_IDOK)});
                ASSERT_TRUE(ChoisirEtAttendre(1601));
                if (attendus.empty() && drap_plan == 0) continue;  // a plane that misses the block
                ASSERT_EQ(drap_plan, 1);
                std::multiset<Cle> sur;
                for (int i = 1; i <= nb_atomax; ++i)
                    if (atom[i].samaille <= nb_mail && atom[i].visi && atom[i].pos_plan == 0) sur.insert(CleDe(PositionDe(i)));
                EXPECT_EQ(sur.size(), attendus.size());
                EXPECT_TRUE(sur == attendus);
                ASSERT_TRUE(ChoisirEtAttendre(1603));
            }
        }
}

TEST_F(BlocReseaux, EnregistreSousPuisOuvertParLeMenuFichier) {
    namespace fs = std::filesystem;
    const fs::path dossier = fs::temp_directory_path() / ("vitrane_bloc_reseaux_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    auto lire = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    for (const Structure& s : STRUCTURES)
        for (const Taille& t : {Taille{2, 4, 1}, Taille{5, 5, 5}}) {
            SCOPED_TRACE(::testing::Message() << s.nom << " " << t.na << " x " << t.nb << " x " << t.nc);
            Poser(s);
            ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
            const fs::path f = dossier / "BLOC.TXT", g = dossier / "BLOC2.TXT";
            fs::remove(f);
            fs::remove(g);
            PfTestRepondreFichier(f.string());
            ASSERT_TRUE(ChoisirEtAttendre(1004));
            ASSERT_TRUE(fs::exists(f));
            const std::string octets = lire(f);
            char ligne[64];
            std::snprintf(ligne, sizeof ligne, "Nombre de maille    : %d x %d x %d\r\n", t.na, t.nb, t.nc);
            EXPECT_NE(octets.find(ligne), std::string::npos);
            // Another structure shown, then the file opened by "&Ouvrir".
            ASSERT_TRUE(ChoisirEtAttendre(1401));
            PfTestRepondreBoite(PF_IDNON);
            PfTestRepondreFichier(f.string());
            ASSERT_TRUE(ChoisirEtAttendre(1002));
            EXPECT_EQ(BlocAffiche(), (Bloc{t.na, t.nb, t.nc}));
            std::multiset<Cle> attendu;
            for (const Point& p : Enumerer(s, t)) attendu.insert(CleDe(p));
            EXPECT_TRUE(Affiches() == attendu);
            // Saved again under another name: the same bytes but the name.
            PfTestRepondreFichier(g.string());
            ASSERT_TRUE(ChoisirEtAttendre(1004));
            std::string attendus = octets;
            attendus.replace(0, std::string("[BLOC.TXT]").size(), "[BLOC2.TXT]");
            EXPECT_EQ(lire(g), attendus);
        }
    std::error_code err;
    fs::remove_all(dossier, err);
}

TEST_F(BlocReseaux, PlusDeCentAtomesEffacesDansLeGrandBlocGardentLeurPlace) {
    const Structure& s = STRUCTURES[0];
    Poser(s);
    ASSERT_TRUE(ChoisirBloc(5, 5, 5));
    HistoriqueVider();
    // Three erasing commands of 60 clicked atoms each: 180 erased atoms,
    // beyond the first table's 100.
    std::vector<int> cibles = Cliquables();
    ASSERT_GE(cibles.size(), 180u);
    cibles.resize(180);
    std::multiset<Cle> effaces;
    for (int i : cibles) effaces.insert(CleDe(PositionDe(i)));
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(ChoisirEtAttendre(
            1412,
            [&, c] {
                for (int k = 60 * c; k < 60 * (c + 1); ++k) CliquerAtome(cibles[(size_t)k]);
                PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
            },
            30000));
    auto effaces_affiches = [] {
        std::multiset<Cle> r;
        for (int k = 1; k <= nb_invisi; ++k) r.insert(CleDe(PositionDe(invisi[k])));
        return r;
    };
    ASSERT_EQ(nb_invisi, 180);
    EXPECT_TRUE(effaces_affiches() == effaces);
    int caches = 0;
    for (int i = 1; i <= nb_atomax; ++i) caches += atom[i].visi == 0;
    EXPECT_EQ(caches, 180);
    // The file reads back the same; 3 x 3 x 3 keeps those it holds; undo
    // gives the 180 back.
    const std::string texte = TexteEnregistrable();
    ASSERT_EQ(RestaurerStructure(texte, phi, teta, zoompos), 1);
    EXPECT_EQ(TexteEnregistrable(), texte);
    EXPECT_TRUE(effaces_affiches() == effaces);
    ASSERT_TRUE(ChoisirBloc(3, 3, 3));
    std::multiset<Cle> dans_3;
    for (const Point& p : Enumerer(s, {3, 3, 3}))
        if (effaces.count(CleDe(p))) dans_3.insert(CleDe(p));
    EXPECT_TRUE(effaces_affiches() == dans_3);
    ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
    EXPECT_EQ(BlocAffiche(), (Bloc{5, 5, 5}));
    EXPECT_TRUE(effaces_affiches() == effaces);
}

TEST_F(BlocReseaux, LesExercicesAuHasardDuGrandBlocOntLesReponsesDuCalcul) {
    for (const Structure& s : STRUCTURES) {
        SCOPED_TRACE(s.nom);
        Poser(s);
        ASSERT_TRUE(ChoisirBloc(5, 5, 5));
        int distances = 0, coordinences = 0;
        for (std::uint32_t g = 1; g <= 120; ++g) {
            // The distance of two atoms drawn anywhere in the block, against
            // the metric tensor.
            std::uint32_t graine = g;
            Exercice d;
            if (TirerExercice(EX_DISTANCE, &graine, &d)) {
                Solution so;
                ASSERT_EQ(CalculerSolution(d, &so), 1) << g;
                const Point p = {d.positions[0][0], d.positions[0][1], d.positions[0][2]};
                const Point q = {d.positions[1][0], d.positions[1][1], d.positions[1][2]};
                EXPECT_NEAR(so.valeur, Distance(s, p, q), 2e-3) << g;
                ++distances;
            }
            // Rock salt: six first neighbours of any atom, those of the
            // crystal even at the faces of the block.
            graine = g;
            Exercice c;
            if (s.reseau == RES_CUBIQUE_F && TirerExercice(EX_COORDINENCE, &graine, &c)) {
                Solution so;
                ASSERT_EQ(CalculerSolution(c, &so), 1) << g;
                EXPECT_EQ(so.entiers[0], 6) << g;
                ++coordinences;
            }
        }
        EXPECT_GT(distances, 0);
        if (s.reseau == RES_CUBIQUE_F) {
            EXPECT_GT(coordinences, 0);
        }
    }
}
