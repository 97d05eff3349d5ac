// The structure file: the exact bytes the writer produces, the round trip
// for the fourteen lattices, the reader's tolerance, the files it refuses
// without touching the state, the writer's failures and the sharing rules
// between two running copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include "CREATION.h"
#include "CP1252.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "outils_textes.h"
#include "pilote_test.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF pairs and the Windows-1252 bytes as they are on disk. A file that
// cannot be opened reads as an empty string, so a caller that needs the contents has to check for
// that.
std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the next call reads it. An existing file is truncated first, and a failed write is not
// reported here.
void ecrire(const fs::path& p, const std::string& contenu) {
    std::ofstream(p, std::ios::binary) << contenu;
}

// A missing fixture gives an empty string, not an error; the byte comparison below therefore
// asserts that its fixture is not empty before using it.
std::string fixture(const char* nom) { return lire(fs::path(VITRANE_SOURCE_DIR) / "tests" / "donnees" / nom); }

// The lines of a file (CR LF) and back.
std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::size_t p = 0;
    while (p < texte.size()) {
        std::size_t f = texte.find("\r\n", p);
        if (f == std::string::npos) f = texte.size();
        r.push_back(texte.substr(p, f - p));
        // When no line end was found, f is the size of the text, so p passes the end and the loop
        // stops after the last, unterminated line.
        p = f + 2;
    }
    return r;
}

// Keeps the first n lines, or the whole vector with the default n, and ends each kept line with CR
// LF. The cutting tests use n to drop the end of a file at a line boundary.
std::string joindre(const std::vector<std::string>& l, std::size_t n = std::string::npos) {
    std::string s;
    for (std::size_t i = 0; i < l.size() && i < n; ++i) s += l[i] + "\r\n";
    return s;
}

// The text with line n (from 1) replaced.
std::string remplacer(const std::string& texte, int n, const std::string& ligne) {
    // The lines are counted from 1, as in the program's messages, hence the subtraction. at()
    // throws when the text has no line n, so a wrong number in a test cannot pass unnoticed. The
    // text returned ends with CR LF even if the one given did not.
    std::vector<std::string> l = lignes(texte);
    l.at((std::size_t)n - 1) = ligne;
    return joindre(l);
}

// Fills one typed atom; the table is used from index 1. The colour is the one held in memory, from
// 0, while the file shows it plus one: 7 is written as 8.
void poser(int i, float x, float y, float z, float r, const char* nat, int couleur) {
    motif[i].xr = x;
    motif[i].yr = y;
    motif[i].zr = z;
    motif[i].rayon = r;
    // Clears the whole symbol field before the copy, so that no bytes of a longer, earlier symbol
    // stay behind the terminator. snprintf then cuts a symbol that is too long and keeps the
    // terminating zero.
    std::memset(motif[i].nat, 0, sizeof motif[i].nat);
    std::snprintf(motif[i].nat, sizeof motif[i].nat, "%s", nat);
    motif[i].coul = couleur;
}

// Everything the reader sets, to compare a state before and after.
struct Instantane {
    int scal[32];
    double reels[7];
    std::vector<unsigned char> tables;
    satome* ajoutes;
    std::vector<unsigned char> ajoutes_octets;

    static Instantane prendre() {
        Instantane s{};
        int v[] = {drap_rel, n_res, nbato_motif, eclat, type_aff, nb_mail, phi, teta, zoompos,
                   zoom, nb_invisi, drap_plan, h, k, l, t, raj_liai, nb_site, drap_site, drap_rang, raj_ato,
                   raj_ato_fichier};
        std::memcpy(s.scal, v, sizeof v);
        s.reels[0] = a;
        s.reels[1] = b;
        s.reels[2] = c;
        s.reels[3] = Alpha;
        s.reels[4] = Beta;
        s.reels[5] = Gamma;
        auto ajouter = [&](const void* p, std::size_t n) {
            const unsigned char* o = static_cast<const unsigned char*>(p);
            s.tables.insert(s.tables.end(), o, o + n);
        };
        // A table that grows reads as a table of its whole capacity: the
        // entries past its storage are its blank entry (zero for most).
        auto ajouter_table = [&](const auto& table, int capacite) {
            const int n = table.taille() < capacite + 1 ? table.taille() : capacite + 1;
            ajouter(table.donnees(), sizeof table[0] * n);
            const unsigned char* v = reinterpret_cast<const unsigned char*>(&table.vierge());
            if (std::all_of(v, v + sizeof table[0], [](unsigned char o) { return o == 0; }))
                s.tables.insert(s.tables.end(), sizeof table[0] * (capacite + 1 - n), 0);
            else
                for (int i = n; i <= capacite; ++i) ajouter(v, sizeof table[0]);
        };
        ajouter_table(motif, NB_MAX_MOTIF);
        ajouter_table(invisi, NB_MAX_INVISI);
        ajouter_table(liai, NB_MAX_LIAI);
        ajouter_table(site, NB_MAX_SITE);
        s.ajoutes = atom_rajoute;
        if (atom_rajoute && raj_ato > 0) {
            const unsigned char* o = reinterpret_cast<const unsigned char*>(atom_rajoute);
            s.ajoutes_octets.assign(o, o + sizeof(satome) * (raj_ato + 1));
        }
        return s;
    }
    bool operator==(const Instantane& o) const {
        return std::memcmp(scal, o.scal, sizeof scal) == 0 && std::memcmp(reels, o.reels, sizeof reels) == 0 &&
               tables == o.tables && ajoutes == o.ajoutes && ajoutes_octets == o.ajoutes_octets;
    }
};

// Gives each test freshly initialised tables and a folder of its own. The program's state is
// global, so a test that sets only some of the variables relies on initvar() having run just
// before it.
class Fichier : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override {
        PfTestReponseParDefaut(PF_IDOK);
        PfTestViderJournal();
        ASSERT_EQ(Allocations(), 1);
        initvar();
        // The process number and the test name make the folder unique. The second copy started by
        // the sharing test runs this same SetUp, and would otherwise delete the folder in which
        // the first copy keeps the shared file.
        dossier = fs::temp_directory_path() /
                  ("vitrane_gesfic3_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override {
        // Runs after a fatal failure in the test as well, so the tables and the folder are
        // released in that case too.
        LibereMemoire();
        fs::remove_all(dossier);
    }
    std::string chemin(const char* nom) { return (dossier / nom).string(); }

    // Reads `texte` as a file; expects it to be accepted.
    void accepter(const std::string& texte) {
        // The ASSERT leaves only this helper, not the calling test, which goes on with whatever
        // state it has. The journal is not cleared here, so a test that counts boxes afterwards
        // counts them from SetUp or from its own last clearing.
        ecrire(dossier / "LU.TXT", texte);
        ASSERT_EQ(LireStructure(chemin("LU.TXT").c_str()), 1) << (PfTestJournal().empty() ? "" : PfTestJournal().back().texte);
    }
    // Reads `texte` as a file; expects a refusal box mentioning `motif_texte`
    // and the state as it was.
    void refuser(const std::string& texte, const char* motif_texte, const char* cas) {
        // The snapshot comes before the reading, and the journal is emptied so that exactly one
        // box can be required. A refusal that reported two faults, or none, would fail here just
        // like one that changed the state.
        Instantane avant = Instantane::prendre();
        PfTestViderJournal();
        ecrire(dossier / "REFUSE.TXT", texte);
        EXPECT_EQ(LireStructure(chemin("REFUSE.TXT").c_str()), 0) << cas;
        ASSERT_EQ(PfTestJournal().size(), 1u) << cas;
        const PfBoiteJournal& boite = PfTestJournal().back();
        EXPECT_NE(boite.texte.find(motif_texte), std::string::npos) << cas << " : " << boite.texte;
        // The mask keeps the bits of the style that select the icon and ignores those that select
        // the buttons.
        EXPECT_EQ(boite.style & 0xF0, PF_MB_ICONE_ATTENTION) << cas;
        EXPECT_EQ(boite.titre, "") << cas;
        EXPECT_TRUE(Instantane::prendre() == avant) << cas;
    }
};

// The small structure of the hand-written fixture gesfic3_petite.TXT.
void petite_structure() {
    // These values and the fixture have to change together: the writer's output is compared with
    // the fixture byte by byte, and the reading tests expect the same numbers back.
    drap_rel = 1;
    n_res = 3;
    a = b = c = 4.5f;
    Alpha = Beta = Gamma = 90;
    nbato_motif = 2;
    poser(1, 0.0f, 0.0f, 0.0f, 1.0f, "Na", 0);
    poser(2, 0.5f, 0.0f, 0.0f, 1.5f, "Cl", 1);
    type_aff = 'E';
    // Chosen on purpose with the exploded view: a divisor of 1 is what the writer turns into 2,
    // both in the file and in memory.
    eclat = 1;
    nb_mail = 2;
    phi = 15;
    teta = -25;
    zoompos = 90;
    nb_invisi = 2;
    invisi[1] = 3;
    invisi[2] = 12;
    drap_plan = 0;
    h = 1;
    k = 1;
    l = 1;
    t = 0;
    raj_liai = 1;
    liai[1] = {12, 15, 3, 0};
    nb_site = 1;
    // The fields are the centre, the kind of neighbours, an unsaved float, then env and liai; the
    // file's line for this site reads "14 1 0 1".
    site[1] = {14, 1, 0.0f, 0, 1};
    // No construction runs here. The writer takes the added atoms from the places just after
    // nb_atomax, so with 100 the single one has to be put in atom[101].
    nb_atomax = 100;
    raj_ato = 1;
    atom[101].typ = 2;
    atom[101].coul = 1;
    atom[101].xr = 0.5f;
    atom[101].yr = -0.5f;
    atom[101].zr = 1.5f;
    atom[101].samaille = 999;
}

