// The crystal model: lattice table and rules, motif rules and layouts, the
// construction of the atom list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "MESSAGES.h"
#include "outils_textes.h"
#include "pilote_test.h"

namespace {

class Creation : public ::testing::Test {
protected:
    void SetUp() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfTestViderJournal();
        ASSERT_EQ(Allocations(), 1);
        initvar();
    }
    void TearDown() override { LibereMemoire(); }
};

// The refusal boxes: empty caption, stop icon, task-modal.
void attendre_refus(const std::string& texte) {
    ASSERT_FALSE(PfTestJournal().empty()) << "aucune boîte, attendu : " << texte;
    const PfBoiteJournal& boite = PfTestJournal().back();
    EXPECT_EQ(boite.texte, texte);
    EXPECT_EQ(boite.titre, "");
    EXPECT_EQ(boite.style & 0xF0, PF_MB_ICONE_STOP);
    EXPECT_TRUE(boite.style & PF_MB_TACHE_MODALE);
}

// Entry 0 of the motif is never written.
bool zeros_entree0() {
    const unsigned char* o = reinterpret_cast<const unsigned char*>(&motif[0]);
    for (std::size_t i = 0; i < sizeof(smotif); ++i)
        if (o[i] != 0) return false;
    return true;
}

void poser(int i, float x, float y, float z, float r = 1.0f, const char* nat = "Na", int couleur = 2) {
    motif[i].xr = x;
    motif[i].yr = y;
    motif[i].zr = z;
    motif[i].rayon = r;
    std::snprintf(motif[i].nat, sizeof motif[i].nat, "%s", nat);
    motif[i].coul = couleur;
}

// ---------------------------------------------------------------- lattice table

TEST_F(Creation, ChercheTypeReseauLitLesTroisPlagesDeCommandes) {
    n_res = 7;
    const std::pair<int, int> cas[] = {
        {1101, 1}, {1114, 14}, {1201, 1}, {1207, 7}, {1214, 14}, {1301, 1}, {1314, 14},
        {1100, 7}, {1115, 7}, {1215, 7}, {1315, 7}, {1000, 7}, {1215, 7},
    };
    for (auto [id, attendu] : cas) EXPECT_EQ(ChercheTypeReseau(id), attendu) << id;
    // Only the low 16 bits are the command: a notification above is ignored.
    EXPECT_EQ(ChercheTypeReseau(PF_FAIRE_PARAM(1105, 1)), 5);
}

struct CasParam {
    int n_res;
    const char* nom;
    char lettre;
    std::array<float, 3> rel;       // a, b, c of a relative structure
    std::array<int, 3> angles_rel;  // Alpha, Beta, Gamma of a relative structure
    std::array<int, 3> angles_reel; // the same for a real structure
};

const CasParam TABLE_RESEAUX[] = {
    {1, "Cubique P", 'P', {9, 9, 9}, {90, 90, 90}, {90, 90, 90}},
    {2, "Cubique I", 'I', {9, 9, 9}, {90, 90, 90}, {90, 90, 90}},
    {3, "Cubique F", 'F', {9, 9, 9}, {90, 90, 90}, {90, 90, 90}},
    {4, "Quadratique P", 'P', {9, 9, 6}, {90, 90, 90}, {90, 90, 90}},
    {5, "Quadratique I", 'I', {9, 9, 6}, {90, 90, 90}, {90, 90, 90}},
    {6, "Hexagonal P", 'P', {9, 9, 6}, {90, 90, 120}, {90, 90, 120}},
    {7, "Rhomboédrique P", 'P', {9, 9, 9}, {60, 60, 60}, {-1, -1, -1}},
    {8, "Orthorhombique P", 'P', {3, 6, 9}, {90, 90, 90}, {90, 90, 90}},
    {9, "Orthorhombique C", 'C', {3, 6, 9}, {90, 90, 90}, {90, 90, 90}},
    {10, "Orthorhombique I", 'I', {3, 6, 9}, {90, 90, 90}, {90, 90, 90}},
    {11, "Orthorhombique F", 'F', {3, 6, 9}, {90, 90, 90}, {90, 90, 90}},
    {12, "Monoclinique P", 'P', {3, 6, 9}, {90, 90, 60}, {90, 90, -1}},
    {13, "Monoclinique C", 'A', {3, 6, 9}, {90, 90, 60}, {90, 90, -1}},
    {14, "Triclinique P", 'P', {3, 6, 9}, {30, 60, 80}, {-1, -1, -1}},
};

TEST_F(Creation, SetParamDonneNomCentrageEtPréréglages) {
    for (const CasParam& k : TABLE_RESEAUX) {
        for (int rel : {1, 0}) {
            drap_rel = rel;
            a = b = c = 5.5f;
            Alpha = Beta = Gamma = 33;
            Set_param(k.n_res, nom_reseau);
            SCOPED_TRACE(std::string(k.nom) + (rel ? " relatif" : " réel"));
            EXPECT_STREQ(nom_reseau, k.nom);
            EXPECT_EQ(mode_reseau, k.lettre);
            EXPECT_EQ(mode[0], ' ');
            EXPECT_EQ(mode[1], k.nom[std::strlen(k.nom) - 1]);  // the letter of the name
            EXPECT_EQ(mode[2], '\0');
            if (rel) {
                EXPECT_EQ(a, k.rel[0]);
                EXPECT_EQ(b, k.rel[1]);
                EXPECT_EQ(c, k.rel[2]);
                EXPECT_EQ(Alpha, k.angles_rel[0]);
                EXPECT_EQ(Beta, k.angles_rel[1]);
                EXPECT_EQ(Gamma, k.angles_rel[2]);
            } else {
                // A real structure: every length and free angle must be typed.
                EXPECT_EQ(a, -1.0f);
                EXPECT_EQ(b, -1.0f);
                EXPECT_EQ(c, -1.0f);
                EXPECT_EQ(Alpha, k.angles_reel[0]);
                EXPECT_EQ(Beta, k.angles_reel[1]);
                EXPECT_EQ(Gamma, k.angles_reel[2]);
            }
        }
        Set_Mode_Reseau(k.n_res);
        EXPECT_EQ(mode_reseau, k.lettre);
        EXPECT_EQ(LettreCentrage(k.n_res), k.lettre);
    }
}

TEST_F(Creation, LesPréréglagesRelatifsSontAcceptés) {
    drap_rel = 1;
    for (const CasParam& k : TABLE_RESEAUX) {
        n_res = k.n_res;
        Set_param(n_res, nom_reseau);
        EXPECT_EQ(verifie_reseau(0, nullptr), 1) << k.nom;
    }
    EXPECT_TRUE(PfTestJournal().empty());
}

struct CasRegle {
    int n_res, rel;
    float a, b, c;
    int A, B, G;
    const char* message;  // nullptr: accepted
};

const char* const M_ABC_EGAUX = "a, b et c doivent être égaux";

