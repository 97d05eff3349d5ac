// Scene drawing of module VISU2 (see VISU2_scene.h).
#include "VISU2_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "BLOC.h"
#include "CREATION.h"
#include "DIFFRACTION_fenetre.h"
#include "DIVERS.h"
#include "IMAGE.h"
#include "MESSAGES.h"
#include "MESURE.h"
#include "PLAN2.h"
#include "SITE3.h"
#include "STEREO.h"
#include "TEXTE.h"
#include "VISU2.h"

namespace {

// Divisor of the drawn radii. A state that never chose a view (eclat 0)
// draws the radii undivided rather than infinite.
float diviseur_eclat() { return eclat >= 1 ? (float)eclat : 1.0f; }

// Radius (projection units) to whole pixels, nearest. Values far beyond any
// target are held at a size that still draws (and converts) safely.
int en_pixels(float r) {
    const double p = std::floor((double)r * cte + 0.5);
    if (!(p > 0.0)) return 0;
    return BornerPixel(p);
}

// Which bonds of an atom one call of traits draws.
enum class Traits {
    AvantDisque,       // plain scene, before the disc: other end at about the same depth
    ApresDisque,       // after the disc (every drawing): other end at a clearly different depth
    AvantDisquePlan,   // plane, row and family drawings, before the disc: cell edges to
                       // farther nodes or nodes at the same depth, added bonds at about
                       // the same depth
};

// The added bonds of each atom, for one scene: the indices k of liai with
// dep or arr equal to i, in increasing order, are k_liai[debut_liai[i]] to
// k_liai[debut_liai[i + 1] - 1]. Built from liai as the scene starts, so
// that an atom's bonds are found without going through the whole table.
std::int32_t debut_liai[NB_MAX_ATOM + 2];
std::int32_t k_liai[2 * NB_MAX_LIAI + 1];

}  // namespace

void indexer_liaisons() {
    const int n = dernier_atome();
    const int nb = raj_liai < NB_MAX_LIAI ? raj_liai : NB_MAX_LIAI;
    auto valide = [n](int i) { return i >= 1 && i <= n; };
    for (int i = 0; i <= n + 1; ++i) debut_liai[i] = 0;
    for (int k = 1; k <= nb; ++k) {
        const int i = liai[k].dep, j = liai[k].arr;
        if (valide(i)) ++debut_liai[i + 1];
        if (valide(j) && j != i) ++debut_liai[j + 1];
    }
    for (int i = 1; i <= n + 1; ++i) debut_liai[i] += debut_liai[i - 1];
    static std::int32_t rempli[NB_MAX_ATOM + 1];
    for (int i = 0; i <= n; ++i) rempli[i] = debut_liai[i];
    for (int k = 1; k <= nb; ++k) {
        const int i = liai[k].dep, j = liai[k].arr;
        if (valide(i)) k_liai[rempli[i]++] = k;
        if (valide(j) && j != i) k_liai[rempli[j]++] = k;
    }
}

namespace {

// The bonds of atom i (cell edges, then added bonds) whose other end is
// displayed, chosen by `quand`. maj_liai is asked before any other test, so
// a bond refused here is not drawn from its other end either. The added
// bonds are found by the index, which every drawing builds as it starts
// (indexer_liaisons): in the order of liai, as a walk through the table.
void traits(HSURF cible, int i, int t, float d, Traits quand, bool scene_simple, std::int32_t zoom_traits) {
    const bool premiere = quand != Traits::ApresDisque;
    for (const slien* p = atom[i].pt_lien; p != nullptr; p = p->suiv) {
        const int j = p->num;
        if (!atome_affiche(j)) continue;
        const bool meme = std::fabs(atom[j].dist - d) <= MEME_PROFONDEUR;
        if (quand == Traits::AvantDisquePlan) {
            // Farther ends, and ends at the very same depth (an edge seen
            // face-on), which no later test would draw; maj_liai keeps it
            // to the first of its two ends.
            if (atom[j].dist < d) continue;
        } else if (meme != premiere) {
            continue;
        }
        if (!maj_liai(&nb_liai, i, j)) continue;
        // While a coordination display is on (drap_coord), the first pass
        // draws only the edges that end on a neighbour of the centre. While
        // only the sites are shown (drap_site), the second pass of the plain
        // scene draws no edge.
        if (premiere && drap_coord && !parmi_voisins(inde[1], j, dist_centre, tolerance_centre)) continue;
        if (scene_simple && !premiere && drap_site) continue;
        liaison(cible, i, j, t, zoom_traits, couleur_arete(i, j));
    }
    for (int q = debut_liai[i]; q < debut_liai[i + 1]; ++q) {
        const int k = k_liai[q];
        int j;
        if (liai[k].dep == i) j = liai[k].arr;
        else if (liai[k].arr == i) j = liai[k].dep;
        else continue;
        if (!atome_affiche(j)) continue;
        if ((std::fabs(atom[j].dist - d) <= MEME_PROFONDEUR) != premiere) continue;
        if (!maj_liai(&nb_liai, i, j)) continue;
        liaison(cible, i, j, t, zoom_traits, liai[k].coul);
    }
}

}  // namespace

