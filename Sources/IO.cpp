// The open and save dialogs (see IO.h).
#include "IO.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// Runs the open and save dialogs and remembers the last path between them. FileInitialize must
// come first: it fills the shared ofn, which dialogue points back at szFileName on each call and
// which DialogueCif copies. A file chosen in a structure dialog or given to FichierDonne sets both
// szFileName and szTitleName, whereas ProposerNom changes only the path, ready for the next save.
// The CIF dialog keeps its own path and puts the current folder back.
PfDialogueFichier ofn;
char szFileName[TAILLE_NOM_FICHIER];
char szTitleName[TAILLE_TITRE_FICHIER];
char szFichierCif[TAILLE_NOM_FICHIER];

namespace {

// Label and pattern pairs (the dialog matches the extensions in either
// case), the list ended by an empty label: every file, the program's own
// type (string 3812), the text files of earlier versions, ASCII files.
// Built once the string table is there.
std::string filtres;

// Folder of the sample structures, beside the executable.
char dossier_exemples[TAILLE_NOM_FICHIER];

void nom_sans_dossier() {
    const char* nom = std::strrchr(szFileName, '/');
    nom = nom ? nom + 1 : szFileName;
    std::size_t n = std::strlen(nom);
    // A longer name is cut to 511 bytes in the title only; szFileName keeps it whole.
    if (n >= sizeof szTitleName) n = sizeof szTitleName - 1;
    std::memcpy(szTitleName, nom, n);
    szTitleName[n] = '\0';
}

bool est_dossier(const std::string& d) {
    std::error_code err;
    return !d.empty() && std::filesystem::is_directory(d, err);
}

// Whether folder d is inside folder `dans` (or is it), links followed.
bool dans_dossier(const std::string& d, const std::string& dans) {
    std::error_code err;
    const std::string sa = std::filesystem::weakly_canonical(d, err).string();
    if (err) return false;
    const std::string sb = std::filesystem::weakly_canonical(dans, err).string();
    if (err || sb.empty()) return false;
    return sa == sb || (sa.size() > sb.size() && sa.compare(0, sb.size(), sb) == 0 && (sa[sb.size()] == '/' || sb == "/"));
}

// Whether folder d is the program's delivered data folder or lies inside
// it, or inside its samples (which may be a link to elsewhere).
bool dans_dossier_livre(const std::string& d) {
    char livre[TAILLE_NOM_FICHIER];
    if (PfDossierProgramme(livre, sizeof livre) == 0) return false;
    return dans_dossier(d, livre) || (dossier_exemples[0] != '\0' && dans_dossier(d, dossier_exemples));
}

std::string dossier_de(const char* fichier) {
    char dossier[TAILLE_NOM_FICHIER];
    return DossierDuFichier(fichier, dossier, sizeof dossier) > 0 ? std::string(dossier) : std::string();
}

int dialogue(int enregistrer) {
    ofn.chemin = szFileName;
    ofn.taille = TAILLE_NOM_FICHIER;
    const std::string depart = DossierDeDepart(CLE_DOSSIER_STRUCTURES, szFileName, enregistrer);
    ofn.dossier = depart.empty() ? nullptr : depart.c_str();
    ofn.raccourci = est_dossier(dossier_exemples) ? dossier_exemples : nullptr;
    int choisi = enregistrer ? PfDialogueEnregistrer(&ofn) : PfDialogueOuvrir(&ofn);
    ofn.dossier = nullptr;
    if (!choisi || szFileName[0] == '\0') return 0;
    nom_sans_dossier();
    NoterDossier(CLE_DOSSIER_STRUCTURES, szFileName);
    return szTitleName[0] != '\0';
}

}  // namespace

void FileInitialize(HFEN hwnd) {
    ofn.proprietaire = hwnd;
    // The labels of the file types: all files, the program's own, text, ASCII.
    char tous[200], propre[200], texte[200], ascii[200];
    PfChargerChaine(3935, tous, sizeof tous);
    if (PfChargerChaine(3812, propre, sizeof propre) == 0) propre[0] = '\0';
    PfChargerChaine(3936, texte, sizeof texte);
    PfChargerChaine(3937, ascii, sizeof ascii);
    filtres = std::string(tous) + '\0' + "*.*" + '\0' + propre + '\0' + "*" + EXTENSION_STRUCTURE + '\0' +
              texte + '\0' + "*.txt" + '\0' + ascii + '\0' + "*.asc" + '\0' + '\0';
    ofn.filtres = filtres.c_str();
    ofn.filtre = 1;
    ofn.dossier = nullptr;
    ofn.titre = nullptr;
    ofn.chemin = szFileName;
    ofn.taille = TAILLE_NOM_FICHIER;

    char exe[TAILLE_NOM_FICHIER];
    dossier_exemples[0] = '\0';
    int n = PfDossierProgramme(exe, sizeof exe);
    const char suffixe[] = "/exemples";
    if (n > 0 && n + (int)sizeof suffixe <= (int)sizeof dossier_exemples) {
        std::memcpy(dossier_exemples, exe, (std::size_t)n);
        std::memcpy(dossier_exemples + n, suffixe, sizeof suffixe);
    }
}

int doopen() { return dialogue(0); }

