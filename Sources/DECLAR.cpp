// Shared state of the program: definitions, start values, allocation and
// release of the tables (see DECLAR.h for the meaning of each name).
#include "DECLAR.h"

#include <cstdlib>
#include <cstring>

#include "MESSAGES.h"

// ---------------------------------------------------------------- tables
TableExtensible<smotif> motif(NB_MAX_MOTIF, 64);
// The second argument is the size of the first block: room for 64 entries at first, growing up to
// NB_MAX_MOTIF only when more are asked for.
TableExtensible<smotif> motiftemp(NB_MAX_MOTIF, 64);
// The first block holds a small structure (27 nodes and a few hundred atoms).
TableExtensible<satome> atom(NB_MAX_ATOM, 1024);
TableExtensible<sliaison> tabliai(NB_MAX_TABLIAI, 1024);
TableExtensible<sliaison> liai(NB_MAX_LIAI, 1024);
TableExtensible<ssite> site(NB_MAX_SITE, 64);
std::int32_t* ind = nullptr;
std::int32_t* ind_rang = nullptr;
std::int32_t* indice = nullptr;

// Unlike the growing tables, this one and the plain arrays after it have their full size from the
// start, so an index up to the capacity needs no Reserver call before it is written.
std::int32_t type[NB_MAX_TYPE + 1];
std::int32_t coul[NB_MAX_MOTIF + 1];
float diam[NB_MAX_MOTIF + 1];
std::int32_t rang[NB_MAX_ATOM + 1];
TableExtensible<std::int32_t> invisi(NB_MAX_INVISI, 256);
std::int32_t ind_env[NB_MAX_ENV + 1];

satome* atom_rajoute = nullptr;

// ---------------------------------------------------------------- lattice
std::int32_t n_res;
std::int32_t drap_rel;
// MailleCourante widens these to double and compares them exactly with the values of its kept
// cell, so a change here or to the angles takes effect at its next call, with no flag to set.
float a, b, c;
double Alpha, Beta, Gamma;
char nom_reseau[TAILLE_NOM_RESEAU];
char mode[TAILLE_MODE];
char mode_reseau;
float volume;

// ---------------------------------------------------------------- motif
std::int32_t nbato_motif;
std::int32_t raj_ato_motif;
std::int32_t numatomes;
std::int32_t numtemp;
std::int32_t nb_saisi;
std::int32_t nb_ato_motiftemp;
std::int32_t numatomestemp;

// ---------------------------------------------------------------- structure
std::int32_t nb_atomax;
std::int32_t raj_ato;
std::int32_t raj_ato_fichier;
std::int32_t nb_invisi;
std::int32_t raj_liai;
std::int32_t nb_liai;
std::int32_t nb_site;
std::int32_t nb_voisins;
float dist_centre;
float tolerance_voisins;
std::int32_t tolerance_en_pourcentage;
float tolerance_centre;

// ---------------------------------------------------------------- view
std::int32_t phi;
std::int32_t teta;
std::int32_t zoompos;
std::int32_t zoom;
float rapport;
std::int32_t gappos;
std::int32_t HTrans, VTrans;
std::int32_t nb_mail;
std::int32_t eclat;
char type_aff;
std::int32_t moderepresentation;
std::int32_t couleurdufond;
std::int32_t drap_stereo;
std::int32_t drap_symb;
std::int32_t drap_cote;
std::int32_t Translation;
std::int32_t anglerotation;
std::int32_t nbimages;
std::int32_t drap_animhoriz;
std::int32_t drap_animvert;

// ---------------------------------------------------------------- process flags
std::int32_t drap_saisie;
std::int32_t drap_nouv_struct;
std::int32_t drap_chang_vue;
std::int32_t drap_chang_nb_mail;
std::int32_t drap_chang_zoom;
std::int32_t drap_prem;
std::int32_t abortflag;
std::int32_t drap_plan, drap_rang, drap_fam_plan, drap_site, drap_coord;

