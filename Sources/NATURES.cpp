// The atom-type database NATU.TCL and its two dialogs (see NATURES.h).
#include "NATURES.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CP1252.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "TEXTE.h"

char TabNat[NB_MAX_NAT][TAILLE_NAT_ENREG];
char CheminNat[TAILLE_CHEMIN_NAT];

const char* NomCouleur(int code) {
    // Loaded once: the string table does not change while the program runs.
    static char noms[8][40];
    static bool charges = false;
    if (!charges) {
        for (int i = 0; i < 8; ++i) PfChargerChaine(3830 + i, noms[i], (int)sizeof noms[i]);
        charges = true;
    }
    return noms[code >= 0 && code < 8 ? code : 0];
}

namespace {

constexpr const char* NOM_FICHIER = "NATU.TCL";
constexpr const char* NOM_SECOURS = "NATU.SOS";

// Controls of the database dialog.
constexpr int ID_LISTE = 101;
constexpr int ID_TYPE = 102;
constexpr int ID_RAYON = 103;
constexpr int ID_COULEUR = 105;
constexpr int ID_MODIFIER = 106;
constexpr int ID_SUPPRIMER = 107;
constexpr int ID_AJOUTER = 108;
constexpr int ID_NOM_COULEUR = 109;
constexpr int ID_VALIDER = 110;
constexpr int ID_NOMBRE = 200;
constexpr int ID_NOM_RAYON = 111;   // the label "Rayon :", which names the field in a refusal
// Controls of the selection dialog.
constexpr int ID_SEL_TYPE = 106;
constexpr int ID_SEL_RAYON = 107;
// Controls of the atom dialog filled by MetAJourSelection.
constexpr int ID_ATOME_RAYON = 139;
constexpr int ID_ATOME_COULEUR = 131;

// Characters read from a symbol or radius field.
constexpr int LONG_CHAMP = 6;

// Lines read that the table does not hold, kept verbatim for the next
// rewrite so that none is lost: the records beyond the 250 slots, and the
// lines that carry a NUL or a carriage return inside them (not records the
// program can use).
std::vector<std::string> g_surplus;
std::vector<std::string> g_refuses;
// The header line read (line 1 when it opens with '[', after a UTF-8 byte
// order mark if any), written back as it was; empty when the file had none,
// its line 1 then read as the other lines are and the program's header
// written before it.
std::string g_entete;
// The text of a record's line beyond its slot (a comment after the record,
// "Na   0.98 4 ionic radius, Shannon 1976"), kept with the record in every
// change of the table and written back after it.
std::string g_suites[NB_MAX_NAT];
// What was said about the last loads, said once until it no longer holds:
// records beyond the dialog's capacity, the backup loaded instead of the file.
bool g_surplus_dit = false;
bool g_secours_dit = false;

const char* g_essai_programme = nullptr;
const char* g_essai_donnees = nullptr;
std::string g_essai_programme_texte, g_essai_donnees_texte;
// The folder of the delivered file, which is read while the user has no
// database of their own, and never written.
char g_livre[TAILLE_CHEMIN_NAT];

// ---------------------------------------------------------------- files

std::string chemin(const char* dossier, const char* nom) { return std::string(dossier) + "/" + nom; }

// Whether a regular file is at the path (a folder is not a database).
bool fichier_existe(const std::string& f) {
    std::error_code err;
    return std::filesystem::is_regular_file(std::filesystem::path(f), err);
}

bool meme_dossier(const char* a, const char* b) {
    std::error_code err;
    return std::filesystem::equivalent(std::filesystem::path(a), std::filesystem::path(b), err) && !err;
}

// Sets CheminNat, the user's database folder (NAT_SOUS_DOSSIER of the
// user's data folder, empty when the platform gives no data folder), and
// g_livre, the folder of the delivered file. A database the user edited
// with an earlier version lies in the data folder itself: it moves, with
// its backup, to CheminNat the first time, unless that data folder is the
// installation's own (installed with the prefix ~/.local), whose file is
// the delivered one.
void choisir_dossier() {
    if (g_essai_programme)
        FormaterTexte(g_livre, sizeof g_livre, "%s", g_essai_programme);
    else if (PfDossierProgramme(g_livre, sizeof g_livre) == 0)
        g_livre[0] = '\0';

    char donnees[TAILLE_CHEMIN_NAT] = "";
    if (g_essai_donnees)
        FormaterTexte(donnees, sizeof donnees, "%s", g_essai_donnees);
    else
        PfDossierDonnees(donnees, sizeof donnees);
    CheminNat[0] = '\0';
    if (donnees[0] == '\0') return;
    const std::string utilisateur = chemin(donnees, NAT_SOUS_DOSSIER);
    if (utilisateur.size() >= sizeof CheminNat) return;
    FormaterTexte(CheminNat, sizeof CheminNat, "%s", utilisateur.c_str());

    const std::string ancien = chemin(donnees, NOM_FICHIER);
    if (fichier_existe(chemin(CheminNat, NOM_FICHIER)) || !fichier_existe(ancien)) return;
    if (g_livre[0] != '\0' && meme_dossier(donnees, g_livre)) return;
    std::error_code err;
    std::filesystem::create_directories(std::filesystem::path(utilisateur), err);
    if (std::rename(ancien.c_str(), chemin(CheminNat, NOM_FICHIER).c_str()) != 0) {
        // Where it cannot move, the database stays where it is, in use.
        FormaterTexte(CheminNat, sizeof CheminNat, "%s", donnees);
        return;
    }
    const std::string ancien_secours = chemin(donnees, NOM_SECOURS);
    if (fichier_existe(ancien_secours)) std::rename(ancien_secours.c_str(), chemin(CheminNat, NOM_SECOURS).c_str());
}

// ---------------------------------------------------------------- records

int compare_enreg(const void* p, const void* q) {
    return std::strcmp(static_cast<const char*>(p), static_cast<const char*>(q));
}

// FonctionTrie: the records sorted by byte comparison (equal ones keep
// their order), each with the rest of its line.
void trier(int n) {
    if (n <= 1) return;
    std::vector<int> ordre((std::size_t)n);
    for (int i = 0; i < n; ++i) ordre[(std::size_t)i] = i;
    std::stable_sort(ordre.begin(), ordre.end(), [](int p, int q) { return compare_enreg(TabNat[p], TabNat[q]) < 0; });
    std::vector<std::string> enreg((std::size_t)n), suites((std::size_t)n);
    for (int i = 0; i < n; ++i) {
        enreg[(std::size_t)i] = TabNat[ordre[(std::size_t)i]];
        suites[(std::size_t)i] = std::move(g_suites[ordre[(std::size_t)i]]);
    }
    for (int i = 0; i < n; ++i) {
        std::memset(TabNat[i], 0, TAILLE_NAT_ENREG);
        std::memcpy(TabNat[i], enreg[(std::size_t)i].data(), enreg[(std::size_t)i].size());
        g_suites[i] = std::move(suites[(std::size_t)i]);
    }
}

// Slot i gets the line: its first TAILLE_NAT_ENREG - 1 bytes, the rest kept
// as its suite.
void poser_ligne(int i, const std::string& ligne) {
    const std::size_t garde = std::min(ligne.size(), (std::size_t)TAILLE_NAT_ENREG - 1);
    std::memset(TabNat[i], 0, TAILLE_NAT_ENREG);
    std::memcpy(TabNat[i], ligne.data(), garde);
    g_suites[i] = ligne.substr(garde);
}

// The whole line of record i, as the file holds it.
std::string ligne_complete(int i) { return std::string(TabNat[i]) + g_suites[i]; }

// Field of a record from column `debut`, `longueur` characters at most,
// without its trailing spaces.
void champ(const char* enreg, int debut, int longueur, char* dest) {
    int n = 0;
    int taille = (int)std::strlen(enreg);
    for (int i = debut; i < debut + longueur && i < taille; ++i) dest[n++] = enreg[i];
    dest[n] = '\0';
    EnleveBlancs(dest);
}

// The same, padded with spaces to `longueur` characters.
void champ_complet(const char* enreg, int debut, int longueur, char* dest) {
    int n = 0;
    int taille = (int)std::strlen(enreg);
    for (int i = debut; i < debut + longueur; ++i) dest[n++] = i < taille ? enreg[i] : ' ';
    dest[n] = '\0';
}

void vers_utf8(const char* octets, char* dest, int taille) { Cp1252VersUtf8(octets, dest, taille); }

// Text of an edit as Windows-1252, LONG_CHAMP characters at most, without
// blanks around it.
void texte_cp1252_du_champ(HFEN dlg, int id, char* dest) {
    char texte[4 * LONG_CHAMP + 64];
    texte[0] = '\0';
    PfTexteControle(dlg, id, texte, sizeof texte);
    std::string octets = Utf8VersCp1252(texte);
    if ((int)octets.size() > LONG_CHAMP) octets.resize(LONG_CHAMP);
    std::size_t d = octets.find_first_not_of(' ');
    octets = d == std::string::npos ? std::string() : octets.substr(d);
    std::strcpy(dest, octets.c_str());
    EnleveBlancs(dest);
}

// A symbol as the records hold it: 5 characters, padded, a lower-case first
// letter made upper case ("na" finds "Na   ").
void normaliser(const char* type, char* dest) {
    int n = 0;
    for (; n < NAT_LONG_SYMBOLE && type[n] != '\0'; ++n) dest[n] = type[n];
    for (; n < NAT_LONG_SYMBOLE; ++n) dest[n] = ' ';
    dest[NAT_LONG_SYMBOLE] = '\0';
    if (dest[0] >= 'a' && dest[0] <= 'z') dest[0] = (char)(dest[0] - 32);
}

// A record from its fields: symbol (normalised), radius cut or padded to 5,
// colour code.
void composer(const char* symbole, const char* rayon, int couleur, char* dest) {
    char sym[NAT_LONG_SYMBOLE + 1];
    normaliser(symbole, sym);
    char ray[NAT_LONG_RAYON + 1];
    champ_complet(rayon, 0, NAT_LONG_RAYON, ray);
    if (couleur < 0 || couleur > 7) couleur = 0;
    FormaterTexte(dest, TAILLE_NAT_ENREG, "%s%s%d", sym, ray, couleur);
}

int chercher(const char* symbole_normalise) {
    for (int i = 0; i < NatInfo.NbNat; ++i)
        if (std::strncmp(TabNat[i], symbole_normalise, NAT_LONG_SYMBOLE) == 0) return i;
    return -1;
}

bool courant_valide() { return NatInfo.CurNat >= 0 && NatInfo.CurNat < NatInfo.NbNat; }

void fixer_coul_numtemp(int couleur) {
    if (numtemp >= 0 && numtemp <= NB_MAX_MOTIF) coul[numtemp] = couleur;
}

void definir_texte_cp(HFEN dlg, int id, const char* octets) {
    char texte[4 * TAILLE_NAT_ENREG];
    vers_utf8(octets, texte, sizeof texte);
    PfDefinirTexteControle(dlg, id, texte);
}

// ---------------------------------------------------------------- database dialog

void remplir_liste(HFEN dlg) {
    PfListeVider(dlg, ID_LISTE);
    for (int i = 0; i < NatInfo.NbNat; ++i) {
        char ligne[128];
        PrepareChaine(ligne, TabNat[i]);
        PfListeAjouter(dlg, ID_LISTE, ligne);
    }
}

void afficher_nombre(HFEN dlg) {
    char texte[16];
    FormaterTexte(texte, sizeof texte, "%d", (int)NatInfo.NbNat);
    PfDefinirTexteControle(dlg, ID_NOMBRE, texte);
}

void AfficheCourant(HFEN dlg) {
    if (!courant_valide()) {
        PfDefinirTexteControle(dlg, ID_TYPE, "");
        PfDefinirTexteControle(dlg, ID_RAYON, "");
        return;
    }
    const char* enreg = TabNat[NatInfo.CurNat];
    char sym[NAT_LONG_SYMBOLE + 1], ray[NAT_LONG_RAYON + 1];
    champ(enreg, 0, NAT_LONG_SYMBOLE, sym);
    champ(enreg, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    int couleur = CouleurEnreg(enreg);
    NatInfo.Couleur = couleur;
    fixer_coul_numtemp(couleur);
    // The symbol last: its change notification shows the record it finds.
    definir_texte_cp(dlg, ID_RAYON, ray);
    PfDefinirTexteControle(dlg, ID_NOM_COULEUR, NomCouleur(couleur));
    definir_texte_cp(dlg, ID_TYPE, sym);
}

void AffichePartiel(HFEN dlg) {
    const char* enreg = TabNat[NatInfo.CurNat];
    PfListeSelectionner(dlg, ID_LISTE, NatInfo.CurNat);
    char ray[NAT_LONG_RAYON + 1];
    champ(enreg, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    definir_texte_cp(dlg, ID_RAYON, ray);
    int couleur = CouleurEnreg(enreg);
    NatInfo.Couleur = couleur;
    fixer_coul_numtemp(couleur);
    PfDefinirTexteControle(dlg, ID_NOM_COULEUR, NomCouleur(couleur));
}

// The current record again in the list, the edits and the label.
void montrer_courant(HFEN dlg) {
    remplir_liste(dlg);
    AfficheCourant(dlg);
    if (courant_valide()) PfListeSelectionner(dlg, ID_LISTE, NatInfo.CurNat);
}

// Validation of "Modifier" and "Ajouter". Fills the normalised symbol and
// the padded radius; 0 after showing the refusal.
int valider_saisie(HFEN dlg, bool ajout, char* symbole, char* rayon) {
    char sym[LONG_CHAMP + 1], ray[LONG_CHAMP + 1];
    texte_cp1252_du_champ(dlg, ID_TYPE, sym);
    texte_cp1252_du_champ(dlg, ID_RAYON, ray);
    // A decimal comma is taken as a point, as in the other value fields;
    // the file keeps the point.
    RemplaceVirgule(ray);
    if (sym[0] == '\0') {
        AfficherMessage(dlg, 3075, STYLE_ALERTE);
        return 0;
    }
    if (ray[0] == '\0') {
        AfficherMessage(dlg, 3076, STYLE_ALERTE);
        return 0;
    }
    if (ConvertirReel(ray) == 0.0) {
        AfficherMessage(dlg, 3077, STYLE_ALERTE);
        return 0;
    }
    // The record keeps the radius as typed: only a number may go into the
    // file ("1.5x" would be written as it is).
    float rayon_lu = 0.0f;
    if (!LireChampReel(dlg, ID_RAYON, ID_NOM_RAYON, &rayon_lu)) return 0;
    normaliser(sym, symbole);
    champ_complet(ray, 0, NAT_LONG_RAYON, rayon);
    bool doublon;
    if (ajout)
        doublon = chercher(symbole) >= 0;
    else
        doublon = std::strncmp(symbole, TabNat[NatInfo.CurNat], NAT_LONG_SYMBOLE) != 0 && chercher(symbole) >= 0;
    if (doublon) {
        AfficherMessage(dlg, 3078, STYLE_ALERTE);
        return 0;
    }
    return 1;
}

void ModifieCourant(HFEN dlg) {
    if (NatInfo.NbNat <= 0) return;
    if (!courant_valide()) NatInfo.CurNat = 0;
    char sym[NAT_LONG_SYMBOLE + 1], ray[NAT_LONG_RAYON + 1];
    if (!valider_saisie(dlg, false, sym, ray)) return;
    // The text of the line after the record's columns stays after them.
    const std::string ligne = ligne_complete(NatInfo.CurNat);
    const std::string apres =
        ligne.size() > (std::size_t)NAT_COL_COULEUR + 1 ? ligne.substr(NAT_COL_COULEUR + 1) : std::string();
    char enreg[TAILLE_NAT_ENREG];
    composer(sym, ray, NatInfo.Couleur, enreg);
    poser_ligne(NatInfo.CurNat, enreg + apres);
    trier(NatInfo.NbNat);
    // PositionneCourant: the record just rewritten.
    int i = chercher(sym);
    NatInfo.CurNat = i >= 0 ? i : 0;
    montrer_courant(dlg);
}

void SupprimeCourant(HFEN dlg) {
    if (NatInfo.NbNat <= 0) return;
    if (!courant_valide()) NatInfo.CurNat = 0;
    for (int i = NatInfo.CurNat; i < NatInfo.NbNat - 1; ++i) {
        std::memcpy(TabNat[i], TabNat[i + 1], TAILLE_NAT_ENREG);
        g_suites[i] = std::move(g_suites[i + 1]);
    }
    std::memset(TabNat[NatInfo.NbNat - 1], 0, TAILLE_NAT_ENREG);
    g_suites[NatInfo.NbNat - 1].clear();
    --NatInfo.NbNat;
    trier(NatInfo.NbNat);
    if (NatInfo.CurNat >= NatInfo.NbNat) NatInfo.CurNat = NatInfo.NbNat > 0 ? NatInfo.NbNat - 1 : 0;
    montrer_courant(dlg);
    afficher_nombre(dlg);
}

void InsertNouveau(HFEN dlg) {
    if (NatInfo.NbNat < NB_MAX_NAT) {
        char sym[NAT_LONG_SYMBOLE + 1], ray[NAT_LONG_RAYON + 1];
        if (valider_saisie(dlg, true, sym, ray)) {
            composer(sym, ray, NatInfo.Couleur, TabNat[NatInfo.NbNat]);
            g_suites[NatInfo.NbNat].clear();
            ++NatInfo.NbNat;
            trier(NatInfo.NbNat);
            int i = chercher(sym);
            NatInfo.CurNat = i >= 0 ? i : 0;
            montrer_courant(dlg);
        }
    }
    afficher_nombre(dlg);
}

// Appends one line and its CR LF (the line may hold any byte, NUL included).
void ajouter_ligne(std::string& texte, const std::string& ligne) {
    texte += ligne;
    texte += "\r\n";
}

// Reads a whole file; false when it cannot be read.
bool lire_fichier(const std::string& f, std::string* contenu) {
    std::FILE* in = std::fopen(f.c_str(), "rb");
    if (!in) return false;
    contenu->clear();
    char bloc[4096];
    std::size_t n;
    while ((n = std::fread(bloc, 1, sizeof bloc, in)) > 0) contenu->append(bloc, n);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

// Rewrites NATU.TCL from the table. The previous file is first copied, whole,
// to NATU.SOS; then the new file replaces NATU.TCL in one step, held against
// every other running copy (EcrireFichierAtomique): at every moment one of
// them is complete. On any failure NATU.TCL is as it was and message 3079 is
// shown. Returns 1 when the new file is written.
int SauvegardeModif(HFEN dlg) {
    if (CheminNat[0] == '\0') {
        AfficherMessage(dlg, 3079, STYLE_ALERTE);
        return 0;
    }
    std::error_code err_dossier;
    std::filesystem::create_directories(std::filesystem::path(CheminNat), err_dossier);
    const std::string fichier = chemin(CheminNat, NOM_FICHIER);
    const std::string secours = chemin(CheminNat, NOM_SECOURS);

    std::string texte;
    if (g_entete.empty()) {
        char entete[TAILLE_BUFF];
        if (PfChargerChaineFichier(3166, entete, sizeof entete) == 0) FormaterTexte(entete, sizeof entete, "%s", "[Fichier Nature]");
        ajouter_ligne(texte, Utf8VersCp1252(entete));
    } else {
        ajouter_ligne(texte, g_entete);
    }
    for (int i = 0; i < NatInfo.NbNat; ++i) ajouter_ligne(texte, ligne_complete(i));
    for (const std::string& l : g_surplus) ajouter_ligne(texte, l);
    for (const std::string& l : g_refuses) ajouter_ligne(texte, l);

    if (fichier_existe(fichier)) {
        std::string ancien;
        if (!lire_fichier(fichier, &ancien) || EcrireFichierAtomique(secours.c_str(), ancien, nullptr) != ECRITURE_FAITE) {
            AfficherMessage(dlg, 3079, STYLE_ALERTE);
            return 0;
        }
    }
    if (EcrireFichierAtomique(fichier.c_str(), texte, nullptr) != ECRITURE_FAITE) {
        AfficherMessage(dlg, 3079, STYLE_ALERTE);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- selection dialog

// Radius of motif entry numtemp when the selection dialog opened.
float g_rayon_ouverture = 0.0f;
int g_couleur_ouverture = 0;

bool numtemp_valide() { return numtemp >= 0 && numtemp <= NB_MAX_MOTIF && motif != nullptr; }

void AfficheSelection(HFEN dlg) {
    if (!courant_valide()) {
        PfDefinirTexteControle(dlg, ID_SEL_TYPE, "");
        PfDefinirTexteControle(dlg, ID_SEL_RAYON, "");
        return;
    }
    const char* enreg = TabNat[NatInfo.CurNat];
    char sym[NAT_LONG_SYMBOLE + 1], ray[NAT_LONG_RAYON + 1];
    champ(enreg, 0, NAT_LONG_SYMBOLE, sym);
    champ(enreg, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    NatInfo.Couleur = CouleurEnreg(enreg);
    definir_texte_cp(dlg, ID_SEL_RAYON, ray);
    definir_texte_cp(dlg, ID_SEL_TYPE, sym);
}

void AfficheRayon(HFEN dlg) {
    const char* enreg = TabNat[NatInfo.CurNat];
    PfListeSelectionner(dlg, ID_LISTE, NatInfo.CurNat);
    char ray[NAT_LONG_RAYON + 1];
    champ(enreg, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    definir_texte_cp(dlg, ID_SEL_RAYON, ray);
    if (numtemp_valide()) motif[numtemp].rayon = RayonEnreg(enreg);
    NatInfo.Couleur = CouleurEnreg(enreg);
}

void ValideSelection(HFEN dlg) {
    char ray[4 * LONG_CHAMP + 8];
    ray[0] = '\0';
    PfTexteControle(dlg, ID_SEL_RAYON, ray, sizeof ray);
    if (ray[0] == '\0' || !courant_valide()) {
        AfficherMessage(dlg, 3081, STYLE_ALERTE);
        return;
    }
    const char* enreg = TabNat[NatInfo.CurNat];
    if (numtemp_valide()) {
        char sym[NAT_LONG_SYMBOLE + 1];
        champ_complet(enreg, 0, NAT_LONG_SYMBOLE, sym);
        vers_utf8(sym, motif[numtemp].nat, TAILLE_NAT);
        motif[numtemp].rayon = RayonEnreg(enreg);
        motif[numtemp].coul = NatInfo.Couleur;
    }
    PfFinDialogue(dlg, 0);
}

// Whether line 1 of a file is its header: it opens with '[' (a UTF-8 byte
// order mark before it allowed). The program writes its records after a
// header, so only a file written by hand without one, whose first record's
// symbol opens with '[', has its record taken for the header: kept all the
// same, written back as line 1.
bool est_entete(const std::string& ligne) {
    const std::size_t debut = ligne.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    return ligne.size() > debut && ligne[debut] == '[';
}

// Loads the text of a database file into TabNat (see ChargeNatures).
int charger_texte(const std::string& contenu, HFEN hDlg, int Modif) {
    HFEN proprietaire = hDlg ? hDlg : hwnd;
    NatInfo.NbNat = 0;
    g_surplus.clear();
    g_refuses.clear();
    g_entete.clear();
    std::memset(TabNat, 0, sizeof TabNat);
    for (std::string& s : g_suites) s.clear();
    std::size_t pos = 0;
    int numero = 0;
    int premier_refus = 0;
    while (pos < contenu.size()) {
        std::size_t fin = contenu.find('\n', pos);
        if (fin == std::string::npos) fin = contenu.size();
        std::string ligne = contenu.substr(pos, fin - pos);
        pos = fin + 1;
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        // Line 1 is the header "[Fichier Nature]" when it is a header line;
        // a file that lacks it (written by hand) has a record there, which
        // is kept like the others.
        if (numero == 1 && est_entete(ligne)) {
            g_entete = ligne;
            continue;
        }
        // A NUL or a CR inside a line: not a record the table can hold
        // whole; kept as it is for the rewrite, and said.
        if (ligne.find('\0') != std::string::npos || ligne.find('\r') != std::string::npos) {
            g_refuses.push_back(ligne);
            if (premier_refus == 0) premier_refus = numero;
            continue;
        }
        // A line that holds no record (empty, or 5 characters or fewer
        // once its blanks are removed) is skipped, the following ones kept.
        std::size_t utile = ligne.find_last_not_of(" \t");
        if (utile == std::string::npos || utile + 1 <= (std::size_t)NAT_LONG_SYMBOLE) continue;
        if (NatInfo.NbNat >= NB_MAX_NAT) {
            g_surplus.push_back(ligne);
            continue;
        }
        poser_ligne(NatInfo.NbNat, ligne);
        ++NatInfo.NbNat;
    }
    trier(NatInfo.NbNat);
    if (NatInfo.CurNat < 0 || NatInfo.CurNat >= NatInfo.NbNat) NatInfo.CurNat = 0;
    // The list follows the sorted table, so that line i is record i.
    if (Modif) {
        remplir_liste(hDlg);
        if (premier_refus != 0)
            AfficherMessageFormat(proprietaire, 3303, STYLE_ALERTE, premier_refus, (int)g_refuses.size());
        if (g_surplus.empty()) {
            g_surplus_dit = false;
        } else if (!g_surplus_dit) {
            g_surplus_dit = true;
            AfficherMessageFormat(proprietaire, 3304, STYLE_ALERTE, NB_MAX_NAT + (int)g_surplus.size(), NB_MAX_NAT);
        }
    }
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- public

void PrepareChaine(char* Dest, const char* Source) {
    char sym[NAT_LONG_SYMBOLE + 1], ray[NAT_LONG_RAYON + 1];
    champ_complet(Source, 0, NAT_LONG_SYMBOLE, sym);
    champ_complet(Source, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    char octets[80];
    FormaterTexte(octets, sizeof octets, "   %s           %s             %s", sym, ray, NomCouleur(CouleurEnreg(Source)));
    vers_utf8(octets, Dest, 80);
}

void PrepareChoix(char* Dest, const char* Source) {
    char sym[NAT_LONG_SYMBOLE + 1], ray[NAT_LONG_RAYON + 1];
    champ_complet(Source, 0, NAT_LONG_SYMBOLE, sym);
    champ_complet(Source, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    char octets[32];
    FormaterTexte(octets, sizeof octets, "%s %s", sym, ray);
    vers_utf8(octets, Dest, 80);
}

float RayonEnreg(const char* enreg) {
    char r[NAT_LONG_RAYON + 1];
    champ(enreg, NAT_COL_RAYON, NAT_LONG_RAYON, r);
    return (float)ConvertirReel(r);
}

int CouleurEnreg(const char* Source) {
    char code[3];
    int n = 0;
    int taille = (int)std::strlen(Source);
    for (int i = NAT_COL_COULEUR; i < NAT_COL_COULEUR + 2 && i < taille && Source[i] != '\n'; ++i) code[n++] = Source[i];
    code[n] = '\0';
    int c = ConvertirEntier(code);
    return c >= 0 && c <= 7 ? c : 0;
}

int ChargeNatures(HFEN hDlg, int Modif) {
    choisir_dossier();
    const std::string fichier = chemin(CheminNat, NOM_FICHIER);
    const std::string secours = chemin(CheminNat, NOM_SECOURS);
    HFEN proprietaire = hDlg ? hDlg : hwnd;
    std::string contenu;
    bool lu = false;
    HVERROU verrou = CheminNat[0] != '\0' ? PfVerrouiller(fichier.c_str(), PF_VERROU_LECTURE) : nullptr;
    if (verrou) {
        lu = lire_fichier(fichier, &contenu);
        PfDeverrouiller(verrou);
    } else if (CheminNat[0] != '\0' && fichier_existe(fichier)) {
        return 0;  // held by a running copy that writes it
    }
    // Missing, or empty as a rewrite killed before it wrote anything leaves
    // it: the backup of the previous rewrite stands in, and the user is told.
    if (!lu || contenu.empty()) {
        std::string copie;
        HVERROU v = CheminNat[0] != '\0' ? PfVerrouiller(secours.c_str(), PF_VERROU_LECTURE) : nullptr;
        const bool copie_lue = v != nullptr && lire_fichier(secours, &copie) && !copie.empty();
        if (v) PfDeverrouiller(v);
        if (lu) {
            if (!copie_lue) return charger_texte(contenu, hDlg, Modif);
        } else if (!copie_lue) {
            // The user has no database of their own yet: the delivered one.
            g_secours_dit = false;
            if (g_livre[0] == '\0' || !fichier_existe(chemin(g_livre, NOM_FICHIER))) return 0;
            std::string livre;
            HVERROU v_livre = PfVerrouiller(chemin(g_livre, NOM_FICHIER).c_str(), PF_VERROU_LECTURE);
            const bool livre_lu = v_livre != nullptr && lire_fichier(chemin(g_livre, NOM_FICHIER), &livre);
            if (v_livre) PfDeverrouiller(v_livre);
            return livre_lu ? charger_texte(livre, hDlg, Modif) : 0;
        }
        if (!g_secours_dit) {
            g_secours_dit = true;
            AfficherMessage(proprietaire, lu ? 3302 : 3301, STYLE_ALERTE);
        }
        return charger_texte(copie, hDlg, Modif);
    }
    g_secours_dit = false;
    return charger_texte(contenu, hDlg, Modif);
}

int CherchePartiel(const char* Type) {
    char sym[NAT_LONG_SYMBOLE + 1];
    normaliser(Type, sym);
    int i = chercher(sym);
    if (i < 0) return 0;
    NatInfo.CurNat = i;
    return 1;
}

void MetAJourSelection(HFEN hDlg) {
    if (NatInfo.NbNat <= 0) return;
    if (!courant_valide()) NatInfo.CurNat = 0;
    const char* enreg = TabNat[NatInfo.CurNat];
    char ray[NAT_LONG_RAYON + 1];
    champ(enreg, NAT_COL_RAYON, NAT_LONG_RAYON, ray);
    definir_texte_cp(hDlg, ID_ATOME_RAYON, ray);
    int couleur = CouleurEnreg(enreg);
    NatInfo.Couleur = couleur;
    if (numtemp_valide()) {
        motif[numtemp].rayon = RayonEnreg(enreg);
        motif[numtemp].coul = couleur;
    }
    fixer_coul_numtemp(couleur);
    PfDefinirTexteControle(hDlg, ID_ATOME_COULEUR, NomCouleur(couleur));
}

int ModifNatDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE: {
            int lc = 0, hc = 0;
            PfTailleClient(hDlg, &lc, &hc);
            PfDeplacerFenetre(hDlg, (longe - lc) / 2, (hauteur - hc) / 2, lc + 10, hc + 30, 1);
            if (!ChargeNatures(hDlg, 1)) {
                AfficherMessage(hDlg, 3080, STYLE_ALERTE);
                PfFinDialogue(hDlg, 0);
                return 1;
            }
            afficher_nombre(hDlg);
            NatInfo.CurNat = 0;
            AfficheCourant(hDlg);
            if (courant_valide()) PfListeSelectionner(hDlg, ID_LISTE, NatInfo.CurNat);
            return 1;
        }
        case PF_FERMETURE:
            PfFinDialogue(hDlg, 0);
            return 1;
        case PF_COMMANDE: {
            int id = PF_BAS(wParam), notification = PF_HAUT(wParam);
            switch (id) {
                case ID_LISTE:
                    if (notification == PF_LBN_SELECTION) {
                        int sel = PfListeCourant(hDlg, ID_LISTE);
                        if (sel >= 0 && sel < NatInfo.NbNat) {
                            NatInfo.CurNat = sel;
                            AfficheCourant(hDlg);
                        }
                    }
                    return 1;
                case ID_TYPE:
                    if (notification == PF_EN_CHANGEMENT && NatInfo.NbNat > 0) {
                        char sym[LONG_CHAMP + 1];
                        texte_cp1252_du_champ(hDlg, ID_TYPE, sym);
                        if (CherchePartiel(sym)) {
                            AffichePartiel(hDlg);
                        } else {
                            PfDefinirTexteControle(hDlg, ID_RAYON, "");
                            PfListeSelectionner(hDlg, ID_LISTE, -1);
                        }
                    }
                    return 1;
                case ID_COULEUR: {
                    // The colour dialog opens on the record's colour; a
                    // cancel changes nothing.
                    int c0 = NatInfo.Couleur >= 0 && NatInfo.Couleur <= 7 ? NatInfo.Couleur : 0;
                    FenCour = ID_COULEUR_PREMIERE + c0;
                    int c = ch_coul(hDlg);
                    if (abortflag == 0 && c >= 0 && c <= 7) {
                        NatInfo.Couleur = c;
                        fixer_coul_numtemp(c);
                        PfPosterMessage(hDlg, PF_COMMANDE, PF_FAIRE_PARAM(ID_MODIFIER, PF_BN_CLIC), 0);
                    }
                    return 1;
                }
                case ID_MODIFIER: ModifieCourant(hDlg); return 1;
                case ID_SUPPRIMER: SupprimeCourant(hDlg); return 1;
                case ID_AJOUTER: InsertNouveau(hDlg); return 1;
                case ID_VALIDER:
                    // A failed rewrite keeps the dialog open with the edits.
                    if (SauvegardeModif(hDlg)) PfFinDialogue(hDlg, 1);
                    return 1;
                case PF_IDANNULER: PfFinDialogue(hDlg, 0); return 1;
                default: return 0;
            }
        }
        default: return 0;
    }
}

void DoBase() { PfDialogueModal("MODIFNAT", hwnd, ModifNatDlgProc, 0); }

int SaisieNatureDlgProc(HFEN hDlg, unsigned message, PfParam wParam, PfParam /*lParam*/) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            if (numtemp_valide()) {
                g_rayon_ouverture = motif[numtemp].rayon;
            }
            g_couleur_ouverture = NatInfo.Couleur;
            PfListeVider(hDlg, ID_LISTE);
            for (int i = 0; i < NatInfo.NbNat; ++i) {
                char ligne[80];
                PrepareChoix(ligne, TabNat[i]);
                PfListeAjouter(hDlg, ID_LISTE, ligne);
            }
            if (!courant_valide()) NatInfo.CurNat = 0;
            AfficheSelection(hDlg);
            if (courant_valide()) PfListeSelectionner(hDlg, ID_LISTE, NatInfo.CurNat);
            PfActiverControle(hDlg, ID_SEL_RAYON, 0);
            return 1;
        case PF_FERMETURE:
        case PF_COMMANDE: {
            int id = message == PF_FERMETURE ? PF_IDANNULER : PF_BAS(wParam);
            int notification = message == PF_FERMETURE ? 0 : PF_HAUT(wParam);
            switch (id) {
                case ID_LISTE: {
                    int sel = PfListeCourant(hDlg, ID_LISTE);
                    if (sel >= 0 && sel < NatInfo.NbNat) {
                        NatInfo.CurNat = sel;
                        if (notification == PF_LBN_SELECTION) AfficheSelection(hDlg);
                    }
                    if (notification == PF_LBN_DOUBLECLIC) {
                        AfficheSelection(hDlg);
                        ValideSelection(hDlg);
                    }
                    return 1;
                }
                case ID_SEL_TYPE:
                    if (notification == PF_EN_CHANGEMENT && NatInfo.NbNat > 0) {
                        char sym[LONG_CHAMP + 1];
                        texte_cp1252_du_champ(hDlg, ID_SEL_TYPE, sym);
                        if (CherchePartiel(sym)) {
                            AfficheRayon(hDlg);
                        } else {
                            PfListeSelectionner(hDlg, ID_LISTE, -1);
                            PfDefinirTexteControle(hDlg, ID_SEL_RAYON, "");
                        }
                    }
                    return 1;
                case PF_IDOK: ValideSelection(hDlg); return 1;
                case PF_IDANNULER:
                    // The radius shown while a type was typed goes back.
                    if (numtemp_valide()) motif[numtemp].rayon = g_rayon_ouverture;
                    NatInfo.Couleur = g_couleur_ouverture;
                    PfFinDialogue(hDlg, 0);
                    return 1;
                default: return 0;
            }
        }
        default: return 0;
    }
}

// ---------------------------------------------------------------- for the tests

void NatDossiersEssai(const char* programme, const char* donnees) {
    g_essai_programme_texte = programme ? programme : "";
    g_essai_donnees_texte = donnees ? donnees : "";
    g_essai_programme = programme ? g_essai_programme_texte.c_str() : nullptr;
    g_essai_donnees = donnees ? g_essai_donnees_texte.c_str() : nullptr;
}
