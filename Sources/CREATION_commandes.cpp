// The commands of the Creation menu (see CREATION.h).
#include <cstring>
#include <string>
#include <vector>

#include "CREATION.h"
#include "DECLAR.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "HISTORIQUE.h"
#include "MODIF.h"
#include "REPRESEN.h"
#include "SITE3.h"
#include "STEREO.h"
#include "TEXTE.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

// View of a new structure.
constexpr int PHI_DEPART = 15;
constexpr int TETA_DEPART = 25;
// Zoom while a relative structure is typed, and of the finished structure.
constexpr int ZOOM_SAISIE = 80;
constexpr int ZOOM_STRUCTURE = 90;
// Shift of the picture to the left while a relative structure is typed, so
// that the dialogs at the right edge leave it in view (bitmap pixels).
constexpr int DECALAGE_SAISIE = -150;

// The lattice that a change of type (1301-1314) replaces.
int reseau_precedent = 0;

// The zoom bar of the panel and its value show zoompos.
void montrer_zoom() {
    if (hwndscale) PfDefilPosition(hwndscale, PF_BARRE_CONTROLE, zoompos);
    if (hwndscaleval) {
        FormaterTexte(Chaine, sizeof Chaine, "%d", zoompos);
        PfDefinirTitre(hwndscaleval, Chaine);
    }
}

void titre_sans_titre() {
    if (PfChargerChaine(3101, Libelle, TAILLE_LIBELLE) == 0) FormaterTexte(Libelle, TAILLE_LIBELLE, "%s", "Sans titre");
    MetAJourTitre();
}

// The two dialogs. 1 when confirmed; a dialog that cannot be shown counts
// as cancelled.
int saisie_parametres() {
    if (PfDialogueModal("PARAMRES", hwnd, DialProc, 0) < 0) abortflag = 1;
    return abortflag == 0;
}

int saisie_atomes() {
    if (PfDialogueModal("SAISIEATOME", hwnd, SaisieAtomeDlgProc, 0) < 0) abortflag = 1;
    return abortflag == 0;
}

// A confirmed modification: the structure is rebuilt and redrawn.
void reconstruire() {
    SousCurseurAttente([] {
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(1);
    });
}

// A creation cancelled in one of its dialogs: no structure remains. The
// picture of a relative lattice stays until the next redraw, but the shift
// that made room for the dialogs goes, so that the next structure (read
// from a file, say) is not drawn off centre.
void creation_abandonnee() {
    HTrans = 0;
    PlacerCurseurs();
    DesactiveMenu();
    titre_sans_titre();
}

}  // namespace

void DoCreateChoice(PfParam wParam) {
    const int id = PF_BAS(wParam);
    // The stereoscopic view is left first: every command here draws the
    // normal picture or none.
    StereoANormal();
    if (id >= 1101 && id <= 1114) {
        CreeReseau(id - 1100, 1);
    } else if (id >= 1201 && id <= 1214) {
        CreeReseau(id - 1200, 0);
    } else if (id >= 1301 && id <= 1314) {
        if (drap_saisie == 0) return;
        reseau_precedent = n_res;
        n_res = id - 1300;
        ModifieTypeReseau();
    } else if (id == 1215) {
        ModificationDesAtomes();
    } else if (id == 1216) {
        ModifieParametresReseau();
    } else if (id == 1217) {
        if (drap_saisie) ChangementOrigine();
    } else if (id == ID_ANNULER) {
        Annuler();
    } else if (id == ID_RETABLIR) {
        Retablir();
    }
}

