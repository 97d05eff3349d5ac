// Tables whose storage grows on demand (TABLE.h): the container itself, and
// on the real main window a growth that the platform refuses (a file read,
// a change of lattice type that builds more atoms, a site completion) which
// leaves the structure shown as it was, and a large structure followed by a
// small one that reads only the small one's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "DIALOG2.h"
#include "DIVERS.h"
#include "CIF.h"
#include "Gesfic3.h"
#include "REPRESEN.h"
#include "BLOC.h"
#include "SITE3.h"
#include "TABLE.h"
#include "natures_essai.h"
#include "outils_textes.h"
#include "test_winmain3_outils.h"

namespace fs = std::filesystem;

namespace {

struct Entree {
    int a, b;
};

// ---------------------------------------------------------------- the container

TEST(TableExtensible, GrowsKeepingItsEntriesAndGivesZeroOnes) {
    TableExtensible<Entree> t(1000, 64);
    EXPECT_EQ(t, nullptr);
    ASSERT_TRUE(t.allouer());
    EXPECT_EQ(t.taille(), 64);
    for (int i = 1; i < 64; ++i) t[i] = Entree{i, -i};
    // Grown by at least half of what it holds, in whole blocks.
    ASSERT_TRUE(t.assurer(64));
    EXPECT_EQ(t.taille(), 128);
    ASSERT_TRUE(t.assurer(300));
    EXPECT_EQ(t.taille(), 320);
    for (int i = 1; i < 64; ++i) ASSERT_EQ(t[i].a, i) << i;
    for (int i = 64; i < t.taille(); ++i) ASSERT_EQ(t[i].a | t[i].b, 0) << i;
    EXPECT_EQ(t[0].a | t[0].b, 0);
    // Never beyond the capacity: its last usable index is held, no more.
    ASSERT_TRUE(t.assurer(1000));
    EXPECT_EQ(t.taille(), 1001);
    EXPECT_FALSE(t.assurer(1001));
    EXPECT_EQ(t.taille(), 1001);
    // Back to a small structure: the storage follows, the first entries kept.
    t.ajuster(10);
    EXPECT_EQ(t.taille(), 64);
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(t[i].b, -i) << i;
    // Not for a structure that uses a good part of it.
    ASSERT_TRUE(t.assurer(200));
    const int avant = t.taille();
    t.ajuster(100);
    EXPECT_EQ(t.taille(), avant);
    t.liberer();
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(t.taille(), 0);
}

TEST(TableExtensible, AGrowthThePlatformRefusesChangesNothing) {
    TableExtensible<Entree> t(100000, 256);
    ASSERT_TRUE(t.allouer());
    for (int i = 1; i < 256; ++i) t[i] = Entree{i, 2 * i};
    const Entree* stockage = t.donnees();
    PfTestEchecAllocation(1);
    EXPECT_FALSE(t.assurer(5000));
    PfTestEchecAllocation(0);
    EXPECT_EQ(t.taille(), 256);
    EXPECT_EQ(t.donnees(), stockage);
    for (int i = 1; i < 256; ++i) ASSERT_EQ(t[i].b, 2 * i) << i;
    // An index the platform has no room for, or past the capacity, is a
    // scratch entry: written, it changes no entry of the table.
    PfTestEchecAllocation(1);
    t[3000] = Entree{7, 7};
    PfTestEchecAllocation(0);
    EXPECT_EQ(t.taille(), 256);
    t[100001] = Entree{8, 8};
    t[-1] = Entree{9, 9};
    EXPECT_EQ(t.taille(), 256);
    EXPECT_EQ(t[0].a, 0);
    for (int i = 1; i < 256; ++i) ASSERT_EQ(t[i].a, i) << i;
    // The index past the storage that the platform allows is made room for.
    t[3000] = Entree{5, 6};
    EXPECT_GT(t.taille(), 3000);
    EXPECT_EQ(t[3000].b, 6);
    EXPECT_EQ(t[2999].a, 0);
    EXPECT_EQ(t[255].a, 255);
    t.liberer();
}

// The erased atoms' first block is the tenth allocation of the start: its
// failure is the start's (message 3070), nothing kept.
TEST(TableExtensible, TheTenthAllocationOfTheStartIsTheErasedAtoms) {
    PfTestReponseParDefaut(PF_IDOK);
    PfTestViderJournal();
    PfTestEchecAllocation(10);
    EXPECT_EQ(Allocations(), 0);
    PfTestEchecAllocation(0);
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(3070)});
    EXPECT_EQ(invisi, nullptr);
    EXPECT_EQ(motif, nullptr);
    EXPECT_EQ(atom, nullptr);
    EXPECT_EQ(indice, nullptr);
    ASSERT_EQ(Allocations(), 1);
    EXPECT_NE(invisi, nullptr);
    LibereMemoire();
}

