// The scene redraw: small known structures built by the crystal model and
// painted into the off-screen bitmap, checked on its pixels and on the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "environnement_dessin.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "IMAGE.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "pilote_test.h"
#include "plateforme.h"

namespace {

const PfCouleur BLANC = PF_RGB(255, 255, 255);
constexpr int L = 1024, H = 768;

PfCouleur entree(int e) {
    PfCouleur c = 0;
    PfLirePalette(CurPal, e, 1, &c);
    return c & 0xFFFFFFu;
}
PfCouleur teinte(int code, int j) { return entree(j == 0 ? code : EntreeTeinte(code, j)); }

// Every colour the palette gives code c (base, shades, outline).
std::set<PfCouleur> couleurs_du_code(int code) {
    std::set<PfCouleur> s;
    for (int j = 0; j <= 27; ++j) s.insert(teinte(code, j));
    return s;
}

PfCouleur px(int x, int y) { return PfLirePixel(hdcmem, x, y) & 0xFFFFFFu; }

int compter(const std::set<PfCouleur>& couleurs) {
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            if (couleurs.count(px(x, y))) ++n;
    return n;
}

std::string rvb(PfCouleur c) {
    char t[32];
    std::snprintf(t, sizeof t, "(%d, %d, %d)", PF_ROUGE(c), PF_VERT(c), PF_BLEU(c));
    return t;
}

const auto* const environnement = ::testing::AddGlobalTestEnvironment(new EnvironnementDessin);

// Pixel distance from (x, y) to the segment from (x1, y1) to (x2, y2).
double distance_au_segment(double x, double y, double x1, double y1, double x2, double y2) {
    const double vx = x2 - x1, vy = y2 - y1, l2 = vx * vx + vy * vy;
    double t = l2 > 0 ? ((x - x1) * vx + (y - y1) * vy) / l2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (x1 + t * vx), y - (y1 + t * vy));
}

// Whether something else of the drawn scene than the edge i-j may cover
// (x, y): a displayed disc, or another displayed edge passing within a
// band's width.
bool couvert_ailleurs(int x, int y, int i, int j) {
    constexpr double BANDE = 6.0;
    for (int k = 1; k <= dernier_atome(); ++k) {
        if (!atome_affiche(k)) continue;
        if (std::hypot(x - atom[k].xec, y - atom[k].yec) <= RayonPixels(k) + 2) return true;
        for (const slien* p = atom[k].pt_lien; p; p = p->suiv) {
            const int m = p->num;
            if (m < k || !atome_affiche(m) || (k == i && m == j) || (k == j && m == i)) continue;
            if (distance_au_segment(x, y, atom[k].xec, atom[k].yec, atom[m].xec, atom[m].yec) <= BANDE) return true;
        }
    }
    return false;
}

// Lattice node at the reduced position (dx, dy, dz), each in -1..1.
int noeud(int dx, int dy, int dz) { return 1 + (dx + 1) + 3 * (dy + 1) + 9 * (dz + 1); }

int atome_en(float xr, float yr, float zr) {
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (atom[i].xr == xr && atom[i].yr == yr && atom[i].zr == zr) return i;
    return 0;
}

// A cubic P structure, a = 9, with its lattice node (motif entry 1, green),
// in one cell, exploded, normal rendering, on white, in a fresh bitmap.
class Scene : public ::testing::Test {
protected:
    void SetUp() override {
        initvar();
        hdcmem = PfCreerSurfaceMemoire(L, H);
        DefinirTrame(L, H);
        n_res = RES_CUBIQUE_P;
        Set_Mode_Reseau(n_res);
        a = b = c = 9.0f;
        Alpha = Beta = Gamma = 90;
        nbato_motif = 1;
        motif[1] = smotif{0, 0.0f, 0.0f, 0.0f, 1.5f, "Na", 1};
        nb_mail = 1;
        eclat = 2;
        type_aff = 'E';
        moderepresentation = 1;
        couleurdufond = 8;
    }
    void TearDown() override {
        PfDetruireSurface(hdcmem);
        hdcmem = nullptr;
    }
    void construire() {
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(0);
    }
    // Adds a typed motif atom.
    void ajouter_motif(float x, float y, float z, float rayon, int coul) {
        ++nbato_motif;
        motif[nbato_motif] = smotif{0, x, y, z, rayon, "Cl", coul};
    }
    void ajouter_liaison(int i, int j, int coul) {
        ++raj_liai;
        liai[raj_liai] = sliaison{i, j, coul, 0};
    }
};

}  // namespace