// ---------------------------------------------------------------- writing

TEST_F(Fichier, WrittenBytesAreThoseOfTheFormat) {
    petite_structure();
    ASSERT_EQ(EcrireStructure(chemin("PETITE.TXT").c_str()), 1);
    std::string ecrit = lire(dossier / "PETITE.TXT");
    std::string attendu = fixture("gesfic3_petite.TXT");
    ASSERT_FALSE(attendu.empty());
    // The fixture is a file of an older version, which wrote the indices a
    // plane had left (1 1 1) without a plane; the writer now writes 0.
    attendu = remplacer(remplacer(remplacer(attendu, 24, "h                   : 0"), 25, "k                   : 0"), 26,
                        "l                   : 0");
    EXPECT_EQ(ecrit, attendu);
    // Line by line, for a readable difference.
    std::vector<std::string> e = lignes(ecrit), f = lignes(attendu);
    for (std::size_t i = 0; i < e.size() && i < f.size(); ++i) EXPECT_EQ(e[i], f[i]) << "ligne " << i + 1;
    // The exploded view with divisor 1 is saved, and kept, as "ECLATE 2".
    EXPECT_EQ(eclat, 2);
    // Nothing is left of the temporary file.
    int fichiers = 0;
    for (const auto& entree : fs::directory_iterator(dossier)) (void)entree, ++fichiers;
    EXPECT_EQ(fichiers, 1);
}

TEST_F(Fichier, EmptySectionsKeepTheirFixedLines) {
    petite_structure();
    nb_invisi = 0;
    raj_liai = 0;
    nb_site = 0;
    raj_ato = 0;
    type_aff = 'C';
    eclat = 1;
    std::vector<std::string> l = lignes(TexteStructure("VIDE"));
    // The full small structure takes 39 lines. Without bonds, two lines go (30 and 31); without
    // sites, one (35); without added atoms, one (39). That leaves 35. The "Liste" line of the
    // added atoms stays, which the reader counts on.
    ASSERT_EQ(l.size(), 35u);
    EXPECT_EQ(l[13], "Repr\xE9sentation      : COMPACT");
    EXPECT_EQ(l[20], "Liste               : ");
    // The literal is cut in two because a hexadecimal escape takes every hexadecimal digit that
    // follows: the "e" after \xE9 would be read as part of the number.
    EXPECT_EQ(l[27], "[Liaisons rajout\xE9" "es]");
    EXPECT_EQ(l[28], "Nombre              : 0");
    EXPECT_EQ(l[29], "[Traitement des site]");
    EXPECT_EQ(l[30], "Site d\xE9" "fini         : N");
    EXPECT_EQ(l[31], "Nombre              : 0");
    EXPECT_EQ(l[32], "[Atomes rajout\xE9s]");
    EXPECT_EQ(l[33], "Nombre              : 0");
    EXPECT_EQ(l[34], "Liste               : ");
}

