// The File menu: its dispatch, Open, Save and Save as (see Gesfic3.h).
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "CIF.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "IMPRIM.h"
#include "IO.h"
#include "CREATION.h"
#include "DIALOG2.h"
#include "MESSAGES.h"
#include "NATURES.h"
#include "REPRESEN.h"
#include "SITE3.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

// Libelle takes the chosen name whole, or not at all: a name cut to fit
// would be another file's name, and Save writes under it.
bool nom_tient(const char* nom) { return std::strlen(nom) < sizeof Libelle; }

}  // namespace

std::string DossierCourant() {
    std::error_code err;
    std::filesystem::path p = std::filesystem::current_path(err);
    return err ? std::string() : p.string();
}

void RetablirDossier(const std::string& dossier) {
    if (!dossier.empty()) PfChangerDossierCourant(dossier.c_str());
}

int Sauvegarde(int mode) {
    int ecrit = 0;
    if (mode == 1) {
        std::string dossier = DossierCourant();
        // No separator after a root folder ("/").
        std::string chemin = dossier;
        if (chemin.empty() || chemin.back() != '/') chemin += '/';
        chemin += Libelle;
        ecrit = EcrireStructure(chemin.c_str());
    } else {
        std::string avant = DossierCourant();
        // A structure that is not the file last chosen (a new one, an
        // imported one) is offered under its own name, never over that file.
        if (std::strcmp(Libelle, szTitleName) != 0) ProposerNom(Libelle);
        if (dosave()) {
            if (!nom_tient(szTitleName)) {
                RetablirDossier(avant);
                AfficherMessageEntier(hwnd, 3440, STYLE_ALERTE, szTitleName);
            } else if (EcrireStructure(szFileName)) {
                std::memcpy(Libelle, szTitleName, std::strlen(szTitleName) + 1);
                ecrit = 1;
            } else {
                // The structure keeps its file: Save writes to its folder.
                RetablirDossier(avant);
            }
        }
    }
    if (ecrit) MarquerEnregistre();
    ReAffichage();
    return ecrit;
}

// ---------------------------------------------------------------- unsaved changes

namespace {

// 1 when a command has changed what the structure's file would hold since
// it was last read or written (or since it was made, for a new structure).
int g_modifiee = 0;
// Set when the structure becomes the one of its file during a command
// (Open, Save), so that the change that command made is not counted.
int g_marquee = 0;

// Save (mode 1, the file Libelle) or Save as (any other mode) of the
// structure as the file holds it, uncentred; after Save as the title and
// "&Enregistrer" follow the new file. Returns what Sauvegarde returns.
int ecrire(int mode) {
    // A structure whose folder takes no file of the program's (the
    // installed samples, a folder the user cannot write) goes through Save
    // as, which starts in the user's documents folder.
    if (mode == 1 && !DossierEnregistrable(DossierCourant().c_str())) mode = 2;
    CentrerMailles(1);
    const int ecrit = Sauvegarde(mode);
    CentrerMailles(0);
    if (mode != 1) {
        // As after any Save as, cancelled or not: the title follows Libelle
        // and "&Enregistrer" is offered.
        MetAJourTitre();
        ActiverCommande(1003, PF_MENU_ACTIF);
    }
    return ecrit;
}

}  // namespace

std::string TexteEnregistrable() {
    if (!drap_saisie) return std::string();
    // The writer's one change to the state (the exploded factor) is taken
    // back: looking at the text changes nothing.
    const std::int32_t eclat_vu = eclat;
    // The view angles and the zoom are not changes: turning or zooming the
    // picture is looking at the structure.
    const std::int32_t phi_vu = phi, teta_vu = teta, zoompos_vu = zoompos;
    phi = teta = zoompos = 0;
    std::string t = TexteStructure(Libelle);
    phi = phi_vu;
    teta = teta_vu;
    zoompos = zoompos_vu;
    eclat = eclat_vu;
    return t;
}

std::string AvantCommande() {
    g_marquee = 0;
    return TexteEnregistrable();
}

void NoterCommande(const std::string& avant) {
    if (g_marquee)
        g_marquee = 0;
    else if (drap_saisie && TexteEnregistrable() != avant)
        g_modifiee = 1;
}

void MarquerEnregistre() {
    g_modifiee = 0;
    g_marquee = 1;
}