int atome_affiche(int i) {
    // Bounded by the list, not by the table: an index beyond the atoms that
    // exist (a bond left by a longer list) names stale values.
    return i >= 1 && i <= dernier_atome() && ClasseAffichee(atom[i].samaille) && atom[i].visi == 1;
}

int couleur_arete(int i, int j) {
    return (atom[i].samaille == 1 && atom[j].samaille == 1 && BlocAffiche().mailles() > 1) ? 4 : 7;
}

void liaisons_plan(HSURF cible, int i, int avant, std::int32_t zoom_traits) {
    traits(cible, i, atom[i].typ, atom[i].dist, avant ? Traits::AvantDisquePlan : Traits::ApresDisque, false,
           zoom_traits);
}

int RayonPixels(int i) {
    const satome& at = atom[i];
    const float r = (at.rayon > 0.0f) ? projec_sur_cartesien * at.rayon / diviseur_eclat()
                                       : diam[at.typ >= 0 && at.typ <= NB_MAX_MOTIF ? at.typ : 0];
    return en_pixels(r);
}

// ---------------------------------------------------------------- redraw

namespace {

// A message of the redraw itself (a shown plane that the new structure or
// block of cells no longer cuts) waits until the picture is drawn: no box
// opens in the middle of a pass, between the eyes of the stereoscopic view
// or the frames of an animation.
int message_differe = 0;

void montrer_message_differe() {
    if (message_differe == 0) return;
    const int numero = message_differe;
    message_differe = 0;
    AfficherMessage(hwnd, numero, STYLE_REFUS);
}

}  // namespace

namespace {

// PfDebutLot .. PfFinLot on every way out.
class LotDessin {
public:
    explicit LotDessin(HSURF s) : s_(s) {
        if (s_ != nullptr) PfDebutLot(s_);
    }
    ~LotDessin() { finir(); }
    LotDessin(const LotDessin&) = delete;
    LotDessin& operator=(const LotDessin&) = delete;
    void finir() {
        if (s_ != nullptr) PfFinLot(s_);
        s_ = nullptr;
    }

private:
    HSURF s_;
};

}  // namespace

void Affichage(int genre) {
    // The stereoscopic view paints both eyes in a pass of its own.
    if (drap_stereo) {
        AffichageStereo();
        return;
    }
    Affichage_Bis(genre);
}

void Affichage_Bis(int genre) {
    if (drap_saisie == 0) return;
    SousCurseurAttente([genre] {
        // The whole bitmap is drawn again: its shapes may be drawn band by band.
        LotDessin lot(hdcmem);
        if (hdcmem != nullptr) PeindreFond(hdcmem);
        maj_changements(1);

        maj_coord_ecran();
        if (hdcmem != nullptr) aff_scene(hdcmem);
        lot.finir();

        if (genre != 0) ReAffichage();
    });
    montrer_message_differe();
}

void MessagesApresDessin() { montrer_message_differe(); }

void PeindreFond(HSURF cible) {
    PfChoisirPalette(cible, CurPal);
    aff_fond(cible, cadrebitmap);
}

