// The Representation menu and the stereoscopic view on the real main
// window, chosen from the menu as a user chooses them: the rendering group,
// the number of cells, the compact view of a relative structure, the class
// and single-atom radius and colour, the stereo pair (white background, the
// place of each eye for a gap, the parallax seen from above, the way back
// to the normal view) and the commands that leave the stereo view.
#include <cmath>
#include <vector>

#include "outils_textes.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MODIF.h"
#include "REPRESEN.h"
#include "STEREO.h"
#include "VISU2.h"
#include "test_winmain3_outils.h"

namespace {

constexpr PfCouleur BLANC = PF_RGB(255, 255, 255);
// The radius field of "SAISIERAYON".
constexpr int ID_RAYON = 102;

std::vector<PfCouleur> Image(HSURF s, int pas = 5) {
    int l = 0, h = 0;
    PfTailleSurface(s, &l, &h);
    std::vector<PfCouleur> v;
    for (int y = 0; y < h; y += pas)
        for (int x = 0; x < l; x += pas) v.push_back(PfLirePixel(s, x, y));
    return v;
}

// A mark in a corner of the bitmap, where no picture draws: a redraw paints
// the background over it.
void Marquer() { PfRemplir(hdcmem, 0, 0, 2, 2, PF_REMPLIR_NOIR); }
bool Marque() { return PfLirePixel(hdcmem, 0, 0) == PF_RGB(0, 0, 0); }

bool Coche(int id) { return PfMenuCoche(PfMenuFenetre(hwnd), id) == 1; }

void Echap() { PfTestPosterTouche(hwnddraw, PF_VK_ECHAP); }

class MenuRepresentation : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        erreurs_avant = PfTestErreurs().size();
        surfaces_avant = PfSurfacesVivantes();
        StructureCubique();
        InitLeMenu(0);
        ActiverOptions();
    }
    void TearDown() override {
        PfEntree e;
        while (PfLireEntree(nullptr, &e) != PF_ENTREE_AUCUNE) {
        }
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant) << PfTestErreurs().back();
        FenetrePrincipale::TearDown();
        EXPECT_EQ(hdcdroite, nullptr);
        EXPECT_EQ(hdcgauche, nullptr);
    }
    size_t erreurs_avant = 0;
    int surfaces_avant = 0;
};

// ---------------------------------------------------------------- rendering and cells

TEST_F(MenuRepresentation, UnRenduChoisiDeuxFoisNeRedessinePasEtLaisseLaCoche) {
    struct Cas { int item, mode; };
    for (const Cas& k : {Cas{1420, 1}, Cas{1419, 3}, Cas{1421, 2}}) {
        SCOPED_TRACE(k.item);
        Marquer();
        ASSERT_TRUE(ChoisirEtAttendre(k.item));
        EXPECT_EQ(moderepresentation, k.mode);
        EXPECT_FALSE(Marque()) << "the new rendering is drawn";
        for (int id : {1419, 1420, 1421}) EXPECT_EQ(Coche(id), id == k.item) << id;

        Marquer();
        ASSERT_TRUE(ChoisirEtAttendre(k.item));
        EXPECT_TRUE(Marque()) << "the same rendering is not drawn again";
        for (int id : {1419, 1420, 1421}) EXPECT_EQ(Coche(id), id == k.item) << id;
    }
}

TEST_F(MenuRepresentation, QuatreMaillesRecentreEtRemetALEchelle) {
    const float rapport_une = rapport;
    ASSERT_TRUE(ChoisirEtAttendre(1403));
    EXPECT_EQ(nb_mail, 3);
    EXPECT_TRUE(Coche(1403));
    EXPECT_FALSE(Coche(1401));
    // The 2 x 2 x 1 block of nodes is centred on the origin, and so on the
    // centre of the bitmap.
    double xc = 0, yc = 0, zc = 0, xe = 0, ye = 0;
    int n = 0;
    for (int i = 1; i <= NB_NOEUDS; ++i) {
        if (atom[i].samaille > nb_mail) continue;
        xc += atom[i].xc, yc += atom[i].yc, zc += atom[i].zc;
        xe += atom[i].xec, ye += atom[i].yec;
        ++n;
    }
    ASSERT_EQ(n, 18);
    EXPECT_NEAR(xc / n, 0.0, 1e-4);
    EXPECT_NEAR(yc / n, 0.0, 1e-4);
    EXPECT_NEAR(zc / n, 0.0, 1e-4);
    EXPECT_NEAR(xe / n, x2fen1 / 2.0, 1.0);
    EXPECT_NEAR(ye / n, y2fen1 / 2.0, 1.0);
    // Fitted again: a larger block gets a smaller scale, and the whole block
    // is in the window.
    EXPECT_LT(rapport, rapport_une);
    int l = 0, h = 0;
    PfTailleClient(hwnddraw, &l, &h);
    for (int i = 1; i <= NB_NOEUDS; ++i) {
        if (atom[i].samaille > nb_mail) continue;
        EXPECT_GE(XFenetre(i), 0) << i;
        EXPECT_LT(XFenetre(i), l) << i;
        EXPECT_GE(YFenetre(i), 0) << i;
        EXPECT_LT(YFenetre(i), h) << i;
    }
}