int StructureModifiee() { return drap_saisie && g_modifiee; }

void MarquerModifiee() { g_modifiee = 1; }

int ProposerEnregistrement() {
    if (!StructureModifiee()) return 1;
    const int reponse = AfficherMessageFormat(
        hwnd, 3425, PF_MB_OUI_NON_ANNULER | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE, Libelle);
    if (reponse == PF_IDNON) return 1;
    if (reponse != PF_IDOUI) return 0;
    // A structure with a file of its own is written back to it; any other
    // is named in the save dialog. A save that fails or is cancelled keeps
    // the program and the structure as they were.
    HMENU_PF menu = PfMenuFenetre(hwnd);
    return ecrire((menu != nullptr && !PfMenuGrise(menu, 1003)) ? 1 : 2);
}

namespace {
void afficher_structure_lue(int enregistrer);
}  // namespace

namespace {

// Reads the file chosen in the open dialog (chemin null) or the one named.
int charger(const char* chemin) {
    std::string avant = DossierCourant();
    if (chemin == nullptr) {
        // A cancelled dialog is the user's choice, not a failure: no message.
        if (!doopen()) return 0;
    } else if (!FichierDonne(chemin)) {
        AfficherMessage(hwnd, 3085, STYLE_ALERTE);
        return 0;
    }
    if (!nom_tient(szTitleName)) {
        RetablirDossier(avant);
        AfficherMessageEntier(hwnd, 3440, STYLE_ALERTE, szTitleName);
        return 0;
    }
    const int lu = SousCurseurAttente([] {
        DesactiverOptions();
        return LireStructure(szFileName);
    });
    if (!lu) {
        // The structure shown keeps its own file and folder.
        RetablirDossier(avant);
        if (drap_saisie) ActiverOptions();
        return 0;
    }
    ActiverOptions();
    std::memcpy(Libelle, szTitleName, std::strlen(szTitleName) + 1);
    return 1;
}

void ouvrir(const char* chemin, bool demander = true) {
    // The structure shown stays in view, with its menu, until a file has
    // been read: a cancel or a refused file (whose message is shown over
    // the picture) leaves it as it was.
    if (demander && !DemandeRemplacement()) return;

    SousCurseurAttente([chemin] {
        Ok = charger(chemin);
        if (!Ok) return;
        afficher_structure_lue(1);
        MetAJourTitre();
        MarquerEnregistre();
    });
}

}  // namespace

namespace {

// After a reading: the menu, the construction and the picture of the
// structure read, and the neighbour distance of its sites; `enregistrer`
// enables "&Enregistrer" (the structure has a file).
void afficher_structure_lue(int enregistrer) {
    // The menu of the structure replaced goes, that of the new one comes below.
    DesactiveMenu();

    drap_rang = 0;
    nb_voisins = 0;
    drap_prem = 0;
    drap_fam_plan = 0;
    drap_saisie = 1;
    drap_nouv_struct = 1;

    PlacerCurseurs();
    PfDefilPosition(hwndscale, PF_BARRE_CONTROLE, zoompos);
    char texte[TAILLE_CHAINE];
    itoa(zoompos, texte, 10);
    PfDefinirTitre(hwndscaleval, texte);

    SousCurseurAttente([enregistrer] {
        Set_Mode_Reseau(n_res);
        // The name of the lattice read, not of the one created last.
        NomDuReseau(n_res, nom_reseau, TAILLE_NOM_RESEAU);
        Affichage(1);
        // The atoms' own colours and radii go on the list the construction made.
        if (AppliquerAtomesPropres()) {
            drap_chang_zoom = 1;
            Affichage(1);
        }
        // The neighbour distance of each site read (the file does not hold it)
        // comes back from a neighbour search around its centre. A site "at a
        // distance" (kind 4) cannot be searched again: it keeps the distance 0
        // it was read with.
        for (int j = 1; j <= nb_site && j <= NB_MAX_SITE; ++j) {
            inde[1] = site[j].centre;
            type_voisin = site[j].type_voisins;
            if (type_voisin == 4) continue;
            cherche_voisins(type_voisin, site[j].centre, 0.0f);
            site[j].dist_centre = dist_centre;
            site[j].tolerance = tolerance_centre;
        }
        drap_coord = 0;

        ActiverOptions();
        InitLeMenu(enregistrer);
    });
}

}  // namespace

