// What the tests of the main window share: the real main window opened as
// WinMain opens it, a small drawn structure, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "MODIF.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"
#include "pilote_test.h"
#include "plateforme.h"

// Runs the event loop for ms milliseconds (posted messages, paints).
inline void Pomper(int ms = 30) {
    PfTestAttendre([] { return false; }, ms);
}

inline std::string TexteDe(HFEN fen) {
    char texte[400];
    PfLireTitre(fen, texte, sizeof texte);
    return texte;
}

inline void IgnorerCommande(PfParam) {}

// The main window, opened before each test and closed after it (its
// destruction ends the message loop: the quit it posts is consumed here).
// The about box that the creation posts is let pass unopened: the File
// handler sees nothing of it (Demarrage tests check it is posted and opens).
class FenetrePrincipale : public ::testing::Test {
protected:
    void SetUp() override {
        objets_avant = PfObjetsVivants();
        PfTestViderJournal();
        PfTestReponseParDefaut(PF_IDOK);
        GestionnaireMenu fichier = RemplacerGestionnaire(MENU_FICHIER, nullptr);
        RemplacerGestionnaire(MENU_FICHIER, fichier ? IgnorerCommande : nullptr);
        const int ouverte = OuvrirApplication(nullptr);
        if (ouverte) Pomper();  // the about command posted by the creation
        RemplacerGestionnaire(MENU_FICHIER, fichier);
        ASSERT_EQ(ouverte, 1);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_NE(hwnddraw, nullptr);
    }
    void TearDown() override {
        if (hwnd) {
            // A structure changed by the test is left unsaved.
            PfTestReponseParDefaut(PF_IDNON);
            PfEnvoyerMessage(hwnd, PF_FERMETURE, 0, 0);
            PfBoucleMessages();
        }
    }
    int objets_avant = 0;
};

// The structure set in the crystal state, entered and drawn: one cell,
// exploded view, white background, seen from (vue_phi, vue_teta).
inline void DessinerUneMaille(int vue_phi, int vue_teta) {
    nb_mail = 1;
    eclat = 2;
    type_aff = 'E';
    couleurdufond = 8;
    phi = vue_phi;
    teta = vue_teta;
    drap_saisie = 1;
    drap_nouv_struct = 1;
    Affichage(1);
}

// One typed atom of a test motif: reduced coordinates, radius, type symbol.
struct AtomeMotif {
    float x, y, z, rayon;
    const char* nat;
};

// A real structure of lattice `reseau` with the cell (la, lb, lc) (the
// lattice's own angles where it fixes them, else 90) and the motif `atomes`
// (colours 0, 1, 2, ... in order), drawn as DessinerUneMaille draws it.
inline void StructureDeMotif(int reseau, float la, float lb, float lc, const std::vector<AtomeMotif>& atomes,
                             int vue_phi = 15, int vue_teta = 25) {
    n_res = reseau;
    Set_param(n_res, nom_reseau);
    drap_rel = 0;
    a = la;
    b = lb;
    c = lc;
    if (Alpha < 0) Alpha = Beta = Gamma = 90;
    nbato_motif = (int)atomes.size();
    raj_ato_motif = 0;
    for (int i = 1; i <= nbato_motif; ++i) {
        const AtomeMotif& m = atomes[i - 1];
        motif[i].xr = m.x;
        motif[i].yr = m.y;
        motif[i].zr = m.z;
        motif[i].rayon = m.rayon;
        std::strcpy(motif[i].nat, m.nat);
        motif[i].coul = i - 1;
    }
    DessinerUneMaille(vue_phi, vue_teta);
}

// A real cubic P structure of one blue atom per lattice node, cell 4, one
// cell shown in the exploded view on a white background, drawn.
inline void StructureCubique() {
    n_res = RES_CUBIQUE_P;
    Set_param(n_res, nom_reseau);
    drap_rel = 0;
    a = b = c = 4.0f;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 1;
    raj_ato_motif = 0;
    motif[1].xr = motif[1].yr = motif[1].zr = 0.0f;
    motif[1].rayon = 1.0f;
    std::strcpy(motif[1].nat, "Na");
    motif[1].coul = 0;
    DessinerUneMaille(phi, teta);
    Pomper();
}

// Position in the drawing window of atom i (its bitmap pixel less the origin
// of the visible region).
inline int XFenetre(int i) { return atom[i].xec - OrigineVueX(); }
inline int YFenetre(int i) { return atom[i].yec - OrigineVueY(); }

// Does a click on atom i designate it (it is displayed and in front)?
inline bool Cliquable(int i) {
    float xp, yp;
    std::int32_t liste[NB_MAX_IND + 1] = {};
    ecran_a_projection(XFenetre(i), YFenetre(i), &xp, &yp);
    return identifier_ato(xp, yp, TOLERANCE_DESIGNATION, 0, nb_mail, liste) && liste[1] == i;
}

// The first atom that can be clicked and satisfies the condition; 0 if none.
inline int PremierCliquable(const std::function<bool(int)>& condition) {
    for (int i = 1; i <= nb_atomax + raj_ato; ++i)
        if (condition(i) && atom[i].samaille <= nb_mail && atom[i].visi && Cliquable(i)) return i;
    return 0;
}

// Is atom i at the reduced position (x, y, z)?
inline bool EnPosition(int i, float x, float y, float z) {
    return atom[i].xr == x && atom[i].yr == y && atom[i].zr == z;
}

// A left click on atom i, posted as the user makes it.
inline void CliquerAtome(int i) { PfTestPosterClicGauche(hwnddraw, XFenetre(i), YFenetre(i)); }

// Red pixels (as the coordinates of an atom are written) in a rectangle of
// the drawing window's own pixels.
inline int PixelsRouges(int x1, int y1, int x2, int y2) {
    HSURF s = PfSurfaceFenetre(hwnddraw);
    int largeur = 0, haut = 0;
    PfTailleClient(hwnddraw, &largeur, &haut);
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            if (x < 0 || y < 0 || x >= largeur || y >= haut) continue;
            PfCouleur p = PfLirePixel(s, x, y);
            n += PF_ROUGE(p) > 180 && PF_VERT(p) < 90 && PF_BLEU(p) < 90;
        }
    PfLibererSurface(hwnddraw, s);
    return n;
}

// Chooses menu item id as the user does (through the queue) and waits for
// its command to return; false when it did not within ms. `ensuite` runs
// once the choice is queued: input it posts (clicks for a designation)
// reaches the command. The handler of the item's menu is watched meanwhile
// and given back afterwards.
inline GestionnaireMenu g_gestionnaire_surveille = nullptr;
inline bool g_commande_rendue = false;
inline void GestionnaireSurveille(PfParam w) {
    g_gestionnaire_surveille(w);
    g_commande_rendue = true;
}
inline bool ChoisirEtAttendre(int id, const std::function<void()>& ensuite = {}, int ms = 10000) {
    if (PfMenuGrise(PfMenuFenetre(hwnd), id)) return false;
    const int menu = MenuDeCommande(id);
    g_gestionnaire_surveille = RemplacerGestionnaire(menu, GestionnaireSurveille);
    if (g_gestionnaire_surveille == nullptr) {
        RemplacerGestionnaire(menu, nullptr);
        return false;
    }
    g_commande_rendue = false;
    PfTestChoisirMenu(hwnd, id);
    if (ensuite) ensuite();
    const bool rendue = PfTestAttendre([] { return g_commande_rendue; }, ms);
    RemplacerGestionnaire(menu, g_gestionnaire_surveille);
    return rendue;
}
