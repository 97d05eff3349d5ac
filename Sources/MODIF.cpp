// Designation of atoms and the editing commands built on it (see MODIF.h).
#include "MODIF.h"

#include <cstring>

#include "DIALOG2.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "SITE3.h"
#include "STEREO.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

// The prompt box of a designation: at (3, 1) of the main window, 350 x 40,
// the prompt written at (5, 10) inside it.
constexpr int INVITE_X = 3, INVITE_Y = 1, INVITE_LARGEUR = 350, INVITE_HAUTEUR = 40;
constexpr int INVITE_TEXTE_X = 5, INVITE_TEXTE_Y = 10;

// Half-size in pixels of the mark of a designated atom.
constexpr int DEMI_MARQUE = 5;

// Colour code of the marks of a completed pair ("Noir").
constexpr int COULEUR_PAIRE = 7;

// Screen positions (xec, yec) of the atoms designated so far, slots 1..
struct Marque {
    std::int32_t x, y;
};

// Window position of a bitmap pixel: the drawing window shows the bitmap
// from (OrigineVueX(), OrigineVueY()).
int fenetre_x(int xec) { return xec - OrigineVueX(); }
int fenetre_y(int yec) { return yec - OrigineVueY(); }

// Writes a prompt over the previous one. The text is also kept in buf.
void afficher_invite(const char* texte) {
    if (texte != buf) FormaterTexte(buf, TAILLE_BUFF, "%s", texte);
    if (!TempFen) return;
    PfDefinirTitre(TempFen, buf);
    HSURF s = PfSurfaceFenetre(TempFen);
    if (!s) return;
    int lc = 0, hc = 0;
    PfTailleClient(TempFen, &lc, &hc);
    // Clear the inside of the frame so that a shorter prompt leaves nothing
    // of a longer one.
    if (lc > 2 && hc > 2) PfRemplir(s, 1, 1, lc - 2, hc - 2, PF_REMPLIR_BLANC);
    PfFondTransparent(s, 1);
    PfCouleur avant = PfCouleurTexte(s, PF_RGB(0, 0, 0));
    PfTexte(s, INVITE_TEXTE_X, INVITE_TEXTE_Y, buf, (int)std::strlen(buf));
    PfCouleurTexte(s, avant);
    PfLibererSurface(TempFen, s);
}

// Prompt string numero with one number.
void invite(int numero, int n) {
    PfChargerChaine(numero, Buff, TAILLE_BUFF);
    FormaterTexte(buf, TAILLE_BUFF, Buff, n);
    afficher_invite(buf);
}

// Marks 1..n on the drawing window: circles of 11 pixels around the atoms,
// outlined in black, filled white (a pick) or with the brush of "Noir" (a
// completed pair).
void dessiner_marques(const Marque* marques, int premiere, int derniere, bool paire) {
    if (!hwnddraw) return;
    HSURF s = PfSurfaceFenetre(hwnddraw);
    if (!s) return;
    HPALETTE pal_avant = CurPal ? PfChoisirPalette(s, CurPal) : nullptr;
    HCRAYON crayon = PfCreerCrayon(PF_RGB(0, 0, 0));
    HBROSSE a_detruire = nullptr;
    HBROSSE brosse;
    if (paire && Palette[COULEUR_PAIRE][0]) {
        brosse = Palette[COULEUR_PAIRE][0];
    } else {
        a_detruire = PfCreerBrosse(paire ? PF_RGB(0, 0, 0) : PF_RGB(255, 255, 255));
        brosse = a_detruire;
    }
    HCRAYON crayon_avant = PfChoisirCrayon(s, crayon);
    HBROSSE brosse_avant = PfChoisirBrosse(s, brosse);
    for (int m = premiere; m <= derniere; ++m) {
        int x = fenetre_x(marques[m].x), y = fenetre_y(marques[m].y);
        PfEllipse(s, x - DEMI_MARQUE, y - DEMI_MARQUE, x + DEMI_MARQUE, y + DEMI_MARQUE);
    }
    PfChoisirBrosse(s, brosse_avant);
    PfChoisirCrayon(s, crayon_avant);
    if (pal_avant) PfChoisirPalette(s, pal_avant);
    PfDetruireObjet(crayon);
    if (a_detruire) PfDetruireObjet(a_detruire);
    PfLibererSurface(hwnddraw, s);
}

}  // namespace

