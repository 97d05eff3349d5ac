// The window of the powder pattern on the real main window, with the sample
// structures: opened by its menu item beside a structure that stays usable;
// an atom type that names no element refused in a box; the plot's stick of
// copper's (1 1 1) at the pixel of its 2-theta (Bragg's law written here)
// and nothing where (1 0 0) would be; the hover information; a double click
// on a line of the plot or of the table draws its plane; the recomputation
// after a change of the cell; the table, its copy, the CSV, PNG and SVG
// files; the extinctions with their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <QTimer>

#include "DIFFRACTION_fenetre.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "test_winmain3_outils.h"

namespace {

namespace fs = std::filesystem;

fs::path exemple(const char* nom) { return fs::path(VITRANE_DONNEES) / "exemples" / nom; }

std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string cellule(int ligne, int colonne) {
    char texte[200];
    PfTableauTexte(FenetreDiffraction(), ID_DIFF_TABLEAU, ligne, colonne, texte, sizeof texte);
    return texte;
}

std::string etat() {
    char texte[400];
    PfTexteControle(FenetreDiffraction(), ID_DIFF_ETAT, texte, sizeof texte);
    return texte;
}

// 2-theta of (h k l) of a cubic cell, from Bragg's law with Cu K-alpha1.
double deux_theta_cubique(double a, int h, int k, int l) {
    const double d = a / std::sqrt((double)(h * h + k * k + l * l));
    return 2.0 * std::asin(1.54056 / (2.0 * d)) * 180.0 / std::acos(-1.0);
}

// Column of a 2-theta in the plot, from the margins of the plot.
int colonne(double deux_theta, int largeur) {
    const double x0 = DIFF_MARGE_GAUCHE, x1 = largeur - DIFF_MARGE_DROITE;
    return (int)std::lround(x0 + (deux_theta - 5.0) / (120.0 - 5.0) * (x1 - x0));
}

PfCouleur pixel_trace(int x, int y) {
    HSURF s = PfSurfaceFenetre(TraceDiffraction());
    const PfCouleur p = PfLirePixel(s, x, y) & 0xFFFFFF;
    PfLibererSurface(TraceDiffraction(), s);
    return p;
}

bool blanc(PfCouleur p) { return PF_ROUGE(p) > 240 && PF_VERT(p) > 240 && PF_BLEU(p) > 240; }
bool bleu(PfCouleur p) { return PF_BLEU(p) > 120 && PF_ROUGE(p) < 60 && PF_VERT(p) < 60; }
bool rouge(PfCouleur p) { return PF_ROUGE(p) > 150 && PF_VERT(p) < 60 && PF_BLEU(p) < 60; }

class FenetreDiffractionTest : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        dossier = fs::temp_directory_path() / ("vitrane_diffraction_" + std::to_string(getpid()));
        fs::create_directories(dossier);
        erreurs_avant = PfTestErreurs().size();
    }
    void TearDown() override {
        EXPECT_EQ(PfTestErreurs().size(), erreurs_avant);
        FermerDiffraction();
        FenetrePrincipale::TearDown();
        std::error_code e;
        fs::remove_all(dossier, e);
    }
    void ouvrir_structure(const char* nom) {
        OuvrirFichier(exemple(nom).string().c_str());
        Pomper();
        ASSERT_EQ(drap_saisie, 1);
    }
    // The command chosen in the menu, the window then open and painted.
    void ouvrir_fenetre() {
        ASSERT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1707), 0);
        PfTestChoisirMenu(hwnd, 1707);
        ASSERT_TRUE(PfTestAttendre([] { return FenetreDiffraction() != nullptr; }));
        Pomper(60);
        ASSERT_NE(TraceDiffraction(), nullptr);
    }
    fs::path dossier;
    std::size_t erreurs_avant = 0;
};