void maj_changements(int vue) {
    if (drap_nouv_struct) {
        nb_atomax = construit_struct();
        maj_coord_cartesien();
        CentrerMailles(0);
        // The radii and the fit are measured with the view angles at 0, so
        // that they do not depend on the view.
        const std::int32_t phi_vue = phi, teta_vue = teta;
        phi = 0;
        teta = 0;
        maj_coord_projec();
        const int nb = nbato_motif < NB_MAX_MOTIF ? nbato_motif : NB_MAX_MOTIF;
        for (int i = 1; i <= nb; ++i) diam[i] = projec_sur_cartesien * motif[i].rayon / diviseur_eclat();
        CalculRapport();
        zoom = (std::int32_t)((float)zoompos * rapport);
        phi = phi_vue;
        teta = teta_vue;
        // A shown lattice plane gets its section with the new structure.
        if (!recalc_section_plan()) message_differe = 3006;
        maj_coord_projec();
        maj_coord_ecran();
        maj_rang();
        drap_nouv_struct = 0;
        // A window showing what the structure gives follows it.
        DiffractionStructureChangee();
    }
    if (drap_chang_nb_mail) {
        // The caller has already undone the centring of the old block.
        CentrerMailles(0);
        // ... and with the new block of cells.
        if (!recalc_section_plan()) message_differe = 3006;
        CalculRapport();
        zoom = (std::int32_t)((float)zoompos * rapport);
        maj_coord_projec();
        maj_coord_ecran();
        maj_rang();
        drap_chang_nb_mail = 0;
    }
    if (vue && drap_chang_vue) {
        maj_coord_projec();
        maj_coord_ecran();
        maj_rang();
        drap_chang_vue = 0;
    }
    if (drap_chang_zoom) {
        maj_coord_ecran();
        drap_chang_zoom = 0;
    }
}

// ---------------------------------------------------------------- scene painter

void aff_fond(HSURF cible, const PfPoint cadre[5]) {
    const bool blanc = couleurdufond < 0 || couleurdufond > 7;
    HBROSSE brosse_blanche = blanc ? PfCreerBrosse(PF_RGB(255, 255, 255)) : nullptr;
    HCRAYON crayon_prec = PfChoisirCrayon(cible, PfCrayonNul());
    HBROSSE brosse_prec = PfChoisirBrosse(cible, blanc ? brosse_blanche : Palette[couleurdufond][0]);
    PfPolygone(cible, cadre, 5);
    PfChoisirBrosse(cible, brosse_prec);
    PfChoisirCrayon(cible, crayon_prec);
    if (brosse_blanche != nullptr) PfDetruireObjet(brosse_blanche);
}

void aff_vue(HSURF cible, double echelle, int ox, int oy, int fond) {
    if (cible == nullptr || drap_saisie == 0) return;
    int largeur = 0, hauteur_client = 0;
    if (hwnddraw != nullptr) PfTailleClient(hwnddraw, &largeur, &hauteur_client);
    PfChoisirPalette(cible, CurPal);
    if (fond) {
        const int l = (int)std::floor(largeur * echelle + 0.5), h = (int)std::floor(hauteur_client * echelle + 0.5);
        const PfPoint cadre[5] = {{ox, oy}, {ox + l, oy}, {ox + l, oy + h}, {ox, oy + h}, {ox, oy}};
        aff_fond(cible, cadre);
    }
    // Without its background the picture lies on white (the paper): what
    // follows the background colour (the axis names) is drawn as on white.
    VueDessin vue = VueEcran();
    if (!fond) vue.fond = 8;
    // The stereoscopic pair is a device of the screen: the target gets the
    // one picture that the normal view shows. (The stored projection is
    // then an eye's.)
    const bool stereo = drap_stereo != 0;
    if (stereo) {
        maj_coord_projec(0);
        maj_rang();
    }
    // The target's coordinates, at the screen's scale times echelle; what is
    // sized by the zoom itself (the width of the bonds) follows it.
    maj_coord_vue(echelle, ox, oy);
    const double z = std::floor(zoom * echelle + 0.5);
    vue.zoom = z >= 2147483647.0 ? 2147483647 : (std::int32_t)z;
    aff_scene(cible, vue);
    // The screen's coordinates again: picking reads them.
    if (stereo) AffichageStereo();  // the eyes' projections, as they were
    else maj_coord_ecran();
}

void aff_scene(HSURF cible, const VueDessin& vue) {
    if (drap_plan) {
        aff_plan_rang(cible, ind, vue);
    } else if (drap_rang) {
        aff_plan_rang(cible, ind_rang, vue);
    } else if (drap_fam_plan) {
        aff_fam_plan(cible, vue);
    } else {
        aff_mail(cible, vue);
    }
}