// The neighbour tolerance is a part of its own after the added atoms, where
// the readers of the files written before it stop; a structure with the
// default tolerance is written exactly as before.
TEST_F(Fichier, TheNeighbourToleranceFollowsTheAddedAtomsWhenItIsNotTheDefault) {
    petite_structure();
    const std::string defaut = TexteStructure("T");
    EXPECT_EQ(defaut.find("[Tol"), std::string::npos);
    EXPECT_EQ(lignes(defaut).size(), lignes(fixture("gesfic3_petite.TXT")).size());
    struct Cas {
        float valeur;
        int pourcentage;
        const char *ligne, *unite;
    };
    const Cas cas[] = {{0.05f, 0, "0.050", "N"}, {2.5f, 1, "2.500", "O"}, {0.1f, 1, "0.100", "O"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        tolerance_voisins = c.valeur;
        tolerance_en_pourcentage = c.pourcentage;
        const std::string texte = TexteStructure("T");
        const std::vector<std::string> l = lignes(texte);
        ASSERT_EQ(l.size(), lignes(defaut).size() + 3);
        EXPECT_EQ(joindre(l, l.size() - 3), defaut);
        EXPECT_EQ(l[l.size() - 3], "[Tol\xE9rance des voisins]");
        EXPECT_EQ(l[l.size() - 2], std::string("Tol\xE9rance           : ") + c.ligne);
        EXPECT_EQ(l[l.size() - 1], std::string("En pourcentage      : ") + c.unite);
        tolerance_voisins = 0.3f;
        tolerance_en_pourcentage = 1 - c.pourcentage;
        accepter(texte);
        EXPECT_FLOAT_EQ(tolerance_voisins, c.valeur);
        EXPECT_EQ(tolerance_en_pourcentage, c.pourcentage);
        EXPECT_EQ(TexteStructure("T"), texte);
        // Out of the command's bounds, or cut: refused.
        refuser(joindre(l, l.size() - 2) + "Tol\xE9rance           : " + (c.pourcentage ? "25.000" : "1.500") + "\r\n" +
                    l.back() + "\r\n",
                "tolérance des voisins", "hors bornes");
        refuser(joindre(l, l.size() - 1), "incomplet", "coupé");
    }
    // A file without the part reads with the default, whatever was in use.
    accepter(defaut);
    EXPECT_FLOAT_EQ(tolerance_voisins, TOLERANCE_VOISIN);
    EXPECT_EQ(tolerance_en_pourcentage, 0);
    // Whatever else follows the added atoms is still left alone.
    accepter(defaut + "[Autre chose]\r\n");
}

TEST_F(Fichier, SymbolsAreWrittenInTheirColumnAndReadBackBare) {
    petite_structure();
    // The symbol column is seven characters wide. Padding already in memory is absorbed by it: "Na
    // " plus two spaces gives the same seven characters as "Na" plus five.
    poser(1, 0.0f, 0.0f, 0.0f, 1.0f, "Na   ", 7);  // kept with its padding
    poser(2, 0.5f, 0.0f, 0.0f, 1.5f, "Mé", 0);     // a non-ASCII symbol
    nbato_motif = 3;
    poser(3, 0.5f, 0.5f, 0.0f, 1.5f, "ééééé", 2);  // 5 characters, 10 bytes in memory
    std::vector<std::string> l = lignes(TexteStructure("X"));
    EXPECT_EQ(l[11], "0.000  0.000  0.000  1.000      Na     8 ");
    EXPECT_EQ(l[12], "0.500  0.000  0.000  1.500      M\xE9     1 ");
    // The width is counted after conversion to Windows-1252: the ten bytes in memory become five
    // characters, followed by two spaces. Counting the bytes in memory would shift the colour
    // code.
    EXPECT_EQ(l[13], "0.500  0.500  0.000  1.500      \xE9\xE9\xE9\xE9\xE9  3 ");
    ASSERT_EQ(EcrireStructure(chemin("SYMB.TXT").c_str()), 1);
    // Blanks the first two atoms, so that the symbols and colours checked below can only come from
    // the file.
    poser(1, 0, 0, 0, 0, "", 0);
    poser(2, 0, 0, 0, 0, "", 0);
    ASSERT_EQ(LireStructure(chemin("SYMB.TXT").c_str()), 1);
    EXPECT_STREQ(motif[1].nat, "Na");
    EXPECT_EQ(motif[1].coul, 7);
    EXPECT_STREQ(motif[2].nat, "Mé");
    EXPECT_EQ(motif[2].coul, 0);
    EXPECT_STREQ(motif[3].nat, "ééééé");
}

TEST_F(Fichier, FileNameWithLineEndsStaysOnTheFirstLine) {
    petite_structure();
    std::string texte = TexteStructure("deux\nlignes\r.TXT");
    // Each line end in the name becomes a space. Left as it was, it would push down the lines that
    // follow, and the reader finds its values by their line; the count of 39 shows that none was
    // added.
    EXPECT_EQ(lignes(texte)[0], "[deux lignes .TXT]");
    EXPECT_EQ(lignes(texte).size(), 39u);
}

// ---------------------------------------------------------------- round trip

TEST_F(Fichier, RoundTripRestoresEveryValueForTheFourteenLattices) {
    // Starts from initvar() on each pass, so that a lattice cannot succeed thanks to values left
    // by the one before it.
    for (int res = 1; res <= NB_RESEAUX; ++res) {
        SCOPED_TRACE("n_res " + std::to_string(res));
        initvar();
        drap_rel = res % 2;
        n_res = res;
        // Lengths, coordinates and radii are multiples of 1/8, which three decimals write exactly
        // (0.875, 5.125). The round trip can then demand the same values back. The three lengths
        // differ, as do the three angles, so that a swap would show.
        a = 3.5f;
        b = 4.25f;
        c = 5.125f;
        Alpha = 80 + res;
        Beta = 95;
        Gamma = 100 + res;
        nbato_motif = 3;
        poser(1, 0.0f, 0.0f, 0.0f, 1.25f, "Na", 0);
        poser(2, 0.5f, 0.25f, 0.75f, 0.875f, "Cl   ", 7);
        poser(3, 0.125f, 0.375f, 1.0f, 0.5f, "FICT", 3);
        type_aff = 'E';
        eclat = 4;
        nb_mail = 3;
        phi = -45;
        teta = -170;
        zoompos = 137;
        // The scale factor is not in the file: the reader sets zoom from the zoompos it reads and
        // the current rapport. It is therefore not altered before the reading.
        rapport = 1.5f;
        nb_invisi = 3;
        invisi[1] = 2;
        invisi[2] = 5;
        invisi[3] = 27;
        drap_plan = 1;
        h = 1;
        k = -2;
        l = 3;
        t = -1;
        raj_liai = 2;
        liai[1] = {12, 15, 3, 0};
        liai[2] = {1, 27, 0, 0};
        nb_site = 2;
        site[1] = {14, 1, 0.0f, 1, 0};
        site[2] = {5, 4, 0.0f, 0, 1};
        // The mode of the lattice is set before the construction, here and after each reading. The
        // number of generated atoms is needed now because the added atoms are placed right behind
        // them.
        Set_Mode_Reseau(n_res);
        nb_atomax = construit_struct();
        // The hidden atoms, bonds and sites above name atoms up to number 27, which have to be
        // generated atoms for the file to make sense in each lattice.
        ASSERT_GT(nb_atomax, 27);
        raj_ato = 2;
        satome& a1 = atom[nb_atomax + 1];
        a1.typ = 2; a1.coul = 5; a1.xr = -0.5f; a1.yr = 0.25f; a1.zr = 1.5f; a1.samaille = 999;
        satome& a2 = atom[nb_atomax + 2];
        a2.typ = 1; a2.coul = 0; a2.xr = 0.125f; a2.yr = -1.0f; a2.zr = 0.0f; a2.samaille = 4;

        ASSERT_EQ(EcrireStructure(chemin("TOUR.TXT").c_str()), 1);
        std::vector<std::string> ecrites = lignes(lire(dossier / "TOUR.TXT"));
        if (res >= 8 && res <= 11) {
            EXPECT_EQ(ecrites[2].substr(22), std::string("ORTHOROMBIQUE ") + "PCIF"[res - 8]);
        }

        // Everything the reader sets is changed before reading.
        drap_rel = 1 - drap_rel;
        // Each new value differs from the one expected, so a field that the reader forgot would be
        // seen. drap_site and drap_rang are set to 1 because a reading has to put them back to 0.
        n_res = 0;
        a = b = c = -1.0f;
        Alpha = Beta = Gamma = -1;
        nbato_motif = 1;
        for (int i = 1; i <= 3; ++i) poser(i, 9, 9, 9, 9, "Xx", 6);
        type_aff = 'C';
        eclat = 1;
        nb_mail = 1;
        phi = teta = zoompos = zoom = 0;
        nb_invisi = 0;
        invisi[1] = invisi[2] = invisi[3] = 0;
        drap_plan = 0;
        h = k = l = t = 7;
        raj_liai = 0;
        liai[1] = liai[2] = {0, 0, 0, 0};
        nb_site = 0;
        site[1] = site[2] = {0, 0, 0.0f, 0, 0};
        drap_site = drap_rang = 1;
        raj_ato = 0;

        ASSERT_EQ(LireStructure(chemin("TOUR.TXT").c_str()), 1);
        EXPECT_EQ(drap_rel, res % 2);
        EXPECT_EQ(n_res, res);
        EXPECT_FLOAT_EQ(a, 3.5f);
        EXPECT_FLOAT_EQ(b, 4.25f);
        EXPECT_FLOAT_EQ(c, 5.125f);
        EXPECT_EQ(Alpha, 80 + res);
        EXPECT_EQ(Beta, 95);
        EXPECT_EQ(Gamma, 100 + res);
        EXPECT_EQ(nbato_motif, 3);
        EXPECT_FLOAT_EQ(motif[2].xr, 0.5f);
        EXPECT_FLOAT_EQ(motif[2].yr, 0.25f);
        EXPECT_FLOAT_EQ(motif[2].zr, 0.75f);
        EXPECT_FLOAT_EQ(motif[2].rayon, 0.875f);
        EXPECT_STREQ(motif[1].nat, "Na");
        EXPECT_STREQ(motif[2].nat, "Cl");
        EXPECT_STREQ(motif[3].nat, "FICT");
        EXPECT_EQ(motif[1].coul, 0);
        EXPECT_EQ(motif[2].coul, 7);
        EXPECT_EQ(motif[3].coul, 3);
        EXPECT_FLOAT_EQ(motif[3].zr, 1.0f);
        EXPECT_EQ(eclat, 4);
        EXPECT_EQ(type_aff, 'E');
        EXPECT_EQ(nb_mail, 3);
        EXPECT_EQ(phi, -45);
        EXPECT_EQ(teta, -170);
        EXPECT_EQ(zoompos, 137);
        EXPECT_EQ(zoom, 205);  // 137 x 1.5, truncated
        EXPECT_EQ(nb_invisi, 3);
        EXPECT_EQ(invisi[1], 2);
        EXPECT_EQ(invisi[2], 5);
        EXPECT_EQ(invisi[3], 27);
        EXPECT_EQ(drap_plan, 1);
        EXPECT_EQ(h, 1);
        EXPECT_EQ(k, -2);
        EXPECT_EQ(l, 3);
        EXPECT_EQ(t, -1);
        EXPECT_EQ(raj_liai, 2);
        EXPECT_EQ(liai[1].dep, 12);
        EXPECT_EQ(liai[1].arr, 15);
        EXPECT_EQ(liai[1].coul, 3);
        EXPECT_EQ(liai[2].dep, 1);
        EXPECT_EQ(liai[2].arr, 27);
        EXPECT_EQ(nb_site, 2);
        EXPECT_EQ(site[1].centre, 14);
        EXPECT_EQ(site[1].type_voisins, 1);
        EXPECT_EQ(site[1].env, 1);
        EXPECT_EQ(site[1].liai, 0);
        EXPECT_EQ(site[2].centre, 5);
        EXPECT_EQ(site[2].type_voisins, 4);
        EXPECT_EQ(site[2].env, 0);
        EXPECT_EQ(site[2].liai, 1);
        EXPECT_EQ(drap_site, 0);
        EXPECT_EQ(drap_rang, 0);
        EXPECT_EQ(raj_ato, 2);
        // The flag says that the added atoms are waiting in atom_rajoute. The reader does not put
        // them in atom, since their final numbers depend on how many atoms the construction
        // generates.
        EXPECT_EQ(raj_ato_fichier, 1);
        ASSERT_NE(atom_rajoute, nullptr);
        EXPECT_EQ(atom_rajoute[1].typ, 2);
        EXPECT_EQ(atom_rajoute[1].coul, 5);
        EXPECT_FLOAT_EQ(atom_rajoute[1].xr, -0.5f);
        EXPECT_FLOAT_EQ(atom_rajoute[1].yr, 0.25f);
        EXPECT_FLOAT_EQ(atom_rajoute[1].zr, 1.5f);
        EXPECT_EQ(atom_rajoute[1].samaille, 999);
        EXPECT_EQ(atom_rajoute[2].typ, 1);
        EXPECT_FLOAT_EQ(atom_rajoute[2].yr, -1.0f);
        EXPECT_EQ(atom_rajoute[2].samaille, 4);

        // The next construction appends the file's atoms after the generated ones.
        Set_Mode_Reseau(n_res);
        // The value returned counts the generated atoms alone, so the first added one is at
        // generes + 1. The construction also lowers the flag, which keeps a later one from taking
        // the file's atoms again.
        int generes = construit_struct();
        EXPECT_EQ(raj_ato_fichier, 0);
        EXPECT_EQ(atom[generes + 1].typ, 2);
        EXPECT_FLOAT_EQ(atom[generes + 2].yr, -1.0f);
        // Atom 2 is the first entry of the file's hidden list; the construction applies that list.
        EXPECT_EQ(atom[2].visi, 0);  // erased
    }
}

TEST_F(Fichier, PlaneIndicesWithoutAPlaneAreWrittenAsNoneAndIgnored) {
    // The indices a plane (of this structure or of a previous one) left
    // behind are not the file's: without a plane it holds 0 0 0 0.
    petite_structure();
    drap_plan = 0;
    h = 2;
    k = 3;
    l = 4;
    t = 5;
    std::vector<std::string> lu = lignes(TexteStructure("P"));
    EXPECT_EQ(lu[22], "Plan d\xE9" "fini         : N");
    EXPECT_EQ(lu[23], "h                   : 0");
    EXPECT_EQ(lu[24], "k                   : 0");
    EXPECT_EQ(lu[25], "l                   : 0");
    EXPECT_EQ(lu[26], "t                   : 0");
    // With a plane, its own indices.
    drap_plan = 1;
    lu = lignes(TexteStructure("P"));
    EXPECT_EQ(lu[23], "h                   : 2");
    EXPECT_EQ(lu[26], "t                   : 5");
    drap_plan = 0;
    ASSERT_EQ(EcrireStructure(chemin("P.TXT").c_str()), 1);
    h = k = l = t = 9;
    ASSERT_EQ(LireStructure(chemin("P.TXT").c_str()), 1);
    EXPECT_EQ(drap_plan, 0);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(t, 9);
}

// ---------------------------------------------------------------- tolerance

TEST_F(Fichier, FixtureReadsIntoTheValuesItWasWrittenFrom) {
    // With this factor the zoom position 90 of the file has to give a zoom of 180, which proves
    // that the factor in force at the time of reading is used.
    rapport = 2.0f;
    accepter(fixture("gesfic3_petite.TXT"));
    EXPECT_EQ(n_res, 3);
    EXPECT_EQ(drap_rel, 1);
    EXPECT_EQ(eclat, 2);
    EXPECT_EQ(type_aff, 'E');
    EXPECT_EQ(nb_mail, 2);
    EXPECT_EQ(teta, -25);
    EXPECT_EQ(zoom, 180);
    EXPECT_EQ(invisi[2], 12);
    EXPECT_EQ(liai[1].arr, 15);
    EXPECT_EQ(site[1].centre, 14);
    EXPECT_EQ(site[1].liai, 1);
    EXPECT_FLOAT_EQ(atom_rajoute[1].zr, 1.5f);
    EXPECT_TRUE(PfTestJournal().empty());
}

TEST_F(Fichier, LatticeNamesInOtherSpellings) {
    const std::string base = fixture("gesfic3_petite.TXT");
    const std::string etiquette = "R\xE9seau              : ";
    struct Cas {
        const char* nom;
        int n_res;
    };
    // Upper and lower case are alike, English and French names are both known, and text after the
    // letter is ignored. A missing letter selects the first lattice of the family: CUBIC gives 1,
    // ORTHORHOMBIC gives 8. So does a C after CUBIC, which is no cubic lattice here.
    const Cas cas[] = {
        {"cubique f", 3}, {"Cubique I", 2}, {"CUBIQUE", 1}, {"CUBIQUE F (NaCl)", 3},
        {"CUBIC", 1}, {"CUBIC C", 1}, {"CUBIC F", 3}, {"TETRAGONAL I", 5}, {"quadratique p", 4},
        {"HEXAGONAL", 6}, {"RHOMBOEDRIC P", 7}, {"rhomboedrique", 7},
        {"ORTHORHOMBIC C", 9}, {"ORTHORHOMBIC", 8}, {"ORTHOROMBIQUE F", 11}, {"Orthorhombique I", 10},
        {"ORTHORHOMBIQUE C", 9}, {"MONOCLINIC C", 13}, {"MONOCLINIQUE", 12}, {"TRICLINIC", 14},
        {"TRICLINIQUE P", 14},
    };
    for (const Cas& c : cas) {
        // Reset on each pass, or a name that left the lattice unchanged would pass whenever the
        // previous one had the same number.
        n_res = 0;
        accepter(remplacer(base, 3, etiquette + c.nom));
        EXPECT_EQ(n_res, c.n_res) << c.nom;
    }
}

TEST_F(Fichier, ToleratedValues) {
    const std::string base = fixture("gesfic3_petite.TXT");
    // "Y" is accepted like "O", for the plane and for the sites.
    accepter(remplacer(base, 23, "Plan d\xE9" "fini         : Y"));
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(h, 1);
    accepter(remplacer(remplacer(base, 33, "Site d\xE9" "fini         : Y"), 23, "Plan d\xE9" "fini         : O"));
    EXPECT_EQ(nb_site, 1);
    EXPECT_EQ(drap_plan, 1);

    // Missing plane values read as 0.
    std::string sans = base;
    // Four ways of lacking a value: nothing after the colon and its space, no colon, an empty
    // line, and nothing right after the colon. The lines themselves are still there, so the
    // sections that follow keep their places.
    sans = remplacer(sans, 23, "Plan d\xE9" "fini         : O");
    sans = remplacer(sans, 24, "h                   : ");
    sans = remplacer(sans, 25, "k");
    sans = remplacer(sans, 26, "");
    sans = remplacer(sans, 27, "t                   :");
    // Set to 5 so that the zeros below have to be written by the reader; this is the opposite of a
    // file without a plane, which leaves the indices alone.
    h = k = l = t = 5;
    accepter(sans);
    EXPECT_EQ(drap_plan, 1);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);

    // Kind of structure: "Relative" in that exact case, anything else is real.
    accepter(remplacer(base, 2, "Structure           : relative"));
    EXPECT_EQ(drap_rel, 0);
    accepter(remplacer(base, 2, "Structure           : R\xE9" "elle"));
    EXPECT_EQ(drap_rel, 0);

    // Representations.
    const std::string rep = "Repr\xE9sentation      : ";
    accepter(remplacer(base, 14, rep + "compact"));
    EXPECT_EQ(eclat, 1);
    EXPECT_EQ(type_aff, 'C');
    accepter(remplacer(base, 14, rep + "EXPLODED 4"));
    EXPECT_EQ(eclat, 4);
    EXPECT_EQ(type_aff, 'E');
    accepter(remplacer(base, 14, rep + "ECLATE 5 "));
    EXPECT_EQ(eclat, 5);
    // This case depends on the one just before it: the 5 expected is the divisor left by "ECLATE 5
    // ", so the two readings have to stay in this order.
    accepter(remplacer(base, 14, rep + "MYSTERE"));  // keeps the view shown
    EXPECT_EQ(eclat, 5);

    // Line feeds alone, no final line end, added atoms over several lines.
    std::string lf;
    for (char ch : base)
        if (ch != '\r') lf += ch;
    // Removes the last line feed, once the carriage returns are gone, so that the last atom ends
    // with the file.
    lf.pop_back();
    accepter(lf);
    EXPECT_EQ(atom_rajoute[1].samaille, 999);
    std::vector<std::string> morceaux = lignes(base);
    // The six values of an added atom are read as one run of numbers: type, colour, x, y, z and
    // cell. Line ends, an empty line and a tab between them count as plain separators.
    morceaux.back() = "2";
    morceaux.push_back("1   0.500");
    morceaux.push_back("");
    morceaux.push_back("\t-0.500 1.500 999");
    accepter(joindre(morceaux));
    EXPECT_EQ(atom_rajoute[1].coul, 1);
    EXPECT_FLOAT_EQ(atom_rajoute[1].yr, -0.5f);
    EXPECT_EQ(atom_rajoute[1].samaille, 999);
}