TEST_F(FenetreDiffractionTest, OuverteACoteDeLaStructureQuiResteUtilisable) {
    ouvrir_structure("CUIVRE.TXT");
    ouvrir_fenetre();
    const DiagrammeDiffraction& d = DiagrammeAffiche();
    ASSERT_FALSE(d.raies.empty());
    EXPECT_EQ(PfTableauNombre(FenetreDiffraction(), ID_DIFF_TABLEAU), (int)d.raies.size());
    EXPECT_EQ(cellule(0, 2), "(1 1 1)");
    EXPECT_EQ(cellule(0, 3), "8");
    EXPECT_EQ(cellule(1, 2), "(2 0 0)");
    EXPECT_EQ(cellule(0, 5), "100.0");
    EXPECT_EQ(TexteDe(FenetreDiffraction()), "Diffraction X (poudre) - CUIVRE.TXT");
    EXPECT_NEAR(std::stod(cellule(0, 0)), deux_theta_cubique(3.615, 1, 1, 1), 0.0006);
    // The main window's commands go on while the pattern is shown.
    PfTestViderJournal();
    PfTestChoisirMenu(hwnd, 1705);
    ASSERT_TRUE(PfTestAttendre([] { return !PfTestJournal().empty(); }));
    EXPECT_NE(PfTestJournal().back().texte.find('4'), std::string::npos);
    EXPECT_NE(FenetreDiffraction(), nullptr);
    // The relative structures have no length unit: the item is greyed.
    drap_rel = 1;
    InitLeMenu(0);
    EXPECT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1707), 1);
    drap_rel = 0;
}

TEST_F(FenetreDiffractionTest, TypeQuiNeNommeAucunElementRefuseAvecSonMessage) {
    ouvrir_structure("NACL.TXT");
    std::snprintf(motif[2].nat, sizeof motif[2].nat, "%s", "Zq");
    PfTestViderJournal();
    PfTestChoisirMenu(hwnd, 1707);
    ASSERT_TRUE(PfTestAttendre([] { return !PfTestJournal().empty(); }));
    const PfBoiteJournal& b = PfTestJournal().back();
    EXPECT_NE(b.texte.find("L'atome 2 du motif a le type « Zq »"), std::string::npos) << b.texte;
    EXPECT_EQ(b.style & 0xF0, PF_MB_ICONE_STOP);
    Pomper();
    EXPECT_EQ(FenetreDiffraction(), nullptr);
    // Na+ and Cl- are sodium and chlorine.
    std::snprintf(motif[2].nat, sizeof motif[2].nat, "%s", "Cl-");
    ouvrir_fenetre();
    EXPECT_FALSE(DiagrammeAffiche().raies.empty());
}

TEST_F(FenetreDiffractionTest, BatonALaColonneDeSon2ThetaEtSurvol) {
    ouvrir_structure("CUIVRE.TXT");
    ouvrir_fenetre();
    int largeur = 0, hauteur = 0;
    PfTailleClient(TraceDiffraction(), &largeur, &hauteur);
    const int y = hauteur - DIFF_MARGE_BAS - 20;  // just above the axis
    const int x111 = colonne(deux_theta_cubique(3.615, 1, 1, 1), largeur);
    const int x100 = colonne(deux_theta_cubique(3.615, 1, 0, 0), largeur);
    EXPECT_TRUE(bleu(pixel_trace(x111, y))) << std::hex << pixel_trace(x111, y);
    EXPECT_TRUE(blanc(pixel_trace(x111 - 3, y)));
    EXPECT_TRUE(blanc(pixel_trace(x111 + 3, y)));
    EXPECT_TRUE(blanc(pixel_trace(x100, y)));
    // The (1 1 1) line is the strongest: its stick reaches the top of the scale.
    EXPECT_TRUE(bleu(pixel_trace(x111, DIFF_MARGE_HAUT + 2)));

    PfTestPosterSouris(TraceDiffraction(), x111 + 2, y);
    ASSERT_TRUE(PfTestAttendre([] { return etat().find("(1 1 1) ×8") != std::string::npos; })) << etat();
    EXPECT_NE(etat().find("d = 2.0871 Å"), std::string::npos) << etat();
    Pomper(60);
    EXPECT_TRUE(rouge(pixel_trace(x111, y)));
    PfTestPosterSortie(TraceDiffraction());
    ASSERT_TRUE(PfTestAttendre([] { return etat().find("×8") == std::string::npos; }));

    // The profile: a curve (green) in the columns beside the stick, within
    // its width; none without it.
    auto vert_dans_la_colonne = [&](int x) {
        for (int yy = DIFF_MARGE_HAUT; yy < hauteur - DIFF_MARGE_BAS; ++yy) {
            const PfCouleur p = pixel_trace(x, yy);
            if (PF_VERT(p) > 100 && PF_ROUGE(p) < 60 && PF_BLEU(p) < 60) return true;
        }
        return false;
    };
    EXPECT_FALSE(vert_dans_la_colonne(x111 + 2));
    PfTestEtapes(FenetreDiffraction(), {PfTestTexte(ID_DIFF_LARGEUR, "0.5"), PfTestCoche(ID_DIFF_PROFIL, 1)});
    ASSERT_TRUE(PfTestAttendre([&] { return vert_dans_la_colonne(x111 + 2); }));
    EXPECT_FALSE(vert_dans_la_colonne(x100));
    PfTestEtapes(FenetreDiffraction(), {PfTestTexte(ID_DIFF_LARGEUR, "0.1"), PfTestCoche(ID_DIFF_PROFIL, 0)});
    ASSERT_TRUE(PfTestAttendre([&] { return !vert_dans_la_colonne(x111 + 2); }));
}

