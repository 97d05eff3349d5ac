// The block of cells beyond eight, on the real main window: the cells
// dialog sets the block; the atoms of a 3 x 3 x 3 or 3 x 3 x 1 block of a
// cubic F, a hexagonal and a triclinic structure are exactly those an
// enumeration written here finds; a plane's section and a family on the
// large block against the box cut written here; what names atoms (erased
// atoms, bonds) keeps them across a change of block; the file of a large
// block reads back the same; undo; the refusal of a block the atom table
// would not hold.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BLOC.h"
#include "DIVERS.h"
#include "EXERCICES.h"
#include "Gesfic3.h"
#include "HISTORIQUE.h"
#include "PLAN2.h"
#include "REPRESEN.h"
#include "IMAGE.h"
#include "MESURE.h"
#include "SITE3.h"
#include "STEREO.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace {

constexpr int ID_NA = 1431, ID_NB = 1432, ID_NC = 1433;

bool Coche(int id) { return PfMenuCoche(PfMenuFenetre(hwnd), id) == 1; }

// The block chosen through the menu item and its dialog, as a user does.
bool ChoisirBloc(int na, int nb, int nc) {
    PfTestRepondreDialogue("MAILLES", {PfTestTexte(ID_NA, std::to_string(na)), PfTestTexte(ID_NB, std::to_string(nb)),
                                       PfTestTexte(ID_NC, std::to_string(nc)), PfTestClic(PF_IDOK)});
    return ChoisirEtAttendre(ID_MAILLES_BLOC);
}

using Position = std::tuple<long, long, long>;
Position Cle(double x, double y, double z) {
    return {std::lround(x * 10000), std::lround(y * 10000), std::lround(z * 10000)};
}

// On each axis a block of n cells spans [-(n / 2), n - n / 2].
void Etendue(int n, int* bas, int* haut) {
    *bas = -(n / 2);
    *haut = *bas + n;
}

// Every lattice point of the motif (each typed atom with each centring
// translation, brought into [0, 1)) moved by every whole offset that keeps
// it in the block: the positions a block of na x nb x nc cells holds.
std::multiset<Position> Enumerer(const std::vector<AtomeMotif>& motif_saisi, char centrage, int na, int nb, int nc) {
    std::vector<std::array<double, 3>> translations = {{0, 0, 0}};
    if (centrage == 'F') translations = {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
    if (centrage == 'I') translations = {{0, 0, 0}, {0.5, 0.5, 0.5}};
    int bas[3], haut[3];
    Etendue(na, &bas[0], &haut[0]);
    Etendue(nb, &bas[1], &haut[1]);
    Etendue(nc, &bas[2], &haut[2]);
    std::multiset<Position> r;
    for (const AtomeMotif& m : motif_saisi)
        for (const auto& t : translations) {
            double p[3] = {m.x + t[0], m.y + t[1], m.z + t[2]};
            for (double& v : p) v -= std::floor(v + 1e-9);
            for (int i = -10; i <= 10; ++i)
                for (int j = -10; j <= 10; ++j)
                    for (int k = -10; k <= 10; ++k) {
                        const double q[3] = {p[0] + i, p[1] + j, p[2] + k};
                        bool dedans = true;
                        for (int a = 0; a < 3; ++a) dedans = dedans && q[a] >= bas[a] - 1e-9 && q[a] <= haut[a] + 1e-9;
                        if (dedans) r.insert(Cle(q[0], q[1], q[2]));
                    }
        }
    return r;
}

// The positions of the atoms shown.
std::multiset<Position> Affiches() {
    std::multiset<Position> r;
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].samaille <= nb_mail && atom[i].visi) r.insert(Cle(atom[i].xr, atom[i].yr, atom[i].zr));
    return r;
}