namespace {

// The view with heights looks straight along the columns of atoms: each
// column (the atoms shown on one pixel, within 2) gets one label per
// distinct height, as its label writes it, the highest first, one line under
// the other, over the front atom.
// A column is taken atom after atom, by number: the first atom not yet in
// a column and the later ones within 2 pixels of it. The atoms are found
// through squares of 5 pixels (the 3 x 3 squares around an atom hold every
// atom within 2 pixels of it), so that a block of 20,000 atoms is not
// searched once for each of its atoms.
constexpr int COTE_CASE = 5;

long long case_colonne(std::int32_t x, std::int32_t y) {
    const long long cx = (long long)std::floor((double)x / COTE_CASE), cy = (long long)std::floor((double)y / COTE_CASE);
    return cx * 4294967296LL + cy;
}

void cotes_des_colonnes(HSURF cible) {
    const int N = dernier_atome();
    std::vector<char> vu((std::size_t)N + 1, 0);
    const int ligne = DecalageTexte(cible, 13);
    std::unordered_map<long long, std::vector<int>> cases;  // the atoms shown in each square, by number
    for (int i = 1; i <= N; ++i)
        if (atome_affiche(i)) cases[case_colonne(atom[i].xec, atom[i].yec)].push_back(i);
    for (int i = 1; i <= N; ++i) {
        if (vu[(std::size_t)i] || !atome_affiche(i)) continue;
        std::vector<int> colonne;
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = cases.find(case_colonne(atom[i].xec, atom[i].yec) + dx * 4294967296LL + dy);
                if (it == cases.end()) continue;
                for (int j : it->second) {
                    if (j < i || vu[(std::size_t)j]) continue;
                    if (std::abs(atom[j].xec - atom[i].xec) > 2 || std::abs(atom[j].yec - atom[i].yec) > 2) continue;
                    colonne.push_back(j);
                }
            }
        std::sort(colonne.begin(), colonne.end());
        for (int j : colonne) vu[(std::size_t)j] = 1;
        // Highest first; one atom of each height, by the text of its label.
        std::sort(colonne.begin(), colonne.end(), [](int x, int y) { return atom[x].zr > atom[y].zr; });
        std::vector<std::string> ecrites;
        int k = 0;
        for (int j : colonne) {
            char texte[32];
            FormaterTexte(texte, sizeof texte, "%4.2f", (double)atom[j].zr);
            if (std::find(ecrites.begin(), ecrites.end(), texte) != ecrites.end()) continue;
            ecrites.push_back(texte);
            AfficherCote(cible, atom[i].xec, atom[i].yec + k * ligne, j);
            ++k;
        }
    }
}

}  // namespace

void aff_mail(HSURF hdcmem, const VueDessin& vue) {
    nb_liai = 0;
    // Site display (drap_site): only the centres of the registered sites and
    // their neighbours are shown, erased or not, for this scene only.
    static std::int32_t visi_avant[NB_MAX_ATOM + 1];
    const bool filtre_sites = drap_site != 0;
    if (filtre_sites) {
        static std::vector<unsigned char> montres;
        AtomesDesSites(&montres);
        for (int i = 1; i <= dernier_atome(); ++i) {
            visi_avant[i] = atom[i].visi;
            atom[i].visi = montres[(std::size_t)i];
        }
    }

    const bool eclate = type_aff == 'E';
    if (eclate) indexer_liaisons();
    for (int n = dernier_atome(); n >= 1; --n) {
        const int i = rang[n];
        if (!atome_affiche(i)) continue;
        const satome& at = atom[i];
        const int t = at.typ;
        const float d = at.dist;

        if (eclate) traits(hdcmem, i, t, d, Traits::AvantDisque, true, vue.zoom);

        if (moderepresentation == 1) Cercle1(hdcmem, at.xec, at.yec, RayonPixels(i), at.coul);
        else if (moderepresentation == 2) Cercle2(hdcmem, at.xec, at.yec, RayonPixels(i), at.coul);
        // The skeleton mode (3) draws no disc.

        // Labels, also in the skeleton mode.
        if (drap_coord && parmi_voisins(inde[1], i, dist_centre, tolerance_centre)) AfficherNum(hdcmem, i, rang_voisin(i));
        if (drap_symb && drap_rel == 0 && t >= 0 && t <= NB_MAX_MOTIF && !EstFictif(motif[t]))
            AfficherSymbole(hdcmem, at.xec, at.yec, t);
        if (eclate) traits(hdcmem, i, t, d, Traits::ApresDisque, true, vue.zoom);
    }
    // The view with heights: every height of a column, not only the front one's.
    if (drap_cote) cotes_des_colonnes(hdcmem);

    if (drap_coord) {
        // The neighbour list: rank and distance from the centre.
        CreeInfoVoisins();
        if (PleinEcran != nullptr) {
            char ligne[64];
            for (int k = 1; k <= nb_voisins && k <= NB_MAX_ENV; ++k) {
                FormaterTexte(ligne, sizeof ligne, "%d     %5.3lf", k, (double)dist_ato(inde[1], ind_env[k]));
                PfListeAjouter(PleinEcran, ID_LISTE_VOISINS, ligne);
            }
            // The crystal's neighbours of the site and those the list shows:
            // the others lie outside the cells shown until "Compléter Site"
            // adds them.
            PfDefinirTexteControle(PleinEcran, ID_LISTE_RESUME,
                                   FormaterMessage(3849, (int)nb_voisins_ref, (int)nb_voisins).c_str());
            PfDefinirTexteControle(PleinEcran, ID_LISTE_CONSEIL,
                                   nb_voisins < nb_voisins_ref && !Completer_Site ? FormaterMessage(3850).c_str() : "");
            PfInvalider(PfControle(PleinEcran, ID_LISTE_VOISINS), 1);
            PfInvalider(PfControle(PleinEcran, ID_LISTE_ENTETE), 1);
            PfMettreAJour(PleinEcran);
        }
    }

    if (filtre_sites)
        for (int i = 1; i <= dernier_atome(); ++i) atom[i].visi = visi_avant[i];

    AfficherAxes(hdcmem, vue.fond);
}