TEST_F(MenuRepresentation, CompactSurUneStructureRelativeRefuseMaisResteChoisi) {
    drap_rel = 1;
    // The middle of each edge of the cell, away from every disc.
    auto milieux_peints = [] {
        int peints = 0;
        for (int i = 1; i <= NB_NOEUDS; ++i)
            for (const slien* p = atom[i].pt_lien; p; p = p->suiv) {
                const int j = p->num;
                if (atom[i].samaille > 1 || atom[j].samaille > 1 || j < i) continue;
                const int x = (atom[i].xec + atom[j].xec) / 2, y = (atom[i].yec + atom[j].yec) / 2;
                bool couvert = false;
                for (int m = 1; m <= nb_atomax; ++m)
                    if (atom[m].samaille <= 1 && std::hypot(atom[m].xec - x, atom[m].yec - y) <= RayonPixels(m) + 2)
                        couvert = true;
                if (!couvert) peints += (PfLirePixel(hdcmem, x, y) & 0xFFFFFF) != BLANC;
            }
        return peints;
    };
    ASSERT_GT(milieux_peints(), 4) << "the exploded view draws the cell edges";
    PfTestViderJournal();
    Marquer();
    // The item is greyed for a relative structure in the exploded view; the
    // command still goes through the dispatch.
    PfPosterMessage(hwnd, PF_COMMANDE, PF_FAIRE_PARAM(1409, 0), 0);
    ASSERT_TRUE(PfTestAttendre([] { return !PfTestJournal().empty(); }));
    Pomper();
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3016)});
    EXPECT_EQ(PfTestJournal()[0].style, PF_MB_OK | PF_MB_ICONE_STOP | PF_MB_TACHE_MODALE);
    EXPECT_TRUE(Marque()) << "nothing is drawn after the refusal";
    EXPECT_EQ(type_aff, 'C');
    EXPECT_EQ(eclat, 1);
    EXPECT_TRUE(Coche(1409));
    EXPECT_FALSE(Coche(1405));
    // The next redraw (a zoom) shows the compact view: no edge.
    PfTestDefiler(hwndscale, PF_BARRE_CONTROLE, PF_SB_LIGNE_BAS, 0);
    Pomper();
    EXPECT_FALSE(Marque());
    EXPECT_EQ(milieux_peints(), 0);
}

TEST_F(MenuRepresentation, LeCompactRendLeSqueletteAuRenduDAvant) {
    ASSERT_TRUE(ChoisirEtAttendre(1420));
    ASSERT_TRUE(ChoisirEtAttendre(1419));
    ASSERT_TRUE(ChoisirEtAttendre(1409));
    EXPECT_EQ(type_aff, 'C');
    EXPECT_EQ(moderepresentation, 1);
    EXPECT_TRUE(Coche(1420));
    EXPECT_FALSE(Coche(1419));
    // The discs are drawn: the nearest atom's centre is coloured.
    const int i = rang[1];
    EXPECT_NE(PfLirePixel(hdcmem, atom[i].xec, atom[i].yec) & 0xFFFFFF, BLANC);
}

// ---------------------------------------------------------------- class and single atoms