TEST_F(Fichier, UnknownCellCountShowsOneCellAndReadsOn) {
    std::string texte = remplacer(fixture("gesfic3_petite.TXT"), 15, "Nombre de maille    : 3");
    accepter(texte);
    EXPECT_EQ(nb_mail, 1);
    EXPECT_EQ(teta, -25);
    EXPECT_EQ(raj_ato, 1);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, "Nombre de mailles non disponible, affichage par d\xC3\xA9" "faut");
    EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_ATTENTION);
}

// ---------------------------------------------------------------- refusals

TEST_F(Fichier, RefusedFilesLeaveTheStructureAsItWas) {
    const std::string base = fixture("gesfic3_petite.TXT");
    accepter(base);  // a structure is loaded, with its table of added atoms
    ASSERT_NE(atom_rajoute, nullptr);

    struct Cas {
        int ligne;
        std::string texte;
        const char* motif;
    };
    const std::string reseau = "R\xE9seau              : ";
    const std::string nombre = "Nombre              : ";
    const Cas cas[] = {
        {3, reseau + "PENTAGONAL", "quatorze"},
        {4, "a                   : 0", "Ligne 4 : a doit \xEAtre diff\xE9rent de 0."},
        {4, "a                   : -4.5", "Ligne 4 : a doit \xEAtre positif."},
        {5, "b                   : 0.0000004", "Ligne 5 : b doit \xEAtre diff\xE9rent de 0."},
        {6, "c                   : 1e38", "Ligne 6 : Les longueurs a, b et c ne peuvent d\xE9passer 100000."},
        {5, "b                   : 4000", "Ligne 5 : En structure relative, les longueurs a, b et c doivent \xEAtre au plus 9."},
        {12, "0.000  0.000  0.000  1e38       Na     1 ", "Ligne 12 : Le rayon de l'atome 1 n'est pas valide"},
        {13, "0.500  0.000  0.000  -1.5       Cl     2 ", "Ligne 13 : Le rayon de l'atome 2 n'est pas valide"},
        {13, "1e16   0.000  0.000  1.500      Cl     2 ", "Ligne 13 : Les coordonn\xE9" "es x, y, z de l'atome 2"},
        {13, "0.500  -1.5   0.000  1.500      Cl     2 ", "Ligne 13 : Les coordonn\xE9" "es x, y, z de l'atome 2"},
        {5, "b                   : 1e999", "hors d'\xE9" "chelle"},
        {7, "Alpha               : 0", "aucune maille"},
        {9, "Gamma               : 180", "aucune maille"},
        {10, "Nombre d'atomes     : 0", "de 1 \xE0 2499"},
        {10, "Nombre d'atomes     : 2500", "de 1 \xE0 2499"},
        {10, "Nombre d'atomes     : 3", "code couleur"},
        {12, "0.000  0.000  0.000  1.000      Na     9 ", "code couleur 9"},
        {12, "0.000  0.000  0.000  1.000      Na     0 ", "code couleur 0"},
        {12, "0.000  0.000  0.000  1.000      Na", "code couleur 0"},
        {13, "0.500  0.000  0.000  1.500      Chlore 2 ", "symbole"},
        {13, "0.500  0.000  0.000  1.500000000000000000000 Cl 2 ", "plus de 19"},
        {13, "0.500  0.000  0.000  1.500      Cl     2 " + std::string(200, ' '), "trop longue"},
        {16, "phi                 : 181", "phi"},
        {17, "teta                : -500", "teta"},
        {18, "zoom                : 201", "zoom"},
        {18, "zoom                : -1", "zoom"},
        {20, nombre + "15001", "de 0 \xE0 15000"},
        {20, nombre + "-1", "de 0 \xE0 15000"},
        {21, "Liste               : 3 0 ", "invisible 0"},
        {21, "Liste               : 3 9999 ", "invisible 9999"},
        {21, "Liste               : 3 " + std::string(LIGNE_MAX_INVISIBLES, '1'), "trop longue"},
        {29, nombre + "103001", "de 0 \xE0 103000"},
        {31, "12      5000     3", "5000"},
        {31, "0       15       3", "atomes 0 et 15"},
        {31, "12      15       8", "code couleur 8"},
        {34, nombre + "2500", "de 0 \xE0 2499"},
        {35, "0    1    0    1", "centre"},
        {35, "14    5    0    1", "site"},
        {35, "14    1    2    1", "site"},
        {37, nombre + "100000", "100000"},
        {37, nombre + "100001", "de 0 \xE0 100000"},
        {39, "3 1 0.500 -0.500 1.500 999 ", "n'est pas valide"},
        {39, "2 8 0.500 -0.500 1.500 999 ", "n'est pas valide"},
        {39, "2 1 0.500 -0.500 1.500 5 ", "n'est pas valide"},
        {39, "2 1 0.500 -0.500 1e999 999 ", "n'est pas valide"},
        {39, "2 1 0.500", "incomplet"},
        {39, "2 1 1e15 0.000 0.000 999 ", "n'est pas valide"},
    };
    for (const Cas& c : cas) {
        std::string texte = remplacer(base, c.ligne, c.texte);
        // Bytes of the messages are UTF-8: the fixture's motifs are Windows-1252.
        std::string m;
        for (const char* p = c.motif; *p; ++p) {
            unsigned char o = (unsigned char)*p;
            if (o < 0x80) m += (char)o;
            else { m += (char)(0xC0 | (o >> 6)); m += (char)(0x80 | (o & 0x3F)); }
        }
        refuser(texte, m.c_str(), (std::to_string(c.ligne) + ": " + c.texte.substr(0, 60)).c_str());
    }
    // The table of added atoms is still the one of the loaded file.
    EXPECT_EQ(raj_ato_fichier, 1);
}