const CasRegle REGLES[] = {
    // Zero lengths and angles first, in their order, whatever the lattice.
    {14, 0, 0, 0, 0, 0, 0, 0, "a doit être différent de 0"},
    {14, 0, 1, 0, 0, 0, 0, 0, "b doit être différent de 0"},
    {14, 0, 1, 2, 0, 0, 0, 0, "c doit être différent de 0"},
    {14, 0, 1, 2, 3, 0, 0, 0, "Alpha doit être différent de 0"},
    {14, 0, 1, 2, 3, 70, 0, 0, "Beta doit être différent de 0"},
    {14, 0, 1, 2, 3, 70, 80, 0, "Gamma doit être différent de 0"},
    {1, 0, 0, 5, 5, 90, 90, 90, "a doit être différent de 0"},
    // Cubic.
    {1, 0, 5, 5, 5, 90, 90, 90, nullptr},
    {2, 0, 5, 5, 6, 90, 90, 90, M_ABC_EGAUX},
    {3, 0, 5, 5, 5, 91, 90, 90, "Alpha doit être égal à 90°"},
    {1, 0, 5, 5, 5, 90, 91, 90, "Beta doit être égal à 90°"},
    {1, 0, 5, 5, 5, 90, 90, 91, "Gamma doit être égal à 90°"},
    // Negative lengths mirror the picture: refused, as are lengths a file
    // could not keep in a few characters.
    {1, 0, -5, -5, -5, 90, 90, 90, "a doit être positif"},
    {8, 0, 3, -4, 5, 90, 90, 90, "b doit être positif"},
    {8, 0, 3, 4, -5, 90, 90, 90, "c doit être positif"},
    {8, 0, 3, 4, 1e38f, 90, 90, 90, "Les longueurs a, b et c ne peuvent dépasser 100000"},
    {8, 0, 3, 4, 100000, 90, 90, 90, nullptr},
    // Tetragonal.
    {4, 0, 5, 5, 7, 90, 90, 90, nullptr},
    {5, 0, 5, 6, 7, 90, 90, 90, "a et b doivent être égaux"},
    {4, 0, 5, 5, 5, 90, 90, 90, "a et c doivent être différents"},
    {5, 0, 5, 5, 7, 90, 45, 90, "Beta doit être égal à 90°"},
    // Hexagonal: b and c are compared.
    {6, 0, 5, 5, 7, 90, 90, 120, nullptr},
    {6, 0, 5, 5, 5, 90, 90, 120, "a et c doivent être différents"},
    {6, 0, 5, 4, 7, 90, 90, 120, "a et b doivent être égaux"},
    {6, 0, 5, 5, 7, 89, 90, 120, "Alpha doit être égal à 90°"},
    {6, 0, 5, 5, 7, 90, 89, 120, "Beta doit être égal à 90°"},
    {6, 0, 5, 5, 7, 90, 90, 90, "Gamma doit être égal à 120°"},
    // Rhombohedral.
    {7, 0, 5, 5, 5, 70, 70, 70, nullptr},
    {7, 0, 5, 5, 4, 70, 70, 70, M_ABC_EGAUX},
    {7, 0, 5, 5, 5, 90, 90, 90, "Alpha, Beta et Gamma doivent être égaux et différents de 90°"},
    {7, 0, 5, 5, 5, 60, 60, 61, "Alpha, Beta et Gamma doivent être égaux et différents de 90°"},
    // Orthorhombic.
    {8, 0, 3, 4, 5, 90, 90, 90, nullptr},
    {9, 0, 3, 3, 5, 90, 90, 90, "a, b et c doivent être différents"},
    {10, 0, 3, 4, 3, 90, 90, 90, "a, b et c doivent être différents"},
    {11, 0, 3, 4, 4, 90, 90, 90, "a, b et c doivent être différents"},
    {8, 0, 3, 4, 5, 90, 90, 100, "Gamma doit être égal à 90°"},
    // Monoclinic.
    {12, 0, 3, 4, 5, 90, 90, 100, nullptr},
    {12, 0, 3, 4, 4, 90, 90, 100, "a, b et c doivent être différents"},
    {13, 0, 3, 4, 5, 90, 90, 90, "Gamma doit être différent de 90°"},
    {12, 0, 3, 4, 5, 80, 80, 100, "Alpha et Beta doivent être égaux à 90°"},
    {13, 0, 3, 4, 5, 90, 80, 100, "Alpha et Beta doivent être égaux à 90°"},
    // Triclinic.
    {14, 0, 3, 4, 5, 70, 80, 100, nullptr},
    {14, 0, 3, 4, 3, 70, 80, 100, "a, b et c doivent être différents"},
    {14, 0, 3, 4, 5, 70, 80, 80, "Alpha, Beta et Gamma doivent être différents"},
    // Relative bound of 9, tested last.
    {1, 1, 9, 9, 9, 90, 90, 90, nullptr},
    {1, 1, 9.001f, 9.001f, 9.001f, 90, 90, 90, "En structure relative, les longueurs a, b et c doivent être au plus 9"},
    {8, 1, 3, 6, 9.001f, 90, 90, 90, "En structure relative, les longueurs a, b et c doivent être au plus 9"},
    {8, 0, 3, 6, 9.001f, 90, 90, 90, nullptr},
    {8, 1, 3, 3, 10, 90, 90, 90, "a, b et c doivent être différents"},
};

TEST_F(Creation, VerifieReseauAppliqueLesReglesDansLeurOrdre) {
    for (const CasRegle& k : REGLES) {
        PfTestViderJournal();
        n_res = k.n_res;
        drap_rel = k.rel;
        a = k.a; b = k.b; c = k.c;
        Alpha = k.A; Beta = k.B; Gamma = k.G;
        SCOPED_TRACE(testing::Message() << "réseau " << k.n_res << " rel " << k.rel << " (" << k.a << ", "
                                        << k.b << ", " << k.c << ", " << k.A << ", " << k.B << ", " << k.G << ")");
        int resultat = verifie_reseau(99, nullptr);
        if (k.message == nullptr) {
            EXPECT_EQ(resultat, 1);
            EXPECT_TRUE(PfTestJournal().empty());
        } else {
            EXPECT_EQ(resultat, 0);
            EXPECT_EQ(PfTestJournal().size(), 1u);
            attendre_refus(k.message);
            // The refused values stay as typed.
            EXPECT_EQ(a, k.a);
            EXPECT_EQ(Gamma, k.G);
        }
    }
}