TEST_F(MenuRepresentation, LaClasseRecoloreToutMaisLaisseLesRayonsPropres) {
    const int A = PremierCliquable([](int) { return true; });
    const int B = PremierCliquable([&](int i) { return i != A; });
    const int C = PremierCliquable([&](int i) { return i != A && i != B; });
    ASSERT_TRUE(A && B && C);

    // A gets its own colour, B its own radius.
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + 3), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1418, [&] { CliquerAtome(A); Echap(); }));
    EXPECT_EQ(atom[A].coul, 3);
    EXPECT_EQ(atom[C].coul, 0);
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "0,5"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1417, [&] { CliquerAtome(B); }));
    EXPECT_FLOAT_EQ(atom[B].rayon, 0.5f);

    // The class colour reaches A too.
    PfTestRepondreDialogue("COLORCHOICE", {PfTestClic(ID_COULEUR_PREMIERE + 1), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1416, [&] { CliquerAtome(C); }));
    EXPECT_EQ(motif[1].coul, 1);
    for (int i = 1; i <= nb_atomax; ++i) EXPECT_EQ(atom[i].coul, 1) << i;
    const PfCouleur centre = PfLirePixel(hdcmem, atom[A].xec, atom[A].yec);
    EXPECT_GT(PF_VERT(centre), PF_ROUGE(centre) + 60) << "A is drawn green";

    // The class radius leaves B's own; C's disc grows in proportion to the
    // radius, at the same scale.
    const int rayon_b = RayonPixels(B);
    const int rayon_c = RayonPixels(C);
    const float classe_avant = motif[1].rayon;
    ASSERT_GT(classe_avant, 0.0f);
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "1.5"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1415, [&] { CliquerAtome(C); }));
    EXPECT_FLOAT_EQ(motif[1].rayon, 1.5f);
    EXPECT_FLOAT_EQ(atom[B].rayon, 0.5f);
    EXPECT_EQ(RayonPixels(B), rayon_b);
    EXPECT_NEAR(RayonPixels(C), rayon_c * 1.5 / classe_avant, 1.0);
    EXPECT_GT(RayonPixels(C), 2 * rayon_b);
}

TEST_F(MenuRepresentation, UnRayonNegatifEstRefuse) {
    const int A = PremierCliquable([](int) { return true; });
    ASSERT_NE(A, 0);
    PfTestViderJournal();
    // Refused, the dialog comes back; cancelled, nothing changes.
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "-1"), PfTestClic(PF_IDOK)});
    PfTestRepondreDialogue("SAISIERAYON", {PfTestClic(PF_IDANNULER)});
    // The refusal names the value and the range: positive, at most half the
    // longest edge of the cell (or 4 in a relative structure).
    auto refus = [](float r) {
        char t[400];
        if (drap_rel == 1)
            std::snprintf(t, sizeof t, chaine(3843).c_str(), (double)r);
        else
            std::snprintf(t, sizeof t, chaine(3842).c_str(), (double)r, (double)(std::max({a, b, c}) / 2.0f));
        return std::string(t);
    };
    ASSERT_TRUE(ChoisirEtAttendre(1417, [&] { CliquerAtome(A); }));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{refus(-1.0f)});
    EXPECT_NE(textes_journal()[0].find("-1.000"), std::string::npos);
    EXPECT_FLOAT_EQ(atom[A].rayon, 0.0f);
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "-1"), PfTestClic(PF_IDOK)});
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "0.8"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1415, [&] { CliquerAtome(A); }));
    EXPECT_FLOAT_EQ(motif[1].rayon, 0.8f);
    // A radius no cell holds (beyond half the largest length) is refused as
    // the atom dialog and the file reader refuse it.
    PfTestViderJournal();
    PfTestRepondreDialogue("SAISIERAYON", {PfTestTexte(ID_RAYON, "99999"), PfTestClic(PF_IDOK)});
    PfTestRepondreDialogue("SAISIERAYON", {PfTestClic(PF_IDANNULER)});
    ASSERT_TRUE(ChoisirEtAttendre(1415, [&] { CliquerAtome(A); }));
    EXPECT_EQ(textes_journal(), std::vector<std::string>{refus(99999.0f)});
    EXPECT_FLOAT_EQ(motif[1].rayon, 0.8f);
}

// ---------------------------------------------------------------- stereoscopic view

