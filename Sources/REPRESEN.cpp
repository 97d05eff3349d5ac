// The Representation menu (see REPRESEN.h).
#include "REPRESEN.h"

#include "HISTORIQUE.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "BLOC.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "Gesfic3.h"
#include "DIALOG2.h"
#include "DIVERS.h"
#include "MESSAGES.h"
#include "MODIF.h"
#include "PLAN2.h"
#include "SITE3.h"
#include "STEREO.h"
#include "VISU2.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

constexpr int MSG_BLOC_TROP_GRAND = 4100;

// The disc rendering the skeleton replaced, given back by the compact view
// (which draws no bond, so a skeleton would show nothing).
std::int32_t rendu_avant_squelette = 2;

// The one atom the user designates, or 0.
int designer_un_atome() {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    return selection_ato(liste, 1) == 1 ? liste[1] : 0;
}

int type_valide(int t) { return t >= 1 && t <= NB_MAX_MOTIF; }

// Drawn radius of motif entry t in projected units (the exploded view
// divides it).
float diam_de(float rayon) { return projec_sur_cartesien * rayon / (eclat >= 1 ? (float)eclat : 1.0f); }

// Sets the rendering and moves the check mark of the rendering group.
void choisir_rendu(int mode) {
    if (moderepresentation != 3 && mode == 3) rendu_avant_squelette = moderepresentation;
    moderepresentation = mode;
    CocherRendu();
}

// The radius dialog on *rayon, asked again after a refusal that names the
// value and the range (MessageRayonRefuse) until the
// radius is one a cell holds (RegleRayon, as the atom dialog and the file
// reader take it: a radius of 0 or less would draw no disc and count nothing
// in the measures, a huge one would be saved as a file that is refused) or
// the dialog is cancelled. Kept as a file keeps it. 1 when confirmed.
int saisir_rayon(float* rayon) {
    float r = *rayon;
    while (SaisieDuRayon(&r)) {
        r = ValeurEnregistree(r);
        if (RegleRayon(r, drap_rel, a, b, c) == 0) {
            *rayon = r;
            return 1;
        }
        MessageRayonRefuse(hwnd, r);
    }
    return 0;
}

}  // namespace

int ItemDuRendu(int mode) {
    switch (mode) {
        case 3: return ITEM_SQUELETTE;
        case 1: return ITEM_RENDU_NORMAL;
        default: return ITEM_RENDU_SUPERIEUR;
    }
}

void CocherRendu() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    for (int id = ITEM_SQUELETTE; id <= ITEM_RENDU_SUPERIEUR; ++id)
        PfCocherMenu(menu, id, id == ItemDuRendu(moderepresentation));
}

void DesactiverOptions() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    for (int id = 1401; id <= 1408; ++id) PfCocherMenu(menu, id, 0);
    PfCocherMenu(menu, ID_MAILLES_BLOC, 0);
}

void ActiverOptions() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (!menu) return;
    if (type_aff == 'E') {
        ActiverCommande(1419, PF_MENU_ACTIF);
        ActiverCommande(1413, PF_MENU_ACTIF);
        ActiverCommande(1414, PF_MENU_ACTIF);
        PfCocherMenu(menu, 1409, 0);
        PfCocherMenu(menu, 1403 + eclat, 1);
    } else {
        PfCocherMenu(menu, 1409, 1);
        ActiverCommande(1419, PF_MENU_GRISE);
        ActiverCommande(1413, PF_MENU_GRISE);
        ActiverCommande(1414, PF_MENU_GRISE);
    }
    // A block of the dialog checks the dialog's item.
    if (nb_mail >= 1 && nb_mail <= 4) PfCocherMenu(menu, 1400 + nb_mail, 1);
    if (BlocLibre(nb_mail)) PfCocherMenu(menu, ID_MAILLES_BLOC, 1);
}