TEST_F(Creation, VerifieReseauRefuseLesAnglesQuiNeDécriventAucuneMaille) {
    const std::string plat = "Les angles Alpha, Beta, Gamma ne décrivent aucune maille (volume nul)";
    // An angle outside ]0, 180[ is refused for its range first, by name and value.
    auto hors = [](int numero, double valeur) { return chaine_formatee(numero, valeur); };
    struct Cas { int n_res; int A, B, G; std::string refus; bool volume_nul; };
    const Cas cas[] = {
        {12, 90, 90, 180, hors(3841, 180), true},   // zero sine of Gamma
        {14, 180, 60, 70, hors(3839, 180), true},   // zero sine of Alpha
        {14, 30, 60, 100, plat, true},   // Gamma > Alpha + Beta: no cell has these angles
        {14, 30, 60, 90, plat, true},    // cos2 60 + cos2 30 = 1: flat
        {14, 100, 120, 140, plat, true}, // sum of 360 degrees: flat
        {7, 120, 120, 120, plat, true},  // rhombohedral at 120: flat
        {7, 119, 119, 119, "", false},
        {14, 30, 60, 89, "", false},   // thin but real
        {12, 90, 90, 179, "", false},
        {14, -70, 80, 100, hors(3839, -70), false}, // a cell, but no angle of a cell is negative
        {14, 70, 80, 460, hors(3841, 460), false},  // 460 would be built as 100
    };
    for (const Cas& k : cas) {
        PfTestViderJournal();
        n_res = k.n_res;
        drap_rel = 0;
        if (k.n_res == 7) { a = b = c = 4; } else { a = 3; b = 4; c = 5; }
        Alpha = k.A; Beta = k.B; Gamma = k.G;
        SCOPED_TRACE(testing::Message() << k.A << " " << k.B << " " << k.G);
        double g = FacteurVolumeCarre(k.A, k.B, k.G);
        EXPECT_EQ(!(g >= FACTEUR_VOLUME_MIN * FACTEUR_VOLUME_MIN), k.volume_nul);
        EXPECT_EQ(verifie_reseau(0, nullptr), k.refus.empty() ? 1 : 0);
        if (!k.refus.empty()) attendre_refus(k.refus.c_str()); else EXPECT_TRUE(PfTestJournal().empty());
    }
}

TEST_F(Creation, VerifieReseauRefuseUnCentrageQuiDéborderaitLeMotif) {
    // 626 typed atoms with F need 626 + 1878 = 2504 entries: refused on the
    // change of type; 625 need exactly 2500 and are accepted.
    drap_rel = 0;
    a = b = c = 5;
    Alpha = Beta = Gamma = 90;
    for (int i = 1; i <= 626; ++i) poser(i, i == 1 ? 0.0f : 0.0015f * i, 0.1f, 0.1f);
    n_res = RES_CUBIQUE_F;
    nbato_motif = 626;
    EXPECT_EQ(verifie_reseau(0, nullptr), 0);
    attendre_refus("Avec les atomes de centrage du réseau, le motif occuperait 2504 positions (2500 au plus).");
    PfTestViderJournal();
    nbato_motif = 625;
    EXPECT_EQ(verifie_reseau(0, nullptr), 1);
    // Fictitious atoms get no copies and so take no room: 626 + 624 x 3 = 2498.
    nbato_motif = 626;
    std::strcpy(motif[625].nat, "FICT");
    std::strcpy(motif[626].nat, "FICT");
    EXPECT_EQ(verifie_reseau(0, nullptr), 1);
    n_res = RES_CUBIQUE_P;
    nbato_motif = 59;
    for (int i = 2; i <= 59; ++i) poser(i, 0.013f * i, 0.2f, 0.3f);  // 8 images each: 491 atoms
    EXPECT_EQ(verifie_reseau(0, nullptr), 1);
    EXPECT_TRUE(PfTestJournal().empty());
    // Atoms on the cell edges have 18 images each: 27 + 58 x 18 = 1071
    // atoms, which the first atom table (700) refused, are accepted now.
    for (int i = 2; i <= 59; ++i) poser(i, 0.013f * i, 0.0f, 0.0f);
    EXPECT_EQ(verifie_reseau(0, nullptr), 1);
    EXPECT_TRUE(PfTestJournal().empty());
}

// ---------------------------------------------------------------- motif

struct CasAtome {
    int rel;
    float x, y, z, r;
    int code;
    const char* message;     // nullptr when accepted
    float x_apres = -9;      // expected x after rule 0 (-9: unchanged)
};

TEST_F(Creation, VerifierAtoAppliqueLesReglesEtNommeLAtomeVuParLUtilisateur) {
    a = 4; b = 6; c = 5;
    const CasAtome cas[] = {
        {0, 0.5f, 0.5f, 0.5f, 1, 0, nullptr},
        {0, -1.0f, 0.5f, 0.5f, 1, 0, nullptr, 0.0f},   // -1 becomes 0
        {0, -0.25f, 0.5f, 0.5f, 1, 0, nullptr, 0.75f},
        {0, -1.5f, 0.5f, 0.5f, 1, 3, "Les coordonnées x, y, z de l'atome 2 ne sont pas dans l'intervalle ]-1,1[", -0.5f},
        {0, 1.0f, 1.0f, 1.0f, 1, 2, "L'atome 2 n'est pas valide (un atome ne peut pas être en (1,1,1))"},
        {0, 1.0f, 1.0f, 0.5f, 1, 0, nullptr},
        {0, 1.01f, 0.5f, 0.5f, 1, 3, "Les coordonnées x, y, z de l'atome 2 ne sont pas dans l'intervalle ]-1,1["},
        {0, 0.5f, 0.5f, 0.5f, 3.0f, 0, nullptr},
        {0, 0.5f, 0.5f, 0.5f, 3.01f, 6, "Le rayon de l'atome 2 est trop grand"},
        {0, 0.5f, 0.5f, 0.5f, 0.0f, 6, "Le rayon de l'atome 2 est négatif"},
        {0, 0.5f, 0.5f, 0.5f, -1.0f, 6, "Le rayon de l'atome 2 est négatif"},
        {1, 0.5f, 0.5f, 0.5f, 4.0f, 0, nullptr},
        {1, 0.5f, 0.5f, 0.5f, 4.01f, 5, "Le rayon de l'atome 2 n'est pas valide (il doit être entre 0 et 4 en mode relatif)"},
        {1, 0.5f, 0.5f, 0.5f, 0.0f, 5, "Le rayon de l'atome 2 n'est pas valide (il doit être entre 0 et 4 en mode relatif)"},
        {1, 1.0f, 1.0f, 1.0f, 1, 2, "L'atome 2 n'est pas valide (un atome ne peut pas être en (1,1,1))"},
    };
    for (const CasAtome& k : cas) {
        PfTestViderJournal();
        drap_rel = k.rel;
        int deb = k.rel;
        poser(deb + 1, 0, 0, 0);
        int i = deb + 2;  // the second typed atom in either layout
        poser(i, k.x, k.y, k.z, k.r);
        SCOPED_TRACE(testing::Message() << "rel " << k.rel << " (" << k.x << ", " << k.y << ", " << k.z << ") r " << k.r);
        EXPECT_EQ(verifier_ato(i, 1, nullptr), k.code);
        if (k.message) {
            EXPECT_EQ(PfTestJournal().size(), 1u);
            attendre_refus(k.message);
        } else {
            EXPECT_TRUE(PfTestJournal().empty());
        }
        if (k.x_apres != -9) {
            EXPECT_EQ(motif[i].xr, k.x_apres);
        }
    }
}