// ---------------------------------------------------------------- per-feature state
std::int32_t h, k, l, t;
float u, v, w;
std::int32_t tu, tv, tw;
std::int32_t drap_coup;
std::int32_t drap_indr;
std::int32_t nb_ato_sur_plan;
std::int32_t nb_inter_axe;
// Slots start at 1, so 11 entries hold a section of at most 10 vertices; xmf, ymf and zmf have the
// same limit for each plane.
float xm[11], ym[11], zm[11];
std::int32_t nb_plan;
std::int32_t t_fam[NB_MAX_PLANS_FAMILLE + 1];
std::int32_t h_fam, k_fam, l_fam;
std::int32_t nb_inter[NB_MAX_PLANS_FAMILLE + 1];
std::int32_t tmin, tmax;
float xmf[NB_MAX_PLANS_FAMILLE + 1][11], ymf[NB_MAX_PLANS_FAMILLE + 1][11], zmf[NB_MAX_PLANS_FAMILLE + 1][11];
float xob, yob, zob;
// Slots 0..50 with the last repeating slot 0: nb_sommet may reach 50, which leaves 50 distinct
// corners for a closed polygon.
PfPoint sommet[NB_MAX_SOMMET + 1];
std::int32_t nb_sommet;
std::int32_t inde[2];
std::int32_t type_voisin;
std::int32_t centre_ref;
svoisin ind_env_ref[NB_MAX_ENV + 1];
std::int32_t nb_voisins_ref;
std::int32_t Completer_Site;
std::int32_t ajout_ato;
std::int32_t mem_coul;
std::int32_t drap_ajout;
std::int32_t drap_at;
std::int32_t choixcouleur;
std::int32_t couleurchoisie;
std::int32_t couleurprec;
std::int32_t CurCoul;
std::int32_t NouvCoul;
std::int32_t FenCour, FenPrec;
float NouveauRayon;
float NouvelleDistance;
std::int32_t nbimagestemp, anglerotationtemp, drap_animhoriztemp, drap_animverttemp;
std::int32_t EffaceMenus;
std::int32_t xOrigine, yOrigine, tailleX, tailleY;
HBROSSE Palette[8][32];
HPALETTE CurPal;
PfCouleur* LogPal;
snatinfo NatInfo;

// ---------------------------------------------------------------- projection pipeline
float cosAlph, cosBet, cosGam, sinAlph, sinBet, sinGam;
float cosGamE, sinGamE;
float dist_cartesien;
float dx, dy, dz;
float cosPhi, sinPhi, cosTeta, sinTeta;
float cosTetasinPhi, sinTetasinPhi, cosPhicosTeta, sinTetacosPhi;
// Cosine 1 and sine 0 are a turn by nothing, so a projection made before initvar() already has a
// neutral eye.
float cosOeil = 1.0f, sinOeil;
std::int32_t R;
float projec_sur_cartesien;
// The macro of DECLAR.h applies here too: this defines y0_ecran, the name its extern declaration
// gives to the linker.
float x0, y0;
std::int32_t ymax;
float cte;
float CoefLargLiai;

// ---------------------------------------------------------------- windows and texts
void* hInst;
HFEN hwnd;
HFEN hwnddraw;
HFEN PleinEcran;
HFEN TempFen;
HFEN Cadre1, Cadre2, Cadre3, Cadre4;
HFEN hwndRotation, hwndTranslation, AffVerti, AffHoriz, hwndphi, hwndteta;
HFEN hwndscale, hwndscalename, hwndscaleval, hwndgap, hwndgapname, hwndgapval;
std::int32_t longe, hauteur;
std::int32_t x1fen1, y1fen1;
std::int32_t x2fen1, y2fen1;
PfPoint cadrebitmap[5];
HSURF hdcmem;
HSURF hbitmapmem, hbitmapsave;
char Libelle[TAILLE_LIBELLE];
char Buff[TAILLE_BUFF];
char buf[TAILLE_BUFF];
char Chaine[TAILLE_CHAINE];
std::int32_t bHelp, TestF1;

// ---------------------------------------------------------------- lifecycle

namespace {

// The global memory of the platform, zero-filled; `rang_alloc` counts the
// allocations of one call of Allocations.
void* allouer(std::size_t nombre, std::size_t taille, int& rang_alloc) {
    ++rang_alloc;
    return PfAllouer(nombre, taille);
}

// Takes the pointer by reference so that the global itself becomes null, and no address of
// released memory stays behind in it.
template <typename T>
void liberer(T*& table) {
    PfLibererMemoire(table);
    table = nullptr;
}

}  // namespace