TEST_F(FenetreDiffractionTest, DoubleClicSurUneRaieTraceSonPlan) {
    ouvrir_structure("CUIVRE.TXT");
    ouvrir_fenetre();
    int largeur = 0, hauteur = 0;
    PfTailleClient(TraceDiffraction(), &largeur, &hauteur);
    EXPECT_EQ(drap_plan, 0);
    PfTestPosterDoubleClic(TraceDiffraction(), colonne(deux_theta_cubique(3.615, 1, 1, 1), largeur),
                           hauteur - DIFF_MARGE_BAS - 20);
    ASSERT_TRUE(PfTestAttendre([] { return drap_plan == 1; }));
    EXPECT_EQ(h * 100 + k * 10 + l, 111);
    // Its section cuts the displayed cell: the plane command's own check.
    EXPECT_GE(nb_inter_axe, 3);
    // The second row of the table: (2 0 0).
    PfTestDoubleClicTableau(FenetreDiffraction(), ID_DIFF_TABLEAU, 1);
    ASSERT_TRUE(PfTestAttendre([] { return h == 2 && k == 0 && l == 0; }));
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(PfMenuGrise(PfMenuFenetre(hwnd), 1603), 0);  // the plane can be erased
}

TEST_F(FenetreDiffractionTest, RecalculeQuandLaMailleChange) {
    ouvrir_structure("CUIVRE.TXT");
    ouvrir_fenetre();
    a = b = c = 4.0f;
    drap_nouv_struct = 1;
    Affichage(1);
    ASSERT_TRUE(PfTestAttendre([] {
        return !DiagrammeAffiche().raies.empty() &&
               std::fabs(DiagrammeAffiche().raies[0].deux_theta - deux_theta_cubique(4.0, 1, 1, 1)) < 1e-6;
    }));
    EXPECT_NEAR(std::stod(cellule(0, 0)), deux_theta_cubique(4.0, 1, 1, 1), 0.0006);
}