TEST_F(Creation, VerifierAtoPremierAtomeALOrigineDansLesDeuxDispositions) {
    for (int rel : {0, 1}) {
        PfTestViderJournal();
        drap_rel = rel;
        poser(rel + 1, 0.0f, 0.0f, 0.5f);
        EXPECT_EQ(verifier_ato(rel + 1, 0, nullptr), 1);
        attendre_refus("Le 1er atome doit être en (0,0,0)");
        PfTestViderJournal();
        poser(rel + 1, -1.0f, 0.0f, -1.0f);  // normalised to the origin
        EXPECT_EQ(verifier_ato(rel + 1, 0, nullptr), 0);
        EXPECT_TRUE(PfTestJournal().empty());
    }
}

TEST_F(Creation, VerifierAtoPositionsConfonduesSeulementAvecLesAtomesPrécédentsSaisis) {
    drap_rel = 0;
    a = b = c = 5;
    poser(1, 0, 0, 0);
    poser(2, 0, 0.5f, 0.5f);
    poser(3, 0, 0.5f, 0.5f);
    poser(4, 1, 0.5f, 0.5f);  // (1, 0.5, 0.5) is another position than (0, 0.5, 0.5)
    EXPECT_EQ(verifier_ato(3, 3, nullptr), 4);
    attendre_refus("La position de l'atome 3 est confondue avec celle de l'atome 2");
    PfTestViderJournal();
    EXPECT_EQ(verifier_ato(4, 3, nullptr), 0);
    // Only atoms before i, and only those confirmed so far, are compared.
    EXPECT_EQ(verifier_ato(2, 3, nullptr), 0);
    EXPECT_EQ(verifier_ato(3, 1, nullptr), 0);
    EXPECT_TRUE(PfTestJournal().empty());
    // Relative layout: entry 1 is the lattice node; the names are shifted.
    drap_rel = 1;
    poser(1, 0, 0, 0, 0.4f);
    poser(2, 0, 0, 0);
    poser(3, 0.25f, 0.5f, 0.5f);
    poser(4, 0.25f, 0.5f, 0.5f);
    EXPECT_EQ(verifier_ato(4, 3, nullptr), 4);
    attendre_refus("La position de l'atome 3 est confondue avec celle de l'atome 2");
}

TEST_F(Creation, InitMotifRendBlanchesLesEntréesSaufLeNoeudDUnRelatif) {
    for (int rel : {0, 1}) {
        drap_rel = rel;
        poser(1, 0, 0, 0, 0.4f, "X", 1);
        InitMotif();
        for (int i = rel ? 2 : 1; i <= NB_MAX_MOTIF; ++i) {
            EXPECT_EQ(motif[i].xr, -100.0f);
            EXPECT_EQ(motif[i].yr, -100.0f);
            EXPECT_EQ(motif[i].zr, -100.0f);
            EXPECT_EQ(motif[i].rayon, 1.0f);
            EXPECT_EQ(motif[i].coul, 0);
            EXPECT_STREQ(motif[i].nat, "Inc");
        }
        if (rel) {
            EXPECT_STREQ(motif[1].nat, "X");
            EXPECT_EQ(motif[1].rayon, 0.4f);
        }
        EXPECT_TRUE(zeros_entree0());
    }
}

TEST_F(Creation, DecalagesEtCopieDeSecours) {
    nbato_motif = 3;
    numatomes = 2;
    poser(1, 0, 0, 0, 0.4f, "Nd", 1);
    poser(2, 0, 0, 0, 1.5f, "Na", 3);
    poser(3, 0.5f, 0.5f, 0.5f, 2.0f, "Cl", 4);
    poser(4, 0.25f, 0.25f, 0.25f, 0.7f, "Cs", 5);
    DecalageGauche();
    EXPECT_STREQ(motif[1].nat, "Na");
    EXPECT_STREQ(motif[2].nat, "Cl");
    EXPECT_STREQ(motif[3].nat, "Cs");
    EXPECT_EQ(motif[3].rayon, 0.7f);
    EXPECT_STREQ(motif[4].nat, "Cs");  // entry nbato_motif + 1 keeps its content
    DecalageDroite();
    EXPECT_STREQ(motif[2].nat, "Na");
    EXPECT_STREQ(motif[3].nat, "Cl");
    EXPECT_STREQ(motif[4].nat, "Cs");
    EXPECT_EQ(motif[4].zr, 0.25f);
    EXPECT_EQ(motif[4].coul, 5);
    // Entry 1 received entry 0, all zero.
    EXPECT_EQ(motif[1].xr, 0.0f);
    EXPECT_EQ(motif[1].rayon, 0.0f);
    EXPECT_EQ(motif[1].coul, 0);
    EXPECT_STREQ(motif[1].nat, "");
    EXPECT_TRUE(zeros_entree0());

    // Saved copy and restore after a Cancel.
    InitMotifTemp(motiftemp, &nb_ato_motiftemp, &numatomestemp);
    EXPECT_EQ(nb_ato_motiftemp, 3);
    EXPECT_EQ(numatomestemp, 2);
    poser(3, 0.1f, 0.1f, 0.1f, 3, "K", 7);
    nbato_motif = 9;
    numatomes = 8;
    RecupMotif(motiftemp, nb_ato_motiftemp, numatomestemp);
    EXPECT_EQ(nbato_motif, 3);
    EXPECT_EQ(numatomes, 2);
    EXPECT_STREQ(motif[3].nat, "Cl");
    EXPECT_EQ(motif[3].xr, 0.5f);
    EXPECT_EQ(motif[3].coul, 4);
}

TEST_F(Creation, DecalagesAuBordDeLaTableNeDébordentPas) {
    for (int i = 1; i <= NB_MAX_MOTIF; ++i) poser(i, 0.01f * i, 0, 0, 1, i % 2 ? "A" : "B");
    nbato_motif = NB_MAX_MOTIF;  // more than the atom dialog allows
    DecalageDroite();
    DecalageGauche();
    EXPECT_EQ(motif[NB_MAX_MOTIF - 1].xr, 0.01f * (NB_MAX_MOTIF - 1));
}