// The section of the plane h x + k y + l z = t with the box: every point
// where an edge of the box (two corners differing in one coordinate) meets
// the plane, each once.
std::set<Position> CoupeBoite(int h, int k, int l, int t, const int bas[3], const int haut[3]) {
    std::set<Position> r;
    auto f = [&](const double* p) { return h * p[0] + k * p[1] + l * p[2] - t; };
    for (int coin = 0; coin < 8; ++coin)
        for (int axe = 0; axe < 3; ++axe) {
            if (coin & (1 << axe)) continue;
            double p[3], q[3];
            for (int a = 0; a < 3; ++a) p[a] = q[a] = (coin & (1 << a)) ? haut[a] : bas[a];
            q[axe] = haut[axe];
            const double fp = f(p), fq = f(q);
            if (fp * fq > 0) continue;
            if (fp == fq) {  // the edge lies in the plane: both ends
                r.insert(Cle(p[0], p[1], p[2]));
                r.insert(Cle(q[0], q[1], q[2]));
                continue;
            }
            const double s = fp / (fp - fq);
            double m[3];
            for (int a = 0; a < 3; ++a) m[a] = p[a] + s * (q[a] - p[a]);
            r.insert(Cle(m[0], m[1], m[2]));
        }
    return r;
}

class Bloc_ : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        PfTestReponseParDefaut(PF_IDOK);
    }
};
using MenuBloc = Bloc_;

struct Structure {
    const char* nom;
    int reseau;
    float a, b, c;
    double alpha, beta, gamma;
    char centrage;
    std::vector<AtomeMotif> motif;
};

const Structure STRUCTURES[] = {
    {"cubic F (rock salt)", RES_CUBIQUE_F, 5.6f, 5.6f, 5.6f, 90, 90, 90, 'F',
     {{0, 0, 0, 1.0f, "Na"}, {0.5f, 0, 0, 1.2f, "Cl"}}},
    {"hexagonal", RES_HEXAGONAL_P, 3.0f, 3.0f, 5.0f, 90, 90, 120, 'P',
     {{0, 0, 0, 0.6f, "Mg"}, {1.0f / 3, 2.0f / 3, 0.5f, 0.6f, "Mg"}}},
    {"triclinic", RES_TRICLINIQUE_P, 3.0f, 4.0f, 5.0f, 70, 80, 100, 'P',
     {{0, 0, 0, 0.5f, "Cu"}, {0.2f, 0.3f, 0.4f, 0.5f, "O"}, {0.5f, 0.5f, 0, 0.5f, "O"}}},
};

void Poser(const Structure& s) {
    StructureDeMotif(s.reseau, s.a, s.b, s.c, s.motif);
    Alpha = s.alpha;
    Beta = s.beta;
    Gamma = s.gamma;
    drap_nouv_struct = 1;
    Affichage(1);
    InitLeMenu(0);
    ActiverOptions();
}

}  // namespace

TEST_F(MenuBloc, LeDialogueChoisitLeBlocEtLesQuatrePremiersRestentCeuxDesMenus) {
    Poser(STRUCTURES[0]);
    ASSERT_TRUE(ChoisirBloc(3, 3, 1));
    EXPECT_EQ(nb_mail, NB_MAIL_BLOC);
    EXPECT_EQ(BlocAffiche(), (Bloc{3, 3, 1}));
    EXPECT_TRUE(Coche(ID_MAILLES_BLOC));
    for (int id = 1401; id <= 1404; ++id) EXPECT_FALSE(Coche(id)) << id;

    // The dialog opens on the block shown; 2 x 2 x 2 is the block of
    // "&8 mailles", with its list and numbers.
    std::string ouvert;
    PfTestRepondreDialogue("MAILLES", {PfTestFonction([&](HFEN d) {
                                           char t[3][8];
                                           for (int k = 0; k < 3; ++k) PfTexteControle(d, ID_NA + k, t[k], 8);
                                           ouvert = std::string(t[0]) + t[1] + t[2];
                                       }),
                                       PfTestTexte(ID_NC, "2"), PfTestTexte(ID_NA, "2"), PfTestTexte(ID_NB, "2"),
                                       PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(ID_MAILLES_BLOC));
    EXPECT_EQ(ouvert, "331");
    EXPECT_EQ(nb_mail, 4);
    EXPECT_TRUE(Coche(1404));
    EXPECT_FALSE(Coche(ID_MAILLES_BLOC));
    EXPECT_EQ(nb_atomax, (int)Enumerer(STRUCTURES[0].motif, 'F', 2, 2, 2).size());

    // A count outside 1..5 is refused naming the axis and the limit; the
    // dialog stays open and, cancelled, changes nothing.
    PfTestViderJournal();
    bool encore_ouvert = false;
    PfTestRepondreDialogue("MAILLES", {PfTestTexte(ID_NB, "6"), PfTestClic(PF_IDOK),
                                       PfTestFonction([&](HFEN d) { encore_ouvert = d != nullptr; }),
                                       PfTestClic(PF_IDANNULER)});
    ASSERT_TRUE(ChoisirEtAttendre(ID_MAILLES_BLOC));
    EXPECT_TRUE(encore_ouvert);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find(" b "), std::string::npos) << PfTestJournal()[0].texte;
    EXPECT_NE(PfTestJournal()[0].texte.find("5"), std::string::npos) << PfTestJournal()[0].texte;
    EXPECT_EQ(nb_mail, 4);

    // Back to one cell by its item: the list of the eight cells, one shown.
    ASSERT_TRUE(ChoisirBloc(4, 1, 2));
    EXPECT_EQ(nb_mail, NB_MAIL_BLOC);
    ASSERT_TRUE(ChoisirEtAttendre(1401));
    EXPECT_EQ(nb_mail, 1);
    EXPECT_EQ(nb_atomax, (int)Enumerer(STRUCTURES[0].motif, 'F', 2, 2, 2).size());
    EXPECT_TRUE(Coche(1401));
    EXPECT_FALSE(Coche(ID_MAILLES_BLOC));
}