TEST_F(FenetreDiffractionTest, CopieCsvPngSvgEtExtinctions) {
    ouvrir_structure("NACL.TXT");
    const fs::path csv = dossier / "nacl.csv", png = dossier / "nacl.png", svg = dossier / "nacl.svg";
    PfTestRepondreFichier(csv.string());
    PfTestRepondreFichier(png.string());
    PfTestRepondreFichier(svg.string());
    PfTestRepondreDialogue("DIFFRACTION", {PfTestClic(ID_DIFF_COPIER), PfTestClic(ID_DIFF_CSV), PfTestClic(ID_DIFF_PNG),
                                           PfTestClic(ID_DIFF_SVG)});
    ouvrir_fenetre();
    ASSERT_TRUE(PfTestAttendre([&] { return fs::exists(svg); }));
    const std::string copie = PfTestTextePressePapier();
    EXPECT_EQ(copie.rfind("2-thêta (°)\td (Å)\t(h k l)\tMultiplicité\t|F|\tIntensité\n", 0), 0u) << copie;
    EXPECT_NE(copie.find("\t(1 1 1)\t8\t"), std::string::npos);
    const std::string texte = lire(csv);
    EXPECT_NE(texte.find(",(2 0 0),6,"), std::string::npos) << texte;
    std::size_t lignes = 0;
    for (char ch : texte) lignes += ch == '\n';
    EXPECT_EQ(lignes, DiagrammeAffiche().raies.size() + 1);
    EXPECT_EQ(lire(png).substr(0, 4), "\x89PNG");
    EXPECT_NE(lire(svg).find("<svg"), std::string::npos);

    // The table's own copy key: its titles and the selected row.
    PfTableauSelectionner(FenetreDiffraction(), ID_DIFF_TABLEAU, 1);
    PfTestPosterTouche(PfControle(FenetreDiffraction(), ID_DIFF_TABLEAU), 'C', 1);
    ASSERT_TRUE(PfTestAttendre([] { return PfTestTextePressePapier().find("(1 1 1)") == std::string::npos; }));
    const std::string ligne = PfTestTextePressePapier();
    EXPECT_EQ(ligne.rfind("2-thêta (°)\td (Å)\t", 0), 0u) << ligne;
    EXPECT_NE(ligne.find("\t(2 0 0)\t6\t"), std::string::npos) << ligne;
    EXPECT_EQ(std::count(ligne.begin(), ligne.end(), '\n'), 2);

    // The extinctions: (1 0 0) first, by the F centring.
    PfTestEtapes(FenetreDiffraction(), {PfTestCoche(ID_DIFF_EXTINCTIONS, 1)});
    ASSERT_TRUE(PfTestAttendre([] { return cellule(0, 4) != "" && cellule(0, 2) == "(1 0 0)"; })) << cellule(0, 2);
    EXPECT_EQ(cellule(0, 4), "centrage F du réseau");
    EXPECT_EQ(PfTableauNombre(FenetreDiffraction(), ID_DIFF_TABLEAU), (int)DiagrammeAffiche().extinctions.size());
}

TEST_F(FenetreDiffractionTest, ChampsHorsBornesDitsSousLeDiagramme) {
    ouvrir_structure("CUIVRE.TXT");
    ouvrir_fenetre();
    PfTestEtapes(FenetreDiffraction(), {PfTestTexte(ID_DIFF_MAX, "200")});
    ASSERT_TRUE(PfTestAttendre([] { return DiagrammeAffiche().raies.empty(); }));
    EXPECT_NE(etat().find("Le domaine de 2-thêta doit aller de 0.5 à 170 degrés"), std::string::npos) << etat();
    EXPECT_EQ(PfTableauNombre(FenetreDiffraction(), ID_DIFF_TABLEAU), 0);
    // Molybdenum: the lines move to smaller angles.
    PfTestEtapes(FenetreDiffraction(), {PfTestTexte(ID_DIFF_MAX, "120"), PfTestClic(ID_DIFF_ANODE + 4)});
    ASSERT_TRUE(PfTestAttendre([] {
        return !DiagrammeAffiche().raies.empty() &&
               std::fabs(DiagrammeAffiche().raies[0].deux_theta -
                         2.0 * std::asin(0.70930 / (2.0 * 3.615 / std::sqrt(3.0))) * 180.0 / std::acos(-1.0)) < 1e-6;
    }));
    // The radiation stays for the next opening: copper again.
    PfTestEtapes(FenetreDiffraction(), {PfTestClic(ID_DIFF_ANODE)});
    ASSERT_TRUE(PfTestAttendre([] {
        return !DiagrammeAffiche().raies.empty() &&
               std::fabs(DiagrammeAffiche().raies[0].deux_theta - deux_theta_cubique(3.615, 1, 1, 1)) < 1e-6;
    }));
}

}  // namespace