TEST_F(Fichier, AFileCutAnywhereIsRefused) {
    const std::string base = fixture("gesfic3_petite.TXT");
    accepter(base);
    std::vector<std::string> toutes = lignes(base);
    // n is the number of lines kept, from 0, an empty file, to one less than the total. The
    // complete text is never tried, since it would be accepted.
    for (std::size_t n = 0; n < toutes.size(); ++n)
        refuser(joindre(toutes, n), "incomplet", ("coupé après " + std::to_string(n)).c_str());
    // Cut inside the last record.
    std::string coupe = joindre(toutes, toutes.size() - 1) + "2 1 0.500 -0.5";
    refuser(coupe, "incomplet", "dans le dernier atome");
}

TEST_F(Fichier, ACutFileIsRefusedNamingTheLineItLacksAsTheFileWritesIt) {
    const std::string base = fixture("gesfic3_petite.TXT");
    const std::vector<std::string> toutes = lignes(base);
    int nommees = 0;
    for (std::size_t n = 1; n < toutes.size(); ++n) {
        // The line that is missing, by its label (the text before ":") or
        // as a whole when it is a header between brackets.
        std::string attendue = Cp1252VersUtf8(toutes[n]);
        // Keeps the label before the colon, then drops the spaces that align it. Lines of plain
        // numbers have neither colon nor bracket, so there is no label to look for and they are
        // skipped.
        const std::size_t deux_points = attendue.find(':');
        if (deux_points != std::string::npos) attendue.resize(deux_points);
        else if (attendue.empty() || attendue[0] != '[') continue;
        while (!attendue.empty() && attendue.back() == ' ') attendue.pop_back();
        PfTestViderJournal();
        ecrire(dossier / "COUPE.TXT", joindre(toutes, n));
        ASSERT_EQ(LireStructure(chemin("COUPE.TXT").c_str()), 0);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        const std::string& texte = PfTestJournal()[0].texte;
        // The space after the number is part of the search: without it, "ligne 3" would also be
        // found in "ligne 39".
        EXPECT_NE(texte.find("ligne " + std::to_string(n + 1) + " "), std::string::npos) << texte;
        EXPECT_NE(texte.find("\u00AB " + attendue + " \u00BB"), std::string::npos) << texte;
        ++nommees;
    }
    // Guards against a loop that skips nearly everything and so passes without checking a message.
    EXPECT_GT(nommees, 20);
}

TEST_F(Fichier, CapacitiesOfTheWholeStructure) {
    // Structures too large for the tables, written by the writer itself.
    petite_structure();
    nb_invisi = raj_liai = nb_site = raj_ato = 0;
    nbato_motif = 626;
    for (int i = 1; i <= 626; ++i) poser(i, 0.0015f * (float)(i - 1), 0.1f, 0.2f, 1.0f, "Na", 0);
    std::string f626 = TexteStructure("F626");  // 626 typed atoms + 1878 centring copies
    n_res = 1;
    nbato_motif = 59;
    poser(1, 0.0f, 0.0f, 0.0f, 1.0f, "Na", 0);
    // Atoms on a face of the cell have 12 images each: 27 + 58 x 12 = 723
    // atoms, which the first table (700) refused: read now.
    for (int i = 2; i <= 59; ++i) poser(i, 0.01f * (float)i, 0.5f, 0.0f, 1.0f, "O", 3);
    std::string p59 = TexteStructure("P59");
    // The same with more added atoms announced than the atom table has room
    // for beside the 723: refused as the count is read, naming both.
    std::vector<std::string> l = lignes(p59);
    std::size_t derniere = 0;
    for (std::size_t n = 0; n < l.size(); ++n)
        if (l[n].rfind("Nombre ", 0) == 0) derniere = n;
    ASSERT_GT(derniere, 0u);
    std::string trop = remplacer(p59, (int)derniere + 1, "Nombre              : 99300");

    accepter(fixture("gesfic3_petite.TXT"));
    refuser(f626, "2504 positions", "centrage F");
    refuser(trop, "100023", "plus de 100000 atomes");
    accepter(p59);
    EXPECT_EQ(nbato_motif, 59);
}