namespace {
// A high-water mark that spares LibererLiens a walk over up to 100000 entries. It only rises
// between two calls of LibererLiens, which puts it back to 0.
int g_dernier_avec_liens = 0;  // highest entry of atom given a list since LibererLiens
}  // namespace

// Calls with 5, 27, then 12 leave the mark at 27. An entry above the mark is not visited by
// LibererLiens, so a list made there without this call would never be freed.
void NoterListeLiens(int i) {
    if (i > g_dernier_avec_liens) g_dernier_avec_liens = i > NB_MAX_ATOM ? NB_MAX_ATOM : i;
}

void LibererLiens() {
    // Covers a call before the table exists, as when Allocations fails on motif and LibereMemoire
    // runs.
    if (atom == nullptr) return;
    // The mark is kept below the table's present size: with a mark of 27, a size of 1024 gives 27
    // and a size of 20 gives 19, the last entry that exists.
    const int dernier = g_dernier_avec_liens < atom.taille() ? g_dernier_avec_liens : atom.taille() - 1;
    g_dernier_avec_liens = 0;
    for (int i = 1; i <= dernier; ++i) {
        slien* p = atom[i].pt_lien;
        while (p != nullptr) {
            // The link is read before the cell is freed, since p->suiv is gone afterwards.
            slien* suivant = p->suiv;
            // Cells go back through std::free, so whoever builds a list must take them from
            // std::malloc or std::calloc, not from new.
            std::free(p);
            p = suivant;
        }
        // Without this the entry would still head freed cells, and the next walk over it would
        // free them twice.
        atom[i].pt_lien = nullptr;
    }
}

// Keeps the sum within 0..NB_MAX_ATOM: 99990 generated and 20 added atoms give 100000, not 100010.
// A result of 0 makes a loop from 1 do nothing.
int dernier_atome() {
    const int n = nb_atomax + raj_ato;
    if (n > NB_MAX_ATOM) return NB_MAX_ATOM;
    return n < 0 ? 0 : n;
}

namespace {
// Shared body of the five Reserver functions. A request beyond the capacity is cut to it and can
// still return 1: asking 2600 of motif reserves 2500. A result of 1 therefore does not prove that
// dernier fits; the caller must compare it with the capacity itself.
template <typename T>
int reserver(TableExtensible<T>& table, int dernier, int message, HFEN proprietaire) {
    if (table.assurer(dernier < table.capacite() ? dernier : table.capacite())) return 1;
    // The message names the number asked for, before any cut to the capacity.
    AfficherMessageFormat(proprietaire, message, STYLE_ALERTE, dernier);
    return 0;
}
}  // namespace

int ReserverAtomes(int dernier, HFEN proprietaire) { return reserver(atom, dernier, 4200, proprietaire); }
int ReserverMotif(int dernier, HFEN proprietaire) { return reserver(motif, dernier, 4201, proprietaire); }
// Grows liai, the bonds added by the user; tabliai, the bonds of the frame, is not reserved by any
// of these functions.
int ReserverLiaisons(int dernier, HFEN proprietaire) { return reserver(liai, dernier, 4202, proprietaire); }
int ReserverSites(int dernier, HFEN proprietaire) { return reserver(site, dernier, 4203, proprietaire); }
int ReserverEffaces(int dernier, HFEN proprietaire) { return reserver(invisi, dernier, 4204, proprietaire); }

// The && chain stops at the first failure, leaving the later tables unallocated. Call
// LibereMemoire before calling this again: ind, ind_rang and indice are simply overwritten, and
// their earlier blocks would be lost.
int Allocations() {
    int rang_alloc = 0;
    // The order is the one the failure report relies on (first failure stops).
    bool ok = (++rang_alloc, motif.allouer())
        && (++rang_alloc, motiftemp.allouer())
        && (++rang_alloc, atom.allouer())
        && (++rang_alloc, tabliai.allouer())
        && (++rang_alloc, liai.allouer())
        && (++rang_alloc, site.allouer())
        && (ind = static_cast<std::int32_t*>(allouer(NB_MAX_IND + 1, sizeof(std::int32_t), rang_alloc))) != nullptr
        && (ind_rang = static_cast<std::int32_t*>(allouer(NB_MAX_IND + 1, sizeof(std::int32_t), rang_alloc))) != nullptr
        && (indice = static_cast<std::int32_t*>(allouer(NB_MAX_IND + 1, sizeof(std::int32_t), rang_alloc))) != nullptr
        && (++rang_alloc, invisi.allouer());
    if (!ok) {
        // Nothing half-allocated is kept: the program ends right after this.
        LibereMemoire();
        // Shown after the release, so the tables are already gone while the message is up.
        AfficherMessage(nullptr, 3070, STYLE_ALERTE);
        return 0;
    }
    return 1;
}

