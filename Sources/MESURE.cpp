// Measurements of the "&Mesures" menu, the interatomic and interplanar
// distances and the reticular density (see MESURE.h). Reads the crystal
// state only; changes nothing in it.
#include "MESURE.h"
#include "SYMETRIE.h"

#include <cmath>
#include <initializer_list>

#include "CREATION.h"
#include "CRISTAL_courant.h"
#include "DIFFRACTION_fenetre.h"
#include "MESSAGES.h"
#include "MODIF.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

float dist_ato(int p1, int p2) { return (float)MailleCourante().distance(PositionAtome(p1), PositionAtome(p2)); }

float dist_reduite(double dxr, double dyr, double dzr) {
    return (float)MailleCourante().longueur({dxr, dyr, dzr});
}

float dist_ret(int h, int k, int l) { return (float)MailleCourante().d_hkl(h, k, l); }

float dens_ret(int h, int k, int l) { return (float)ReseauCourant().densite_plan(h, k, l); }

// ---------------------------------------------------------------- angle

namespace {

// Positions closer than this fraction of the longest cell edge are one.
constexpr double MEME_POSITION = 1e-6;

}  // namespace

int calc_angle_ato(int p1, int p2, int p3, float* angle) {
    const Maille& maille = MailleCourante();
    const PositionReduite centre = PositionAtome(p2);
    const PositionReduite u = PositionAtome(p1) - centre, v = PositionAtome(p3) - centre;
    const double longueur = std::fmax(std::fmax(std::fabs(a), std::fabs(b)), std::fabs(c));
    if (maille.longueur(u) <= MEME_POSITION * longueur || maille.longueur(v) <= MEME_POSITION * longueur) return 0;
    *angle = (float)maille.angle_rangees(u, v);
    return 1;
}

// ---------------------------------------------------------------- cell values

namespace {

// Entries of the conventional cell in the motif table: the typed atoms and
// their centring copies, never beyond the table.
int entrees_maille() {
    int n = nbato_motif + raj_ato_motif;
    if (n > NB_MAX_MOTIF) n = NB_MAX_MOTIF;
    return n < 0 ? 0 : n;
}

}  // namespace

float compacite() {
    double somme = 0.0;
    // A centring copy has the radius of its typed atom, changed or not since
    // the copy was made.
    for (int i = 1; i <= entrees_maille(); ++i) {
        const int typ = AtomeSaisiDeLEntree(i);
        if (typ == 0 || EstFictif(motif[typ])) continue;
        const double r = motif[typ].rayon;
        somme += r * r * r;
    }
    const double V = MailleCourante().volume();
    if (!(V > 0.0)) return 0.0f;
    return (float)(somme * 12.5663708 / (V * 3.0));
}

int nb_atome_maille() {
    int n = 0;
    for (int i = 1; i <= entrees_maille(); ++i) {
        const int typ = AtomeSaisiDeLEntree(i);
        if (typ != 0 && !EstFictif(motif[typ])) ++n;
    }
    return n;
}

float rapport_rayons() {
    int n = nbato_motif < NB_MAX_MOTIF ? nbato_motif : NB_MAX_MOTIF;
    if (n < 1) return 0.0f;
    float plus_petit = motif[1].rayon, plus_grand = motif[1].rayon;
    for (int i = 2; i <= n; ++i) {
        plus_petit = std::fmin(plus_petit, motif[i].rayon);
        plus_grand = std::fmax(plus_grand, motif[i].rayon);
    }
    if (!(plus_grand > 0.0f)) return 0.0f;
    return plus_petit / plus_grand;
}

// ---------------------------------------------------------------- commands

namespace {

// Shows string-table message `numero`, a format, filled in with the values.
template <typename... Valeurs>
void montrer_resultat(int numero, Valeurs... valeurs) {
    PfChargerChaine(numero, Buff, TAILLE_BUFF);
    FormaterTexte(buf, TAILLE_BUFF, Buff, valeurs...);
    AfficherInformation(hwnd, buf);
}

}  // namespace

void aff_dist_ato(const std::int32_t* liste) { montrer_resultat(3018, (double)dist_ato(liste[1], liste[2])); }

void angle_ato(const std::int32_t* liste) {
    float angle = 0.0f;
    if (calc_angle_ato(liste[1], liste[2], liste[3], &angle))
        montrer_resultat(3019, (double)angle);
    else
        AfficherMessage(hwnd, 3200, STYLE_REFUS);
}

namespace {

struct Refus {
    bool vrai;    // the condition of the refusal holds
    int message;  // string-table number shown then
};

// Shows the message of the first refusal whose condition holds, in the
// order given; returns 1 when none holds.
int accepte(std::initializer_list<Refus> refus) {
    for (const Refus& r : refus)
        if (r.vrai) {
            AfficherMessage(hwnd, r.message, STYLE_REFUS);
            return 0;
        }
    return 1;
}

// Designations of nb atoms (2: a distance, 3: an angle), each answered and
// its marks filled, until the user stops; then the picture without marks.
void mesurer_designations(int nb) {
    std::int32_t liste[NB_MAX_IND + 1] = {};
    while (selection_ato(liste, nb) == nb) {
        if (nb == 2)
            aff_dist_ato(liste);
        else
            angle_ato(liste);
        marquer_designation(liste, nb);
    }
    ReAffichage();
}

}  // namespace

void dodistance_ato() {
    if (accepte({{nb_mail == 0, 3014}, {drap_saisie == 0, 3015}, {drap_rel != 0, 3016}})) mesurer_designations(2);
}

void doangle_ato() {
    if (accepte({{drap_saisie == 0, 3017}, {nb_mail == 0, 3014}})) mesurer_designations(3);
}

void aff_compacite() { montrer_resultat(3020, (double)compacite()); }

void aff_nb_atome_maille() { montrer_resultat(3021, nb_atome_maille()); }

void Rplus_sur_Rmoins() {
    if (accepte({{drap_rel != 0, 3013}, {drap_saisie == 0, 3012}, {nb_mail == 0, 3011}}))
        montrer_resultat(3010, (double)rapport_rayons());
}

void DoMesureChoice(PfParam wParam) {
    switch (PF_BAS(wParam)) {
        case 1701: dodistance_ato(); break;
        case 1702: doangle_ato(); break;
        case 1703: aff_compacite(); break;
        case 1704: Rplus_sur_Rmoins(); break;
        case 1705: aff_nb_atome_maille(); break;
        case 1706: DoSymetrie(); break;
        case 1707: OuvrirDiffraction(); break;
        default: break;
    }
}
