// What the tests of the planes, rows and families share: a block of lattice
// nodes of any cell, the real main window with a drawn cubic cell and its
// menu, the plane and row dialogs answered for a command of the menu, and
// the grey of the plane polygon.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "CREATION.h"
#include "IMAGE.h"
#include "VISU2.h"
#include "test_winmain3_outils.h"

// A cell: lattice number, edges and angles.
struct MailleEssai {
    int reseau;
    float a, b, c;
    int al, be, ga;
};

// The nodes of the lattice alone (one motif atom at the origin), built and
// projected as a redraw does, with nbm cells seen at (ph, te). Needs the
// tables (Allocations) but no window.
inline void BlocDeNoeuds(const MailleEssai& m, int nbm, int ph, int te) {
    n_res = m.reseau;
    Set_Mode_Reseau(n_res);
    a = m.a;
    b = m.b;
    c = m.c;
    Alpha = m.al;
    Beta = m.be;
    Gamma = m.ga;
    nbato_motif = 1;
    motif[1].xr = motif[1].yr = motif[1].zr = 0.0f;
    motif[1].rayon = 0.5f;
    nb_mail = nbm;
    phi = ph;
    teta = te;
    nb_atomax = construit_struct();
    maj_coord_cartesien();
    CentrerMailles(0);
    maj_coord_projec();
}

class FenetrePlans : public FenetrePrincipale {
protected:
    // The cubic P cell of StructureCubique, drawn, with the menu of a
    // structure; the message journal empty.
    void SetUp() override {
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        StructureCubique();
        InitLeMenu(0);
        PfTestViderJournal();
    }
    void TearDown() override {
        // Input left over (clicks beyond a designation) must not reach the next test.
        PfEntree e;
        while (PfLireEntree(nullptr, &e) != PF_ENTREE_AUCUNE) {
        }
        FenetrePrincipale::TearDown();
    }

    // The dialog of the indices answered with the values (then "Valider")
    // for the command chosen in the menu.
    static bool Indices(const char* modele, const std::vector<int>& ids, const std::vector<const char*>& valeurs,
                        int commande) {
        std::vector<PfEtapeTest> etapes;
        for (size_t i = 0; i < ids.size(); ++i) etapes.push_back(PfTestTexte(ids[i], valeurs[i]));
        etapes.push_back(PfTestClic(PF_IDOK));
        PfTestRepondreDialogue(modele, etapes);
        return ChoisirEtAttendre(commande);
    }
    // (h k l t) for 1601, or for another command that asks them (1614).
    static bool Plan(const char* hh, const char* kk, const char* ll, const char* tt, int commande = 1601) {
        return Indices("SAISIEHKLT", {1704, 1705, 1706, 1707}, {hh, kk, ll, tt}, commande);
    }
    // [u v w] for 1609, or for another command that asks them (1616).
    static bool Rangee(const char* uu, const char* vv, const char* ww, int commande = 1609) {
        return Indices("SAISIEUVW", {1708, 1709, 1710}, {uu, vv, ww}, commande);
    }

    static int Grise(int id) { return PfMenuGrise(PfMenuFenetre(hwnd), id); }
    static int Coche(int id) { return PfMenuCoche(PfMenuFenetre(hwnd), id); }

    // The atom at a reduced position (within 1e-6), 0 if none.
    static int Atome(double x, double y, double z) {
        auto pres = [](double p, double q) { return std::fabs(p - q) <= 1e-6; };
        for (int i = 1; i <= nb_atomax + raj_ato; ++i)
            if (pres(atom[i].xr, x) && pres(atom[i].yr, y) && pres(atom[i].zr, z)) return i;
        return 0;
    }
    // Colour of the plane polygon and of the row band.
    static PfCouleur GrisDuPlan() {
        PfCouleur g = 0;
        PfLirePalette(CurPal, EntreeTeinte(6, 14), 1, &g);
        return g & 0xFFFFFF;
    }
};