TEST_F(Scene, BackgroundFillsWithWhiteOrTheBaseColourOfTheCode) {
    struct Cas { int code; PfCouleur fond; };
    const Cas cas[] = {{8, BLANC}, {6, PF_RGB(190, 190, 190)}, {0, PF_RGB(50, 50, 255)}};
    for (const Cas& k : cas) {
        couleurdufond = k.code;
        construire();
        EXPECT_EQ(rvb(px(1, 1)), rvb(k.fond)) << "code " << k.code;
        EXPECT_EQ(rvb(px(L - 2, H - 2)), rvb(k.fond)) << "code " << k.code;
    }
}

TEST_F(Scene, EdgesOfTheFirstCellAreOrangeOnlyWhenSeveralCellsAreShown) {
    for (int mailles = 1; mailles <= 2; ++mailles) {
        SCOPED_TRACE("nb_mail " + std::to_string(mailles));
        nb_mail = mailles;
        construire();
        int orange = 0, noir = 0;
        for (int i = 1; i <= 27; ++i)
            for (const slien* p = atom[i].pt_lien; p; p = p->suiv) {
                const int j = p->num;
                if (j < i || atom[i].samaille > nb_mail || atom[j].samaille > nb_mail) continue;
                const bool premiere = atom[i].samaille == 1 && atom[j].samaille == 1;
                const PfCouleur attendu = (premiere && mailles > 1) ? teinte(4, 6) : teinte(7, 6);
                // The band shows its shade 6 at every point of its axis that
                // no other edge or disc of the picture covers; there are such
                // points on every edge of this view.
                int libres = 0;
                for (int q = 1; q <= 19; ++q) {
                    const int x = atom[i].xec + (atom[j].xec - atom[i].xec) * q / 20;
                    const int y = atom[i].yec + (atom[j].yec - atom[i].yec) * q / 20;
                    if (couvert_ailleurs(x, y, i, j)) continue;
                    ++libres;
                    EXPECT_EQ(rvb(px(x, y)), rvb(attendu)) << "edge " << i << "-" << j << " at " << q << "/20";
                }
                EXPECT_GE(libres, 5) << "edge " << i << "-" << j;
                (attendu == teinte(4, 6) ? orange : noir)++;
            }
        EXPECT_EQ(orange, mailles == 1 ? 0 : 12);
        EXPECT_EQ(noir, mailles == 1 ? 12 : 8);
    }
}

TEST_F(Scene, CompactViewDrawsNoEdgeAndExplodedViewDoes) {
    const std::set<PfCouleur> aretes = {teinte(7, 6), entree(EntreeContour(7))};
    construire();
    EXPECT_GT(compter(aretes), 0);
    type_aff = 'C';
    eclat = 1;
    construire();
    EXPECT_EQ(compter(aretes), 0);
    EXPECT_GT(compter(couleurs_du_code(1)), 0);
}

TEST_F(Scene, SkeletonDrawsEdgesAndLabelsWithoutDiscs) {
    motif[1].coul = 3;  // red atoms: their symbols are blue
    drap_symb = 1;
    construire();
    EXPECT_GT(compter(couleurs_du_code(3)), 0);
    moderepresentation = 3;
    Affichage(0);
    EXPECT_EQ(compter(couleurs_du_code(3)), 0);
    EXPECT_GT(compter({teinte(7, 6)}), 0);
    const int symboles = compter({PF_RGB(0, 0, 255)});
    EXPECT_GT(symboles, 0);
    // Symbols are for real structures only (the axis names keep the colour
    // of the last label).
    drap_rel = 1;
    Affichage(0);
    EXPECT_LT(compter({PF_RGB(0, 0, 255)}), symboles);
}

