// Measurements of the "&Mesures" menu, the interatomic and interplanar
// distances and the reticular density (see MESURE.h). Reads the crystal
// state only; changes nothing in it.
#include "MESURE.h"

#include <cmath>
#include <initializer_list>

#include "CREATION.h"
#include "MESSAGES.h"
#include "MODIF.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

float dist_ato(int p1, int p2) {
    return dist_reduite(atom[p2].xr - atom[p1].xr, atom[p2].yr - atom[p1].yr, atom[p2].zr - atom[p1].zr);
}

float dist_reduite(double dxr, double dyr, double dzr) {
    const double dx = dxr * a;
    const double dy = dyr * b;
    const double dz = dzr * c;
    // Cosines of the integer-degree cell angles, in single precision as the
    // rest of the program stores them.
    const double cg = (float)std::cos(Gamma * (double)DEG_RAD);
    const double ca = (float)std::cos(Alpha * (double)DEG_RAD);
    const double cb = (float)std::cos(Beta * (double)DEG_RAD);
    const double d2 = dx * dx + dy * dy + dz * dz + 2.0 * dx * dy * cg + 2.0 * dy * dz * ca
                      + 2.0 * dx * dz * cb;
    return (float)std::sqrt(d2 > 0.0 ? d2 : 0.0);
}

float dist_ret(int h, int k, int l) {
    // The squares and cross products of the indices are whole numbers,
    // formed exactly before they meet the cell.
    const long long hh = (long long)h * h, kk = (long long)k * k, ll = (long long)l * l;
    const long long hk2 = 2LL * h * k, kl2 = 2LL * k * l, lh2 = 2LL * l * h;
    if (hh + kk + ll == 0) return 0.0f;
    const double A = a, B = b, C = c;
    const double ca = cosAlph, cb = cosBet, cg = cosGam;
    const double sa = sinAlph, sb = sinBet, sg = sinGam;
    const double s = (double)hh * B * B * C * C * sa * sa + (double)kk * C * C * A * A * sb * sb
                     + (double)ll * A * A * B * B * sg * sg + (double)hk2 * A * B * C * C * (ca * cb - cg)
                     + (double)kl2 * A * A * B * C * (cb * cg - ca) + (double)lh2 * A * B * B * C * (cg * ca - cb);
    if (!(s > 0.0)) return 0.0f;
    return (float)((double)volume / std::sqrt(s));
}

namespace {

// Greatest common divisor of |x| and |y| (0 when both are 0).
long long pgcd_positif(long long x, long long y) {
    x = x < 0 ? -x : x;
    y = y < 0 ? -y : y;
    while (y != 0) {
        const long long r = x % y;
        x = y;
        y = r;
    }
    return x;
}

}  // namespace

float dens_ret(int h, int k, int l) {
    const long long g = pgcd_positif(pgcd_positif(h, k), l);
    if (g == 0 || !(volume > 0.0f)) return 0.0f;
    const int h0 = (int)(h / g), k0 = (int)(k / g), l0 = (int)(l / g);
    const float(*translations)[3];
    const int nb_translations = TranslationsCentrage(mode_reseau, &translations);
    // The smallest m that puts every centring node on a lattice plane of the
    // family (the translations are halves, so m is 1 or 2).
    auto entier = [](double v) { return std::fabs(v - std::round(v)) < 1e-4; };
    int m = 1;
    for (; m < 12; ++m) {
        bool tous = true;
        for (int t = 0; t < nb_translations; ++t)
            tous = tous && entier(m * ((double)h0 * translations[t][0] + (double)k0 * translations[t][1]
                                       + (double)l0 * translations[t][2]));
        if (tous) break;
    }
    const double espacement = (double)dist_ret(h0, k0, l0) / m;
    return (float)((nb_translations + 1) * espacement / (double)volume);
}

// ---------------------------------------------------------------- angle

namespace {

// Degrees per radian as the program converts them: pi/180 in single precision.
constexpr double RADIANS_PAR_DEGRE = 0.01745329238474369;

// Positions closer than this fraction of the longest cell edge are one.
constexpr double MEME_POSITION = 1e-6;

}  // namespace

int calc_angle_ato(int p1, int p2, int p3, float* angle) {
    const double r12 = dist_ato(p1, p2), r23 = dist_ato(p2, p3), r13 = dist_ato(p1, p3);
    const double longueur = std::fmax(std::fmax(std::fabs(a), std::fabs(b)), std::fabs(c));
    if (r12 <= MEME_POSITION * longueur || r23 <= MEME_POSITION * longueur) return 0;
    double x = (float)((r12 * r12 + r23 * r23 - r13 * r13) / (2.0 * r12 * r23));
    // Rounding can put the cosine of a straight or a null angle just outside.
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    *angle = (float)(std::acos(x) / RADIANS_PAR_DEGRE);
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
    if (!(volume > 0.0f)) return 0.0f;
    return (float)(somme * 12.5663708 / ((double)volume * 3.0));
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
        default: break;
    }
}