int RestaurerStructure(const std::string& texte, int vue_phi, int vue_teta, int vue_zoompos) {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    const int enregistrer = menu != nullptr && !PfMenuGrise(menu, 1003) ? 1 : 0;
    return SousCurseurAttente([&] {
        if (!LireStructureTexte(texte, Libelle)) return 0;
        phi = vue_phi;
        teta = vue_teta;
        zoompos = vue_zoompos;
        afficher_structure_lue(enregistrer);
        return 1;
    });
}

int ChargerValeurs() { return charger(nullptr); }

void DoOpen() { ouvrir(nullptr); }

void OuvrirFichier(const char* chemin) { ouvrir(chemin); }

int OuvrirStructure(const char* chemin) {
    ouvrir(chemin, false);
    return Ok;
}

void DoSave() {
    if (!drap_saisie) return;
    if (!DossierEnregistrable(DossierCourant().c_str())) {
        ecrire(2);
        return;
    }
    if (AfficherMessageFormat(hwnd, 3082, PF_MB_OK_ANNULER | PF_MB_TACHE_MODALE, Libelle) != PF_IDOK) return;
    ecrire(1);
}

void DoSaveAs() {
    // Any structure that exists can be saved under a name, also one created
    // from the Creation menu that was never opened from a file.
    if (!drap_saisie) return;
    ecrire(2);
}

int DoCopy() {
    if (hwnddraw == nullptr || hdcmem == nullptr) return 0;
    int largeur = 0, hauteur_client = 0;
    PfTailleClient(hwnddraw, &largeur, &hauteur_client);
    if (largeur <= 0 || hauteur_client <= 0) return 0;
    // The region of the bitmap that the drawing window shows, unscaled.
    if (!PfPressePapierImage(hdcmem, OrigineVueX(), OrigineVueY(), largeur, hauteur_client)) {
        AfficherMessage(hwnd, 3284, STYLE_ALERTE);
        return 0;
    }
    return 1;
}

namespace {

// The language items of the Help menu.
constexpr int ID_FRANCAIS = 3930;
constexpr int ID_ANGLAIS = 3931;

// The language takes effect at the next start: the menus and dialogs already
// built keep theirs, so the box says when (3932 French, 3933 English), or
// that the setting could not be kept (3934).
void ChoisirLangue(int langue) {
    if (!PfChoisirLangue(langue)) {
        AfficherMessage(hwnd, 3934, PF_MB_OK | PF_MB_ICONE_ATTENTION);
        return;
    }
    CocherLangue();
    AfficherMessage(hwnd, langue == PF_LANGUE_FRANCAIS ? 3932 : 3933, PF_MB_OK | PF_MB_ICONE_INFO);
}

}  // namespace

void CocherLangue() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    const int choisie = PfLangueChoisie();
    const int langue = choisie >= 0 ? choisie : PfLangue();
    PfCocherMenu(menu, ID_FRANCAIS, langue == PF_LANGUE_FRANCAIS);
    PfCocherMenu(menu, ID_ANGLAIS, langue == PF_LANGUE_ANGLAIS);
}

void DoFileChoise(PfParam wParam) {
    switch (PF_BAS(wParam)) {
        case 1000: DoApropos(); break;
        case 1001: DoCopy(); break;
        case 1002: DoOpen(); break;
        case 1003: DoSave(); break;
        case 1004: DoSaveAs(); break;
        case 1006: Impression2(hwnddraw); break;
        case 1007: PfConfigurationImpression(hwnd); break;
        case 1008: DoAideMemo(); break;
        case 1009: DoBase(); break;
        case 1012: PfPosterMessage(hwnd, PF_FERMETURE, 0, 0); break;
        case 1013: ExporterImage(); break;
        case 1014: DoImportCif(); break;
        case 1015: DoExportCif(); break;
        // The Help menu's own items; its memo and about box are above.
        case 1020: PfAideIndex(hwnd); break;
        case 1021: AideSurUneCommande(hwnd); break;
        case ID_FRANCAIS: ChoisirLangue(PF_LANGUE_FRANCAIS); break;
        case ID_ANGLAIS: ChoisirLangue(PF_LANGUE_ANGLAIS); break;
        default: break;
    }
}