TEST_F(Scene, AddedBondIsDrawnOnlyBetweenDisplayedAtoms) {
    ajouter_motif(0.5f, 0.5f, 0.5f, 1.0f, 0);
    const std::set<PfCouleur> rose = couleurs_du_code(5);
    struct Cas { const char* nom; float x; int mailles; bool efface; bool dessine; };
    const Cas cas[] = {
        {"both shown", 0.5f, 1, false, true},
        {"other end erased", 0.5f, 1, true, false},
        {"other end in a hidden cell", -0.5f, 1, false, false},
        {"that cell shown", -0.5f, 2, false, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        nb_mail = k.mailles;
        raj_liai = 0;
        construire();
        const int centre = atome_en(k.x, 0.5f, 0.5f);
        ASSERT_GT(centre, 0);
        ajouter_liaison(noeud(0, 0, 0), centre, 5);
        if (k.efface) atom[centre].visi = 0;
        Affichage(0);
        EXPECT_EQ(compter(rose) > 0, k.dessine);
    }
}

// A bond added to an atom of a longer list (cubic I: 35 atoms) does not
// survive a change to a lattice with fewer (cubic P: 27): the rebuild drops
// it and nothing is drawn to where that atom was.
TEST_F(Scene, AnAddedBondToAnAtomThatNoLongerExistsIsDropped) {
    n_res = RES_CUBIQUE_I;
    Set_Mode_Reseau(n_res);
    construire();
    ASSERT_EQ(nb_atomax, 35);
    const std::set<PfCouleur> rose = couleurs_du_code(5);
    raj_liai = 0;
    ajouter_liaison(noeud(0, 0, 0), 35, 5);
    ajouter_liaison(noeud(0, 0, 0), noeud(1, 1, 1), 5);
    Affichage(0);
    ASSERT_GT(compter(rose), 0);
    n_res = RES_CUBIQUE_P;
    Set_Mode_Reseau(n_res);
    construire();
    ASSERT_EQ(nb_atomax, 27);
    EXPECT_EQ(raj_liai, 1);
    EXPECT_EQ(liai[1].arr, noeud(1, 1, 1));
    // Even a bond that reached the drawing would be bounded by the list.
    raj_liai = 0;
    ajouter_liaison(noeud(0, 0, 0), 35, 5);
    Affichage(0);
    EXPECT_EQ(compter(rose), 0);
    raj_liai = 0;
}

// Values no cell can hold are refused where they enter; the pixel
// arithmetic stays defined for any that still reach it (an atom far away,
// a huge radius in the exploded view, with bonds).
TEST_F(Scene, ExtremeValuesDrawWithoutOverflow) {
    struct Cas { const char* nom; float rayon, x; };
    const Cas cas[] = {
        {"a huge radius in the exploded view", 1.0e38f, 0.5f},
        {"an added atom a thousand billion cells away", 1.0f, 1.0e15f},
    };
    for (const Cas& k : cas)
        for (int rendu : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << k.nom << ", rendering " << rendu);
            nbato_motif = 1;
            ajouter_motif(0.5f, 0.5f, 0.5f, k.rayon, 0);
            moderepresentation = rendu;
            raj_ato = raj_liai = 0;
            construire();
            // An added atom, bonded to a node.
            atom[nb_atomax + 1] = atom[nb_atomax];
            atom[nb_atomax + 1].pt_lien = nullptr;
            atom[nb_atomax + 1].xr = k.x;
            raj_ato = 1;
            ajouter_liaison(noeud(0, 0, 0), nb_atomax + 1, 5);
            construire();
            ASSERT_EQ(raj_ato, 1);
            ASSERT_EQ(atom[nb_atomax + 1].xr, k.x);
            for (int i = 1; i <= nb_atomax + raj_ato; ++i) {
                EXPECT_LE(std::abs(atom[i].xec), PIXEL_LIMITE);
                EXPECT_LE(std::abs(atom[i].yec), PIXEL_LIMITE);
            }
        }
    raj_liai = raj_ato = 0;
    moderepresentation = 1;
}

TEST_F(Scene, NearerAtomCoversTheFartherOne) {
    // Looking along -x, the nodes at x = 0 and x = 1 fall on the same pixel
    // (away from the axis names, which lie beyond the edges from the origin).
    phi = 0;
    teta = 0;
    construire();
    const int arriere = noeud(0, 1, 1), avant = noeud(1, 1, 1);
    ASSERT_EQ(atom[arriere].xec, atom[avant].xec);
    ASSERT_EQ(atom[arriere].yec, atom[avant].yec);
    atom[arriere].coul = 0;
    atom[avant].coul = 3;
    Affichage(0);
    EXPECT_EQ(rvb(px(atom[avant].xec, atom[avant].yec)), rvb(teinte(3, 17)));
    // Seen from the other side, the other node is in front.
    teta = 180;
    drap_chang_vue = 1;
    Affichage(0);
    EXPECT_EQ(rvb(px(atom[arriere].xec, atom[arriere].yec)), rvb(teinte(0, 17)));
}