TEST_F(MenuBloc, LesAtomesDuBlocSontCeuxDeLEnumeration) {
    struct Taille {
        int na, nb, nc;
    };
    for (const Structure& s : STRUCTURES)
        for (const Taille& t : {Taille{3, 3, 3}, Taille{3, 3, 1}, Taille{1, 4, 2}, Taille{5, 2, 3}}) {
            SCOPED_TRACE(::testing::Message() << s.nom << " " << t.na << " x " << t.nb << " x " << t.nc);
            Poser(s);
            ASSERT_TRUE(ChoisirBloc(t.na, t.nb, t.nc));
            const std::multiset<Position> attendu = Enumerer(s.motif, s.centrage, t.na, t.nb, t.nc);
            EXPECT_EQ(nb_atomax, (int)attendu.size());
            EXPECT_TRUE(Affiches() == attendu);
            // The nodes first, (na + 1)(nb + 1)(nc + 1) of them, each with its
            // edges to the nodes one cell away along an axis.
            const int noeuds = (t.na + 1) * (t.nb + 1) * (t.nc + 1);
            for (int i = 1; i <= noeuds; ++i) {
                EXPECT_EQ(atom[i].typ, 1) << i;
                std::set<Position> voisins, attendus;
                for (slien* l = atom[i].pt_lien; l; l = l->suiv)
                    voisins.insert(Cle(atom[l->num].xr, atom[l->num].yr, atom[l->num].zr));
                for (int j = 1; j <= noeuds; ++j) {
                    const double d = std::fabs(atom[j].xr - atom[i].xr) + std::fabs(atom[j].yr - atom[i].yr) +
                                     std::fabs(atom[j].zr - atom[i].zr);
                    if (std::fabs(d - 1.0) < 1e-9) attendus.insert(Cle(atom[j].xr, atom[j].yr, atom[j].zr));
                }
                EXPECT_TRUE(voisins == attendus) << i;
            }
            // Only the edges of the first cell are orange.
            for (int i = 1; i <= noeuds; ++i) {
                const bool premiere = atom[i].xr >= 0 && atom[i].xr <= 1 && atom[i].yr >= 0 && atom[i].yr <= 1 &&
                                      atom[i].zr >= 0 && atom[i].zr <= 1;
                EXPECT_EQ(atom[i].samaille == 1, premiere) << i;
            }
            // Centred: the middle of the block is at the cartesian origin.
            double m[3] = {0, 0, 0};
            for (int i = 1; i <= noeuds; ++i) {
                m[0] += atom[i].xc;
                m[1] += atom[i].yc;
                m[2] += atom[i].zc;
            }
            for (double v : m) EXPECT_NEAR(v / noeuds, 0.0, 1e-3);
        }
}