namespace {

// The place of an atom of the list: what finds it again in a list built on
// another block (the construction makes the same place from the same motif
// entry and whole offset, to the last bit).
struct Place {
    std::int32_t typ = 0;
    double x = 0, y = 0, z = 0;
};

Place place_de(int i) { return {atom[i].typ, atom[i].xr, atom[i].yr, atom[i].zr}; }

// Key of a place: coordinates in millionths of the edges, which tells apart
// any two atoms the motif checks accept.
std::uint64_t cle(double x, double y, double z) {
    auto q = [](double v) { return (std::uint64_t)(std::llround(v * 1e6) + (1LL << 23)) & 0xFFFFFFull; };
    return q(x) | (q(y) << 24) | (q(z) << 48);
}

// What names atoms of the list by their numbers, by the places of those atoms.
struct Nommes {
    std::vector<Place> effaces;
    struct Liaison {
        sliaison l;
        Place dep, arr;
    };
    std::vector<Liaison> liaisons;
    struct Site {
        ssite s;
        Place centre;
    };
    std::vector<Site> sites;
    std::vector<Place> rangee;
    struct Propre {
        Place p;
        std::int32_t coul;
        float rayon;
    };
    std::vector<Propre> propres;
    // The centre designated for the site commands (inde[1]) while its
    // neighbours are known (nb_voisins): the polyhedron and centre-bond
    // commands draw about it.
    bool designe = false;
    Place centre;
};

Nommes noter_nommes() {
    Nommes n;
    const int N = dernier_atome();
    auto valide = [&](int i) { return i >= 1 && i <= N; };
    const int nb_inv = nb_invisi < NB_MAX_INVISI ? nb_invisi : NB_MAX_INVISI;
    for (int k = 1; k <= nb_inv; ++k)
        if (valide(invisi[k])) n.effaces.push_back(place_de(invisi[k]));
    const int nb_l = raj_liai < NB_MAX_LIAI ? raj_liai : NB_MAX_LIAI;
    for (int k = 1; k <= nb_l; ++k)
        if (valide(liai[k].dep) && valide(liai[k].arr))
            n.liaisons.push_back({liai[k], place_de(liai[k].dep), place_de(liai[k].arr)});
    const int nb_s = nb_site < NB_MAX_SITE ? nb_site : NB_MAX_SITE;
    for (int k = 1; k <= nb_s; ++k)
        if (valide(site[k].centre)) n.sites.push_back({site[k], place_de(site[k].centre)});
    if (drap_rang)
        for (int k = 1; k <= NB_MAX_IND && ind_rang[k] != 0; ++k)
            if (valide(ind_rang[k])) n.rangee.push_back(place_de(ind_rang[k]));
    for (int i = 1; i <= N; ++i) {
        const satome& at = atom[i];
        const bool type_ok = at.typ >= 1 && at.typ <= NB_MAX_MOTIF;
        if (at.rayon > 0.0f || (type_ok && at.coul != motif[at.typ].coul))
            n.propres.push_back({place_de(i), at.coul, at.rayon});
    }
    if (nb_voisins > 0 && valide(inde[1])) {
        n.designe = true;
        n.centre = place_de(inde[1]);
    }
    return n;
}

// Gives what noter_nommes took the atoms at the same places in the list just
// built; what names an atom the new block does not hold goes.
void retrouver_nommes(const Nommes& n) {
    const int N = dernier_atome();
    std::unordered_map<std::uint64_t, int> index;
    index.reserve((std::size_t)N * 2);
    for (int i = 1; i <= N; ++i) index.emplace(cle(atom[i].xr, atom[i].yr, atom[i].zr), i);
    auto trouver = [&](const Place& p) {
        const auto it = index.find(cle(p.x, p.y, p.z));
        return it != index.end() && atom[it->second].typ == p.typ ? it->second : 0;
    };
    nb_invisi = 0;
    for (const Place& p : n.effaces)
        if (int i = trouver(p); i && nb_invisi < NB_MAX_INVISI) invisi[++nb_invisi] = i;
    for (int i = 1; i <= N; ++i) atom[i].visi = 1;
    for (int k = 1; k <= nb_invisi; ++k) atom[invisi[k]].visi = 0;
    raj_liai = 0;
    for (const auto& l : n.liaisons) {
        const int i = trouver(l.dep), j = trouver(l.arr);
        if (!i || !j || raj_liai >= NB_MAX_LIAI) continue;
        liai[++raj_liai] = l.l;
        liai[raj_liai].dep = i;
        liai[raj_liai].arr = j;
    }
    nb_site = 0;
    for (const auto& s : n.sites) {
        const int i = trouver(s.centre);
        if (!i || nb_site >= NB_MAX_SITE) continue;
        site[++nb_site] = s.s;
        site[nb_site].centre = i;
    }
    if (nb_site == 0) drap_site = 0;
    if (drap_rang) {
        int m = 0;
        for (const Place& p : n.rangee)
            if (int i = trouver(p); i && m < NB_MAX_IND) ind_rang[++m] = i;
        for (int k = m + 1; k <= NB_MAX_IND; ++k) ind_rang[k] = 0;
        for (int k = 1; k <= m; ++k) indice[k] = ind_rang[k];
        if (m < 2) drap_rang = 0;
    }
    for (const auto& p : n.propres)
        if (int i = trouver(p.p)) {
            atom[i].coul = p.coul;
            atom[i].rayon = p.rayon;
        }
    // The designated centre at its place, with its neighbours of the new
    // block found again as the search found them (a search at a given
    // distance keeps that distance); not in the block, nothing designated.
    inde[1] = n.designe ? trouver(n.centre) : 0;
    if (inde[1])
        cherche_voisins(type_voisin, inde[1], type_voisin == 4 ? dist_centre : 0.0f);
    else
        nb_voisins = 0;
    MenuSites();
    MenusPlanRangee();
}

}  // namespace