namespace {

// Where each pair listed in tabliai since the list was last empty sits, so
// that the thousands of questions of a frame do not each scan the list: an
// open-addressed table of positions (0: an empty slot), emptied with the
// list. A position is taken only when tabliai holds the pair there, so a
// slot naming a position beyond the list, or another pair, is passed over.
// Emptying it clears only the slots taken since it was last emptied (a
// frame of a small structure does not clear the whole table).
constexpr unsigned CASES_INDEX_LIAI = 1u << 18;  // a power of two, above twice NB_MAX_TABLIAI
static_assert(CASES_INDEX_LIAI > 2u * NB_MAX_TABLIAI);
std::int32_t g_index_liai[CASES_INDEX_LIAI];
std::vector<std::uint32_t> g_cases_prises;  // slots written since the index was last emptied

void vider_index_liai() {
    if (g_cases_prises.size() >= CASES_INDEX_LIAI / 4) {
        std::memset(g_index_liai, 0, sizeof g_index_liai);
    } else {
        for (std::uint32_t h : g_cases_prises) g_index_liai[h] = 0;
    }
    g_cases_prises.clear();
}

unsigned case_liai(int i1, int i2) {
    return ((unsigned)i1 * 2654435761u ^ (unsigned)i2 * 40503u) & (CASES_INDEX_LIAI - 1);
}

}  // namespace

int maj_liai(std::int32_t* nb, int i1, int i2) {
    if (i1 > i2) { const int x = i1; i1 = i2; i2 = x; }
    int n = *nb;
    if (n > NB_MAX_TABLIAI) n = NB_MAX_TABLIAI;
    if (n <= 0) vider_index_liai();
    unsigned h = case_liai(i1, i2);
    for (std::int32_t k; (k = g_index_liai[h]) != 0; h = (h + 1) & (CASES_INDEX_LIAI - 1))
        if (k <= n && tabliai[k].dep == i1 && tabliai[k].arr == i2) return 0;
    if (n + 1 > NB_MAX_TABLIAI) return 0;
    if (!tabliai.tient(n + 1) && !tabliai.assurer(n + 1)) {
        message_differe = 4205;  // told once the picture is drawn
        return 0;
    }
    tabliai[n + 1].dep = i1;
    tabliai[n + 1].arr = i2;
    g_index_liai[h] = n + 1;
    g_cases_prises.push_back(h);
    *nb = n + 1;
    return 1;
}

void AfficherNum(HSURF hdcmem, int i, int num) {
    // The labels drawn after it (axis names) keep their own colour.
    const PfCouleur avant = PfCouleurTexte(hdcmem, PF_RGB(255, 0, 0));
    PfFondTransparent(hdcmem, 1);
    char texte[16];
    const int n = FormaterTexte(texte, sizeof texte, "%d", num);
    PfTexte(hdcmem, atom[i].xec - DecalageTexte(hdcmem, 3), atom[i].yec, texte, n);
    PfCouleurTexte(hdcmem, avant);
}