int liaison_ajoutee(int i, int j) {
    const int nb = raj_liai < NB_MAX_LIAI ? raj_liai : NB_MAX_LIAI;
    for (int k = 1; k <= nb; ++k)
        if ((liai[k].dep == i && liai[k].arr == j) || (liai[k].dep == j && liai[k].arr == i)) return k;
    return 0;
}

int verifier_etat() {
    if (drap_saisie == 0 && nb_mail == 0) {
        AfficherMessage(hwnd, 3002, STYLE_REFUS);
        return 0;
    }
    if (drap_saisie == 0) {
        AfficherMessage(hwnd, 3003, STYLE_REFUS);
        return 0;
    }
    if (nb_mail == 0) {
        AfficherMessage(hwnd, 3004, STYLE_REFUS);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- hit test and input

int identifier_ato(float xp, float yp, float env, int n, int nbmail, std::int32_t* tabind) {
    if (n < 0 || n + 1 > NB_MAX_IND) return 0;
    const int total = dernier_atome();
    for (int i = 1; i <= total; ++i) {
        int j = rang[i];
        if (j < 1 || j > total) continue;
        const satome& at = atom[j];
        if (at.samaille <= nbmail && std::fabs(at.xp - xp) <= env && std::fabs(at.yp - yp) <= env &&
            at.visi != 0) {
            tabind[n + 1] = j;
            indice[n + 1] = j;
            return 1;
        }
    }
    return 0;
}

void renv_pos(int* boutons, int* colonne, int* ligne) {
    *boutons = 1;
    for (;;) {
        PfEntree e;
        PfGenreEntree g = PfAttendreEntree(hwnddraw, &e);
        if (g == PF_ENTREE_AUCUNE) {
            // The program is quitting: stop the designation.
            *boutons = 2;
            return;
        }
        if (g == PF_ENTREE_CLIC_DROIT || (g == PF_ENTREE_TOUCHE && e.touche == PF_VK_ECHAP)) {
            *boutons = 2;
            return;
        }
        if (g == PF_ENTREE_CLIC_GAUCHE) {
            // Only a press on the picture designates; one on the panel or
            // beside the window is dropped like any other input, and so is
            // one on a window that lies over the picture (the powder
            // pattern): its position falls in the picture, its atom is hidden.
            int lc = 0, hc = 0;
            if (hwnddraw) PfTailleClient(hwnddraw, &lc, &hc);
            if (e.x < 0 || e.y < 0 || e.x >= lc || e.y >= hc) continue;
            if (e.fenetre != nullptr && e.fenetre != hwnddraw && PfParent(e.fenetre) != hwnddraw) continue;
            *colonne = e.x;
            *ligne = e.y;
            return;
        }
    }
}

void doublet() { AfficherMessage(hwnd, 3024, STYLE_REFUS); }

// ---------------------------------------------------------------- designation

int selection_ato(std::int32_t* ind, int nb) {
    // Without a drawing window nothing can be clicked.
    if (!hwnddraw || !PfFenetreExiste(hwnddraw)) return 0;

    // The stereoscopic view is left before designating: a click is mapped
    // through the normal picture.
    StereoANormal();

    TempFen = PfCreerControle(PF_CTL_CADRE_NOIR, "Information", INVITE_X, INVITE_Y, INVITE_LARGEUR,
                              INVITE_HAUTEUR, hwnd, -1);

    int maximum;
    bool mode_liaison = nb == SELECTION_AJOUT_LIAISONS || nb == SELECTION_SUPP_LIAISONS;
    switch (nb) {
        case 1:
            maximum = 1;
            invite(3026, 1);
            break;
        case SELECTION_EFFACEMENT:
            maximum = NB_MAX_INVISI - nb_invisi;
            invite(3027, maximum);
            break;
        case SELECTION_AJOUT_LIAISONS:
            maximum = 2 * (NB_MAX_LIAI - raj_liai);
            invite(3175, maximum / 2);
            break;
        case SELECTION_SUPP_LIAISONS:
            maximum = 2 * NB_MAX_LIAI;
            invite(3175, NB_MAX_LIAI);
            break;
        default:
            maximum = nb;
            invite(3028, 1);
            break;
    }
    // The lists hold 100 picks: a longer bond designation ends there, as if
    // the user had pressed Escape (50 pairs at once).
    if (maximum > NB_MAX_DESIGNATION) maximum = NB_MAX_DESIGNATION;
    if (maximum < 0) maximum = 0;

    Marque marques[NB_MAX_DESIGNATION + 1] = {};
    int i = 0;
    int boutons = 1;
    while (boutons != 2 && i < maximum) {
        int colonne = 0, ligne = 0;
        renv_pos(&boutons, &colonne, &ligne);
        if (boutons == 2) break;
        if (colonne > x2fen1 || ligne > y2fen1) break;

        float xp, yp;
        ecran_a_projection(colonne, ligne, &xp, &yp);
        if (!identifier_ato(xp, yp, TOLERANCE_DESIGNATION, i, nb_mail, ind)) continue;

        int j = ind[i + 1];
        bool deja = false;
        for (int m = 1; m <= i; ++m)
            if (marques[m].x == atom[j].xec && marques[m].y == atom[j].yec) deja = true;
        if (deja && !mode_liaison) {
            doublet();
            invite(3028, i + 1);
            continue;
        }

        marques[i + 1] = Marque{atom[j].xec, atom[j].yec};
        dessiner_marques(marques, i + 1, i + 1, false);

        if (drap_ajout && mode_liaison && (i + 1) % 2 == 0) {
            if (drap_at) {
                // The colour of pair p waits in the slot the bond will take.
                // A box outside the eight colours (the white background has
                // none) would give no bond colour: start from the first.
                if (FenCour < ID_COULEUR_PREMIERE || FenCour > ID_COULEUR_DERNIERE) FenCour = ID_COULEUR_PREMIERE;
                int p = (i + 1) / 2;
                int coul_paire = ch_coul(hwnd);
                if (coul_paire < 0 || coul_paire > 7) coul_paire = COULEUR_PAIRE;
                if (raj_liai + p <= NB_MAX_LIAI) liai[raj_liai + p].coul = coul_paire;
            }
            dessiner_marques(marques, 1, i + 1, true);
        }

        ++i;
        if (i < maximum) invite(3028, i + 1);
    }

    if (TempFen) {
        PfDetruireFenetre(TempFen);
        TempFen = nullptr;
    }
    return i;
}

void marquer_designation(const std::int32_t* liste, int n) {
    if (n > NB_MAX_DESIGNATION) n = NB_MAX_DESIGNATION;
    Marque marques[NB_MAX_DESIGNATION + 1] = {};
    for (int m = 1; m <= n; ++m) {
        const int j = liste[m];
        if (j < 1 || j > dernier_atome()) return;
        marques[m] = Marque{atom[j].xec, atom[j].yec};
    }
    dessiner_marques(marques, 1, n, true);
}

// ---------------------------------------------------------------- bonds

void EffacerLiaison(const std::int32_t* liste, int p) {
    int k = liaison_ajoutee(liste[2 * p - 1], liste[2 * p]);
    if (k == 0) return;
    for (int m = k; m < raj_liai; ++m) {
        liai[m].dep = liai[m + 1].dep;
        liai[m].arr = liai[m + 1].arr;
        liai[m].coul = liai[m + 1].coul;
    }
    liai[raj_liai] = sliaison{};
    --raj_liai;
}

void sup_liai(int ch) {
    if (!verifier_etat()) return;
    std::int32_t liste[NB_MAX_IND + 1] = {};
    if (ch == 1) {
        if (raj_liai >= NB_MAX_LIAI) {
            AfficherMessage(hwnd, 3022, STYLE_REFUS);
            return;
        }
        // Room for every pair a designation can give, before it starts.
        if (!ReserverLiaisons(raj_liai + NB_MAX_DESIGNATION / 2, hwnd)) return;
        drap_at = 1;
        drap_ajout = 1;
        int n = selection_ato(liste, SELECTION_AJOUT_LIAISONS);
        drap_ajout = 0;
        int debut = raj_liai;
        for (int p = 1; p <= n / 2; ++p) {
            int i = liste[2 * p - 1], j = liste[2 * p];
            // The colour chosen for pair p, read before its slot is reused.
            int coul_paire = liai[debut + p].coul;
            // An atom joined to itself is no bond.
            if (i == j || liaison_ajoutee(i, j)) continue;
            if (raj_liai >= NB_MAX_LIAI) break;
            ++raj_liai;
            liai[raj_liai].dep = i;
            liai[raj_liai].arr = j;
            liai[raj_liai].coul = coul_paire;
        }
        // The colours of the pairs not used leave nothing above the bonds.
        for (int s = raj_liai + 1; s <= debut + n / 2 && s <= NB_MAX_LIAI; ++s) liai[s] = sliaison{};
    } else {
        drap_at = 0;
        drap_ajout = 1;
        int n = selection_ato(liste, SELECTION_SUPP_LIAISONS);
        drap_ajout = 0;
        for (int p = 1; p <= n / 2; ++p) EffacerLiaison(liste, p);
    }
    Affichage(1);
}

// ---------------------------------------------------------------- erased atoms

void eff_ato() {
    if (!verifier_etat()) return;
    if (nb_invisi >= NB_MAX_INVISI) {
        AfficherMessage(hwnd, 3025, STYLE_REFUS);
        Affichage(1);
        return;
    }
    // Room for every atom a designation can give, before it starts.
    if (!ReserverEffaces(nb_invisi + NB_MAX_DESIGNATION, hwnd)) {
        Affichage(1);
        return;
    }
    std::int32_t liste[NB_MAX_IND + 1] = {};
    int n = selection_ato(liste, SELECTION_EFFACEMENT);
    for (int m = 1; m <= n && nb_invisi < NB_MAX_INVISI; ++m) {
        int j = liste[m];
        atom[j].visi = 0;
        ++nb_invisi;
        invisi[nb_invisi] = j;
    }
    Affichage(1);
}

int maj_coul(int z) { return motif[atom[z].typ].coul; }

// ---------------------------------------------------------------- change of origin

void ChangementOrigine() {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    int n = selection_ato(liste, 1);
    // Abandoned: nothing changes.
    if (n != 1) return;
    SousCurseurAttente([&liste] {
        int typ = atom[liste[1]].typ;
        if (typ < 1 || typ > nbato_motif) typ = 1;
        const double x0o = motif[typ].xr, y0o = motif[typ].yr, z0o = motif[typ].zr;
        for (int i = 1; i <= nbato_motif; ++i) {
            double* v[3] = {&motif[i].xr, &motif[i].yr, &motif[i].zr};
            const double o[3] = {x0o, y0o, z0o};
            for (int d = 0; d < 3; ++d) {
                // Kept as a file keeps it, before and after the wrap, so that
                // a rounding error neither misses the origin nor adds images.
                double x = CoordonneeEnregistree(*v[d] - o[d]);
                if (x >= 1.0)
                    x -= 1.0;
                else if (x < 0.0)
                    x += 1.0;
                *v[d] = CoordonneeEnregistree(x);
            }
            if (i != 1 && motif[i].xr == 0.0f && motif[i].yr == 0.0f && motif[i].zr == 0.0f) {
                // The atom now at the origin takes entry 1 (the one of the
                // lattice nodes) with its radius, symbol and colour; the former
                // entry 1 goes to entry i at its shifted place.
                smotif ancien_premier = motif[1];
                motif[1] = motif[i];
                motif[i] = ancien_premier;
            }
        }
        drap_plan = 0;
        drap_rang = 0;
        nb_invisi = 0;
        // Added bonds, added atoms and sites name atoms by their number in the
        // atom list, which the rebuild renumbers: they would join other atoms.
        raj_liai = 0;
        raj_ato = 0;
        OublierSites();
        drap_nouv_struct = 1;
        Affichage(1);
    });
}

// ---------------------------------------------------------------- menu rows

void DoEffacementAtomes() {
    if (drap_saisie) eff_ato();
}

void DoAjoutLiaisons() {
    if (drap_saisie) sup_liai(1);
}

void DoSuppressionLiaisons() {
    if (drap_saisie) sup_liai(2);
}