// The shifts of the motif between its input and stored layouts reach one
// entry past the typed atoms: with the typed atoms up to the end of the
// storage, that entry is made before any is copied (a reference into the
// old storage would be read after the storage moved: the sanitizer build
// tells it).
TEST(TableExtensible, TheMotifShiftsPastTheEndOfItsStorage) {
    ASSERT_EQ(Allocations(), 1);
    initvar();
    nbato_motif = motif.taille() - 1;
    for (int i = 1; i <= nbato_motif; ++i) {
        motif[i] = smotif{};
        motif[i].xr = i / 1000.0;
        motif[i].rayon = 1.0f;
    }
    DecalageDroite();
    ASSERT_GT(motif.taille(), nbato_motif + 1);
    EXPECT_EQ(motif[1].xr, 0.0);  // entry 0's all-zero record
    for (int i = 2; i <= nbato_motif + 1; ++i) ASSERT_EQ(motif[i].xr, (i - 1) / 1000.0) << i;
    DecalageGauche();
    for (int i = 1; i <= nbato_motif; ++i) ASSERT_EQ(motif[i].xr, i / 1000.0) << i;
    LibereMemoire();
}

// ---------------------------------------------------------------- on the main window

// A motif of n typed atoms inside the cell (eight images each), the first at
// the origin, none where a centring would put a copy of another.
std::vector<AtomeMotif> motif_interieur(int n) {
    std::vector<AtomeMotif> m{{0, 0, 0, 0.3f, "Na"}};
    auto frac = [](double v) { return (float)(v - std::floor(v)); };
    for (int i = 2; i <= n; ++i)
        m.push_back({0.02f + 0.96f * frac(i * 0.6180339887), 0.02f + 0.96f * frac(i * 0.4142135624),
                     0.02f + 0.96f * frac(i * 0.7320508076), 0.2f, i % 2 ? "O" : "Si"});
    return m;
}

// A cubic P structure of that motif, colours 1 to 8 in turn, drawn.
void StructureMotifInterieur(int n) {
    StructureDeMotif(RES_CUBIQUE_P, 9, 9, 9, motif_interieur(n));
    for (int i = 1; i <= nbato_motif; ++i) motif[i].coul = i % 8;
    drap_nouv_struct = 1;
    Affichage(1);
}

class Tables : public FenetrePrincipale {
protected:
    void SetUp() override {
        dossier = fs::temp_directory_path() / ("vitrane_tables_" + std::to_string(getpid()));
        fs::create_directories(dossier);
        FenetrePrincipale::SetUp();
        if (HasFatalFailure()) return;
        PfTestViderJournal();
    }
    void TearDown() override {
        PfTestEchecAllocation(0);
        Completer_Site = 0;
        FenetrePrincipale::TearDown();
        fs::remove_all(dossier);
    }
    void Choisir(int id, int centre = 0) {
        ASSERT_TRUE(ChoisirEtAttendre(id, [centre] { if (centre) CliquerAtome(centre); }, 20000)) << id;
        Pomper();
    }
    // Opens a file through the File menu, the structure shown replaced.
    void Ouvrir(const fs::path& p) {
        if (drap_saisie) PfTestRepondreBoite(PF_IDOUI);
        PfTestRepondreFichier(p.string());
        Choisir(1002);
    }
    // A digest of the whole off-screen bitmap.
    std::uint64_t Image() {
        std::uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < y2fen1; y += 3)
            for (int x = 0; x < x2fen1; x += 3) h = (h ^ (PfLirePixel(hdcmem, x, y) & 0xFFFFFF)) * 1099511628211ull;
        return h;
    }
    fs::path dossier;
};