int ChangerDeBloc(const Bloc& bloc) {
    const int nouveau = NbMailDuBloc(bloc);
    if (!BlocLibre(nb_mail) && !BlocLibre(nouveau)) {
        // Among the four first blocks the list stays: the centring of the old
        // block is undone; the redraw centres the new one and fits it to the
        // window.
        CentrerMailles(1);
        // The atoms the completion added go.
        OterAtomesDeCompletion();
        nb_mail = nouveau;
        drap_chang_nb_mail = 1;
        // A shown plane family gets its planes for the new block.
        recalc_famille();
        Affichage(1);
        return 1;
    }
    // Another list: refused before anything changes when the atom table
    // would not hold it.
    const int atomes = CompterAtomesBloc(bloc, &motif[0], nbato_motif, mode_reseau, nullptr);
    if (atomes > NB_MAX_ATOM) {
        AfficherMessageFormat(hwnd, MSG_BLOC_TROP_GRAND, STYLE_REFUS, bloc.na, bloc.nb, bloc.nc, atomes, NB_MAX_ATOM);
        return 0;
    }
    // The room for them (and for the atoms a file added, which stay), or the
    // platform's refusal (4200), before anything changes.
    if (!ReserverAtomes(atomes + (raj_ato_fichier == 1 && raj_ato > 0 ? raj_ato : 0), hwnd)) return 0;
    OterAtomesDeCompletion();
    const Nommes nommes = noter_nommes();
    PoserBloc(bloc);
    drap_nouv_struct = 1;
    maj_changements(1);
    retrouver_nommes(nommes);
    recalc_famille();
    Affichage(1);
    return 1;
}

void DoMailleChoice(HMENU_PF /*hmenu*/, PfParam wParam) {
    DesactiverOptions();
    if (nb_mail == 0)
        AfficherMessage(hwnd, 3029, STYLE_REFUS);
    else
        ChangerDeBloc(BlocDeNbMail(PF_BAS(wParam) - 1400));
    ActiverOptions();
}

void DoBlocChoice() {
    if (nb_mail == 0) {
        AfficherMessage(hwnd, 3029, STYLE_REFUS);
        return;
    }
    Bloc bloc = BlocAffiche();
    if (!SaisieMailles(&bloc)) return;
    SousCurseurAttente([&] {
        DesactiverOptions();
        ChangerDeBloc(bloc);
        ActiverOptions();
    });
}

void EclateCompact(int eclat_choisi) {
    DesactiverOptions();
    if (nb_mail == 0) {
        AfficherMessage(hwnd, 3002, STYLE_REFUS);
    } else if (drap_saisie == 0) {
        AfficherMessage(hwnd, 3015, STYLE_REFUS);
    } else {
        eclat = eclat_choisi;
        type_aff = eclat == 1 ? 'C' : 'E';
        if (type_aff == 'C' && moderepresentation == 3) choisir_rendu(rendu_avant_squelette);
        if (drap_rel && eclat == 1) {
            // The compact view stays chosen and shows at the next redraw.
            AfficherMessage(hwnd, 3016, STYLE_REFUS);
        } else {
            const int nb = nbato_motif < NB_MAX_MOTIF ? nbato_motif : NB_MAX_MOTIF;
            for (int i = 1; i <= nb; ++i) diam[i] = diam_de(motif[i].rayon);
            Affichage(1);
        }
    }
    ActiverOptions();
}

void DoEclateChoice(PfParam wParam) { EclateCompact(PF_BAS(wParam) - 1403); }

void DoCompactChoice() { EclateCompact(1); }

void DoSymboles() {
    HMENU_PF menu = PfMenuFenetre(hwnd);
    drap_symb = drap_symb ? 0 : 1;
    if (menu) PfCocherMenu(menu, 1410, drap_symb);
    if (drap_symb == 0) {
        Affichage(1);
        return;
    }
    // Symbols are drawn for real structures only; the choice stays made.
    if (drap_rel) {
        AfficherMessage(hwnd, 3030, STYLE_REFUS);
        return;
    }
    if (drap_saisie == 0) {
        AfficherMessage(hwnd, 3017, STYLE_REFUS);
        return;
    }
    Affichage(1);
}

void ChangementCouleurClasse() {
    const int i = designer_un_atome();
    if (i == 0) return;
    const int t = atom[i].typ;
    if (!type_valide(t)) return;
    FenCour = motif[t].coul + ID_COULEUR_PREMIERE;
    const int c = ch_coul(hwnd);
    if (NouvCoul != 1 || c < 0 || c > 7) return;
    // The whole class, atoms given their own colour included.
    motif[t].coul = c;
    for (int j = 1; j <= dernier_atome(); ++j)
        if (atom[j].typ == t) atom[j].coul = c;
    SousCurseurAttente([] { Affichage(1); });
}