// Resets scalars and the two texts only. Table contents and storage are left alone, as are the
// plane and row indices, the polygon and the window handles.
void initvar() {
    n_res = 0;
    drap_rel = 0;
    a = b = c = 9.0f;
    // Exactly 90, for which Maille takes a cosine of exactly 0.
    Alpha = Beta = Gamma = 90;
    nom_reseau[0] = '\0';
    mode[0] = '\0';
    // Not a centring letter: TranslationsCentrage finds no translation for it, so ReseauCourant
    // gives one node per cell, as for 'P'.
    mode_reseau = 0;
    // Not derived from the edges here: it stays 0 until computed, although a cell of 9 x 9 x 9 has
    // a volume of 729.
    volume = 0.0f;

    nbato_motif = 1;
    raj_ato_motif = 0;
    numatomes = 1;
    numtemp = 0;
    nb_saisi = 0;
    nb_ato_motiftemp = 0;
    numatomestemp = 0;

    nb_atomax = 0;
    raj_ato = 0;
    raj_ato_fichier = 0;
    nb_invisi = 0;
    raj_liai = 0;
    nb_liai = 0;
    nb_site = 0;
    nb_voisins = 0;
    dist_centre = 0.0f;
    tolerance_voisins = TOLERANCE_VOISIN;
    tolerance_en_pourcentage = 0;
    // Equal to tolerance_voisins because the percentage mode is off, so no conversion to the
    // length unit is needed.
    tolerance_centre = TOLERANCE_VOISIN;
    // 0 can mean "no centre" because atoms are numbered from 1.
    centre_ref = 0;
    nb_voisins_ref = 0;
    Completer_Site = 0;
    ajout_ato = 0;

    phi = 15;
    teta = 25;
    zoompos = 100;
    // Agrees with the rule trunc(zoompos x rapport): 100 x 0.0 is 0 until a fit factor is
    // computed.
    zoom = 0;
    rapport = 0.0f;
    gappos = 100;
    HTrans = VTrans = 0;
    nb_mail = 0;
    // This is a divisor, so it must be given a value from 1 to 5 before radii are divided by it.
    eclat = 0;
    type_aff = 'E';
    moderepresentation = 2;
    couleurdufond = 6;
    drap_stereo = 0;
    // Set together with sinOeil, so that a turn left by a stereoscopic view does not survive the
    // reset.
    cosOeil = 1.0f;
    sinOeil = 0.0f;
    drap_symb = 0;
    drap_cote = 0;
    Translation = 0;
    anglerotation = 360;
    nbimages = 10;
    drap_animhoriz = 0;
    drap_animvert = 1;

    drap_saisie = 0;
    drap_nouv_struct = 0;
    drap_chang_vue = 0;
    drap_chang_nb_mail = 0;
    drap_chang_zoom = 0;
    drap_prem = 0;
    abortflag = 0;
    drap_plan = drap_rang = drap_fam_plan = drap_site = drap_coord = 0;

    FenCour = FenPrec = 123;
    bHelp = TestF1 = 0;
}

// Also cleans up after a failed Allocations, when only the first tables exist. The counts
// nb_atomax, raj_ato and raj_liai keep their values, so dernier_atome() may still be positive once
// atom is released.
void LibereMemoire() {
    // Must come before atom.liberer(): the heads of the lists are stored in the atom entries, and
    // the cells could not be reached afterwards.
    LibererLiens();
    liberer(atom_rajoute);
    // Cleared along with atom_rajoute, so that the flag does not announce file atoms in a null
    // table.
    raj_ato_fichier = 0;
    motif.liberer();
    motiftemp.liberer();
    atom.liberer();
    tabliai.liberer();
    liai.liberer();
    site.liberer();
    invisi.liberer();
    liberer(ind);
    liberer(ind_rang);
    liberer(indice);
}