TEST_F(MenuBloc, LaSectionDUnPlanEtLaFamilleSurLeGrandBloc) {
    struct Plan {
        int h, k, l, t;
    };
    const Plan plans[] = {{1, 0, 0, 2}, {1, 1, 1, 1}, {1, 2, -1, 3}, {0, 1, 1, -2}, {2, -1, 3, 0}, {1, 1, 0, 2}};
    struct Taille {
        int na, nb, nc;
    };
    for (const Taille& tb : {Taille{3, 3, 3}, Taille{3, 3, 1}, Taille{5, 1, 4}}) {
        Poser(STRUCTURES[2]);
        ASSERT_TRUE(ChoisirBloc(tb.na, tb.nb, tb.nc));
        int bas[3], haut[3];
        Etendue(tb.na, &bas[0], &haut[0]);
        Etendue(tb.nb, &bas[1], &haut[1]);
        Etendue(tb.nc, &bas[2], &haut[2]);
        for (const Plan& p : plans) {
            SCOPED_TRACE(::testing::Message() << tb.na << tb.nb << tb.nc << " (" << p.h << " " << p.k << " " << p.l
                                              << ") t " << p.t);
            float x[12], y[12], z[12];
            const int n = intersection_plan_axes(p.h, p.k, p.l, p.t, x, y, z);
            std::set<Position> coupe;
            for (int v = 1; v <= n; ++v) coupe.insert(Cle(x[v], y[v], z[v]));
            EXPECT_EQ(n, (int)coupe.size());
            EXPECT_TRUE(coupe == CoupeBoite(p.h, p.k, p.l, p.t, bas, haut));

            // The family: every t whose plane cuts the block in a polygon.
            std::vector<int> ts;
            for (int tt = -60; tt <= 60; ++tt)
                if (CoupeBoite(p.h, p.k, p.l, tt, bas, haut).size() >= 3) ts.push_back(tt);
            const int nb = calc_plan_fam(p.h, p.k, p.l);
            ASSERT_EQ(nb, (int)ts.size());
            for (int q = 1; q <= nb && q <= NB_MAX_PLANS_FAMILLE; ++q) EXPECT_EQ(t_fam[q], ts[(size_t)q - 1]) << q;
        }
    }
}

TEST_F(MenuBloc, LesAtomesNommesGardentLeurPlaceEtLeFichierSeRelit) {
    Poser(STRUCTURES[0]);
    ASSERT_TRUE(ChoisirEtAttendre(1404));
    auto trouver = [](double x, double y, double z) {
        for (int i = 1; i <= nb_atomax; ++i)
            if (Cle(atom[i].xr, atom[i].yr, atom[i].zr) == Cle(x, y, z)) return i;
        return 0;
    };
    // Erased: the Cl at (0.5, 0, 0) and the Na at (-1, -1, -1); a bond from
    // the origin to (0.5, 0.5, 0); atom (0, 0.5, 0.5) gets its own colour.
    const int efface = trouver(0.5, 0, 0), coin = trouver(-1, -1, -1), o = trouver(0, 0, 0), f = trouver(0.5, 0.5, 0);
    const int propre = trouver(0, 0.5, 0.5);
    ASSERT_TRUE(efface && coin && o && f && propre);
    nb_invisi = 2;
    invisi[1] = efface;
    invisi[2] = coin;
    raj_liai = 1;
    liai[1] = {o, f, 3, 0};
    atom[propre].coul = 5;
    drap_nouv_struct = 1;
    Affichage(1);
    atom[propre].coul = 5;

    // 3 x 3 x 1 holds neither the corner nor anything below z = 0.
    ASSERT_TRUE(ChoisirBloc(3, 3, 1));
    const int efface2 = trouver(0.5, 0, 0), o2 = trouver(0, 0, 0), f2 = trouver(0.5, 0.5, 0);
    ASSERT_TRUE(efface2 && o2 && f2);
    EXPECT_EQ(trouver(-1, -1, -1), 0);
    EXPECT_EQ(nb_invisi, 1);
    EXPECT_EQ(invisi[1], efface2);
    EXPECT_EQ(atom[efface2].visi, 0);
    for (int i = 1; i <= nb_atomax; ++i)
        if (i != efface2) {
            EXPECT_EQ(atom[i].visi, 1) << i;
        }
    ASSERT_EQ(raj_liai, 1);
    EXPECT_EQ(std::min(liai[1].dep, liai[1].arr), std::min(o2, f2));
    EXPECT_EQ(std::max(liai[1].dep, liai[1].arr), std::max(o2, f2));
    EXPECT_EQ(liai[1].coul, 3);
    EXPECT_EQ(atom[trouver(0, 0.5, 0.5)].coul, 5);

    // The file names the block; read again it gives the same structure and
    // the same bytes.
    const std::string texte = TexteEnregistrable();
    EXPECT_NE(texte.find("Nombre de maille    : 3 x 3 x 1\r\n"), std::string::npos);
    ASSERT_TRUE(ChoisirEtAttendre(1402));
    EXPECT_EQ(nb_mail, 2);
    ASSERT_EQ(RestaurerStructure(texte, phi, teta, zoompos), 1);
    EXPECT_EQ(nb_mail, NB_MAIL_BLOC);
    EXPECT_EQ(BlocAffiche(), (Bloc{3, 3, 1}));
    EXPECT_EQ(nb_atomax, (int)Enumerer(STRUCTURES[0].motif, 'F', 3, 3, 1).size());
    EXPECT_EQ(atom[trouver(0.5, 0, 0)].visi, 0);
    EXPECT_EQ(TexteEnregistrable(), texte);
}