fs::path exemple(const char* nom) { return fs::path(VITRANE_DONNEES) / "exemples" / nom; }

// A file of 2,419 atoms (beyond the first block of the atom table) refused
// for want of memory leaves the rutile shown; read again, it opens; after
// it, the rutile opens on a small table again, and its drawing and its
// neighbour search read nothing of the large structure.
TEST_F(Tables, ALargeFileTheMemoryRefusesLeavesTheStructureAndASmallOneAfterItReadsOnlyItsOwn) {
    Ouvrir(exemple("RUTILE.TXT"));
    ASSERT_EQ(n_res, RES_QUADRATIQUE_P);
    const int atomes_rutile = nb_atomax, motif_rutile = nbato_motif, fond = couleurdufond;
    const int table_rutile = atom.taille();
    const std::uint64_t image_rutile = Image();
    const int titane = PremierCliquable([](int i) { return std::string(motif[atom[i].typ].nat).rfind("Ti", 0) == 0; });
    ASSERT_NE(titane, 0);
    cherche_voisins(1, titane, 0.0f);
    const int voisins_rutile = nb_voisins;
    ASSERT_GT(voisins_rutile, 0);
    const std::vector<std::int32_t> liste_rutile(ind_env + 1, ind_env + 1 + nb_voisins);

    // The large structure, built and written.
    StructureMotifInterieur(300);
    ASSERT_EQ(nb_atomax, 27 + 299 * 8);
    ASSERT_EQ(EcrireStructure((dossier / "GRANDE.TXT").string().c_str()), 1);
    couleurdufond = fond;  // the rutile's file does not give its background
    Ouvrir(exemple("RUTILE.TXT"));
    ASSERT_EQ(nb_atomax, atomes_rutile);

    // The platform refuses a growth, the motif's (the first) or the atom
    // table's (the second): the message names the count, and the rutile
    // stays, drawn as it was, on its table.
    struct Refus { int allocation, message, compte; } refus[] = {{1, 4201, 300}, {2, 4200, 2419}};
    for (const Refus& r : refus) {
        PfTestViderJournal();
        PfTestEchecAllocation(r.allocation);
        Ouvrir(dossier / "GRANDE.TXT");
        PfTestEchecAllocation(0);
        EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(3069), chaine_formatee(r.message, r.compte)}))
            << textes_journal().back();
        EXPECT_EQ(n_res, RES_QUADRATIQUE_P) << r.message;
        EXPECT_EQ(nb_atomax, atomes_rutile) << r.message;
        EXPECT_EQ(nbato_motif, motif_rutile) << r.message;
        EXPECT_STREQ(Libelle, "RUTILE.TXT");
        EXPECT_EQ(atom.taille(), table_rutile) << r.message;
        EXPECT_EQ(Image(), image_rutile) << r.message;
    }

    // With the memory, it opens.
    Ouvrir(dossier / "GRANDE.TXT");
    ASSERT_EQ(nb_atomax, 2419);
    EXPECT_GT(atom.taille(), 2419);
    EXPECT_STREQ(Libelle, "GRANDE.TXT");

    // The rutile again: a small table, the same picture and neighbours; the
    // turns of the view, the drawing and the search touch no entry beyond
    // the rutile's (an entry read past the storage would have grown it).
    Ouvrir(exemple("RUTILE.TXT"));
    ASSERT_EQ(nb_atomax, atomes_rutile);
    EXPECT_EQ(atom.taille(), table_rutile);
    EXPECT_EQ(Image(), image_rutile);
    cherche_voisins(1, titane, 0.0f);
    EXPECT_EQ(std::vector<std::int32_t>(ind_env + 1, ind_env + 1 + nb_voisins), liste_rutile);
    teta += 30;
    drap_chang_vue = 1;
    Affichage(1);
    Choisir(1501, titane);
    EXPECT_EQ(nb_voisins, voisins_rutile);
    EXPECT_EQ(atom.taille(), table_rutile);
}