TEST_F(Scene, EachFlagTriggersOnlyItsOwnRecomputation) {
    enum Drapeau { AUCUN, ZOOM, VUE, NB_MAIL, NOUV };
    struct Cas { const char* nom; Drapeau drapeau; bool reconstruit, reprojete, reechelonne; };
    const Cas cas[] = {
        {"none", AUCUN, false, false, false},
        {"drap_chang_zoom", ZOOM, false, false, false},
        {"drap_chang_vue", VUE, false, true, false},
        {"drap_chang_nb_mail", NB_MAIL, false, true, true},
        {"drap_nouv_struct", NOUV, true, true, true},
    };
    const int temoin = noeud(1, 1, 1);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        phi = 15;
        zoompos = 100;
        construire();
        const float yp = atom[temoin].yp;  // follows phi
        const std::int32_t zoom_avant = zoom;
        const std::int32_t xec_avant = atom[temoin].xec;
        // Changes that only a flag makes the redraw take into account.
        phi = 40;
        zoompos = 150;
        atom[temoin].coul = 5;  // a rebuild copies the motif colour back
        switch (k.drapeau) {
            case AUCUN: break;
            case ZOOM: zoom = zoom_avant * 2; drap_chang_zoom = 1; break;
            case VUE: drap_chang_vue = 1; break;
            case NB_MAIL: CentrerMailles(1); drap_chang_nb_mail = 1; break;
            case NOUV: drap_nouv_struct = 1; break;
        }
        Affichage(0);
        EXPECT_EQ(atom[temoin].coul != 5, k.reconstruit);
        EXPECT_EQ(atom[temoin].yp != yp, k.reprojete);
        if (k.drapeau != ZOOM) EXPECT_EQ(zoom != zoom_avant, k.reechelonne);
        else EXPECT_NE(atom[temoin].xec, xec_avant);  // the pixels follow the new zoom
        EXPECT_EQ(drap_nouv_struct + drap_chang_nb_mail + drap_chang_vue + drap_chang_zoom, 0);
    }
}

TEST_F(Scene, NoStructureConsumesNothingPaintsNothingAndGivesTheCursorBack) {
    PfRemplir(hdcmem, 0, 0, L, H, PF_REMPLIR_NOIR);
    drap_saisie = 0;
    drap_chang_vue = 1;
    Affichage(1);
    EXPECT_EQ(px(L / 2, H / 2), PF_RGB(0, 0, 0));
    EXPECT_EQ(drap_chang_vue, 1);
    EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
    drap_chang_vue = 0;
}

TEST_F(Scene, EveryRedrawReleasesItsDrawingObjectsAndTheCursor) {
    ajouter_motif(0.5f, 0.5f, 0.5f, 1.0f, 3);
    nb_mail = 4;
    drap_symb = 1;
    drap_cote = 1;
    construire();
    ajouter_liaison(noeud(0, 0, 0), atome_en(0.5f, 0.5f, 0.5f), 2);
    ajouter_liaison(noeud(0, 0, 0), atome_en(-0.5f, -0.5f, -0.5f), 11);
    for (int mode = 1; mode <= 3; ++mode) {
        for (int fond : {8, 6}) {
            moderepresentation = mode;
            couleurdufond = fond;
            const int vivants = PfObjetsVivants();
            drap_chang_vue = 1;
            Affichage(1);
            EXPECT_EQ(PfObjetsVivants(), vivants) << "mode " << mode << ", background " << fond;
            EXPECT_EQ(PfCurseurAttenteAffiche(), 0);
        }
    }
}

TEST_F(Scene, TheViewWithHeightsLabelsEveryHeightOfAColumn) {
    // Looking down c at one cubic P cell with an atom at its centre: a
    // corner's column holds the heights 1 and 0 (two labels, one under the
    // other), the centre's column the height 0.5 alone (one label).
    ajouter_motif(0.5f, 0.5f, 0.5f, 0.5f, 3);
    nb_mail = 1;
    phi = 90;
    teta = 0;
    couleurdufond = 8;
    construire();
    drap_cote = 1;
    drap_chang_vue = 1;
    Affichage(1);
    drap_cote = 0;
    const int ligne = DecalageTexte(hdcmem, 13);
    // Label pixels (light grey) in the line k under an atom's pixel.
    auto gris = [&](int i, int k) {
        int n = 0;
        for (int y = atom[i].yec + k * ligne; y < atom[i].yec + (k + 1) * ligne; ++y)
            for (int x = atom[i].xec; x < atom[i].xec + 4 * ligne; ++x)
                n += (px(x, y) & 0xFFFFFF) == PF_RGB(230, 230, 230);
        return n;
    };
    const int coin = noeud(0, 0, 1), centre = atome_en(0.5f, 0.5f, 0.5f);
    ASSERT_GT(coin, 0);
    ASSERT_GT(centre, 0);
    EXPECT_GT(gris(coin, 0), 0);
    EXPECT_GT(gris(coin, 1), 0) << "the height 0 under the height 1";
    EXPECT_GT(gris(centre, 0), 0);
    EXPECT_EQ(gris(centre, 1), 0) << "one height, one label";
}