void ChangementRayonClasse() {
    const int i = designer_un_atome();
    if (i == 0) return;
    const int t = atom[i].typ;
    if (!type_valide(t)) return;
    float rayon = motif[t].rayon;
    if (!saisir_rayon(&rayon)) {
        ReAffichage();  // the designation marks go
        return;
    }
    // Atoms with a radius of their own keep it.
    motif[t].rayon = rayon;
    diam[t] = diam_de(rayon);
    Affichage(1);
}

void ChangementCouleurAto() {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    const int n = selection_ato(liste, NB_MAX_ATOMES_COULEUR);
    if (n < 1) return;
    FenCour = atom[liste[1]].coul + ID_COULEUR_PREMIERE;
    const int c = ch_coul(hwnd);
    if (NouvCoul != 1 || c < 0 || c > 7) return;
    for (int k = 1; k <= n; ++k) atom[liste[k]].coul = c;
    Affichage(1);
}

void ChangementRayonAto() {
    const int i = designer_un_atome();
    if (i == 0) return;
    const int t = atom[i].typ;
    float rayon = atom[i].rayon > 0.0f ? atom[i].rayon : (type_valide(t) ? motif[t].rayon : 0.0f);
    if (!saisir_rayon(&rayon)) {
        ReAffichage();
        return;
    }
    // From now on this atom's own radius overrides its class radius.
    atom[i].rayon = rayon;
    Affichage(1);
}

void ChoixDuRendu(int mode) {
    if (moderepresentation == mode) return;
    choisir_rendu(mode);
    Affichage(1);
}

void DoStereo() {
    // The stereoscopic view is always on white.
    if (couleurdufond != 8) {
        SousCurseurAttente([] {
            couleurdufond = 8;
            Affichage(1);
        });
    }
    SousCurseurAttente([] {
        if (drap_stereo) {
            StereoANormal();
        } else {
            drap_stereo = 1;
            NormalAStereo();
        }
    });
}

void couleur_fond() {
    // White has no box: nothing is preselected then, and the box that the
    // other colour dialogs open with stays the one validated last.
    const std::int32_t fencour_avant = FenCour;
    FenCour = couleurdufond >= 0 && couleurdufond <= 7 ? couleurdufond + ID_COULEUR_PREMIERE : 0;
    const int c = ch_coul(hwnd);
    if (FenCour == 0) FenCour = fencour_avant;
    if (NouvCoul != 1 || c < 0 || c > 7) return;
    couleurdufond = c;
    SousCurseurAttente([] { Affichage(1); });
}

void DoRepresenteChoice(PfParam wParam) {
    const int id = PF_BAS(wParam);
    HMENU_PF menu = PfMenuFenetre(hwnd);
    if (id >= 1415 && id <= 1418 && drap_saisie == 0) return;
    switch (id) {
        case 1401: case 1402: case 1403: case 1404:
            SousCurseurAttente([&] { DoMailleChoice(menu, wParam); });
            break;
        case ID_MAILLES_BLOC: DoBlocChoice(); break;
        case 1405: case 1406: case 1407: case 1408:
            SousCurseurAttente([&] { DoEclateChoice(wParam); });
            break;
        case 1409: SousCurseurAttente(DoCompactChoice); break;
        case 1410: SousCurseurAttente(DoSymboles); break;
        case 1412: DoEffacementAtomes(); break;
        case 1413: DoAjoutLiaisons(); break;
        case 1414: DoSuppressionLiaisons(); break;
        case 1415: ChangementRayonClasse(); break;
        case 1416: ChangementCouleurClasse(); break;
        case 1417: ChangementRayonAto(); break;
        case 1418: ChangementCouleurAto(); break;
        case ITEM_SQUELETTE: SousCurseurAttente([] { ChoixDuRendu(3); }); break;
        case ITEM_RENDU_NORMAL: SousCurseurAttente([] { ChoixDuRendu(1); }); break;
        case ITEM_RENDU_SUPERIEUR: ChoixDuRendu(2); break;
        case 1422: DoStereo(); break;
        case 1423:
            StereoANormal();
            couleur_fond();
            break;
        case 1424:
            SousCurseurAttente([] {
                couleurdufond = 8;
                Affichage(1);
            });
            break;
        case ID_REAFFICHER_ATOMES:
            SousCurseurAttente(ReafficherTousLesAtomes);
            break;
        case 1425:
            HTrans = VTrans = 0;
            PlacerCurseurs();
            SousCurseurAttente([] { Affichage(1); });
            break;
        default: break;
    }
}