// A block of 5 x 5 x 5 cells of a 795-atom motif, 99,466 atoms, near the
// atom table's capacity, then the rutile: its table is as small as when it
// was opened first, and its drawing and neighbours are the same.
TEST_F(Tables, AStructureNearTheCapacityThenASmallOneReadsOnlyTheSmallOne) {
    Ouvrir(exemple("RUTILE.TXT"));
    const int atomes_rutile = nb_atomax, table_rutile = atom.taille(), fond = couleurdufond;
    const int liaisons_table = tabliai.taille();
    const std::uint64_t image_rutile = Image();
    const int titane = PremierCliquable([](int i) { return std::string(motif[atom[i].typ].nat).rfind("Ti", 0) == 0; });
    ASSERT_NE(titane, 0);
    cherche_voisins(1, titane, 0.0f);
    const std::vector<std::int32_t> voisins_rutile(ind_env + 1, ind_env + 1 + nb_voisins);

    StructureMotifInterieur(795);
    InitLeMenu(0);
    ActiverOptions();
    ASSERT_EQ(ChangerDeBloc(Bloc{5, 5, 5}), 1);
    ASSERT_EQ(nb_atomax, 6 * 6 * 6 + 794 * 125);
    EXPECT_GT(nb_atomax, NB_MAX_ATOM - 1000);
    EXPECT_GT(atom.taille(), nb_atomax);
    EXPECT_GE(motif.taille(), 795);
    couleurdufond = fond;

    Ouvrir(exemple("RUTILE.TXT"));
    ASSERT_EQ(nb_atomax, atomes_rutile);
    EXPECT_EQ(atom.taille(), table_rutile);
    EXPECT_LE(motif.taille(), 64);
    EXPECT_LE(tabliai.taille(), liaisons_table);
    EXPECT_EQ(Image(), image_rutile);
    cherche_voisins(1, titane, 0.0f);
    EXPECT_EQ(std::vector<std::int32_t>(ind_env + 1, ind_env + 1 + nb_voisins), voisins_rutile);
    Choisir(1501, titane);
    EXPECT_EQ(nb_voisins, (int)voisins_rutile.size());
    EXPECT_EQ(atom.taille(), table_rutile);
}