TEST_F(Fichier, ALargeStructureIsWrittenInTheSameFormatAndReadBackIdentically) {
    // Every table beyond its first capacity (motif 60, atoms 700, bonds
    // 720, sites 59, erased atoms 100): written with its larger counts, read
    // back into the same state, written again to the same bytes.
    petite_structure();
    n_res = 1;
    Set_Mode_Reseau(n_res);
    nbato_motif = 300;
    auto frac = [](double v) { return (float)(v - std::floor(v)); };
    for (int i = 2; i <= 300; ++i)  // inside the cell: 8 images each
        poser(i, 0.02f + 0.96f * frac(i * 0.6180339887), 0.02f + 0.96f * frac(i * 0.4142135624),
              0.02f + 0.96f * frac(i * 0.7320508076), 0.2f, i % 2 ? "O" : "Si", i % 7 + 1);
    nb_invisi = raj_liai = nb_site = raj_ato = 0;
    nb_atomax = construit_struct();
    ASSERT_EQ(nb_atomax, 27 + 299 * 8);
    raj_ato = 800;
    for (int k = 1; k <= raj_ato; ++k) {
        satome& at = atom[nb_atomax + k];
        at.typ = 2 + k % 299;
        at.coul = k % 8;
        at.xr = 1.25 + 0.001 * k;
        at.yr = -0.5;
        at.zr = 0.5;
        at.samaille = MAILLE_HORS_BLOC;
        at.visi = 1;
    }
    const int total = nb_atomax + raj_ato;
    nb_invisi = 500;
    for (int k = 1; k <= nb_invisi; ++k) invisi[k] = 3 * k;
    raj_liai = 1500;
    for (int k = 1; k <= raj_liai; ++k) liai[k] = sliaison{k, total + 1 - k, k % 8, 0};
    nb_site = 100;
    for (int k = 1; k <= nb_site; ++k) site[k] = ssite{10 * k, 1 + k % 4, 0.0f, k % 2, (k / 2) % 2};
    ASSERT_EQ(EcrireStructure(chemin("GRANDE.TXT").c_str()), 1);
    const std::string ecrit = lire(dossier / "GRANDE.TXT");
    EXPECT_NE(ecrit.find("Nombre d'atomes     : 300"), std::string::npos);
    EXPECT_NE(ecrit.find(": 1500"), std::string::npos);
    EXPECT_NE(ecrit.find(": 800"), std::string::npos);

    ASSERT_EQ(LireStructure(chemin("GRANDE.TXT").c_str()), 1)
        << (PfTestJournal().empty() ? "" : PfTestJournal().back().texte);
    nb_atomax = construit_struct();
    EXPECT_EQ(nb_atomax, 27 + 299 * 8);
    EXPECT_EQ(nbato_motif, 300);
    EXPECT_EQ(raj_ato, 800);
    EXPECT_EQ(nb_invisi, 500);
    EXPECT_EQ(invisi[500], 1500);
    EXPECT_EQ(raj_liai, 1500);
    EXPECT_EQ(liai[1500].dep, 1500);
    EXPECT_EQ(liai[1500].arr, total + 1 - 1500);
    EXPECT_EQ(nb_site, 100);
    EXPECT_EQ(site[100].centre, 1000);
    EXPECT_EQ(atom[total].typ, 2 + 800 % 299);
    ASSERT_EQ(EcrireStructure(chemin("GRANDE2.TXT").c_str()), 1);
    // The same bytes but for the first line, which names the file.
    const std::string relu = lire(dossier / "GRANDE2.TXT");
    EXPECT_TRUE(relu.substr(relu.find('\n')) == ecrit.substr(ecrit.find('\n')));
    const std::vector<std::string> e = lignes(ecrit), r = lignes(relu);
    for (std::size_t n = 1, d = 0; n < e.size() && n < r.size() && d < 5; ++n)
        if (e[n] != r[n]) { ++d; ADD_FAILURE() << "ligne " << n + 1 << " : " << e[n] << " / " << r[n]; }
}

TEST_F(Fichier, OtherFilesThatAreNotStructures) {
    accepter(fixture("gesfic3_petite.TXT"));
    refuser("", "incomplet", "vide");
    refuser(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "ne nomme aucun", "image");
    refuser(std::string(TAILLE_FICHIER_MAX + 1, 'x'), "trop grand", "beyond the largest file");

    // A file that does not exist, a folder, a file its user may not read:
    // the message names each with the reason.
    const std::string interdit = chemin("INTERDIT.TXT");
    ecrire(interdit, fixture("gesfic3_petite.TXT"));
    std::filesystem::permissions(interdit, std::filesystem::perms::none);
    // Root reads every file: there the case of the permission cannot be made.
    std::FILE* essai = std::fopen(interdit.c_str(), "rb");
    const bool lisible = essai != nullptr;
    if (essai) std::fclose(essai);
    const struct {
        std::string chemin;
        const char* raison;
    } cas[] = {
        {chemin("ABSENT.TXT"), "il n'existe pas"},
        {dossier.string(), "c'est un dossier"},
        {interdit, "vous n'avez pas le droit de le lire"},
    };
    Instantane avant = Instantane::prendre();
    for (const auto& c : cas) {
        if (lisible && c.chemin == interdit) continue;
        PfTestViderJournal();
        EXPECT_EQ(LireStructure(c.chemin.c_str()), 0);
        ASSERT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(PfTestJournal()[0].texte, "Impossible d'ouvrir le fichier " + c.chemin + " : " + c.raison + ".");
    }
    EXPECT_TRUE(Instantane::prendre() == avant);

    // While the file named on the command line opens, the same line goes to
    // the error output; at any other time only to the box.
    testing::internal::CaptureStderr();
    LireStructure(chemin("ABSENT.TXT").c_str());
    CopierAlertesSurSortieErreur(1);
    LireStructure(chemin("ABSENT.TXT").c_str());
    CopierAlertesSurSortieErreur(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Impossible d'ouvrir le fichier " + chemin("ABSENT.TXT") + " : il n'existe pas.\n");
}

TEST_F(Fichier, FailedAllocationOfTheAddedAtomsLoadsNothing) {
    accepter(fixture("gesfic3_petite.TXT"));
    std::string autre = remplacer(fixture("gesfic3_petite.TXT"), 17, "teta                : 44");
    Instantane avant = Instantane::prendre();
    PfTestViderJournal();
    ecrire(dossier / "ALLOC.TXT", autre);
    PfTestEchecAllocation(1);
    EXPECT_EQ(LireStructure(chemin("ALLOC.TXT").c_str()), 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_EQ(PfTestJournal()[0].texte, "Probl\xC3\xA8me d'allocation des atomes rajout\xC3\xA9s");
    EXPECT_TRUE(Instantane::prendre() == avant);
    // The simulated failure is spent: the next reading succeeds.
    EXPECT_EQ(LireStructure(chemin("ALLOC.TXT").c_str()), 1);
    EXPECT_EQ(teta, 44);
}

// Damage of every kind, at random places (a fixed seed): a damaged file is
// either refused with the state untouched, or accepted with counts that the
// construction can use without leaving its tables.
TEST_F(Fichier, RandomDamageIsRefusedOrReadSafely) {
    std::vector<std::string> sources = {fixture("gesfic3_petite.TXT")};
    for (const char* nom : {"PEROVSKITE.TXT", "RUTILE.TXT", "FLUORINE.TXT"})
        sources.push_back(lire(fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples" / nom));
    unsigned graine = 12345;
    auto hasard = [&](unsigned n) {
        // Unsigned arithmetic wraps without undefined behaviour. The low bits of such a generator
        // repeat after short cycles, so eight of them are dropped before the remainder. n must not
        // be 0; the texts are much longer than the 120 characters that four deletions can remove.
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    // Characters that mean something in the format: digits, signs, separators, line ends,
    // exponents and the letters O, Y and N. They damage a file while often leaving it readable, so
    // the reading goes past the first lines. sizeof less one leaves out the final zero.
    const char octets[] = "0123456789-. \r\n\t+eEOYN9";
    int acceptes = 0, refuses = 0;
    for (int essai = 0; essai < 1500; ++essai) {
        std::string texte = sources[hasard((unsigned)sources.size())];
        // Applies one to four changes, each at a position drawn from the current length, since the
        // earlier ones may have lengthened or shortened the text.
        for (unsigned n = 1 + hasard(4); n > 0; --n) {
            std::size_t p = hasard((unsigned)texte.size());
            switch (hasard(4)) {
                case 0: texte[p] = octets[hasard(sizeof octets - 1)]; break;
                // The deletion may ask for more than is left; erase then stops at the end of the
                // text.
                case 1: texte.erase(p, 1 + hasard(30)); break;
                case 2: texte.insert(p, std::string(1 + hasard(3), octets[hasard(sizeof octets - 1)])); break;
                default: texte.insert(p, std::to_string(hasard(100000))); break;
            }
        }
        // The state compared is whatever the previous attempts left, often a structure already
        // constructed, so refusals are tried from many states and not only from a fresh one.
        Instantane avant = Instantane::prendre();
        PfTestViderJournal();
        ecrire(dossier / "ABIME.TXT", texte);
        if (LireStructure(chemin("ABIME.TXT").c_str()) == 0) {
            ++refuses;
            ASSERT_TRUE(Instantane::prendre() == avant) << essai;
            ASSERT_EQ(PfTestJournal().size(), 1u) << essai;
            continue;
        }
        ++acceptes;
        // An accepted file is constructed at once: a wrong count would do its harm there, and the
        // sanitizer build would report a write outside a table.
        Set_Mode_Reseau(n_res);
        nb_atomax = construit_struct();
        ASSERT_LE(nb_atomax + raj_ato, NB_MAX_ATOM) << essai;
        ASSERT_TRUE(nbato_motif >= 1 && nbato_motif <= NB_MAX_ATOMES_SAISIS) << essai;
        // Bonds and sites may name an added atom as well as a generated one, so the upper limit is
        // the sum of both counts.
        for (int j = 1; j <= raj_liai; ++j)
            ASSERT_TRUE(liai[j].dep >= 1 && liai[j].dep <= nb_atomax + raj_ato) << essai;
        for (int j = 1; j <= nb_site; ++j)
            ASSERT_TRUE(site[j].centre >= 1 && site[j].centre <= nb_atomax + raj_ato) << essai;
    }
    // Both outcomes were met many times.
    EXPECT_GT(acceptes, 100);
    EXPECT_GT(refuses, 100);
}

// What the program accepts, it reopens as it was: every sample, and files
// whose values only a cell bound or the file's three decimals tell apart
// (0.9996 is 1 once written, which gives an atom on a face four more images).
TEST_F(Fichier, EveryAcceptedStructureReopensAsItWasBuilt) {
    std::vector<std::pair<std::string, std::string>> fichiers;
    // The samples' folder also holds the sample sheets of exercises, in a folder of their own.
    for (const auto& e : fs::directory_iterator(fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples"))
        if (e.is_regular_file()) fichiers.push_back({e.path().filename().string(), lire(e.path())});
    const std::string base = fixture("gesfic3_petite.TXT");
    fichiers.push_back({"FACE.TXT", remplacer(base, 13, "0.9996  0.5  0.5  1.500      Cl     2 ")});
    fichiers.push_back({"ORIGINE.TXT", remplacer(base, 13, "0.0004  -0.9996  0.33333  1.5004  Cl     2 ")});
    fichiers.push_back({"AJOUTE.TXT", remplacer(base, 39, "2 1 0.9996 -0.0004 1.0004 999 ")});
    ASSERT_GE(fichiers.size(), 10u);
    for (const auto& [nom, octets] : fichiers) {
        SCOPED_TRACE(nom);
        PfTestViderJournal();
        ecrire(dossier / nom, octets);
        ASSERT_EQ(LireStructure(chemin(nom.c_str()).c_str()), 1);
        Set_Mode_Reseau(n_res);
        nb_atomax = construit_struct();
        const int construits = nb_atomax + raj_ato;
        const std::string ecrit = TexteStructure(nom.c_str());
        ASSERT_EQ(EcrireStructure(chemin("COPIE.TXT").c_str()), 1);
        ASSERT_EQ(LireStructure(chemin("COPIE.TXT").c_str()), 1);
        Set_Mode_Reseau(n_res);
        nb_atomax = construit_struct();
        EXPECT_EQ(nb_atomax + raj_ato, construits);
        EXPECT_EQ(TexteStructure(nom.c_str()), ecrit);
        EXPECT_TRUE(PfTestJournal().empty()) << PfTestJournal().front().texte;
    }
}

// ---------------------------------------------------------------- writer failures

TEST_F(Fichier, WriteFailuresAreReportedAndKeepThePreviousFile) {
    petite_structure();
    PfTestViderJournal();
    EXPECT_EQ(EcrireStructure((dossier / "absent" / "X.TXT").string().c_str()), 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find("X.TXT"), std::string::npos);
    EXPECT_EQ(PfTestJournal()[0].style & 0xF0, PF_MB_ICONE_ATTENTION);
    EXPECT_FALSE(fs::exists(dossier / "absent"));

    // A folder in the way of the file.
    fs::create_directories(dossier / "DOSSIER.TXT" / "dedans");
    PfTestViderJournal();
    EXPECT_EQ(EcrireStructure(chemin("DOSSIER.TXT").c_str()), 0);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine_formatee(3300, "DOSSIER.TXT")}));
    EXPECT_TRUE(fs::is_directory(dossier / "DOSSIER.TXT" / "dedans"));

    // A file the user may not write (meaningless for the super-user, whom
    // the permissions do not stop).
    if (::geteuid() != 0) {
        ecrire(dossier / "PROTEGE.TXT", "ancien contenu");
        fs::permissions(dossier / "PROTEGE.TXT", fs::perms::owner_read);
        PfTestViderJournal();
        EXPECT_EQ(EcrireStructure(chemin("PROTEGE.TXT").c_str()), 0);
        EXPECT_EQ(PfTestJournal().size(), 1u);
        EXPECT_EQ(lire(dossier / "PROTEGE.TXT"), "ancien contenu");
        // A folder that takes no new file: the old file stays.
        fs::permissions(dossier / "PROTEGE.TXT", fs::perms::owner_all);
        fs::create_directories(dossier / "ferme");
        ecrire(dossier / "ferme" / "F.TXT", "ancien");
        fs::permissions(dossier / "ferme", fs::perms::owner_read | fs::perms::owner_exec);
        PfTestViderJournal();
        EXPECT_EQ(EcrireStructure((dossier / "ferme" / "F.TXT").string().c_str()), 0);
        EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine_formatee(3616, "F.TXT")}));
        EXPECT_EQ(lire(dossier / "ferme" / "F.TXT"), "ancien");
        fs::permissions(dossier / "ferme", fs::perms::owner_all);
    }

    // An existing file whose folder takes no new file: the save writes the
    // new content beside it, so the folder is named, not the disk.
    ecrire(dossier / "DANS_FERME.TXT", "ancien");
    PfTestViderJournal();
    PfTestDossierFerme(1);
    EXPECT_EQ(EcrireStructure(chemin("DANS_FERME.TXT").c_str()), 0);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine_formatee(3616, "DANS_FERME.TXT")}));
    EXPECT_EQ(lire(dossier / "DANS_FERME.TXT"), "ancien");
    // A new file there: 3434.
    PfTestViderJournal();
    PfTestDossierFerme(1);
    EXPECT_EQ(EcrireStructure(chemin("NOUVEAU_FERME.TXT").c_str()), 0);
    EXPECT_EQ(textes_journal(), (std::vector<std::string>{chaine_formatee(3434, "NOUVEAU_FERME.TXT")}));
    EXPECT_FALSE(fs::exists(dossier / "NOUVEAU_FERME.TXT"));

    // A successful write replaces the whole previous content.
    ecrire(dossier / "ANCIEN.TXT", std::string(100000, 'z'));
    ASSERT_EQ(EcrireStructure(chemin("ANCIEN.TXT").c_str()), 1);
    EXPECT_EQ(lire(dossier / "ANCIEN.TXT"), TexteStructure("ANCIEN.TXT"));
}