// The labels of the view with heights on a block of many columns, straight
// down c and a little off it (atoms of a column 0 to 2 pixels apart): the
// same label pixels as labels placed by the plain search in the test (each
// atom not yet in a column taken with every later one within 2 pixels of
// it), then the axes' names, which are drawn over them.
TEST_F(Scene, TheViewWithHeightsGroupsColumnsAsThePlainSearch) {
    ajouter_motif(0.0f, 0.0f, 0.5f, 0.4f, 3);
    ajouter_motif(0.5f, 0.5f, 0.25f, 0.4f, 4);
    ajouter_motif(0.5f, 0.5f, 0.75f, 0.4f, 5);
    ajouter_motif(0.25f, 0.5f, 0.1f, 0.3f, 6);
    nb_mail = 8;
    for (int essai = 0; essai < 12; ++essai) {
        // Straight down c and one or two degrees off it, four small zooms:
        // the atoms of a column 0 to 2 pixels apart, falling across the
        // squares of the search.
        const int phi_vue = 90 - essai % 3, zoom_vue = 20 + 9 * (essai / 3);
        SCOPED_TRACE("phi " + std::to_string(phi_vue) + ", zoom " + std::to_string(zoom_vue));
        phi = phi_vue;
        teta = 0;
        zoompos = zoom_vue;
        construire();
        drap_cote = 0;
        drap_chang_vue = 1;
        Affichage(1);
        const int ligne = DecalageTexte(hdcmem, 13);
        const int n = dernier_atome();
        std::vector<char> vu((size_t)n + 1, 0);
        int colonnes_de_plusieurs = 0, decales = 0;
        for (int i = 1; i <= n; ++i) {
            if (vu[(size_t)i] || !atome_affiche(i)) continue;
            std::vector<int> colonne;
            for (int j = i; j <= n; ++j)
                if (!vu[(size_t)j] && atome_affiche(j) && std::abs(atom[j].xec - atom[i].xec) <= 2 &&
                    std::abs(atom[j].yec - atom[i].yec) <= 2) {
                    vu[(size_t)j] = 1;
                    colonne.push_back(j);
                }
            std::sort(colonne.begin(), colonne.end(), [](int x, int y) { return atom[x].zr > atom[y].zr; });
            std::set<std::string> ecrites;
            int k = 0;
            for (int j : colonne) {
                char texte[32];
                std::snprintf(texte, sizeof texte, "%4.2f", (double)atom[j].zr);
                if (!ecrites.insert(texte).second) continue;
                AfficherCote(hdcmem, atom[i].xec, atom[i].yec + k * ligne, j);
                ++k;
            }
            colonnes_de_plusieurs += k > 1;
            for (int j : colonne) if (atom[j].xec != atom[i].xec || atom[j].yec != atom[i].yec) ++decales;
        }
        EXPECT_GT(colonnes_de_plusieurs, 10);
        if (phi_vue != 90) {
            EXPECT_GT(decales, 10) << "atoms of a column a pixel or two apart";
        }
        drap_cote = 1;
        AfficherAxes(hdcmem, couleurdufond);  // drawn over the labels (without c)
        std::vector<PfCouleur> attendu;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < L; ++x) attendu.push_back(px(x, y));
        drap_cote = 1;
        drap_chang_vue = 1;
        Affichage(1);
        drap_cote = 0;
        long differents = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < L; ++x) {
                // The labels' light grey (the label of c, drawn in the
                // frame without heights under the test's labels, is not).
                const bool vu_gris = px(x, y) == PF_RGB(230, 230, 230);
                const bool attendu_gris = attendu[(size_t)y * L + x] == PF_RGB(230, 230, 230);
                if (vu_gris != attendu_gris && differents++ < 3)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << rvb(px(x, y)) << " instead of "
                                  << rvb(attendu[(size_t)y * L + x]);
            }
        EXPECT_EQ(differents, 0);
    }
}

TEST_F(Scene, BondBetweenAtomsOfTheSameDepthIsPaintedUnderBothDiscs) {
    // Looking down the c axis, every atom of a layer has the same depth; the
    // top layer (z = 1) is nearest and nothing covers it.
    ajouter_motif(0.5f, 0.0f, 0.0f, 1.0f, 0);
    phi = 90;
    teta = 0;
    construire();
    const int i = noeud(0, 0, 1), j = atome_en(0.5f, 0.0f, 1.0f);
    ASSERT_GT(j, 0);
    ASSERT_LE(std::fabs(atom[i].dist - atom[j].dist), 0.05f);
    ajouter_liaison(i, j, 5);
    Affichage(0);
    EXPECT_GT(compter(couleurs_du_code(5)), 0);
    // Inside each disc, on the line to the other atom, the disc is on top.
    for (int k : {i, j}) {
        const int autre = k == i ? j : i;
        const int r = RayonPixels(k);
        const double ux = atom[autre].xec - atom[k].xec, uy = atom[autre].yec - atom[k].yec;
        const double n = std::sqrt(ux * ux + uy * uy);
        const int x = atom[k].xec + (int)std::lround(0.75 * r * ux / n);
        const int y = atom[k].yec + (int)std::lround(0.75 * r * uy / n);
        EXPECT_EQ(rvb(px(x, y)), rvb(teinte(atom[k].coul, 17))) << "atom " << k;
    }
}