TEST_F(MenuBloc, LAnnulationRevientAuBlocPrecedent) {
    Poser(STRUCTURES[1]);
    HistoriqueVider();
    ASSERT_TRUE(ChoisirEtAttendre(1403));
    ASSERT_TRUE(ChoisirBloc(3, 3, 2));
    ASSERT_TRUE(ChoisirBloc(5, 5, 5));
    EXPECT_EQ(BlocAffiche(), (Bloc{5, 5, 5}));
    ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
    EXPECT_EQ(BlocAffiche(), (Bloc{3, 3, 2}));
    EXPECT_EQ(nb_atomax, (int)Enumerer(STRUCTURES[1].motif, 'P', 3, 3, 2).size());
    ASSERT_TRUE(ChoisirEtAttendre(ID_ANNULER));
    EXPECT_EQ(nb_mail, 3);
    EXPECT_TRUE(Coche(1403));
    ASSERT_TRUE(ChoisirEtAttendre(ID_RETABLIR));
    EXPECT_EQ(BlocAffiche(), (Bloc{3, 3, 2}));
    EXPECT_TRUE(Coche(ID_MAILLES_BLOC));
}

TEST_F(MenuBloc, UnBlocQueLaTableNeTiendraitPasEstRefuseAvantDEtreConstruit) {
    // 799 atoms at general positions and the node: 125 images each in
    // 5 x 5 x 5 cells, with the 216 nodes 100,091 atoms.
    std::vector<AtomeMotif> m = {{0, 0, 0, 0.05f, "Na"}};
    for (int i = 1; i < 800; ++i) {
        const float x = 0.01f + 0.98f * (float)((i * 37) % 797) / 797.0f;
        const float y = 0.01f + 0.98f * (float)((i * 113) % 787) / 787.0f;
        const float z = 0.01f + 0.98f * (float)((i * 211) % 773) / 773.0f;
        m.push_back({x, y, z, 0.05f, "O"});
    }
    StructureDeMotif(RES_CUBIQUE_P, 40, 40, 40, m);
    InitLeMenu(0);
    ActiverOptions();
    ASSERT_EQ(nb_atomax, 27 + 799 * 8);
    ASSERT_TRUE(ChoisirEtAttendre(1402));
    const int avant = nb_atomax;
    PfTestViderJournal();
    ASSERT_TRUE(ChoisirBloc(5, 5, 5));
    ASSERT_EQ(PfTestJournal().size(), 1u);
    const std::string& t = PfTestJournal()[0].texte;
    EXPECT_NE(t.find("100091"), std::string::npos) << t;
    EXPECT_NE(t.find("100000"), std::string::npos) << t;
    EXPECT_NE(t.find("5 x 5 x 5"), std::string::npos) << t;
    EXPECT_EQ(nb_mail, 2);
    EXPECT_EQ(nb_atomax, avant);
    EXPECT_TRUE(Coche(1402));
    // One cell less along c fits: 799 x 100 + 180 atoms.
    ASSERT_TRUE(ChoisirBloc(5, 5, 4));
    EXPECT_EQ(nb_mail, NB_MAIL_BLOC);
    EXPECT_EQ(nb_atomax, 799 * 100 + 180);
}

