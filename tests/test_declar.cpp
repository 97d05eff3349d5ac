// Shared crystal state: table capacities and zero start, the start values
// as callers meet them, allocation failure and release.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "VISU2_scene.h"
#include "outils_textes.h"
#include "pilote_test.h"

namespace {

// Fixture for tests that need live tables: SetUp allocates them and then calls initvar, and
// TearDown releases them, so globals changed by one test do not reach the next. The
// DeclarAllocation tests do without it because they drive Allocations themselves.
class Declar : public ::testing::Test {
protected:
    void SetUp() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfTestViderJournal();
        PfTestEchecAllocation(0);
        // A fatal failure here leaves SetUp before initvar and GoogleTest skips the test body, but
        // TearDown still runs, so LibereMemoire is also called after a failed allocation.
        ASSERT_EQ(Allocations(), 1);
        initvar();
    }
    void TearDown() override {
        LibereMemoire();
        PfTestEchecAllocation(0);
    }
};

// Compares raw bytes, so padding and pointer members count as well as numbers. A size of 0 gives
// true.
bool zeros(const void* p, std::size_t taille) {
    const unsigned char* o = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < taille; ++i)
        if (o[i] != 0) return false;
    return true;
}

TEST_F(Declar, TablesAllouéesAZéroJusquAuDernierIndiceUtilisable) {
    // Every allocated table is zero over its whole extent, entry 0 included;
    // the sanitizer build reports a table shorter than its capacity.
    // The tables that grow hold a first block for a small structure, zero;
    // grown to their capacity, they are zero up to their last usable index.
    auto croissante = [](auto& table, int capacite, const char* nom) {
        EXPECT_GT(table.taille(), 1) << nom;
        EXPECT_LT(table.taille(), capacite / 10) << nom;
        EXPECT_TRUE(zeros(table.donnees(), table.octets())) << nom;
        ASSERT_TRUE(table.assurer(capacite)) << nom;
        EXPECT_EQ(table.taille(), capacite + 1) << nom;
        EXPECT_TRUE(zeros(table.donnees(), sizeof(table[0]) * (capacite + 1))) << nom;
    };
    ASSERT_GT(atom.taille(), NB_NOEUDS);
    for (int i = 0; i < atom.taille(); ++i) EXPECT_EQ(atom[i].pt_lien, nullptr);
    croissante(motif, NB_MAX_MOTIF, "motif");
    croissante(motiftemp, NB_MAX_MOTIF, "motiftemp");
    croissante(atom, NB_MAX_ATOM, "atom");
    croissante(tabliai, NB_MAX_TABLIAI, "tabliai");
    croissante(liai, NB_MAX_LIAI, "liai");
    croissante(site, NB_MAX_SITE, "site");
    croissante(invisi, NB_MAX_INVISI, "invisi");
    EXPECT_TRUE(zeros(ind, sizeof(std::int32_t) * (NB_MAX_IND + 1)));
    EXPECT_TRUE(zeros(ind_rang, sizeof(std::int32_t) * (NB_MAX_IND + 1)));
    EXPECT_TRUE(zeros(indice, sizeof(std::int32_t) * (NB_MAX_IND + 1)));
    // Capacities for real structures: 2,500 motif positions with their
    // centring copies (8 cells of them: some 20,000 atoms), 100,000 atoms,
    // the others in proportion.
    EXPECT_EQ(NB_MAX_MOTIF, 2500);
    EXPECT_EQ(NB_MAX_ATOM, 100000);
    EXPECT_EQ(NB_MAX_LIAI, 103000);
    EXPECT_EQ(NB_MAX_TABLIAI, 102999);
    EXPECT_EQ(NB_MAX_SITE, 2499);
    EXPECT_EQ(NB_MAX_TYPE, 2499);
    EXPECT_EQ(NB_MAX_ATOMES_SAISIS, 2499);
    EXPECT_EQ(NB_MAX_IND, 100);
    EXPECT_EQ(NB_MAX_INVISI, 15000);
    EXPECT_EQ(NB_MAX_ENV, 150);
    EXPECT_EQ(sizeof(type) / sizeof(type[0]), 2500u);
    EXPECT_EQ(sizeof(rang) / sizeof(rang[0]), 100001u);
    EXPECT_EQ(sizeof(smotif::nat), 16u);  // 5 characters of up to 3 UTF-8 bytes
    EXPECT_GE(sizeof(Libelle), 261u);
}

