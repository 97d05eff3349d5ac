// "&Symétrie du cristal..." of the Mesures menu (see SYMETRIE.h): reads the
// current structure, asks the search of SYMETRIE.cpp, shows what it found,
// and on the user's Oui rebuilds the same crystal on its own lattice through
// the checks of a typed structure (PlacerStructure, CIF_commandes.cpp).
// A relative structure is searched like a real one: its lengths have no
// unit, but the arrangement of its atoms, hence its symmetry, is the same;
// the tolerance is then in its own length unit.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CIF.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "MESSAGES.h"
#include "REPRESEN.h"
#include "SYMETRIE.h"
#include "TEXTE.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

AtomesDeLaStructure AtomesStructure() {
    AtomesDeLaStructure r;
    r.maille = {a, b, c, (double)Alpha, (double)Beta, (double)Gamma};
    struct Espece {
        std::string nat;
        float rayon;
        int coul;
    };
    std::vector<Espece> especes;
    const float(*t)[3];
    const int copies = TranslationsCentrage(LettreCentrage(n_res), &t);
    std::vector<int> saisis;
    for (int i = 1; i <= nbato_motif && i <= NB_MAX_MOTIF; ++i) {
        if (EstFictif(motif[i])) {
            ++r.fictifs;
            continue;
        }
        saisis.push_back(i);
    }
    r.saisis = (int)saisis.size();
    for (int k = -1; k < copies; ++k)
        for (int i : saisis) {
            const smotif& m = motif[i];
            char nat[TAILLE_NAT];
            std::memcpy(nat, m.nat, TAILLE_NAT);
            nat[TAILLE_NAT - 1] = '\0';
            std::size_t e = 0;
            while (e < especes.size() &&
                   !(especes[e].nat == nat && especes[e].rayon == m.rayon && especes[e].coul == m.coul))
                ++e;
            if (e == especes.size()) especes.push_back({nat, m.rayon, m.coul});
            AtomeSym at;
            at.f = {m.xr, m.yr, m.zr};
            if (k >= 0)
                for (int q = 0; q < 3; ++q) at.f[(std::size_t)q] += t[k][q];
            at.espece = (int)e;
            r.atomes.push_back(at);
            r.typ.push_back(i);
        }
    return r;
}

std::string SymboleDuMotif(int typ) {
    char nat[TAILLE_NAT];
    std::memcpy(nat, motif[typ].nat, TAILLE_NAT);
    nat[TAILLE_NAT - 1] = '\0';
    EnleveBlancs(nat);
    return nat;
}

namespace {

std::string chaine(int numero) {
    char texte[600];
    if (PfChargerChaine(numero, texte, sizeof texte) == 0) return std::string();
    return texte;
}

std::string nom_du_reseau(int numero) {
    char nom[TAILLE_NOM_RESEAU];
    NomDuReseau(numero, nom, sizeof nom);
    return nom;
}

// The cell of the rebuilt structure as its lattice's rules compare it: the
// edges the lattice makes equal, equal.
void regulariser(int reseau, MailleSym* m) {
    switch (reseau) {
        case RES_CUBIQUE_P: case RES_CUBIQUE_I: case RES_CUBIQUE_F: case RES_RHOMBOEDRIQUE_P:
            m->b = m->c = m->a;
            m->beta = m->gamma = m->alpha;
            break;
        case RES_QUADRATIQUE_P: case RES_QUADRATIQUE_I: case RES_HEXAGONAL_P:
            m->b = m->a;
            break;
        default:
            break;
    }
}

// The same crystal on its own lattice. Returns 1 when it is built and shown.
int reconstruire(const SymetrieCristal& s, const AtomesDeLaStructure& st) {
    std::vector<AtomeSym> atomes;
    std::vector<int> sources;
    if (!MotifDansMaille(s, s.passage, s.n_res, &atomes, &sources)) return 0;
    StructureSaisie saisie;
    MailleSym m = s.maille;
    regulariser(s.n_res, &m);
    saisie.n_res = s.n_res;
    saisie.relatif = drap_rel;
    saisie.a = m.a;
    saisie.b = m.b;
    saisie.c = m.c;
    saisie.alpha = m.alpha;
    saisie.beta = m.beta;
    saisie.gamma = m.gamma;
    for (std::size_t k = 0; k < atomes.size(); ++k) {
        // The typed atom this one is drawn as: its type, radius and colour.
        smotif at = motif[st.typ[(std::size_t)sources[k]]];
        at.xr = atomes[k].f[0];
        at.yr = atomes[k].f[1];
        at.zr = atomes[k].f[2];
        saisie.atomes.push_back(at);
    }
    const HMENU_PF menu = PfMenuFenetre(hwnd);
    const int enregistrer_actif = menu != nullptr && !PfMenuGrise(menu, 1003);
    const std::string refus = PlacerStructure(saisie);
    if (!refus.empty()) {
        AfficherMessageEntier(hwnd, 3563, STYLE_REFUS, nom_du_reseau(s.n_res).c_str(), refus.c_str());
        return 0;
    }
    // What was numbered by the atoms of the old construction goes.
    DesactiverOptions();
    OublierConstructionPrecedente();
    SousCurseurAttente([enregistrer_actif] {
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(1);
        ActiverOptions();
        InitLeMenu(enregistrer_actif);
    });
    return 1;
}

}  // namespace