TEST_F(MenuBloc, SurLeGrandBlocLaRangeeLeSiteLaFamilleLAnimationEtLaStereo) {
    const Structure& s = STRUCTURES[0];
    Poser(s);
    ASSERT_TRUE(ChoisirBloc(3, 3, 3));
    const std::multiset<Position> bloc = Enumerer(s.motif, s.centrage, 3, 3, 3);

    // The row [1 1 0] through the origin: every position of the block on it.
    PfTestRepondreDialogue("SAISIEUVW", {PfTestTexte(1708, "1"), PfTestTexte(1709, "1"), PfTestTexte(1710, "0"),
                                         PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1609));
    ASSERT_EQ(drap_rang, 1);
    int sur_la_rangee = 0;
    for (const Position& p : bloc)
        if (std::get<0>(p) == std::get<1>(p) && std::get<2>(p) == 0) ++sur_la_rangee;
    int liste = 0;
    while (liste < NB_MAX_IND && ind_rang[liste + 1] != 0) ++liste;
    EXPECT_EQ(liste, sur_la_rangee);
    EXPECT_EQ(sur_la_rangee, 7);  // from (-1, -1, 0) to (2, 2, 0) by halves
    ASSERT_TRUE(ChoisirEtAttendre(1611));

    // The first neighbours of a sodium inside the block: its six chlorines.
    const int centre = PremierCliquable([](int i) {
        return atom[i].typ == 1 && atom[i].xr > -0.6 && atom[i].xr < 1.6 && atom[i].yr > -0.6 && atom[i].yr < 1.6 &&
               atom[i].zr > -0.6 && atom[i].zr < 1.6;
    });
    ASSERT_NE(centre, 0);
    ASSERT_TRUE(ChoisirEtAttendre(1501, [centre] { CliquerAtome(centre); }, 20000));
    EXPECT_EQ(inde[1], centre);
    EXPECT_EQ(nb_voisins, 6);
    for (int k = 1; k <= nb_voisins; ++k) EXPECT_NEAR(dist_ato(centre, ind_env[k]), s.a / 2, 1e-3) << k;
    drap_site = 0;

    // The family (1 1 1) of the F lattice on the block: every plane that cuts
    // it in a polygon, each drawn.
    PfTestRepondreDialogue("SAISIEHKLT", {PfTestTexte(1704, "1"), PfTestTexte(1705, "1"), PfTestTexte(1706, "1"),
                                          PfTestTexte(1707, "0"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1601));
    ASSERT_TRUE(ChoisirEtAttendre(1605));
    ASSERT_EQ(drap_fam_plan, 1);
    int bas[3], haut[3];
    for (int a = 0; a < 3; ++a) Etendue(3, &bas[a], &haut[a]);
    int plans = 0;
    for (int tt = -10; tt <= 10; ++tt) plans += CoupeBoite(1, 1, 1, tt, bas, haut).size() >= 3;
    EXPECT_EQ(nb_plan, plans);
    EXPECT_EQ(plans, 8);  // t from -2 to 5
    // A change of block recomputes it: 8 cells.
    ASSERT_TRUE(ChoisirEtAttendre(1404));
    EXPECT_EQ(nb_plan, 5);
    ASSERT_TRUE(ChoisirBloc(3, 3, 3));
    EXPECT_EQ(nb_plan, plans);
    ASSERT_TRUE(ChoisirEtAttendre(1603));

    // The frames of an animation and the stereoscopic pair are drawn from
    // the whole block.
    nbimages = 4;
    anglerotation = 40;
    EXPECT_EQ(CaptureImages(), 4);
    LibererImages();
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    ASSERT_EQ(drap_stereo, 1);
    ASSERT_NE(hdcdroite, nullptr);
    int l = 0, h = 0, pixels = 0;
    PfTailleSurface(hdcdroite, &l, &h);
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < l; x += 4) pixels += PfLirePixel(hdcdroite, x, y) != PF_RGB(255, 255, 255);
    EXPECT_GT(pixels, 100);
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    EXPECT_EQ(drap_stereo, 0);
}

