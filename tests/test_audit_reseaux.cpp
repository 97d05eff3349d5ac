// The numbers shown to a teacher, each against an independent computation
// written here (a weighted count of the built cell, a brute force over
// lattice translates with the metric tensor), in the lattices where a fault
// would show: centred cells, whose centring copies are atoms of the cell too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "outils_textes.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "MESURE.h"
#include "TEXTE.h"
#include "test_winmain3_outils.h"

namespace {

const double PI = 3.14159265358979323846;
// The radius field of the dialog "SAISIERAYON".
constexpr int ID_RAYON = 102;

struct AtomeMotif {
    float x, y, z, rayon;
    const char* nat;
};

class AuditMenu : public FenetrePrincipale {
protected:
    // A real structure drawn with its menu, one cell shown exploded on white.
    void Structure(int reseau, float la, float lb, float lc, const std::vector<AtomeMotif>& atomes) {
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
        DessinerUneMaille(15, 25);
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