void CreeReseau(int reseau, int relatif) {
    if (reseau < 1 || reseau > NB_RESEAUX) return;
    // The structure shown stays until the new one is built: a cancel in
    // either dialog puts it back as it was, with its view, name and title.
    const std::string avant = TexteEnregistrable();
    const std::int32_t phi_avant = phi, teta_avant = teta, zoompos_avant = zoompos;
    char libelle_avant[TAILLE_LIBELLE];
    std::memcpy(libelle_avant, Libelle, sizeof libelle_avant);
    auto abandon = [&] {
        if (avant.empty()) {
            creation_abandonnee();
            return;
        }
        HTrans = 0;
        std::memcpy(Libelle, libelle_avant, sizeof libelle_avant);
        if (RestaurerStructure(avant, phi_avant, teta_avant, zoompos_avant)) {
            PlacerCurseurs();
            montrer_zoom();
            MetAJourTitre();
        } else {
            creation_abandonnee();
        }
    };
    if (!Confirmation()) return;
    n_res = reseau;
    drap_rel = relatif ? 1 : 0;

    drap_saisie = 0;
    DesactiverOptions();
    drap_site = drap_rang = drap_plan = 0;
    // A family of planes belongs to the structure it was drawn on.
    drap_fam_plan = 0;
    nb_mail = 1;
    type_aff = 'E';
    eclat = 2;
    numatomes = 1;
    nbato_motif = 1;
    nb_voisins = nb_invisi = raj_ato = raj_liai = nb_site = 0;
    phi = PHI_DEPART;
    teta = TETA_DEPART;
    PlacerCurseurs();
    drap_prem = 1;

    Set_param(n_res, nom_reseau);

    if (drap_rel == 1) {
        InitMotif();
        zoompos = ZOOM_SAISIE;
        montrer_zoom();
        HTrans = DECALAGE_SAISIE;
        PlacerCurseurs();
        Afficher_Reseau();
        InitMotif();
    }
    numatomes = 1;
    nbato_motif = 1;

    if (!saisie_parametres()) {
        abandon();
        return;
    }
    if (!saisie_atomes()) {
        abandon();
        return;
    }

    SousCurseurAttente([] {
        drap_saisie = 1;
        HTrans = 0;
        PlacerCurseurs();
        if (drap_rel == 1) {
            // The complete motif over the lattice, until the user clicks.
            aff_motif(nbato_motif);
            InfoEtape(1);
            DecalageGauche();
        }
        raj_ato = 0;
        eclat = 3;
        zoompos = ZOOM_STRUCTURE;
        montrer_zoom();
        drap_nouv_struct = 1;
        Affichage_Bis(1);
        ActiverOptions();
        InitLeMenu(0);
        titre_sans_titre();
    });
}

void ModificationDesAtomes() {
    if (drap_saisie == 0) return;
    // The motif preview of a relative structure writes over the atoms added
    // after the generated ones and over the drawn radii: kept to be put back
    // when the dialog is cancelled.
    const std::int32_t raj_avant = raj_ato;
    std::vector<satome> ajoutes;
    for (int i = nb_atomax + 1; i <= dernier_atome(); ++i) ajoutes.push_back(atom[i]);
    float diam_avant[NB_MAX_MOTIF + 1];
    std::memcpy(diam_avant, diam, sizeof diam_avant);

    if (drap_rel == 1) DecalageDroite();
    drap_prem = 0;
    numatomes = 1;
    const int confirme = saisie_atomes();
    if (drap_rel == 1) DecalageGauche();

    if (!confirme) {
        if (drap_rel == 1) {
            raj_ato = raj_avant;
            for (std::size_t k = 0; k < ajoutes.size(); ++k) atom[nb_atomax + 1 + (int)k] = ajoutes[k];
            std::memcpy(diam, diam_avant, sizeof diam_avant);
            // The picture of the structure as it was, without the preview.
            drap_chang_vue = 1;
            Affichage(1);
        }
        return;
    }
    SousCurseurAttente([] {
        raj_ato = 0;
        OublierSites();
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(1);
    });
}

void ModifieParametresReseau() {
    if (drap_saisie == 0) return;
    drap_prem = 0;
    // The dialog puts the parameters back itself when it is cancelled.
    if (saisie_parametres()) reconstruire();
}

void ModifieTypeReseau() {
    // What a Cancel gives back: the previous type with its cell, and the
    // displays the change would have cleared.
    const std::int32_t ancien = (reseau_precedent >= 1 && reseau_precedent <= NB_RESEAUX) ? reseau_precedent : n_res;
    char nom_avant[TAILLE_NOM_RESEAU];
    std::memcpy(nom_avant, nom_reseau, sizeof nom_avant);
    const float a_avant = a, b_avant = b, c_avant = c;
    const double alpha_avant = Alpha, beta_avant = Beta, gamma_avant = Gamma;
    const std::int32_t site_avant = drap_site, plan_avant = drap_plan, rang_avant = drap_rang;
    const std::int32_t famille_avant = drap_fam_plan, voisins_avant = nb_voisins;
    reseau_precedent = 0;

    DesactiverOptions();
    drap_site = drap_plan = drap_rang = 0;
    drap_fam_plan = 0;
    nb_voisins = 0;
    Set_param(n_res, nom_reseau);

    if (saisie_parametres()) {
        reconstruire();
    } else {
        n_res = ancien;
        Set_Mode_Reseau(n_res);
        std::memcpy(nom_reseau, nom_avant, sizeof nom_avant);
        a = a_avant;
        b = b_avant;
        c = c_avant;
        Alpha = alpha_avant;
        Beta = beta_avant;
        Gamma = gamma_avant;
        drap_site = site_avant;
        drap_plan = plan_avant;
        drap_rang = rang_avant;
        drap_fam_plan = famille_avant;
        nb_voisins = voisins_avant;
    }
    ActiverOptions();
}