// A file of 819 atoms (within the first block of the atom table) whose
// motif, bonds, sites or erased atoms go past their table's first block: the
// growth refused, its message names the count and the rutile stays; read
// again, it opens with them all.
TEST_F(Tables, AFileWhoseBondsSitesOrErasedAtomsTheMemoryRefusesLeavesTheStructure) {
    // The n-th growth refused: the motif's comes first (100 positions,
    // beyond its first block), then that of the table of the case.
    struct Cas {
        const char* table;
        int liaisons, sites, effaces, allocation, message, compte;
    } cas[] = {
        {"motif", 1500, 0, 0, 1, 4201, 100},
        {"liai", 1500, 0, 0, 2, 4202, 1500},
        {"site", 0, 100, 0, 2, 4203, 100},
        {"invisi", 0, 0, 500, 2, 4204, 500},
    };
    Ouvrir(exemple("RUTILE.TXT"));
    const int atomes_rutile = nb_atomax, fond = couleurdufond;
    const std::uint64_t image_rutile = Image();
    for (const Cas& k : cas) {
        StructureMotifInterieur(100);
        ASSERT_EQ(nb_atomax, 27 + 99 * 8);
        ASSERT_LT(nb_atomax, atom.taille());
        raj_liai = 0;
        for (int i = 1; i <= nb_atomax && raj_liai < k.liaisons; ++i)
            for (int j = i + 1; j <= nb_atomax && raj_liai < k.liaisons; ++j) {
                ++raj_liai;
                liai[raj_liai] = sliaison{i, j, raj_liai % 8, 0};
            }
        nb_site = k.sites;
        for (int s = 1; s <= nb_site; ++s) site[s] = ssite{8 * s, 1, 0.0f, 1, 0};
        nb_invisi = k.effaces;
        for (int e = 1; e <= nb_invisi; ++e) invisi[e] = 1 + e;
        const fs::path f = dossier / (std::string(k.table) + ".TXT");
        ASSERT_EQ(EcrireStructure(f.string().c_str()), 1) << k.table;
        couleurdufond = fond;
        Ouvrir(exemple("RUTILE.TXT"));
        ASSERT_EQ(nb_atomax, atomes_rutile) << k.table;

        PfTestViderJournal();
        PfTestEchecAllocation(k.allocation);
        Ouvrir(f);
        PfTestEchecAllocation(0);
        EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine(3069), chaine_formatee(k.message, k.compte)}))
            << k.table;
        EXPECT_EQ(n_res, RES_QUADRATIQUE_P) << k.table;
        EXPECT_EQ(nb_atomax, atomes_rutile) << k.table;
        EXPECT_EQ(raj_liai + nb_site + nb_invisi, 0) << k.table;
        EXPECT_STREQ(Libelle, "RUTILE.TXT") << k.table;
        EXPECT_EQ(Image(), image_rutile) << k.table;

        PfTestViderJournal();
        Ouvrir(f);
        EXPECT_EQ(raj_liai, k.liaisons) << k.table;
        EXPECT_EQ(nb_site, k.sites) << k.table;
        EXPECT_EQ(nb_invisi, k.effaces) << k.table;
        for (int e = 1; e <= nb_invisi; ++e) ASSERT_EQ(atom[1 + e].visi, 0) << e;
        if (k.liaisons) {
            EXPECT_EQ(liai[k.liaisons].arr, liai[k.liaisons].dep + k.liaisons - (nb_atomax - 1)) << k.table;
        }
    }
}

// A step of the undo history is put back as a file is read: a large one
// that the memory refuses leaves the small structure shown.
TEST_F(Tables, AnUndoStepTheMemoryRefusesLeavesTheStructureShown) {
    StructureMotifInterieur(300);
    ASSERT_EQ(nb_atomax, 2419);
    const std::string grande = TexteEnregistrable();
    StructureCubique();
    InitLeMenu(0);
    ActiverOptions();
    Pomper();
    ASSERT_EQ(nb_atomax, 27);
    const int table = atom.taille();
    ASSERT_LT(table, 2419);
    const std::uint64_t image = Image();
    for (int allocation : {1, 2}) {
        PfTestViderJournal();
        PfTestEchecAllocation(allocation);
        EXPECT_EQ(RestaurerStructure(grande, phi, teta, zoompos), 0);
        PfTestEchecAllocation(0);
        EXPECT_EQ(textes_journal(),
                  std::vector<std::string>{allocation == 1 ? chaine_formatee(4201, 300) : chaine_formatee(4200, 2419)});
        EXPECT_EQ(nbato_motif, 1);
        EXPECT_EQ(nb_atomax, 27);
        EXPECT_EQ(atom.taille(), table);
        EXPECT_EQ(Image(), image);
    }
    EXPECT_EQ(RestaurerStructure(grande, phi, teta, zoompos), 1);
    EXPECT_EQ(nb_atomax, 2419);
}