TEST_F(MenuRepresentation, LaStereoPasseAuBlancEtRevientCommeAvant) {
    couleurdufond = 6;
    Affichage(1);
    const int teta_avant = teta, phi_avant = phi;
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    EXPECT_EQ(drap_stereo, 1);
    EXPECT_EQ(couleurdufond, 8);
    EXPECT_EQ(PfLirePixel(hdcmem, 0, 0), BLANC);
    EXPECT_TRUE(Coche(1422));
    EXPECT_TRUE(Coche(1421)) << "the rendering drawn keeps its mark";
    for (HFEN f : {hwndgap, hwndgapname, hwndgapval}) EXPECT_EQ(PfFenetreActive(f), 1);
    EXPECT_EQ(PfSurfacesVivantes(), surfaces_avant + 2);

    ASSERT_TRUE(ChoisirEtAttendre(1422));
    EXPECT_EQ(drap_stereo, 0);
    EXPECT_EQ(couleurdufond, 8) << "the grey does not come back";
    EXPECT_EQ(teta, teta_avant);
    EXPECT_EQ(phi, phi_avant);
    EXPECT_EQ(PfDefilLirePosition(hwnddraw, PF_BARRE_H), -teta_avant);
    EXPECT_EQ(TexteDe(hwndteta), std::to_string(teta_avant));
    EXPECT_FALSE(Coche(1422));
    EXPECT_TRUE(Coche(1421));
    for (HFEN f : {hwndgap, hwndgapname, hwndgapval}) EXPECT_EQ(PfFenetreActive(f), 0);
    EXPECT_EQ(PfSurfacesVivantes(), surfaces_avant);
    // The picture is the normal one at the same angles.
    const std::vector<PfCouleur> apres = Image(hdcmem);
    drap_chang_vue = 1;
    Affichage(1);
    EXPECT_EQ(apres, Image(hdcmem));
}

TEST_F(MenuRepresentation, LEcartPlaceLesDeuxYeuxSansLesRedessiner) {
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    ASSERT_NE(hdcgauche, nullptr);
    int W = 0, H = 0;
    PfTailleSurface(hdcgauche, &W, &H);
    EXPECT_EQ(W, x2fen1 / 2);
    EXPECT_EQ(H, y2fen1);
    // A mark in each eye: a recomposition shows it, a new drawing would not.
    PfRemplir(hdcgauche, 10, 10, 4, 4, PF_REMPLIR_NOIR);
    PfRemplir(hdcdroite, W - 14, 10, 4, 4, PF_REMPLIR_NOIR);
    for (int g : {0, 200, 37}) {
        SCOPED_TRACE(g);
        PfTestDefiler(hwndgap, PF_BARRE_CONTROLE, PF_SB_PISTE, g);
        Pomper(5);
        ASSERT_EQ(gappos, g);
        const int e = (int)std::floor((1.0 - g * 0.0025) * W * 0.5 + 0.5);
        if (g == 0) {
            EXPECT_EQ(e, W / 2);
        } else if (g == 200) {
            EXPECT_EQ(e, W / 4);
        }
        auto oeil = [&](HSURF s, int x, int y) -> PfCouleur {
            return x >= 0 && x < W ? PfLirePixel(s, x, y) : BLANC;
        };
        int faux = 0;
        for (int y = 0; y < H; y += 7)
            for (int x = 0; x < x2fen1; x += 3) {
                const PfCouleur g_ = oeil(hdcgauche, x - e, y), d = oeil(hdcdroite, x - (W - e), y);
                const PfCouleur attendu =
                    PF_RGB(std::min(PF_ROUGE(g_), PF_ROUGE(d)), std::min(PF_VERT(g_), PF_VERT(d)),
                           std::min(PF_BLEU(g_), PF_BLEU(d)));
                faux += PfLirePixel(hdcmem, x, y) != attendu;
            }
        EXPECT_EQ(faux, 0);
        EXPECT_EQ(PfLirePixel(hdcmem, e + 11, 11), PF_RGB(0, 0, 0));
        EXPECT_EQ(PfLirePixel(hdcmem, W - e + W - 13, 11), PF_RGB(0, 0, 0));
    }
}

TEST_F(MenuRepresentation, VuDeDessusLesDeuxYeuxMontrentLaProfondeur) {
    phi = 90;
    drap_chang_vue = 1;
    Affichage(1);
    // Nodes (0, 0, 0) and (0, 0, 1), one above the other.
    int bas = 0, haut = 0;
    for (int i = 1; i <= NB_NOEUDS; ++i) {
        if (atom[i].xr == 0 && atom[i].yr == 0 && atom[i].zr == 0) bas = i;
        if (atom[i].xr == 0 && atom[i].yr == 0 && atom[i].zr == 1) haut = i;
    }
    ASSERT_TRUE(bas && haut);
    EXPECT_EQ(atom[haut].xec, atom[bas].xec) << "one behind the other in the normal view";

    ASSERT_TRUE(ChoisirEtAttendre(1422));
    // What the pass leaves is the left eye: the nearer (upper) node shows
    // right of the lower one by c sin 3 degrees, at the eye's scale.
    const double attendu = cte * c * std::sin(3.0 * 3.14159265358979 / 180.0);
    ASSERT_GT(attendu, 3.0);
    EXPECT_NEAR(atom[haut].xec - atom[bas].xec, attendu, 1.0);
    EXPECT_EQ(atom[haut].yec, atom[bas].yec);
    EXPECT_NE(Image(hdcgauche, 3), Image(hdcdroite, 3));
}