void DoSymetrie() {
    if (!drap_saisie) {
        AfficherMessage(hwnd, 3029, STYLE_REFUS);
        return;
    }
    const AtomesDeLaStructure st = AtomesStructure();
    if (st.atomes.empty()) {
        AfficherMessage(hwnd, 3564, STYLE_REFUS);
        return;
    }
    char tolerance[32];
    FormaterTexte(tolerance, sizeof tolerance, "%.2f", SYMETRIE_TOLERANCE);
    SymetrieCristal s;
    const int trouve =
        SousCurseurAttente([&] { return AnalyserSymetrie(st.maille, st.atomes, SYMETRIE_TOLERANCE, &s); });
    if (!trouve) {
        AfficherMessageEntier(hwnd, 3565, STYLE_REFUS, tolerance);
        return;
    }

    std::string t = FormaterMessage(3381, s.symbole.c_str(), s.numero);
    t += "\n" + FormaterMessage(3573, chaine(3566 + s.systeme).c_str());
    t += "\n" + FormaterMessage(3574, s.groupe_ponctuel.c_str());
    t += "\n" + FormaterMessage(3575, nom_du_reseau(s.n_res).c_str());
    t += "\n" + chaine(3576);
    // The typed atoms come first among the atoms searched, in their order.
    for (int k = 0; k < st.saisis; ++k) {
        const int typ = st.typ[(std::size_t)k];
        t += "\n" + FormaterMessage(3577, typ, SymboleDuMotif(typ).c_str(), s.wyckoff[(std::size_t)k].c_str(),
                                    s.site[(std::size_t)k].c_str());
        const int equivalent = s.equivalent[(std::size_t)k];
        if (equivalent != k) t += FormaterMessage(3578, st.typ[(std::size_t)equivalent]);
    }
    t += "\n" + FormaterMessage(drap_rel ? 3580 : 3579, tolerance);
    if (st.fictifs > 0) t += "\n" + FormaterMessage(3581, st.fictifs);

    // The crystal's own lattice: finer (its atoms repeat by translations the
    // structure's lattice lacks) or of higher symmetry.
    const bool plus_fin = s.atomes_primitive < st.saisis;
    if (!plus_fin && s.n_res == n_res) {
        AfficherInformation(hwnd, t.c_str());
        return;
    }
    std::vector<AtomeSym> motif_cristal;
    MailleSym m = s.maille;
    regulariser(s.n_res, &m);
    const bool possible =
        MotifDansMaille(s, s.passage, s.n_res, &motif_cristal, nullptr) &&
        RegleReseauViolee(s.n_res, (float)m.a, (float)m.b, (float)m.c, AngleEnregistre(m.alpha),
                          AngleEnregistre(m.beta), AngleEnregistre(m.gamma)) == 0;
    const std::string reseau = nom_du_reseau(n_res), cristal = nom_du_reseau(s.n_res);
    if (!possible) {
        // The motif has less symmetry than the lattice it was typed on.
        t += "\n\n" + FormaterMessage(3582, cristal.c_str(), reseau.c_str());
        AfficherInformation(hwnd, t.c_str());
        return;
    }
    t += "\n\n";
    if (plus_fin)
        t += FormaterMessage(3559, reseau.c_str(), st.saisis);
    else
        t += FormaterMessage(3560, reseau.c_str());
    t += " " + FormaterMessage(plus_fin ? 3583 : 3584, cristal.c_str(), (int)motif_cristal.size());
    t += "\n" + FormaterMessage(3561, cristal.c_str());
    if (st.fictifs > 0) t += chaine(3562);
    if (PfBoiteMessage(hwnd, t.c_str(), "Information", PF_MB_OUI_NON | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE) !=
        PF_IDOUI)
        return;
    reconstruire(s, st);
}