// The drawn bonds of a frame past their table's storage when the platform
// has no memory for it: the bond is not drawn, nothing is written past the
// storage, and the message waits for the end of the drawing.
TEST_F(Tables, ADrawnBondTheMemoryRefusesIsToldAfterTheDrawing) {
    std::int32_t nb = 0;
    const int fin = tabliai.taille() - 1;
    for (int k = 1; k <= fin; ++k) ASSERT_EQ(maj_liai(&nb, 1, 1 + k), 1);
    ASSERT_EQ(nb, fin);
    PfTestViderJournal();
    PfTestEchecAllocation(1);
    EXPECT_EQ(maj_liai(&nb, 2, 3), 0);
    PfTestEchecAllocation(0);
    EXPECT_EQ(nb, fin);
    EXPECT_EQ(tabliai.taille(), fin + 1);
    EXPECT_TRUE(PfTestJournal().empty());
    MessagesApresDessin();
    EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine(4205)});
    // With the memory, the table grows and the bond is drawn.
    EXPECT_EQ(maj_liai(&nb, 2, 3), 1);
    EXPECT_EQ(nb, fin + 1);
    EXPECT_EQ(tabliai[fin + 1].arr, 3);
    nb = 0;
    maj_liai(&nb, 0, 0);  // the index of the drawn bonds emptied for what follows
}

// A CIF file of a 100-atom P1 cell imported through the File menu: the
// motif's growth refused, the import is refused naming the file and the
// cause, the structure shown stays; with the memory it is imported.
TEST_F(Tables, ACifImportTheMemoryRefusesLeavesTheStructureShown) {
    BaseLivreeDansDossier(dossier / "base");
    std::string cif = "data_essai\n_cell_length_a 19\n_cell_length_b 20\n_cell_length_c 21\n"
                      "_cell_angle_alpha 85\n_cell_angle_beta 95\n_cell_angle_gamma 100\n"
                      "_space_group_name_H-M_alt 'P 1'\n_space_group_IT_number 1\n"
                      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                      "_atom_site_fract_y\n_atom_site_fract_z\n";
    const std::vector<AtomeMotif> m = motif_interieur(100);
    for (std::size_t i = 0; i < m.size(); ++i) {
        char ligne[120];
        std::snprintf(ligne, sizeof ligne, "%s%zu %s %.5f %.5f %.5f\n", m[i].nat, i + 1, m[i].nat, m[i].x, m[i].y,
                      m[i].z);
        cif += ligne;
    }
    const fs::path f = dossier / "ESSAI.cif";
    std::ofstream(f, std::ios::binary) << cif;
    StructureCubique();
    InitLeMenu(0);
    ActiverOptions();
    Pomper();
    const std::uint64_t image = Image();
    auto importer = [&] {
        PfTestRepondreBoite(PF_IDOUI);
        PfTestRepondreFichier(f.string());
        Choisir(1014);
    };
    PfTestViderJournal();
    PfTestEchecAllocation(1);
    importer();
    PfTestEchecAllocation(0);
    const std::vector<std::string> j = textes_journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1], chaine_formatee(3360, "ESSAI.cif", chaine_formatee(4201, 100).c_str()));
    EXPECT_EQ(n_res, RES_CUBIQUE_P);
    EXPECT_EQ(nbato_motif, 1);
    EXPECT_EQ(nb_atomax, 27);
    EXPECT_EQ(motif.taille(), 64);
    EXPECT_EQ(Image(), image);

    PfTestViderJournal();
    importer();
    EXPECT_EQ(nbato_motif, 100) << (textes_journal().empty() ? "" : textes_journal().back());
    EXPECT_EQ(nb_atomax, 27 + 99 * 8);
    NatDossiersEssai(nullptr, nullptr);
}