TEST_F(Scene, OwnRadiusAndUnchosenViewDivisor) {
    // An atom with its own radius is divided by the exploded factor like the
    // others; a state that never chose a view (eclat 0) draws undivided
    // radii instead of infinite ones.
    construire();
    const int i = noeud(1, 1, 1), autre = noeud(0, 0, 0);
    atom[i].rayon = 3.0f;
    // Twice the class radius of 1.5: a disc twice as large as its neighbour's.
    EXPECT_NEAR(RayonPixels(i), 2.0 * RayonPixels(autre), 1.0);
    EXPECT_GT(RayonPixels(autre), 5);
    eclat = 0;
    construire();
    EXPECT_NEAR(diam[1], 1.5f, 1e-4);
    EXPECT_GT(zoom, 0);
    EXPECT_GT(compter(couleurs_du_code(1)), 0);
}

TEST(MajLiai, ListsEachPairOnceAndStopsAt719) {
    std::int32_t n = 0;
    EXPECT_EQ(maj_liai(&n, 5, 2), 1);
    EXPECT_EQ(tabliai[1].dep, 2);
    EXPECT_EQ(tabliai[1].arr, 5);
    EXPECT_EQ(maj_liai(&n, 2, 5), 0);
    EXPECT_EQ(maj_liai(&n, 5, 2), 0);
    EXPECT_EQ(maj_liai(&n, 5, 3), 1);
    EXPECT_EQ(n, 2);
    for (int k = 3; k <= NB_MAX_TABLIAI; ++k) ASSERT_EQ(maj_liai(&n, 1000, 1000 + k), 1);
    EXPECT_EQ(n, NB_MAX_TABLIAI);
    EXPECT_EQ(maj_liai(&n, 1, 2), 0);
    EXPECT_EQ(n, NB_MAX_TABLIAI);
    EXPECT_EQ(tabliai[0].dep, 0);
}

// Frame after frame (the list emptied between them, or left as it is), a
// pair is listed once per frame: the answers are those of a scan of the list.
TEST(MajLiai, AnswersThoseOfAScanFrameAfterFrame) {
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> atome(1, 60);
    std::int32_t n = 0;
    for (int image = 0; image < 40; ++image) {
        if (image % 5 != 4) n = 0;  // a new frame; now and then the list goes on
        for (int q = 0; q < 400; ++q) {
            const int i = atome(gen), j = atome(gen);
            const int a = std::min(i, j), b = std::max(i, j);
            bool liste = false;
            for (int k = 1; k <= n; ++k) liste = liste || (tabliai[k].dep == a && tabliai[k].arr == b);
            const std::int32_t avant = n;
            const int attendu = (!liste && avant < NB_MAX_TABLIAI) ? 1 : 0;
            ASSERT_EQ(maj_liai(&n, i, j), attendu) << "frame " << image << ", pair " << a << "-" << b;
            ASSERT_EQ(n, avant + attendu);
        }
    }
}

TEST_F(Scene, AxisNamesFollowTheCellCountAndTheDimensionedProjection) {
    construire();
    // The black pixels of a white picture after `dessin`.
    auto noirs = [&](const std::function<void()>& dessin) {
        PfRemplir(hdcmem, 0, 0, L, H, PF_REMPLIR_BLANC);
        dessin();
        std::set<int> r;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < L; ++x)
                if (px(x, y) == PF_RGB(0, 0, 0)) r.insert(y * L + x);
        return r;
    };
    // What the names must be: each letter 3 pixels left of and 7 above the
    // end of its axis, which runs past the cell by 1.25 drawn radii of the
    // node; c (or Z) is left out of the view with heights.
    auto attendu = [&](const char* noms, bool cote) {
        return noirs([&] {
            PfFondTransparent(hdcmem, 1);
            const float longueurs[3] = {a, b, c};
            for (int n = 0; n < (cote ? 2 : 3); ++n) {
                float r[3] = {0, 0, 0};
                r[n] = 1.0f + 1.25f * diam[1] / longueurs[n];
                float xc, yc, zc, xp, yp, d;
                std::int32_t xe, ye;
                res_a_cartesien(r[0], r[1], r[2], &xc, &yc, &zc);
                cartesien_a_proj(xc + dx, yc + dy, zc + dz, &xp, &yp, &d);
                projection_a_ecran(xp, yp, &xe, &ye);
                PfTexte(hdcmem, xe - 3, ye - 7, noms + n, 1);
            }
        });
    };
    const std::set<int> abc = noirs([] { AfficherAxes(hdcmem); });
    EXPECT_FALSE(abc.empty());
    EXPECT_EQ(abc, attendu("abc", false));
    drap_cote = 1;
    EXPECT_EQ(noirs([] { AfficherAxes(hdcmem); }), attendu("abc", true));
    drap_cote = 0;
    // The same places, named X, Y, Z when several cells are shown.
    nb_mail = 2;
    const std::set<int> xyz = noirs([] { AfficherAxes(hdcmem); });
    EXPECT_EQ(xyz, attendu("XYZ", false));
    EXPECT_NE(xyz, abc);
}