TEST(LigneDesMailles, LesValeursDesFichiersDAvantSeLisentCommeAvant) {
    struct Cas {
        const char* valeur;
        bool lue;
        int nbmail;
        Bloc bloc;
    };
    const Cas cas[] = {
        {"1", true, 1, {1, 1, 1}},          {"2", true, 2, {2, 1, 1}},         {"4", true, 3, {2, 2, 1}},
        {"8", true, 4, {2, 2, 2}},          {"8 x", true, 4, {2, 2, 2}},       {"3", false, 0, {}},
        {"27", false, 0, {}},               {"0", false, 0, {}},               {"", false, 0, {}},
        {"3 x 3", false, 0, {}},            {"3 x 3 x 1", true, NB_MAIL_BLOC, {3, 3, 1}},
        {"5X1x 4", true, NB_MAIL_BLOC, {5, 1, 4}},                             {"2 x 2 x 2", true, 4, {2, 2, 2}},
        {"1 x 1 x 1", true, 1, {1, 1, 1}},  {"3 x 3 x 6", false, 0, {}},       {"0 x 3 x 3", false, 0, {}},
        {"3 x 3 x 3 x", false, 0, {}},      {"3 x 3 x 10", false, 0, {}},      {"99999999999 x 1 x 1", false, 0, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.valeur);
        int nbmail = 0;
        Bloc bloc{};
        ASSERT_EQ(LireCellulesFichier(k.valeur, &nbmail, &bloc), k.lue);
        if (!k.lue) continue;
        EXPECT_EQ(nbmail, k.nbmail);
        EXPECT_EQ(bloc, k.bloc);
    }
}

TEST_F(MenuBloc, LeFichierDUnBlocQueLaTableNeTiendraitPasEstRefuse) {
    std::vector<AtomeMotif> m = {{0, 0, 0, 0.05f, "Na"}};
    for (int i = 1; i < 800; ++i)
        m.push_back({0.01f + 0.98f * (float)((i * 37) % 797) / 797.0f, 0.01f + 0.98f * (float)((i * 113) % 787) / 787.0f,
                     0.01f + 0.98f * (float)((i * 211) % 773) / 773.0f, 0.05f, "O"});
    StructureDeMotif(RES_CUBIQUE_P, 40, 40, 40, m);
    // Colour codes a file holds (the fixture numbers them in order).
    for (int i = 1; i <= nbato_motif; ++i) motif[i].coul = (i - 1) % 8;
    drap_nouv_struct = 1;
    Affichage(1);
    InitLeMenu(0);
    ActiverOptions();
    ASSERT_TRUE(ChoisirBloc(5, 5, 4));
    const std::string texte = TexteEnregistrable();
    const std::string ligne = "Nombre de maille    : 5 x 5 x 4\r\n";
    const std::size_t p = texte.find(ligne);
    ASSERT_NE(p, std::string::npos);
    std::string trop = texte;
    trop.replace(p, ligne.size(), "Nombre de maille    : 5 x 5 x 5\r\n");
    PfTestViderJournal();
    EXPECT_EQ(RestaurerStructure(trop, phi, teta, zoompos), 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find("100091"), std::string::npos) << PfTestJournal()[0].texte;
    EXPECT_NE(PfTestJournal()[0].texte.find("100000"), std::string::npos) << PfTestJournal()[0].texte;
    EXPECT_EQ(BlocAffiche(), (Bloc{5, 5, 4}));
    EXPECT_EQ(nb_atomax, 799 * 100 + 180);
    // A value no file of the program holds: its message, one cell.
    std::string inconnu = texte;
    inconnu.replace(p, ligne.size(), "Nombre de maille    : 27\r\n");
    PfTestViderJournal();
    EXPECT_EQ(RestaurerStructure(inconnu, phi, teta, zoompos), 1);
    EXPECT_EQ(nb_mail, 1);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, chaine(3083));
}