namespace {

TEST_F(FenetreDiffractionTest, ChaqueStructureExempleASonDiagramme) {
    const char* exemples[] = {"BLENDE.TXT", "CSCL.TXT", "CUIVRE.TXT", "DIAMANT.TXT", "FER_ALPHA.TXT",
                              "FLUORINE.TXT", "MAGNESIUM.TXT", "NACL.TXT", "PEROVSKITE.TXT", "RUTILE.TXT"};
    // The first line of each, from the textbooks.
    const char* premieres[] = {"(1 1 1)", "(1 0 0)", "(1 1 1)", "(1 1 1)", "(1 1 0)",
                               "(1 1 1)", "(1 0 0)", "(1 1 1)", "(1 0 0)", "(1 1 0)"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(exemples[i]);
        PfTestReponseParDefaut(PF_IDOUI);  // the structure shown (unchanged) is replaced
        ouvrir_structure(exemples[i]);
        PfTestReponseParDefaut(PF_IDOK);
        InitLeMenu(0);
        if (FenetreDiffraction() == nullptr) ouvrir_fenetre();
        // Opening another file recomputes the open window.
        ASSERT_TRUE(PfTestAttendre([&] { return cellule(0, 2) == premieres[i]; })) << cellule(0, 2) << " " << etat()
;
        EXPECT_NE(etat().find(" raies, "), std::string::npos) << etat();
    }
}

TEST_F(FenetreDiffractionTest, ExtinctionsDuDiamantParLeCentrageEtParLeMotif) {
    ouvrir_structure("DIAMANT.TXT");
    ouvrir_fenetre();
    bool x100 = false, x200 = false, x222 = false;
    for (const ExtinctionDiffraction& x : DiagrammeAffiche().extinctions) {
        if (x.h == 1 && x.k == 0 && x.l == 0) x100 = x.raison == EXTINCTION_CENTRAGE;
        if (x.h == 2 && x.k == 0 && x.l == 0) x200 = x.raison == EXTINCTION_MOTIF;
        if (x.h == 2 && x.k == 2 && x.l == 2) x222 = x.raison == EXTINCTION_MOTIF;
    }
    EXPECT_TRUE(x100);
    EXPECT_TRUE(x200);
    EXPECT_TRUE(x222);
}

TEST_F(FenetreDiffractionTest, QuatreIndicesPourLeMagnesium) {
    ouvrir_structure("MAGNESIUM.TXT");
    ouvrir_fenetre();
    EXPECT_EQ(cellule(0, 2), "(1 0 0)");
    PfTestEtapes(FenetreDiffraction(), {PfTestCoche(ID_DIFF_HKIL, 1)});
    ASSERT_TRUE(PfTestAttendre([] { return cellule(0, 2) == "(1 0 -1 0)"; })) << cellule(0, 2);
    EXPECT_EQ(cellule(2, 2), "(1 0 -1 1)");
    // (0 0 1) is extinguished by the motif, exactly: 0.333 in the file is a third.
    for (const ExtinctionDiffraction& x : DiagrammeAffiche().extinctions)
        EXPECT_EQ(x.raison, EXTINCTION_MOTIF) << x.h << x.k << x.l;
    EXPECT_FALSE(DiagrammeAffiche().extinctions.empty());
    PfTestEtapes(FenetreDiffraction(), {PfTestCoche(ID_DIFF_HKIL, 0)});
    ASSERT_TRUE(PfTestAttendre([] { return cellule(0, 2) == "(1 0 0)"; }));
}

}  // namespace

namespace {

TEST_F(FenetreDiffractionTest, UnClicSurLeDiagrammeNeDesignePasLAtomeQuIlCouvre) {
    // The window lies over the drawing; while a distance is being designated,
    // clicks on its plot designate nothing of the picture under it.
    ouvrir_structure("CUIVRE.TXT");
    ouvrir_fenetre();
    int largeur = 0, hauteur = 0;
    PfTailleClient(TraceDiffraction(), &largeur, &hauteur);
    PfTestViderJournal();
    QTimer::singleShot(200, [&] {
        for (int x = 20; x < largeur; x += 12)
            for (int y = 10; y < hauteur; y += 12) PfTestPosterClicGauche(TraceDiffraction(), x, y);
        PfTestPosterTouche(hwnddraw, PF_VK_ECHAP);
    });
    PfTestChoisirMenu(hwnd, 1701);
    Pomper(1500);
    for (const PfBoiteJournal& b : PfTestJournal())
        EXPECT_EQ(b.texte.find("La distance est"), std::string::npos) << b.texte;
}

}  // namespace