// A change of lattice type that builds more atoms than the table holds:
// refused for want of memory in the lattice dialog, which is then cancelled;
// the previous lattice and its picture come back.
TEST_F(Tables, AChangeOfLatticeTheMemoryRefusesKeepsThePreviousLattice) {
    StructureMotifInterieur(200);
    InitLeMenu(0);
    ActiverOptions();
    Pomper();
    ASSERT_EQ(nb_atomax, 27 + 199 * 8);
    const int table = atom.taille();
    const std::uint64_t image = Image();
    int entrees = 0;
    const int attendus = CompterAtomesGeneres(&motif[0], nbato_motif, 'F', &entrees);
    ASSERT_GT(attendus, table);
    ASSERT_LE(entrees, NB_MAX_MOTIF);

    // The motif's growth for the copies is the first, the atom table's the
    // second.
    struct Refus { int allocation, message, compte; } refus[] = {{1, 4201, entrees}, {2, 4200, attendus}};
    for (const Refus& r : refus) {
        PfTestViderJournal();
        PfTestEchecAllocation(r.allocation);
        PfTestRepondreDialogue("PARAMRES",
                               {PfTestTexte(ID_RES_A, "9"), PfTestClic(PF_IDOK), PfTestClic(PF_IDANNULER)});
        Choisir(1303);
        PfTestEchecAllocation(0);
        EXPECT_EQ(textes_journal(), std::vector<std::string>{chaine_formatee(r.message, r.compte)});
        EXPECT_EQ(n_res, RES_CUBIQUE_P) << r.message;
        EXPECT_EQ(mode_reseau, 'P') << r.message;
        EXPECT_EQ(nb_atomax, 27 + 199 * 8) << r.message;
        EXPECT_EQ(raj_ato_motif, 0) << r.message;
        EXPECT_EQ(atom.taille(), table) << r.message;
        EXPECT_EQ(Image(), image) << r.message;
    }

    // With the memory, the same change builds the F lattice.
    PfTestRepondreDialogue("PARAMRES", {PfTestTexte(ID_RES_A, "9"), PfTestClic(PF_IDOK)});
    Choisir(1303);
    EXPECT_EQ(n_res, RES_CUBIQUE_F);
    EXPECT_EQ(nb_atomax, attendus);
}

// The completion of a site with the atom table full to its storage: the
// growth refused, no atom is created and no neighbour is shown; with the
// memory the same search creates the missing neighbours.
TEST_F(Tables, ACompletionTheMemoryRefusesCreatesNoAtom) {
    StructureCubique();
    InitLeMenu(0);
    ActiverOptions();
    Pomper();
    Choisir(1514);
    ASSERT_EQ(Completer_Site, 1);
    const int coin = cherche_ind_ato(1, 1, 1);
    ASSERT_NE(coin, 0);
    ASSERT_TRUE(Cliquable(coin));
    // Atoms far away fill the storage to its last entry.
    const int fin = atom.taille() - 1;
    for (int i = nb_atomax + 1; i <= fin; ++i) {
        atom[i] = satome{};
        atom[i].typ = 1;
        atom[i].xr = atom[i].yr = atom[i].zr = 50.0f + i;
        atom[i].samaille = MAILLE_HORS_BLOC;
        atom[i].visi = 1;
    }
    raj_ato = fin - nb_atomax;
    PfTestViderJournal();
    PfTestEchecAllocation(1);
    Choisir(1501, coin);
    PfTestEchecAllocation(0);
    ASSERT_FALSE(textes_journal().empty());
    // The room asked is that of every neighbour place of the centre (six).
    EXPECT_EQ(textes_journal().back(), chaine_formatee(4200, fin + 6));
    EXPECT_EQ(nb_atomax + raj_ato, fin);
    EXPECT_EQ(atom.taille(), fin + 1);
    EXPECT_EQ(nb_voisins, 0);

    PfTestViderJournal();
    Choisir(1501, coin);
    EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
    EXPECT_EQ(nb_voisins, 6);
    EXPECT_EQ(nb_atomax + raj_ato, fin + 3);  // (2, 1, 1), (1, 2, 1), (1, 1, 2)
    for (int i = fin + 1; i <= fin + 3; ++i) EXPECT_EQ(atom[i].typ, 1);
}

}  // namespace