int DossierEnregistrable(const char* dossier) {
    if (dossier == nullptr || !est_dossier(dossier)) return 0;
    return !dans_dossier_livre(dossier) && PfDossierInscriptible(dossier);
}

std::string DossierDeDepart(const char* cle, const char* dernier, int enregistrer) {
    auto convient = [&](const std::string& d) {
        return est_dossier(d) && (!enregistrer || DossierEnregistrable(d.c_str()));
    };
    const std::string du_dernier = dossier_de(dernier);
    if (convient(du_dernier)) return du_dernier;
    char garde[TAILLE_NOM_FICHIER];
    if (PfLireReglage(cle, garde, sizeof garde) > 0 && convient(garde)) return garde;
    char documents[TAILLE_NOM_FICHIER];
    if (PfDossierDocuments(documents, sizeof documents) > 0) return documents;
    return std::string();
}

void NoterDossier(const char* cle, const char* fichier) {
    const std::string d = dossier_de(fichier);
    if (est_dossier(d)) PfEcrireReglage(cle, d.c_str());
}

int FichierDonne(const char* chemin) {
    if (chemin == nullptr || chemin[0] == '\0') return 0;
    std::error_code err;
    std::filesystem::path p = std::filesystem::absolute(chemin, err);
    if (err) return 0;
    const std::string complet = p.lexically_normal().string();
    if (complet.size() >= sizeof szFileName) return 0;
    std::memcpy(szFileName, complet.c_str(), complet.size() + 1);
    nom_sans_dossier();
    // As after the open dialog, the file's folder becomes the current one,
    // and the one the next dialog starts in.
    NoterDossier(CLE_DOSSIER_STRUCTURES, szFileName);
    char dossier[TAILLE_NOM_FICHIER];
    if (DossierDuFichier(szFileName, dossier, sizeof dossier) > 0) PfChangerDossierCourant(dossier);
    return szTitleName[0] != '\0';
}

int dosave() { return dialogue(1); }

void ProposerNom(const char* nom) {
    if (nom == nullptr || nom[0] == '\0') return;
    char dossier[TAILLE_NOM_FICHIER];
    std::string chemin;
    if (DossierDuFichier(szFileName, dossier, sizeof dossier) > 0) {
        chemin = dossier;
    } else {
        std::error_code err;
        chemin = std::filesystem::current_path(err).string();
    }
    if (chemin.empty() || chemin.back() != '/') chemin += '/';
    // A name without an extension gets that of the program's own files.
    chemin += nom;
    if (std::strchr(nom, '.') == nullptr) chemin += EXTENSION_STRUCTURE;
    if (chemin.size() >= sizeof szFileName) return;
    std::memcpy(szFileName, chemin.c_str(), chemin.size() + 1);
}

int DossierDuFichier(const char* chemin, char* dossier, int taille) {
    if (dossier == nullptr || taille <= 0) return 0;
    dossier[0] = '\0';
    if (chemin == nullptr) return 0;
    const char* fin = std::strrchr(chemin, '/');
    if (fin == nullptr) return 0;
    // For "/home/x/a.txt" this is 7, the length of "/home/x"; for "/a.txt" it is 0, raised to 1
    // below.
    std::size_t n = (std::size_t)(fin - chemin);
    if (n == 0) n = 1;  // the root folder keeps its separator
    // One byte must remain for the NUL: a buffer of 10 takes a folder of 9 bytes, not 10.
    if ((int)n >= taille) return 0;
    std::memcpy(dossier, chemin, n);
    dossier[n] = '\0';
    return (int)n;
}

int DialogueCif(int enregistrer, int* p1) {
    auto texte = [](int numero) {
        char libelle[200];
        if (PfChargerChaine(numero, libelle, sizeof libelle) == 0) libelle[0] = '\0';
        return std::string(libelle);
    };
    // Label and pattern pairs, the list ended by an empty label.
    std::string filtres = enregistrer ? texte(3593) + '\0' + "*.cif" + '\0' + texte(3594) + '\0' + "*.cif" + '\0'
                                      : texte(3379) + '\0' + "*.cif" + '\0';
    filtres += texte(3935) + '\0' + "*.*" + '\0' + '\0';
    PfDialogueFichier d = ofn;
    d.filtres = filtres.c_str();
    d.filtre = 1;
    const std::string depart = DossierDeDepart(CLE_DOSSIER_CIF, szFichierCif, enregistrer);
    d.dossier = depart.empty() ? nullptr : depart.c_str();
    d.raccourci = nullptr;
    d.titre = nullptr;
    d.chemin = szFichierCif;
    d.taille = TAILLE_NOM_FICHIER;

    std::error_code err;
    std::filesystem::path courant = std::filesystem::current_path(err);
    int choisi = enregistrer ? PfDialogueEnregistrer(&d) : PfDialogueOuvrir(&d);
    if (!err) PfChangerDossierCourant(courant.string().c_str());
    if (p1) *p1 = enregistrer && d.filtre == 2 ? 1 : 0;
    if (choisi && szFichierCif[0] != '\0') NoterDossier(CLE_DOSSIER_CIF, szFichierCif);
    return choisi && szFichierCif[0] != '\0';
}