TEST_F(MenuRepresentation, LaCreationEtLaDesignationQuittentLaStereo) {
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    ASSERT_EQ(drap_stereo, 1);
    PfTestRepondreBoite(PF_IDNON);  // keep the structure
    ASSERT_TRUE(ChoisirEtAttendre(1101));
    EXPECT_EQ(drap_stereo, 0);
    EXPECT_EQ(drap_saisie, 1);
    EXPECT_EQ(hdcgauche, nullptr);

    ASSERT_TRUE(ChoisirEtAttendre(1422));
    ASSERT_EQ(drap_stereo, 1);
    ASSERT_TRUE(ChoisirEtAttendre(1418, [] { Echap(); }));
    EXPECT_EQ(drap_stereo, 0);
    EXPECT_FALSE(Coche(1422));
}

TEST_F(MenuRepresentation, UnPlanMontreSeVoitDansLesDeuxYeux) {
    PfTestRepondreDialogue("SAISIEHKLT", {PfTestTexte(1704, "1"), PfTestTexte(1705, "1"), PfTestTexte(1706, "1"),
                                          PfTestTexte(1707, "1"), PfTestClic(PF_IDOK)});
    ASSERT_TRUE(ChoisirEtAttendre(1601));
    ASSERT_EQ(drap_plan, 1);
    PfCouleur gris = 0;
    PfLirePalette(CurPal, EntreeTeinte(6, 14), 1, &gris);
    auto pixels_du_plan = [&](HSURF s) {
        int n = 0;
        for (PfCouleur p : Image(s, 3)) n += (p & 0xFFFFFF) == (gris & 0xFFFFFF);
        return n;
    };
    ASSERT_GT(pixels_du_plan(hdcmem), 100);
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    EXPECT_GT(pixels_du_plan(hdcgauche), 50);
    EXPECT_GT(pixels_du_plan(hdcdroite), 50);
    EXPECT_GT(pixels_du_plan(hdcmem), 50);
}

TEST_F(MenuRepresentation, CtrlClicSurLaPaireNEcritAucuneCoordonnee) {
    ASSERT_TRUE(ChoisirEtAttendre(1422));
    const int i = rang[1];
    const int x = XFenetre(i), y = YFenetre(i);
    PfTestPosterClicGauche(hwnddraw, x, y, 1);
    Pomper();
    EXPECT_EQ(PixelsRouges(x - 80, y - 5, x + 10, y + 40), 0);
}

TEST(CombinaisonMinimum, LaComposanteLaPlusSombreGagne) {
    HSURF gris = PfCreerSurfaceMemoire(4, 2), orange = PfCreerSurfaceMemoire(4, 2);
    auto peindre = [](HSURF s, PfCouleur c, int x1, int x2) {
        HBROSSE b = PfCreerBrosse(c);
        HBROSSE avant = PfChoisirBrosse(s, b);
        HCRAYON crayon = PfChoisirCrayon(s, PfCrayonNul());
        PfRectangle(s, x1, 0, x2, 2);
        PfChoisirBrosse(s, avant);
        PfChoisirCrayon(s, crayon);
        PfDetruireObjet(b);
    };
    peindre(gris, PF_RGB(166, 166, 166), 0, 2);   // columns 0, 1; 2, 3 white
    peindre(orange, PF_RGB(225, 110, 0), 1, 3);   // columns 1, 2; 0, 3 white
    PfCombinerMinimum(gris, 0, 0, 4, 2, orange, 0, 0);
    EXPECT_EQ(PfLirePixel(gris, 0, 1), PF_RGB(166, 166, 166));
    EXPECT_EQ(PfLirePixel(gris, 1, 1), PF_RGB(166, 110, 0));
    EXPECT_EQ(PfLirePixel(gris, 2, 0), PF_RGB(225, 110, 0));
    EXPECT_EQ(PfLirePixel(gris, 3, 0), BLANC);
    // Clipped to both surfaces.
    PfCombinerMinimum(gris, 3, 1, 10, 10, orange, 0, 0);
    EXPECT_EQ(PfLirePixel(gris, 3, 1), BLANC);
    PfDetruireSurface(gris);
    PfDetruireSurface(orange);
    EXPECT_EQ(PfOctetsSurface(3, 2), 24);
    EXPECT_EQ(PfOctetsSurface(0, 5), 0);
}

}  // namespace