// ---------------------------------------------------------------- previews

void Afficher_Reseau() {
    motif[1].xr = motif[1].yr = motif[1].zr = 0.0f;
    motif[1].rayon = 0.4f;
    motif[1].coul = 1;  // "Vert"
    nbato_motif = 1;
    drap_saisie = 1;
    drap_nouv_struct = 1;
    Affichage(1);
    drap_saisie = 0;
}

void aff_motif(int nbato) {
    // Motif entry 1 is the lattice node; the typed atoms 2..nbato + 1 are
    // appended after the generated atoms, in the first cell.
    raj_ato = 0;
    // The room for them first: without it the preview shows the lattice alone.
    const int derniere = nb_atomax + std::min(nbato, NB_MAX_MOTIF - 1);
    if (!ReserverAtomes(derniere, hwnd)) nbato = 0;
    for (int i = 2; i <= nbato + 1 && i <= NB_MAX_MOTIF; ++i) {
        const int n = nb_atomax + raj_ato + 1;
        if (n > NB_MAX_ATOM || !atom.tient(n)) break;
        satome& at = atom[n];
        at.typ = i;
        at.xr = motif[i].xr;
        at.yr = motif[i].yr;
        at.zr = motif[i].zr;
        at.rayon = 0.0f;
        at.coul = motif[i].coul;
        at.samaille = 1;
        at.pt_lien = nullptr;
        at.visi = 1;
        ++raj_ato;
    }
    maj_coord_cartesien();
    CentrerMailles(0);
    const std::int32_t phi_vue = phi, teta_vue = teta;
    phi = 0;
    teta = 0;
    maj_coord_projec();
    diam[1] = 0.1f;  // small lattice nodes
    for (int i = 2; i <= nbato + 1 && i <= NB_MAX_MOTIF; ++i)
        diam[i] = projec_sur_cartesien * motif[i].rayon / diviseur_eclat();
    phi = phi_vue;
    teta = teta_vue;
    drap_chang_vue = 1;
    drap_saisie = 1;
    Affichage(1);
}

// ---------------------------------------------------------------- window

void ReAffichage() {
    if (hwnddraw == nullptr || hdcmem == nullptr || !PfFenetreExiste(hwnddraw)) return;
    int largeur = 0, hauteur_client = 0;
    PfTailleClient(hwnddraw, &largeur, &hauteur_client);
    HSURF fenetre = PfSurfaceFenetre(hwnddraw);
    if (fenetre == nullptr) return;
    PfCopierBloc(fenetre, 0, 0, largeur, hauteur_client, hdcmem,
                 OrigineVueX(), OrigineVueY(), PF_COPIE);
    PfLibererSurface(hwnddraw, fenetre);
}

void VideEcran() {
    if (hdcmem != nullptr) PfRemplir(hdcmem, 0, 0, x2fen1, y2fen1, PF_REMPLIR_BLANC);
    ReAffichage();
}

// ---------------------------------------------------------------- neighbour list

void CreeInfoVoisins() {
    if (PleinEcran != nullptr) {
        if (PfFenetreExiste(PleinEcran)) PfDetruireFenetre(PleinEcran);
        PleinEcran = nullptr;
    }
    PleinEcran = PfDialogueNonModal("LISTE", hwnddraw, PleinEcranProc, 0);
    if (PleinEcran == nullptr) return;
    // Top right of the screen, 40 pixels down, below the menu bar; the
    // height keeps room for the caption.
    int largeur = 0, hauteur_client = 0;
    PfTailleClient(PleinEcran, &largeur, &hauteur_client);
    PfDeplacerFenetre(PleinEcran, longe - 19 - largeur, 40, largeur, hauteur_client + 32, 1);
}

int PleinEcranProc(HFEN hDlg, unsigned message, PfParam, PfParam) {
    switch (message) {
        case PF_INIT_DIALOGUE:
            return 1;
        case PF_DEPLACEMENT:
            // The picture under the old position comes back, then the list
            // repaints at once.
            ReAffichage();
            PfInvalider(hDlg, 0);
            PfMettreAJour(hDlg);
            return 1;
        case PF_PEINTURE:
            return 0;  // the list box and its heading paint themselves
        case PF_FERMETURE:
            PfFinDialogue(hDlg, 0);
            if (PleinEcran == hDlg) PleinEcran = nullptr;
            return 1;
        default:
            return 0;
    }
}