TEST_F(Scene, AxisNamesStandOutFromEveryBackgroundWhateverLabelWasDrawnLast) {
    construire();
    auto luminance = [](PfCouleur p) { return 0.299 * PF_ROUGE(p) + 0.587 * PF_VERT(p) + 0.114 * PF_BLEU(p); };
    // The colours a label drawn before may leave in the target: a height
    // (light grey), a symbol (red, blue), none yet (black).
    const PfCouleur laissees[] = {PF_RGB(230, 230, 230), PF_RGB(255, 0, 0), PF_RGB(0, 0, 255), PF_RGB(0, 0, 0)};
    for (int fond = 0; fond <= 8; ++fond)
        for (PfCouleur laissee : laissees) {
            SCOPED_TRACE(::testing::Message() << "background " << fond << ", text left " << rvb(laissee));
            couleurdufond = fond;
            const PfCouleur f = fond == 8 ? BLANC : entree(fond);
            PfRemplir(hdcmem, 0, 0, L, H, PF_REMPLIR_BLANC);
            if (fond != 8) {
                HBROSSE prec = PfChoisirBrosse(hdcmem, Palette[fond][0]);
                HCRAYON crayon = PfChoisirCrayon(hdcmem, PfCrayonNul());
                PfRectangle(hdcmem, 0, 0, L + 1, H + 1);
                PfChoisirBrosse(hdcmem, prec);
                PfChoisirCrayon(hdcmem, crayon);
            }
            ASSERT_EQ(px(L / 2, H / 2), f);
            PfCouleurTexte(hdcmem, laissee);
            AfficherAxes(hdcmem);
            double contraste = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < L; ++x)
                    contraste = std::fmax(contraste, std::fabs(luminance(px(x, y)) - luminance(f)));
            EXPECT_GE(contraste, 120.0);
        }
}

TEST_F(Scene, LatticePreviewShowsTheNodesAndEdgesThenForgetsTheStructure) {
    motif[1].rayon = 2.0f;
    motif[1].coul = 6;
    Afficher_Reseau();
    EXPECT_EQ(drap_saisie, 0);
    EXPECT_EQ(nbato_motif, 1);
    EXPECT_FLOAT_EQ(motif[1].rayon, 0.4f);
    EXPECT_EQ(nb_atomax, 27);
    EXPECT_GT(compter(couleurs_du_code(1)), 0);
    EXPECT_GT(compter({teinte(7, 6)}), 0);
    // Nothing is redrawn while no structure exists.
    PfRemplir(hdcmem, 0, 0, L, H, PF_REMPLIR_NOIR);
    Affichage(0);
    EXPECT_EQ(px(L / 2, H / 2), PF_RGB(0, 0, 0));
}

TEST_F(Scene, MotifPreviewAddsTheTypedAtomsToTheFirstCell) {
    drap_rel = 1;
    eclat = 3;
    Afficher_Reseau();
    // Relative layout: entry 1 is the node, the typed atoms follow.
    motif[2] = smotif{0, 0.5f, 0.5f, 0.5f, 2.0f, "Inc", 3};
    motif[3] = smotif{0, 0.25f, 0.25f, 0.0f, 1.0f, "Inc", 0};
    aff_motif(2);
    EXPECT_EQ(raj_ato, 2);
    EXPECT_EQ(atom[nb_atomax + 1].typ, 2);
    EXPECT_EQ(atom[nb_atomax + 2].typ, 3);
    EXPECT_EQ(atom[nb_atomax + 2].samaille, 1);
    EXPECT_FLOAT_EQ(diam[1], 0.1f);
    EXPECT_NEAR(diam[2], 2.0f / 3.0f, 1e-5);
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(drap_chang_vue, 0);
    const int centre = nb_atomax + 1;
    EXPECT_EQ(rvb(px(atom[centre].xec, atom[centre].yec)), rvb(teinte(3, 17)));
    EXPECT_GT(compter(couleurs_du_code(0)), 0);
    // The node's disc against the typed atom's: 0.1 against 2 / 3.
    EXPECT_NEAR(RayonPixels(noeud(0, 0, 0)), RayonPixels(centre) * 0.1 / (2.0 / 3.0), 1.0);
    EXPECT_GT(RayonPixels(centre), 10);
}

// ---------------------------------------------------------------- the drawing window