// A save goes through a symbolic link to the file it names, keeps that
// file's permissions, and a failed save of a new file leaves nothing behind
// (neither the file, created empty by its lock, nor a temporary one).
TEST_F(Fichier, SaveKeepsTheLinkAndTheModeAndLeavesNothingOnFailure) {
    petite_structure();
    fs::create_directories(dossier / "cibles");
    ecrire(dossier / "cibles" / "VRAI.TXT", "ancien");
    fs::permissions(dossier / "cibles" / "VRAI.TXT", fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative, so it is resolved from the folder that holds the link and not from
    // the current directory of the process.
    fs::create_symlink("cibles/VRAI.TXT", dossier / "LIEN.TXT");
    ASSERT_EQ(EcrireStructure(chemin("LIEN.TXT").c_str()), 1);
    EXPECT_TRUE(fs::is_symlink(dossier / "LIEN.TXT"));
    // The first line carries the name given to the save, that of the link, although the bytes go
    // into the target.
    EXPECT_EQ(lire(dossier / "cibles" / "VRAI.TXT"), TexteStructure("LIEN.TXT"));
    EXPECT_EQ(fs::status(dossier / "cibles" / "VRAI.TXT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Taking the lock of a file that does not exist creates nothing.
    ASSERT_EQ(VerrouilleFichier(chemin("NEUF.TXT").c_str(), 1), 1);
    EXPECT_FALSE(fs::exists(dossier / "NEUF.TXT"));
    LibereFichier(chemin("NEUF.TXT").c_str());

    // The write of a new file fails: nothing is left.
    PfTestViderJournal();
    PfTestEchecEcriture(1);
    EXPECT_EQ(EcrireStructure(chemin("NEUF.TXT").c_str()), 0);
    EXPECT_EQ(PfTestJournal().size(), 1u);
    // The write of an existing file fails: it is as it was.
    ecrire(dossier / "GARDE.TXT", "ancien");
    // Armed again because a simulated failure is used up by the write it stops.
    PfTestEchecEcriture(1);
    EXPECT_EQ(EcrireStructure(chemin("GARDE.TXT").c_str()), 0);
    EXPECT_EQ(lire(dossier / "GARDE.TXT"), "ancien");
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    // The exact list proves that neither NEUF.TXT nor a temporary file remains. The sort is needed
    // because the order of a directory is unspecified; capitals come before lower case.
    EXPECT_EQ(noms, (std::vector<std::string>{"GARDE.TXT", "LIEN.TXT", "cibles"}));
}

// A save killed in the middle leaves its temporary file, named after its
// process; the next save in that folder removes the ones of ended
// processes, never one of a running process or another file.
TEST_F(Fichier, ALaterSaveRemovesTheTemporaryFilesOfEndedProcesses) {
    petite_structure();
    // No process has this number (above any system's largest).
    const long fils = 999999999;
    ASSERT_NE(::kill((pid_t)fils, 0), 0);
    const std::string mort = ".vitrane-" + std::to_string(fils) + "-1234-0.tmp";
    const std::string vivant = ".vitrane-" + std::to_string(::getppid()) + "-1234-0.tmp";
    const std::vector<std::string> autres = {vivant, ".vitrane-x.tmp", ".vitrane-" + std::to_string(fils) + ".txt",
                                             "vitrane-" + std::to_string(fils) + "-1-0.tmp"};
    ecrire(dossier / mort, "moitié d'un fichier");
    for (const std::string& n : autres) ecrire(dossier / n, "autre");
    fs::create_directories(dossier / "sous");
    ecrire(dossier / "sous" / mort, "ailleurs");
    ASSERT_EQ(EcrireStructure(chemin("S.TXT").c_str()), 1);
    EXPECT_FALSE(fs::exists(dossier / mort));
    for (const std::string& n : autres) EXPECT_TRUE(fs::exists(dossier / n)) << n;
    EXPECT_TRUE(fs::exists(dossier / "sous" / mort));
}

// ---------------------------------------------------------------- sharing rules

// Run only by the test below, in a second process, as a second running copy
// of the program: it tries to write the file named by VITRANE_COPIE_FICHIER
// (VITRANE_COPIE_ACTION "ecrire") or to read it ("lire").
TEST_F(Fichier, DISABLED_SecondeCopie) {
    // The DISABLED_ prefix keeps this test out of ordinary runs, where the two variables are not
    // set and it would fail.
    const char* f = std::getenv("VITRANE_COPIE_FICHIER");
    const char* action = std::getenv("VITRANE_COPIE_ACTION");
    ASSERT_TRUE(f != nullptr && action != nullptr);
    petite_structure();
    int r = std::strcmp(action, "ecrire") == 0 ? EcrireStructure(f) : LireStructure(f);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(PfTestJournal().size(), 1u);
    EXPECT_NE(PfTestJournal()[0].texte.find("autre copie de Vitrane"), std::string::npos)
        << PfTestJournal()[0].texte;
    // Tells the first copy that this one ran and was refused.
    if (!HasFailure()) ecrire(std::string(f) + "." + action, "refus");
}

TEST_F(Fichier, SecondCopyIsRefusedAWriteWhileTheFirstReadsAndAReadWhileItWrites) {
    char exe[4096];
    // readlink adds no terminating zero, hence the place kept free in the buffer and the zero
    // written afterwards. The path leads to the running test program, which is started again as
    // the second copy; /proc makes this specific to Linux.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    ecrire(dossier / "PARTAGE.TXT", fixture("gesfic3_petite.TXT"));
    std::string f = chemin("PARTAGE.TXT");
    // Waits for the second copy to end, so the lock taken by the caller is held during its whole
    // run. The result is 0 when the child's test passed, that is, when its access was refused as
    // expected.
    auto seconde_copie = [&](const char* action) {
        std::string commande = std::string("VITRANE_COPIE_FICHIER='") + f + "' VITRANE_COPIE_ACTION=" + action +
                               " '" + exe + "' --gtest_also_run_disabled_tests --gtest_filter=Fichier.DISABLED_SecondeCopie > /dev/null 2>&1";
        return std::system(commande.c_str());
    };

    // The first copy is reading it: the second may not write it.
    ASSERT_EQ(VerrouilleFichier(f.c_str(), 0), 1);
    EXPECT_EQ(seconde_copie("ecrire"), 0);
    LibereFichier(f.c_str());
    EXPECT_TRUE(fs::exists(f + ".ecrire"));
    // The refused write must not have truncated or changed the file before finding it locked.
    EXPECT_EQ(lire(dossier / "PARTAGE.TXT"), fixture("gesfic3_petite.TXT"));

    // The first copy is writing it: the second may not read it.
    ASSERT_EQ(VerrouilleFichier(f.c_str(), 1), 1);
    EXPECT_EQ(seconde_copie("lire"), 0);
    LibereFichier(f.c_str());
    EXPECT_TRUE(fs::exists(f + ".lire"));

    // Once released, both work again.
    petite_structure();
    EXPECT_EQ(EcrireStructure(f.c_str()), 1);
    EXPECT_EQ(LireStructure(f.c_str()), 1);
}

}  // namespace

// ---------------------------------------------------------------- precision

// A structure of whole-degree angles and three-decimal values is written
// byte for byte as the earlier format wrote it: every sample, opened and
// saved under its own name, is the file it was.
TEST_F(Fichier, WholeDegreeSamplesAreSavedByteForByte) {
    int vus = 0;
    for (const auto& e : fs::directory_iterator(fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples")) {
        if (!e.is_regular_file()) continue;  // the sample sheets of exercises, in a folder of their own
        const std::string nom = e.path().filename().string();
        SCOPED_TRACE(nom);
        const std::string original = lire(e.path());
        // The indices of a plane not shown are the state's (the samples
        // hold 0 0 0 0), not the file's.
        initvar();
        h = k = l = t = 0;
        ecrire(dossier / nom, original);
        ASSERT_EQ(LireStructure(chemin(nom.c_str()).c_str()), 1);
        Set_Mode_Reseau(n_res);
        nb_atomax = construit_struct();
        ASSERT_EQ(EcrireStructure(chemin(nom.c_str()).c_str()), 1);
        EXPECT_EQ(lire(dossier / nom), original);
        ++vus;
    }
    EXPECT_GE(vus, 10);
}

// A decimal angle, lengths and positions of six significant digits come
// back from the file as they were: the file writes the decimals they need
// (and no more: 99.54, not 99.5400), the others as before.
TEST_F(Fichier, DecimalAnglesAndSixDecimalPositionsRoundTrip) {
    petite_structure();
    drap_rel = 0;
    n_res = RES_MONOCLINIQUE_P;
    a = 5.1288f;
    b = 12.3456f;
    c = 3.42f;
    Alpha = Beta = 90;
    Gamma = 99.54;
    poser(2, 0.123456f, 0.0f, 0.0f, 1.5f, "Cl", 1);
    motif[2].xr = 0.123456;
    motif[2].yr = 0.654321;
    motif[2].zr = 1.0 / 3.0;
    raj_ato = 0;
    nb_site = 0;
    raj_liai = 0;
    nb_invisi = 0;
    const std::vector<std::string> l = lignes(TexteStructure("PRECIS"));
    EXPECT_EQ(l[3], "a                   : 5.1288");
    EXPECT_EQ(l[4], "b                   : 12.3456");
    EXPECT_EQ(l[5], "c                   : 3.420");
    EXPECT_EQ(l[6], "Alpha               : 90");
    EXPECT_EQ(l[8], "Gamma               : 99.54");
    // The exact third is written as the files of three decimals write it.
    EXPECT_EQ(l[12].substr(0, 26), "0.123456  0.654321  0.333 ");
    ASSERT_EQ(EcrireStructure(chemin("PRECIS.TXT").c_str()), 1);
    a = b = c = 1.0f;
    Gamma = 90;
    motif[2].xr = motif[2].yr = motif[2].zr = 0.0;
    ASSERT_EQ(LireStructure(chemin("PRECIS.TXT").c_str()), 1);
    EXPECT_EQ(a, 5.1288f);
    EXPECT_EQ(b, 12.3456f);
    EXPECT_EQ(Gamma, 99.54);
    EXPECT_EQ(Beta, 90.0);
    EXPECT_EQ(motif[2].xr, 0.123456);
    EXPECT_EQ(motif[2].yr, 0.654321);
    EXPECT_EQ(motif[2].zr, 1.0 / 3.0);
    // An angle is kept to four decimals, a position to six.
    struct Cas {
        double angle;
        const char* texte;
    } angles[] = {{99.54, "99.54"}, {55.2900001, "55.29"}, {109.47122, "109.4712"}, {120.0, "120"}, {89.99999, "90"}};
    for (const Cas& k : angles) {
        EXPECT_EQ(TexteAngle(k.angle), k.texte);
        EXPECT_EQ(AngleEnregistre(k.angle), std::stod(k.texte));
    }
    EXPECT_EQ(TexteCoordonnee(0.5), "0.500");
    EXPECT_EQ(TexteCoordonnee(0.1234567), "0.123457");
    EXPECT_EQ(TexteCoordonnee(-2.0 / 3.0), "-0.667");
    EXPECT_EQ(CoordonneeEnregistree(-0.667), -2.0 / 3.0);
    EXPECT_EQ(TexteReel(0.25), "0.250");
    EXPECT_EQ(TexteReel(1.5004), "1.5004");
}

// A file of the earlier format keeps the nearest three decimals of a third
// or a sixth: it is read as the exact fraction, so equal distances stay
// equal. Magnesium's Mg at (1/3, 2/3, 1/2) has six neighbours in the next
// layers at one distance, sqrt(a^2/3 + c^2/4) = 3.197 A.
TEST_F(Fichier, ThirdsOfAThreeDecimalFileAreExact) {
    const std::string nom = "MAGNESIUM.TXT";
    ecrire(dossier / nom, lire(fs::path(VITRANE_SOURCE_DIR) / "resources" / "exemples" / nom));
    ASSERT_EQ(LireStructure(chemin(nom.c_str()).c_str()), 1);
    ASSERT_EQ(nbato_motif, 2);
    EXPECT_EQ(motif[2].xr, 1.0 / 3.0);
    EXPECT_EQ(motif[2].yr, 2.0 / 3.0);
    // Distances from the Mg of the motif to every node of the neighbouring
    // cells, by the program's distance; the metric written out here.
    std::vector<double> d;
    for (int u = -2; u <= 2; ++u)
        for (int v = -2; v <= 2; ++v)
            for (int w = -1; w <= 2; ++w)
                d.push_back(dist_reduite(u - motif[2].xr, v - motif[2].yr, w - motif[2].zr));
    std::sort(d.begin(), d.end());
    const double attendu = std::sqrt(3.209 * 3.209 / 3.0 + 5.211 * 5.211 / 4.0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(d[(std::size_t)i], attendu, 2e-6) << i;
    EXPECT_GT(d[6], attendu + 0.1);
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.3f", d[5]);
    EXPECT_STREQ(texte, "3.197");
}