struct Depart { const char* nom; double valeur, attendu; };

void verifier(const std::vector<Depart>& cas) {
    for (const Depart& k : cas) EXPECT_EQ(k.valeur, k.attendu) << k.nom;
}

// A fresh start holds no structure: no entry of any table is in use,
// nothing is pending for the next redraw, and so the redraw paints nothing
// and the measurements refuse with the message of a missing structure.
TEST_F(Declar, AuDépartAucuneStructureRienNEstDessinéNiMesuré) {
    verifier({
        {"drap_saisie", double(drap_saisie), 0}, {"drap_rel", double(drap_rel), 0}, {"n_res", double(n_res), 0},
        {"nb_atomax", double(nb_atomax), 0}, {"raj_ato", double(raj_ato), 0},
        {"raj_ato_motif", double(raj_ato_motif), 0}, {"raj_ato_fichier", double(raj_ato_fichier), 0},
        {"nb_invisi", double(nb_invisi), 0}, {"raj_liai", double(raj_liai), 0}, {"nb_liai", double(nb_liai), 0},
        {"nb_site", double(nb_site), 0}, {"nb_voisins", double(nb_voisins), 0}, {"nb_saisi", double(nb_saisi), 0},
        {"numtemp", double(numtemp), 0}, {"dist_centre", dist_centre, 0}, {"volume", volume, 0},
        {"nb_mail", double(nb_mail), 0}, {"zoom", double(zoom), 0}, {"rapport", rapport, 0},
        {"eclat", double(eclat), 0}, {"HTrans", double(HTrans), 0}, {"VTrans", double(VTrans), 0},
        {"drap_nouv_struct", double(drap_nouv_struct), 0}, {"drap_chang_vue", double(drap_chang_vue), 0},
        {"drap_chang_nb_mail", double(drap_chang_nb_mail), 0}, {"drap_chang_zoom", double(drap_chang_zoom), 0},
        {"drap_prem", double(drap_prem), 0}, {"abortflag", double(abortflag), 0},
        {"drap_plan", double(drap_plan), 0}, {"drap_rang", double(drap_rang), 0},
        {"drap_fam_plan", double(drap_fam_plan), 0}, {"drap_site", double(drap_site), 0},
        {"drap_coord", double(drap_coord), 0}, {"drap_stereo", double(drap_stereo), 0},
        {"drap_symb", double(drap_symb), 0}, {"drap_cote", double(drap_cote), 0},
        {"Translation", double(Translation), 0}, {"bHelp", double(bHelp), 0}, {"TestF1", double(TestF1), 0},
    });
    EXPECT_STREQ(nom_reseau, "");
    EXPECT_STREQ(mode, "");
    EXPECT_EQ(mode_reseau, 0);

    // What callers see of it: a redraw leaves the bitmap as it was...
    HSURF garde = hdcmem;
    hdcmem = PfCreerSurfaceMemoire(40, 30);
    PfRemplir(hdcmem, 0, 0, 40, 30, PF_REMPLIR_NOIR);
    Affichage(0);
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 7) EXPECT_EQ(PfLirePixel(hdcmem, x, y) & 0xFFFFFF, PF_RGB(0, 0, 0)) << x << "," << y;
    PfDetruireSurface(hdcmem);
    hdcmem = garde;
    // ... and the measurements say that there is no structure to measure.
    PfTestViderJournal();
    doangle_ato();
    Rplus_sur_Rmoins();
    dodistance_ato();
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(3017), chaine(3012), chaine(3014)}));
}

// The cell and motif that the first lattice dialog proposes: a cubic cell
// of 9 length units with one atom, which the lattice rules accept.
TEST_F(Declar, LaPremièreMailleProposéeEstAcceptée) {
    verifier({{"a", a, 9.0}, {"b", b, 9.0}, {"c", c, 9.0}, {"Alpha", double(Alpha), 90}, {"Beta", double(Beta), 90},
              {"Gamma", double(Gamma), 90}, {"nbato_motif", double(nbato_motif), 1},
              {"numatomes", double(numatomes), 1}});
    n_res = RES_CUBIQUE_P;
    Set_Mode_Reseau(n_res);
    EXPECT_EQ(verifie_reseau(0, nullptr), 1);
    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
}