namespace {

long proc_simple(HFEN fen, unsigned message, PfParam wParam, PfParam lParam) {
    return PfProcParDefaut(fen, message, wParam, lParam);
}

// A drawing window of 300 x 200 client pixels.
struct Fenetre {
    Fenetre() {
        static bool classe = false;
        if (!classe) classe = PfEnregistrerClasse("FenetreEssaiScene", proc_simple, 0, nullptr) == 1;
        hwnddraw = PfCreerFenetre("FenetreEssaiScene", "Dessin", PF_STYLE_VISIBLE, 0, 0, 300, 200, nullptr, 0, 0);
    }
    ~Fenetre() {
        if (PleinEcran && PfFenetreExiste(PleinEcran)) PfDetruireFenetre(PleinEcran);
        PleinEcran = nullptr;
        PfDetruireFenetre(hwnddraw);
        hwnddraw = nullptr;
    }
    PfCouleur pixel(int x, int y) {
        HSURF s = PfSurfaceFenetre(hwnddraw);
        const PfCouleur c = PfLirePixel(s, x, y) & 0xFFFFFFu;
        PfLibererSurface(hwnddraw, s);
        return c;
    }
};

}  // namespace

TEST_F(Scene, WindowShowsTheBitmapRegionShiftedByTheTranslation) {
    Fenetre f;
    ASSERT_NE(hwnddraw, nullptr);
    // A red pixel at the top left of the visible region, a blue one 10 pixels
    // to its left and 5 above.
    PfRemplir(hdcmem, 0, 0, L, H, PF_REMPLIR_BLANC);
    HBROSSE rouge = PfCreerBrosse(PF_RGB(255, 0, 0)), bleu = PfCreerBrosse(PF_RGB(0, 0, 255));
    PfCadre(hdcmem, L / 4, H / 4, L / 4 + 1, H / 4 + 1, rouge);
    PfCadre(hdcmem, L / 4 - 10, H / 4 - 5, L / 4 - 9, H / 4 - 4, bleu);
    HTrans = VTrans = 0;
    ReAffichage();
    EXPECT_EQ(rvb(f.pixel(0, 0)), rvb(PF_RGB(255, 0, 0)));
    HTrans = 10;
    VTrans = 5;
    ReAffichage();
    EXPECT_EQ(rvb(f.pixel(0, 0)), rvb(PF_RGB(0, 0, 255)));
    EXPECT_EQ(rvb(f.pixel(10, 5)), rvb(PF_RGB(255, 0, 0)));
    VideEcran();
    EXPECT_EQ(f.pixel(10, 5), BLANC);
    EXPECT_EQ(px(L / 4, H / 4), BLANC);
    HTrans = VTrans = 0;
    PfDetruireObjet(rouge);
    PfDetruireObjet(bleu);
}

TEST_F(Scene, NeighbourListOpensAtTheTopRightAndReplacesTheOpenWindow) {
    Fenetre f;
    longe = 1920;
    CreeInfoVoisins();
    ASSERT_NE(PleinEcran, nullptr);
    EXPECT_EQ(PfTestDialoguesOuverts().back(), "LISTE");
    HFEN premiere = PleinEcran;
    int x, y, l, h;
    PfPositionFenetre(PleinEcran, &x, &y, &l, &h);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(x + l, longe - 19);
    char texte[64];
    PfTexteControle(PleinEcran, ID_LISTE_ENTETE, texte, sizeof texte);
    EXPECT_STREQ(texte, "Num   Distance");
    EXPECT_NE(PfControle(PleinEcran, ID_LISTE_VOISINS), nullptr);
    // Moving it puts back the picture it covered in the drawing window.
    PfRemplir(hdcmem, 0, 0, L, H, PF_REMPLIR_BLANC);
    HSURF s = PfSurfaceFenetre(hwnddraw);
    PfRemplir(s, 0, 0, 300, 200, PF_REMPLIR_NOIR);
    PfLibererSurface(hwnddraw, s);
    PfEnvoyerMessage(PleinEcran, PF_DEPLACEMENT, 0, PF_FAIRE_PARAM(500, 40));
    EXPECT_EQ(f.pixel(5, 5), BLANC);
    // The redraw of a coordination display opens a new one in its place.
    drap_coord = 1;
    construire();
    drap_coord = 0;
    EXPECT_FALSE(PfFenetreExiste(premiere));
    ASSERT_NE(PleinEcran, nullptr);
    EXPECT_NE(PleinEcran, premiere);
    EXPECT_EQ(PfTestDialoguesOuverts().back(), "LISTE");
    // Its close box closes it and forgets it.
    HFEN seconde = PleinEcran;
    PfEnvoyerMessage(seconde, PF_FERMETURE, 0, 0);
    EXPECT_EQ(PleinEcran, nullptr);
    EXPECT_FALSE(PfFenetreExiste(seconde));
}