TEST_F(Creation, CopiesDeCentrageRamenéesDansLaMaille) {
    struct Cas { float x, d, attendu; };
    const Cas cas[] = {
        {0.5f, 0.5f, 1.0f},   // exactly 1 stays 1
        {0.75f, 0.5f, 0.25f}, // above 1: minus 1
        {0.0f, 0.5f, 0.5f},
        {1.0f, 0.5f, 0.5f},
        {0.25f, 0.0f, 0.25f},
    };
    for (const Cas& k : cas) {
        poser(1, k.x, k.x, k.x);
        double x, y, z;
        translate_ato(1, k.d, k.d, k.d, &x, &y, &z);
        EXPECT_EQ(x, k.attendu) << k.x << " + " << k.d;
        EXPECT_EQ(z, k.attendu);
    }
    poser(1, 0.9f, 0.1f, 0.0f);
    double x, y, z;
    translate_ato(1, 0.5f, -0.5f, 0.0f, &x, &y, &z);
    EXPECT_FLOAT_EQ(x, 0.4f);
    EXPECT_FLOAT_EQ(y, 0.6f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(Creation, CompleteMotifAjouteLesCopiesDansLOrdreEtSauteLesFictifs) {
    nbato_motif = 4;
    poser(1, 0, 0, 0, 1, "Na");
    poser(2, 0.5f, 0.25f, 0.75f, 2, "Cl", 5);
    poser(3, 0.1f, 0.1f, 0.1f, 1, "FICT");
    poser(4, 0.2f, 0.2f, 0.2f, 1, "Fict");  // another symbol: not fictitious
    raj_ato_motif = 0;
    complete_motif('F');
    ASSERT_EQ(raj_ato_motif, 9);
    const int typ_attendus[] = {0, 1, 1, 1, 2, 2, 2, 4, 4, 4};
    for (int kk = 1; kk <= 9; ++kk) EXPECT_EQ(type[kk], typ_attendus[kk]) << kk;
    // Copies of atom 2: (0, 1/2, 1/2), (1/2, 0, 1/2), (1/2, 1/2, 0) in turn.
    const smotif& c1 = motif[4 + 4];
    const smotif& c2 = motif[4 + 5];
    const smotif& c3 = motif[4 + 6];
    EXPECT_EQ(c1.xr, 0.5f); EXPECT_EQ(c1.yr, 0.75f); EXPECT_EQ(c1.zr, 0.25f);
    EXPECT_EQ(c2.xr, 1.0f); EXPECT_EQ(c2.yr, 0.25f); EXPECT_EQ(c2.zr, 0.25f);
    EXPECT_EQ(c3.xr, 1.0f); EXPECT_EQ(c3.yr, 0.75f); EXPECT_EQ(c3.zr, 0.75f);
    EXPECT_STREQ(c1.nat, "Cl");
    EXPECT_EQ(c1.rayon, 2.0f);
    EXPECT_EQ(c1.coul, 5);
    for (char lettre : {'P', 'X', '\0'}) {
        raj_ato_motif = 0;
        complete_motif(lettre);
        EXPECT_EQ(raj_ato_motif, 0);
    }
    raj_ato_motif = 0;
    complete_motif('C');
    EXPECT_EQ(raj_ato_motif, 3);
    EXPECT_EQ(motif[5].zr, 0.0f);  // C: (1/2, 1/2, 0) on the origin atom
}

TEST_F(Creation, MisAJourMotifNEcritJamaisAuDelaDesTables) {
    nbato_motif = NB_MAX_MOTIF - 5;
    raj_ato_motif = 0;
    for (int i = 1; i <= NB_MAX_MOTIF - 5; ++i) poser(i, 0, 0, 0);
    int ajoutes = 0;
    for (int n = 0; n < 10; ++n) ajoutes += mis_a_jour_motif(2, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(ajoutes, 5);
    EXPECT_EQ(raj_ato_motif, 5);
    // type stops at its capacity.
    nbato_motif = 1;
    raj_ato_motif = 0;
    ajoutes = 0;
    for (int n = 0; n < NB_MAX_TYPE + 10; ++n) ajoutes += mis_a_jour_motif(1, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(ajoutes, NB_MAX_TYPE);
    EXPECT_EQ(raj_ato_motif, NB_MAX_TYPE);
}

// ---------------------------------------------------------------- construction

// A structure on lattice n_res with the typed atoms given (entry 1 first).
void preparer(int numero, const std::vector<std::array<float, 3>>& atomes) {
    n_res = numero;
    Set_Mode_Reseau(numero);
    nbato_motif = static_cast<int>(atomes.size());
    for (int i = 1; i <= nbato_motif; ++i) {
        const auto& p = atomes[i - 1];
        char nat[12];
        std::snprintf(nat, sizeof nat, "A%d", i);
        poser(i, p[0], p[1], p[2], 1.0f, nat, i % 8);
    }
    nb_atomax = construit_struct();
}

int compter_classe(int classe) {
    int n = 0;
    for (int i = 1; i <= nb_atomax; ++i) n += atom[i].samaille == classe;
    return n;
}

std::vector<int> liste(int i) {
    std::vector<int> v;
    for (slien* p = atom[i].pt_lien; p != nullptr; p = p->suiv) v.push_back(p->num);
    return v;
}

TEST_F(Creation, NombresDImagesEtClassesDesMaillesParCentrage) {
    struct Cas { int n_res; int atomes; int classes[4]; };
    const Cas cas[] = {
        {RES_CUBIQUE_P, 27, {8, 4, 6, 9}},
        {RES_CUBIQUE_I, 35, {9, 5, 8, 13}},   // + 8 images of (1/2, 1/2, 1/2), one per cell
        {RES_CUBIQUE_F, 63, {14, 9, 15, 25}}, // + 3 x 12 images of the face centres
        {RES_ORTHORHOMBIQUE_C, 39, {10, 6, 10, 13}},
    };
    for (const Cas& k : cas) {
        preparer(k.n_res, {{0, 0, 0}});
        SCOPED_TRACE(k.n_res);
        EXPECT_EQ(nb_atomax, k.atomes);
        for (int classe = 1; classe <= 4; ++classe) EXPECT_EQ(compter_classe(classe), k.classes[classe - 1]) << classe;
        EXPECT_EQ(compter_classe(MAILLE_HORS_BLOC), 0);
        // The lattice nodes are entries 1 to 27 and come first.
        for (int i = 1; i <= 27; ++i) {
            EXPECT_EQ(atom[i].typ, 1);
            EXPECT_EQ(atom[i].rayon, 0.0f);
            EXPECT_EQ(atom[i].visi, 1);
        }
        // The images of the copies of the origin atom are typ 1 as well.
        for (int i = 28; i <= nb_atomax; ++i) {
            EXPECT_EQ(atom[i].typ, 1);
            EXPECT_EQ(atom[i].pt_lien, nullptr);
        }
    }
}

TEST_F(Creation, ImagesDUnAtomeSelonSaPositionSpéciale) {
    struct Cas { std::array<float, 3> p; int images; };
    const Cas cas[] = {
        {{0.3f, 0.6f, 0.9f}, 8},   // general position: one image per cell
        {{0.5f, 0.5f, 0.0f}, 12},  // on a face
        {{1.0f, 0.5f, 0.5f}, 12},  // on a face, written with 1
        {{0.0f, 0.5f, 0.5f}, 12},
        {{0.5f, 0.0f, 0.0f}, 18},  // on an edge
        {{0.0f, 1.0f, 0.0f}, 27},  // a node written with 1
    };
    for (const Cas& k : cas) {
        preparer(RES_CUBIQUE_P, {{0, 0, 0}, k.p});
        EXPECT_EQ(nb_atomax - 27, k.images) << k.p[0] << " " << k.p[1] << " " << k.p[2];
    }
    // (1, 0.5, 0.5) is generated exactly like (0, 0.5, 0.5).
    preparer(RES_CUBIQUE_P, {{0, 0, 0}, {1.0f, 0.5f, 0.5f}});
    std::vector<std::array<double, 3>> avec_un;
    for (int i = 28; i <= nb_atomax; ++i) avec_un.push_back({atom[i].xr, atom[i].yr, atom[i].zr});
    preparer(RES_CUBIQUE_P, {{0, 0, 0}, {0.0f, 0.5f, 0.5f}});
    std::vector<std::array<double, 3>> avec_zero;
    for (int i = 28; i <= nb_atomax; ++i) avec_zero.push_back({atom[i].xr, atom[i].yr, atom[i].zr});
    EXPECT_EQ(avec_un, avec_zero);
    // The motif itself keeps the 1.
    EXPECT_EQ(motif[2].xr, 0.0f);
    preparer(RES_CUBIQUE_P, {{0, 0, 0}, {1.0f, 0.5f, 0.5f}});
    EXPECT_EQ(motif[2].xr, 1.0f);
    // A general atom has one image in each of the eight cells.
    preparer(RES_CUBIQUE_P, {{0, 0, 0}, {0.3f, 0.6f, 0.9f}});
    int classes[5] = {};
    for (int i = 28; i <= nb_atomax; ++i) classes[atom[i].samaille]++;
    EXPECT_EQ(classes[1], 1);
    EXPECT_EQ(classes[2], 1);
    EXPECT_EQ(classes[3], 2);
    EXPECT_EQ(classes[4], 4);
}

TEST_F(Creation, ClassesDesMaillesAuxFrontières) {
    struct Cas { float x, y, z; int classe; };
    const Cas cas[] = {
        {0, 0, 0, 1}, {1, 1, 1, 1}, {0.5f, 0, 1, 1},
        {-1, 0, 0, 2}, {-0.001f, 1, 1, 2},
        {-1, -1, 0, 3}, {1, -0.5f, 1, 3}, {0.5f, -1, 0.5f, 3},
        {-1, -1, -1, 4}, {1, 1, -0.5f, 4}, {-0.5f, 0.5f, -1, 4},
        {1.01f, 0, 0, MAILLE_HORS_BLOC}, {0, 0, 1.5f, MAILLE_HORS_BLOC}, {-1.01f, 0, -0.5f, MAILLE_HORS_BLOC},
        {0, -1.5f, 0, MAILLE_HORS_BLOC},
    };
    for (const Cas& k : cas) EXPECT_EQ(calc_mail(k.x, k.y, k.z), k.classe) << k.x << " " << k.y << " " << k.z;
}

TEST_F(Creation, UneCopieDeCentrageQuiTombeSur1EstGénéréeComme0) {
    // Cubic I with a typed atom at the body centre: its copy is (1, 1, 1).
    preparer(RES_CUBIQUE_I, {{0, 0, 0}, {0.5f, 0.5f, 0.5f}});
    ASSERT_EQ(raj_ato_motif, 2);
    EXPECT_EQ(motif[4].xr, 1.0f);
    EXPECT_EQ(motif[4].yr, 1.0f);
    EXPECT_EQ(motif[4].zr, 1.0f);
    EXPECT_EQ(type[2], 2);
    // 27 nodes + 8 (centre) + 8 (copy of the origin) + 27 images of the copy at the nodes.
    EXPECT_EQ(nb_atomax, 27 + 8 + 8 + 27);
    for (int i = 44; i <= nb_atomax; ++i) {
        EXPECT_EQ(atom[i].typ, 2);  // the typed atom the copy was made of
        EXPECT_EQ(atom[i].xr, std::round(atom[i].xr));
    }
}

TEST_F(Creation, LesAtomesFictifsNOntPasDeCopies) {
    struct Cas { const char* nat; int copies; };
    const Cas cas[] = {{"FICT", 0}, {"Fict", 1}, {"FIC", 1}, {"FICTX", 1}, {"fict", 1}};
    for (const Cas& k : cas) {
        n_res = RES_CUBIQUE_I;
        Set_Mode_Reseau(n_res);
        nbato_motif = 2;
        poser(1, 0, 0, 0);
        poser(2, 0.25f, 0.25f, 0.25f, 1, k.nat);
        nb_atomax = construit_struct();
        EXPECT_EQ(raj_ato_motif, 1 + k.copies) << k.nat;
    }
}

TEST_F(Creation, ListesDesArêtesDeMaille) {
    preparer(RES_CUBIQUE_P, {{0, 0, 0}});
    EXPECT_EQ(liste(1), (std::vector<int>{2, 4, 10}));
    EXPECT_EQ(liste(14), (std::vector<int>{5, 11, 13, 15, 17, 23}));
    EXPECT_EQ(liste(27), (std::vector<int>{18, 24, 26}));
    // Every node: the nodes one edge away, in the order -9, -3, -1, +1, +3, +9.
    for (int i = 1; i <= 27; ++i) {
        std::vector<int> attendu;
        for (int decalage : {-9, -3, -1, 1, 3, 9}) {
            int j = i + decalage;
            if (j < 1 || j > 27) continue;
            double d = std::fabs(atom[i].xr - atom[j].xr) + std::fabs(atom[i].yr - atom[j].yr) +
                       std::fabs(atom[i].zr - atom[j].zr);
            if (d == 1.0) attendu.push_back(j);
        }
        EXPECT_EQ(liste(i), attendu) << i;
    }
    for (int i = 28; i <= NB_MAX_ATOM; ++i) EXPECT_EQ(atom[i].pt_lien, nullptr);
    // A rebuild frees and rebuilds the lists (the leak checker watches).
    nb_atomax = construit_struct();
    EXPECT_EQ(liste(14).size(), 6u);
    raz_struct();
    for (int i = 1; i <= 27; ++i) EXPECT_EQ(atom[i].pt_lien, nullptr);
}

TEST_F(Creation, UnAtomeDuMotifALOrigineEstGardéAvecLesNoeuds) {
    preparer(RES_CUBIQUE_P, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(nb_atomax, 54);
    for (int i = 1; i <= 27; ++i) EXPECT_EQ(atom[i].typ, 1);
    for (int i = 28; i <= 54; ++i) EXPECT_EQ(atom[i].typ, 2);
}

TEST_F(Creation, UnMotifDe59AtomesSurHuitMaillesPuisLesAtomesDUnFichierJusquALaLimite) {
    // 59 atoms on edges of the cell: 27 + 58 x 18 images = 1071 atoms, which
    // the first atom table (700) refused; built whole now, without a box.
    std::vector<std::array<float, 3>> atomes = {{0, 0, 0}};
    for (int i = 2; i <= 59; ++i) atomes.push_back({0.01f * i, 0, 0});
    preparer(RES_CUBIQUE_P, atomes);
    EXPECT_EQ(nb_atomax, 27 + 58 * 18);
    EXPECT_TRUE(PfTestJournal().empty());
    // The images in motif order: 27 nodes, then 18 images of each atom.
    EXPECT_EQ(atom[27 + 18].typ, 2);
    EXPECT_EQ(atom[27 + 18 + 1].typ, 3);
    EXPECT_EQ(atom[1071].typ, 59);

    // The atoms of a file are appended only while room remains: five more
    // than the table holds stop at its last entry.
    const int generes = nb_atomax;
    raj_ato = NB_MAX_ATOM - generes + 5;
    atom_rajoute = static_cast<satome*>(std::calloc(raj_ato + 1, sizeof(satome)));
    for (int kk = 1; kk <= raj_ato; ++kk) {
        atom_rajoute[kk].typ = 2;
        atom_rajoute[kk].xr = 0.5;
        atom_rajoute[kk].samaille = MAILLE_HORS_BLOC;
    }
    raj_ato_fichier = 1;
    nb_atomax = construit_struct();
    EXPECT_EQ(nb_atomax, generes);
    EXPECT_EQ(raj_ato, NB_MAX_ATOM - generes);
    EXPECT_EQ(dernier_atome(), NB_MAX_ATOM);
    EXPECT_EQ(atom[NB_MAX_ATOM].typ, 2);
    EXPECT_EQ(raj_ato_fichier, 0);
    EXPECT_EQ(atom_rajoute, nullptr);
}

TEST_F(Creation, AtomesRajoutésDUnFichierPuisReconstruction) {
    preparer(RES_CUBIQUE_P, {{0, 0, 0}});
    raj_ato = 3;
    atom_rajoute = static_cast<satome*>(std::calloc(4, sizeof(satome)));
    for (int kk = 1; kk <= 3; ++kk) {
        atom_rajoute[kk].typ = 1;
        atom_rajoute[kk].coul = 3 + kk;
        atom_rajoute[kk].xr = 0.5f;
        atom_rajoute[kk].yr = 0.25f * kk;
        atom_rajoute[kk].zr = 1.5f;
        atom_rajoute[kk].samaille = MAILLE_HORS_BLOC;
        atom_rajoute[kk].rayon = 7.0f;
        atom_rajoute[kk].visi = 0;
    }
    raj_ato_fichier = 1;
    nb_atomax = construit_struct();
    EXPECT_EQ(nb_atomax, 27);  // the file's atoms are not counted
    EXPECT_EQ(raj_ato, 3);
    EXPECT_EQ(raj_ato_fichier, 0);
    EXPECT_EQ(atom_rajoute, nullptr);
    for (int kk = 1; kk <= 3; ++kk) {
        const satome& at = atom[27 + kk];
        EXPECT_EQ(at.coul, 3 + kk);
        EXPECT_EQ(at.yr, 0.25f * kk);
        EXPECT_EQ(at.samaille, MAILLE_HORS_BLOC);
        EXPECT_EQ(at.rayon, 0.0f);
        EXPECT_EQ(at.visi, 1);
        EXPECT_EQ(at.pt_lien, nullptr);
    }
    // A later construction of the same list keeps them where they are.
    nb_atomax = construit_struct();
    EXPECT_EQ(raj_ato, 3);
    EXPECT_EQ(atom[29].yr, 0.5f);
    // A list of another length has overwritten their entries: they are dropped.
    preparer(RES_CUBIQUE_I, {{0, 0, 0}});
    EXPECT_EQ(nb_atomax, 35);
    EXPECT_EQ(raj_ato, 0);
}

TEST_F(Creation, AtomesRajoutésAvecUnTypeInconnuSontCachés) {
    preparer(RES_CUBIQUE_P, {{0, 0, 0}});
    raj_ato = 2;
    atom_rajoute = static_cast<satome*>(std::calloc(3, sizeof(satome)));
    atom_rajoute[1].typ = 1;
    atom_rajoute[2].typ = 75;
    raj_ato_fichier = 1;
    nb_atomax = construit_struct();
    EXPECT_EQ(raj_ato, 2);
    EXPECT_EQ(atom[28].visi, 1);
    EXPECT_EQ(atom[29].visi, 0);
    EXPECT_EQ(atom[29].typ, 1);
}

TEST_F(Creation, AtomesEffacésCachésÀChaqueConstruction) {
    preparer(RES_CUBIQUE_P, {{0, 0, 0}, {0.5f, 0.5f, 0.5f}});
    nb_invisi = 5;
    invisi[1] = 5;
    invisi[2] = 30;
    invisi[3] = 0;     // indices outside the list are ignored
    invisi[4] = 800;
    invisi[5] = -2;
    nb_atomax = construit_struct();
    for (int i = 1; i <= nb_atomax; ++i) EXPECT_EQ(atom[i].visi, (i == 5 || i == 30) ? 0 : 1) << i;
}

TEST_F(Creation, UnMotifTropGrandPourSonCentrageEstConstruitSansCopies) {
    // 1251 typed atoms with centring I would need 2502 entries.
    std::vector<std::array<float, 3>> atomes = {{0, 0, 0}};
    for (int i = 2; i <= 1251; ++i) atomes.push_back({0.0007f * i, 0.3f, 0.3f});
    preparer(RES_CUBIQUE_I, atomes);
    EXPECT_EQ(raj_ato_motif, 0);
    EXPECT_EQ(nb_atomax, 27 + 1250 * 8);
    attendre_refus("Avec les atomes de centrage du réseau, le motif occuperait 2502 positions (2500 au plus).");
    // 1250 fit exactly.
    PfTestViderJournal();
    atomes.pop_back();
    preparer(RES_CUBIQUE_I, atomes);
    EXPECT_EQ(raj_ato_motif, 1250);
    // 2,500 positions built on 8 cells: the lattice nodes, then 8 images of
    // each position inside the cell (the body centre's copy of the node too).
    EXPECT_EQ(nb_atomax, 27 + 2499 * 8);
    EXPECT_TRUE(PfTestJournal().empty());
    EXPECT_EQ(verifie_taille_motif(1, 1250, 'I', nullptr), 1);
    EXPECT_EQ(verifie_taille_motif(1, 626, 'F', nullptr), 0);
    EXPECT_EQ(verifie_taille_motif(1, 625, 'F', nullptr), 1);
    EXPECT_EQ(NbEntreesMotif(1, 626, 'F'), 2504);
    EXPECT_EQ(NbEntreesMotif(1, 626, 'P'), 626);
}

// The lattice translations of a cell that lie in it, by lattice number:
// the origin and the centring vectors. The monoclinic cells have c as their
// unique axis, so their centred lattice is centred on the bc face.
std::vector<std::array<double, 3>> translations_de_la_maille(int numero) {
    std::vector<std::array<double, 3>> t = {{0, 0, 0}};
    switch (numero) {
        case 2: case 5: case 10: t.push_back({0.5, 0.5, 0.5}); break;
        case 3: case 11: t.insert(t.end(), {{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}}); break;
        case 9: t.push_back({0.5, 0.5, 0}); break;
        case 13: t.push_back({0, 0.5, 0.5}); break;
        default: break;
    }
    return t;
}

// Independent generation of the expected atom list: every motif position
// (the typed atoms and their centring translations, computed in double and
// brought into [0, 1)) at every lattice shift that stays inside [-1, 1]^3.
std::vector<std::array<double, 4>> liste_attendue(int numero, const std::vector<std::array<double, 3>>& atomes) {
    const std::vector<std::array<double, 3>> translations = translations_de_la_maille(numero);
    std::vector<std::array<double, 4>> resultat;
    for (std::size_t t = 0; t < atomes.size(); ++t)
        for (const auto& tr : translations) {
            double p[3];
            for (int e = 0; e < 3; ++e) p[e] = std::fmod(atomes[t][e] + tr[e], 1.0);
            for (int nz = -2; nz <= 2; ++nz)
                for (int ny = -2; ny <= 2; ++ny)
                    for (int nx = -2; nx <= 2; ++nx) {
                        double q[3] = {p[0] + nx, p[1] + ny, p[2] + nz};
                        bool dedans = true;
                        for (double v : q) dedans = dedans && v >= -1 - 1e-9 && v <= 1 + 1e-9;
                        if (dedans) resultat.push_back({double(t + 1), q[0], q[1], q[2]});
                    }
        }
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

class CreationReseaux : public Creation, public ::testing::WithParamInterface<int> {};

TEST_P(CreationReseaux, ListeDesAtomesConformeAUneGénérationIndépendante) {
    int numero = GetParam();
    const std::vector<std::array<double, 3>> atomes = {{0, 0, 0}, {0.125, 0.25, 0.375}, {0.5, 0.5, 0}, {0.25, 0, 0}};
    std::vector<std::array<float, 3>> atomes_f;
    for (const auto& p : atomes) atomes_f.push_back({float(p[0]), float(p[1]), float(p[2])});
    preparer(numero, atomes_f);
    auto attendu = liste_attendue(numero, atomes);
    // The file reader counts the same atoms without building them.
    EXPECT_EQ(CompterAtomesGeneres(&motif[0], nbato_motif, LettreCentrage(numero), nullptr), nb_atomax);
    std::vector<std::array<double, 4>> obtenu;
    for (int i = 1; i <= nb_atomax; ++i) obtenu.push_back({double(atom[i].typ), atom[i].xr, atom[i].yr, atom[i].zr});
    std::sort(obtenu.begin(), obtenu.end());
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (std::size_t n = 0; n < obtenu.size(); ++n)
        for (int e = 0; e < 4; ++e) EXPECT_NEAR(obtenu[n][e], attendu[n][e], 1e-6) << n;
    // The class of every atom is the block cell that holds it; every atom is
    // in the block, shown, and coloured as its motif atom.
    for (int i = 1; i <= nb_atomax; ++i) {
        const satome& at = atom[i];
        EXPECT_NE(at.samaille, MAILLE_HORS_BLOC);
        EXPECT_EQ(at.samaille, calc_mail(at.xr, at.yr, at.zr));
        EXPECT_EQ(at.coul, motif[at.typ].coul);
        EXPECT_EQ(at.visi, 1);
    }
    EXPECT_TRUE(PfTestJournal().empty());
}

INSTANTIATE_TEST_SUITE_P(QuatorzeRéseaux, CreationReseaux, ::testing::Range(1, 15));

// Squared length of a vector of reduced components, by the metric tensor of
// the current cell.
double longueur2(const std::array<double, 3>& v) {
    const double deg = std::acos(-1.0) / 180;
    const double l[3] = {a, b, c};
    const double cosinus[3] = {std::cos(Alpha * deg), std::cos(Beta * deg), std::cos(Gamma * deg)};
    double G[3][3];
    for (int i = 0; i < 3; ++i) G[i][i] = l[i] * l[i];
    G[0][1] = G[1][0] = a * b * cosinus[2];
    G[0][2] = G[2][0] = a * c * cosinus[1];
    G[1][2] = G[2][1] = b * c * cosinus[0];
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += v[i] * G[i][j] * v[j];
    return s;
}

// The lattice built from one atom at the origin: every generated atom is a
// node. Counted in the cell and measured with the metric, it is the Bravais
// lattice named: nodes per cell, and for the monoclinic cells (unique axis
// c) the three shortest independent translations and the layers of nodes
// along c, whose spacing is c / 2 only when the lattice is truly centred.
TEST_P(CreationReseaux, LesNoeudsFormentLeReseauNommé) {
    const int numero = GetParam();
    drap_rel = 1;
    Set_param(numero, nom_reseau);
    preparer(numero, {{0, 0, 0}});
    static const int NOEUDS[15] = {0, 1, 2, 4, 1, 2, 1, 1, 1, 2, 2, 4, 1, 2, 1};
    std::vector<std::array<double, 3>> noeuds;
    int dans_la_maille = 0;
    for (int i = 1; i <= nb_atomax; ++i) {
        noeuds.push_back({atom[i].xr, atom[i].yr, atom[i].zr});
        dans_la_maille += atom[i].xr >= 0 && atom[i].xr < 1 && atom[i].yr >= 0 && atom[i].yr < 1 &&
                          atom[i].zr >= 0 && atom[i].zr < 1;
    }
    EXPECT_EQ(dans_la_maille, NOEUDS[numero]) << nom_reseau;
    if (numero != RES_MONOCLINIQUE_P && numero != RES_MONOCLINIQUE_C) return;

    // Every translation between two nodes of the block, shortest first.
    std::vector<std::pair<double, std::array<double, 3>>> vecteurs;
    for (const auto& p : noeuds)
        for (const auto& q : noeuds) {
            std::array<double, 3> v = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
            if (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) > 1e-9) vecteurs.push_back({longueur2(v), v});
        }
    std::sort(vecteurs.begin(), vecteurs.end());
    // The three shortest independent ones.
    std::vector<std::array<double, 3>> base;
    std::vector<double> longueurs;
    for (const auto& [l2, v] : vecteurs) {
        if (base.size() == 3) break;
        bool libre = true;
        if (base.size() == 1) {
            const auto& u = base[0];
            const double x[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            libre = std::fabs(x[0]) + std::fabs(x[1]) + std::fabs(x[2]) > 1e-9;
        } else if (base.size() == 2) {
            const auto& u = base[0];
            const auto& w = base[1];
            const double det = u[0] * (w[1] * v[2] - w[2] * v[1]) - u[1] * (w[0] * v[2] - w[2] * v[0]) +
                               u[2] * (w[0] * v[1] - w[1] * v[0]);
            libre = std::fabs(det) > 1e-9;
        }
        if (libre) {
            base.push_back(v);
            longueurs.push_back(std::sqrt(l2));
        }
    }
    ASSERT_EQ(base.size(), 3u);
    // a = 3, b = 6, c = 9, Gamma = 60: a, b - a (sqrt 27), then c for the
    // primitive lattice and (b + c) / 2 (sqrt 117 / 2) for the centred one.
    const double troisieme = numero == RES_MONOCLINIQUE_C ? std::sqrt(117.0) / 2 : 9.0;
    EXPECT_NEAR(longueurs[0], 3.0, 1e-5);
    EXPECT_NEAR(longueurs[1], std::sqrt(27.0), 1e-5);
    EXPECT_NEAR(longueurs[2], troisieme, 1e-5);
    // Layers along the unique axis: the smallest height of a node above the
    // ab plane is c for the primitive lattice, c / 2 for the centred one.
    double hauteur = 2;
    for (const auto& p : noeuds)
        if (p[2] > 1e-9) hauteur = std::min(hauteur, p[2]);
    EXPECT_NEAR(hauteur, numero == RES_MONOCLINIQUE_C ? 0.5 : 1.0, 1e-6);
}

}  // namespace