// The view a first structure opens with (the panel's start values are
// checked on the main window), the animation's first parameters (10
// frames of a full turn about the vertical axis) and the colour dialog's
// first choice (check box 123).
TEST_F(Declar, LaVueLAnimationEtLaCouleurDeDépart) {
    verifier({
        {"phi", double(phi), 15}, {"teta", double(teta), 25}, {"zoompos", double(zoompos), 100},
        {"gappos", double(gappos), 100}, {"type_aff", double(type_aff), 'E'},
        {"moderepresentation", double(moderepresentation), 2}, {"couleurdufond", double(couleurdufond), 6},
        {"anglerotation", double(anglerotation), 360}, {"nbimages", double(nbimages), 10},
        {"drap_animhoriz", double(drap_animhoriz), 0}, {"drap_animvert", double(drap_animvert), 1},
        {"FenCour", double(FenCour), 123}, {"FenPrec", double(FenPrec), 123},
    });
}

// The 45 points (5 x 3 x 3) include the origin and negative coordinates. The comparison is strict,
// so a class of 0 at one of them would fail.
TEST_F(Declar, SansStructureAucunAtomeNEstAffiché) {
    // nb_mail = 0 hides every atom: every class is at least 1.
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        for (float y : {-1.0f, 0.0f, 1.0f})
            for (float z : {-1.0f, 0.0f, 1.0f}) EXPECT_GT(calc_mail(x, y, z), nb_mail);
}

TEST(DeclarAllocation, ChaqueEchecAfficheLeMessage3070EtNeGardeRien) {
    PfTestReponseParDefaut(PF_IDOK);
    for (int n = 1; n <= 9; ++n) {
        PfTestViderJournal();
        PfTestEchecAllocation(n);
        EXPECT_EQ(Allocations(), 0) << n;
        PfTestEchecAllocation(0);
        ASSERT_EQ(PfTestJournal().size(), 1u) << n;
        const PfBoiteJournal& boite = PfTestJournal()[0];
        EXPECT_EQ(boite.texte, "Mémoire insuffisante pour exécuter l'application");
        EXPECT_EQ(boite.titre, "");
        EXPECT_EQ(boite.style & 0xF0, PF_MB_ICONE_ATTENTION);
        EXPECT_TRUE(boite.style & PF_MB_TACHE_MODALE);
        // The tables allocated before the failure are released (the leak
        // checker of the sanitizer build says so) and none is left dangling.
        EXPECT_EQ(motif, nullptr);
        EXPECT_EQ(atom, nullptr);
        EXPECT_EQ(indice, nullptr);
    }
}

TEST(DeclarAllocation, LibereMemoireRelacheLesListesEtLesAtomesDUnFichier) {
    PfTestEchecAllocation(0);
    ASSERT_EQ(Allocations(), 1);
    initvar();
    n_res = RES_CUBIQUE_P;
    Set_Mode_Reseau(n_res);
    // initvar leaves nbato_motif at 1, so this single blank entry is the whole motif.
    motif[1] = smotif{};
    nb_atomax = construit_struct();
    // Without a list on at least one atom, the release below would have no list to free.
    ASSERT_NE(atom[14].pt_lien, nullptr);
    // Ownership passes to LibereMemoire, as the test never frees this block itself.
    atom_rajoute = static_cast<satome*>(std::calloc(3, sizeof(satome)));
    raj_ato_fichier = 1;
    LibereMemoire();
    EXPECT_EQ(atom, nullptr);
    EXPECT_EQ(atom_rajoute, nullptr);
    EXPECT_EQ(raj_ato_fichier, 0);
    // A second cycle works from scratch.
    ASSERT_EQ(Allocations(), 1);
    // The same atom had a list in the first cycle, so null here shows that nothing of it survived.
    EXPECT_EQ(atom[14].pt_lien, nullptr);
    LibereMemoire();
}

}  // namespace

TEST_F(Declar, LeDernierAtomeResteDansLaTable) {
    struct Cas { int nb_atomax, raj_ato, dernier; } cas[] = {
        {0, 0, 0}, {27, 0, 27}, {650, 30, 680}, {NB_MAX_ATOM - 10, 20, NB_MAX_ATOM}, {NB_MAX_ATOM, 5, NB_MAX_ATOM}, {-3, 0, 0},
    };
    for (const Cas& c : cas) {
        nb_atomax = c.nb_atomax;
        raj_ato = c.raj_ato;
        EXPECT_EQ(dernier_atome(), c.dernier) << c.nb_atomax << " + " << c.raj_ato;
    }
    nb_atomax = raj_ato = 0;
}