TEST_F(MenuBloc, LesExercicesAuHasardTirentDansLeGrandBloc) {
    Poser(STRUCTURES[0]);
    ASSERT_TRUE(ChoisirBloc(3, 3, 1));
    int bas[3], haut[3];
    Etendue(3, &bas[0], &haut[0]);
    Etendue(3, &bas[1], &haut[1]);
    Etendue(1, &bas[2], &haut[2]);
    bool au_dela = false;
    int plans = 0, rangees = 0;
    for (std::uint32_t g = 1; g <= 300; ++g) {
        std::uint32_t graine = g;
        Exercice e;
        if (TirerExercice(EX_PLAN, &graine, &e)) {
            ++plans;
            // Every intercept t / h with an axis is on an edge of the block
            // shown, so that it can be read on the picture.
            for (int a = 0; a < 3; ++a) {
                if (e.indices[a] == 0) continue;
                const double x = (double)e.t / e.indices[a];
                EXPECT_GE(x, bas[a] - 1e-9) << g;
                EXPECT_LE(x, haut[a] + 1e-9) << g;
                au_dela = au_dela || x > 1.0 + 1e-9;
            }
            EXPECT_GE(CoupeBoite(e.indices[0], e.indices[1], e.indices[2], e.t, bas, haut).size(), 3u) << g;
        }
        graine = g;
        Exercice r;
        if (TirerExercice(EX_RANGEE, &graine, &r)) {
            ++rangees;
            for (int k = 0; k < 2; ++k)
                for (int a = 0; a < 3; ++a) {
                    EXPECT_GE(r.positions[k][a], bas[a] - 1e-6) << g;
                    EXPECT_LE(r.positions[k][a], haut[a] + 1e-6) << g;
                }
        }
    }
    EXPECT_GT(plans, 0);
    EXPECT_GT(rangees, 0);
    // Planes the first cell alone could not show are drawn too.
    EXPECT_TRUE(au_dela);
}

TEST_F(MenuBloc, LesAtomesDeLaCompletionAuBordDuBlocSEnregistrentEtSeRelisent) {
    Poser(STRUCTURES[0]);
    ASSERT_TRUE(ChoisirBloc(3, 3, 1));
    // The sodium at the far top corner of the block: three of its six
    // chlorines lie outside it.
    const int coin = cherche_ind_ato(2, 2, 1);
    ASSERT_NE(coin, 0);
    EXPECT_EQ(atom[coin].samaille, CLASSE_BLOC);
    Completer_Site = 1;
    ajout_ato = 0;
    cherche_voisins_ref(1, coin, 0.0f);
    ASSERT_EQ(nb_voisins_ref, 6);
    nb_voisins = translater_site(centre_ref, coin, ind_env_ref, ind_env);
    Completer_Site = 0;
    EXPECT_EQ(nb_voisins, 6);
    ASSERT_EQ(raj_ato, 3);
    for (int i = nb_atomax + 1; i <= nb_atomax + raj_ato; ++i) {
        EXPECT_NEAR(dist_ato(coin, i), STRUCTURES[0].a / 2, 1e-3);
        EXPECT_EQ(atom[i].samaille, CLASSE_BLOC);
    }
    // Written with their class and read back as they are.
    const std::string texte = TexteEnregistrable();
    ASSERT_EQ(RestaurerStructure(texte, phi, teta, zoompos), 1);
    EXPECT_EQ(raj_ato, 3);
    EXPECT_EQ(TexteEnregistrable(), texte);
}

TEST_F(MenuBloc, SansMemoirePourLeGrandBlocRienNeChange) {
    Poser(STRUCTURES[0]);
    ASSERT_TRUE(ChoisirEtAttendre(1404));
    const int avant = nb_atomax;
    const std::string texte = TexteEnregistrable();
    PfTestViderJournal();
    // The growth of the atom table for 5 x 5 x 5 cells fails.
    PfTestEchecAllocation(1);
    ASSERT_TRUE(ChoisirBloc(5, 5, 5));
    PfTestEchecAllocation(0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    const int atomes = (int)Enumerer(STRUCTURES[0].motif, 'F', 5, 5, 5).size();
    EXPECT_NE(PfTestJournal()[0].texte.find(std::to_string(atomes)), std::string::npos) << PfTestJournal()[0].texte;
    EXPECT_EQ(nb_mail, 4);
    EXPECT_EQ(nb_atomax, avant);
    EXPECT_EQ(TexteEnregistrable(), texte);
    // With the memory, the block is built.
    ASSERT_TRUE(ChoisirBloc(5, 5, 5));
    EXPECT_EQ(nb_atomax, atomes);
}
