// The File commands of CIF files (see CIF.h). The import reads the file
// into a copy (AnalyserCif) and puts it in place only once the checks of a
// typed structure have passed on it: the lattice rules (verifie_reseau),
// every atom (verifier_ato), the motif and atom tables' capacities. A
// refusal puts back every value the checks were run on. The export writes
// through the structure files' writer (EcrireFichierAtomique).
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CIF.h"
#include "BLOC.h"
#include "CP1252.h"
#include "CREATION.h"
#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "IO.h"
#include "MESSAGES.h"
#include "NATURES.h"
#include "REPRESEN.h"
#include "STEREO.h"
#include "SYMETRIE.h"
#include "TEXTE.h"
#include "VISU2_scene.h"
#include "WINMAIN3.h"

namespace {

// View of an imported structure: that of a new real structure.
constexpr int PHI_IMPORT = 15;
constexpr int TETA_IMPORT = 25;
constexpr int ZOOM_IMPORT = 90;
constexpr int ECLAT_IMPORT = 3;
// The structure's name in the title: a few words, never a paragraph.
constexpr std::size_t NOM_MAX = 60;

// A string-table text filled with printf-style arguments.
std::string formater(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formater(const char* format, ...) {
    char t[2000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(t, sizeof t, format, args);
    va_end(args);
    return t;
}

std::string nom_seul(const char* chemin) {
    const char* p = std::strrchr(chemin, '/');
    return p ? p + 1 : chemin;
}

// The refusal of a file: names it and the cause; a file problem, so the
// warning icon.
void refuser(const char* chemin, const std::string& cause) {
    std::string t = formater(TexteMessage(3360).c_str(), nom_seul(chemin).c_str(), cause.c_str());
    PfBoiteMessage(hwnd, t.c_str(), "", STYLE_ALERTE);
}

// Everything the checks and the construction read, as it was before the import.
struct EtatAvant {
    std::int32_t n_res, drap_rel, nbato_motif, raj_ato_motif, numatomes;
    double Alpha, Beta, Gamma;
    float a, b, c;
    char nom_reseau[TAILLE_NOM_RESEAU], mode[TAILLE_MODE], mode_reseau;
    std::vector<smotif> motif;  // the entries the motif table held
    std::int32_t type[NB_MAX_TYPE + 1];
};

void garder(EtatAvant& e) {
    e.n_res = n_res;
    e.drap_rel = drap_rel;
    e.a = a;
    e.b = b;
    e.c = c;
    e.Alpha = Alpha;
    e.Beta = Beta;
    e.Gamma = Gamma;
    e.nbato_motif = nbato_motif;
    e.raj_ato_motif = raj_ato_motif;
    e.numatomes = numatomes;
    std::memcpy(e.nom_reseau, nom_reseau, sizeof nom_reseau);
    std::memcpy(e.mode, mode, sizeof mode);
    e.mode_reseau = mode_reseau;
    e.motif.assign(motif.donnees(), motif.donnees() + motif.taille());
    std::memcpy(e.type, type, sizeof e.type);
}

void rendre(const EtatAvant& e) {
    n_res = e.n_res;
    drap_rel = e.drap_rel;
    a = e.a;
    b = e.b;
    c = e.c;
    Alpha = e.Alpha;
    Beta = e.Beta;
    Gamma = e.Gamma;
    nbato_motif = e.nbato_motif;
    raj_ato_motif = e.raj_ato_motif;
    numatomes = e.numatomes;
    std::memcpy(nom_reseau, e.nom_reseau, sizeof nom_reseau);
    std::memcpy(mode, e.mode, sizeof mode);
    mode_reseau = e.mode_reseau;
    // The entries the table gained meanwhile go back to what they were: blank.
    for (int i = 1; i < motif.taille(); ++i) motif[i] = i < (int)e.motif.size() ? e.motif[(std::size_t)i] : motif.vierge();
    std::memcpy(type, e.type, sizeof e.type);
}

// The structure's name as Libelle holds it: NOM_MAX bytes at most, cut
// between characters, no folder separator (Save writes under this name).
void nommer(const std::string& nom) {
    std::string n = nom;
    for (char& ch : n)
        if (ch == '/' || ch == '\\') ch = '-';
    if (n.size() > NOM_MAX) {
        n.resize(NOM_MAX);
        FinirUtf8(n.data());
        n.resize(std::strlen(n.c_str()));
    }
    if (n.empty()) n = TexteMessage(3101);
    std::snprintf(Libelle, TAILLE_LIBELLE, "%s", n.c_str());
}

std::string resume(const StructureCif& s) {
    std::string t = formater(TexteMessage(3380).c_str(), s.nom.c_str());
    if (s.numero_cristal > 0) {
        // The crystal's group as the search found it, and the file's when
        // it is another (a centred crystal written in P 1).
        char tolerance[32];
        FormaterTexte(tolerance, sizeof tolerance, "%.2f", SYMETRIE_TOLERANCE);
        t += "\n" + formater(TexteMessage(3381).c_str(), s.groupe_cristal.c_str(), s.numero_cristal);
        // A file's group outside gemmi's tables has no number: its name says
        // whether it is the crystal's.
        auto sans_blancs = [](std::string x) {
            x.erase(std::remove(x.begin(), x.end(), ' '), x.end());
            return x;
        };
        const bool autre = s.numero_groupe != 0 ? s.numero_groupe != s.numero_cristal
                                                : sans_blancs(s.groupe) != sans_blancs(s.groupe_cristal);
        if (autre) t += "\n" + formater(TexteMessage(3592).c_str(), s.groupe.c_str());
        t += "\n" + formater(TexteMessage(3589).c_str(), tolerance);
    } else {
        t += "\n" + formater(TexteMessage(3381).c_str(), s.groupe.c_str(), s.numero_groupe);
    }
    t += "\n" + formater(TexteMessage(3382).c_str(), nom_reseau);
    if (s.numero_cristal > 0) t += "\n" + TexteMessage(s.maille_cristal ? 3591 : 3590);
    t += "\n" + ((int)s.motif.size() == s.atomes_maille
                      ? formater(TexteMessage(3367).c_str(), s.atomes_maille)
                      : formater(TexteMessage(3383).c_str(), s.atomes_maille, (int)s.motif.size()));
    if (!s.transformation.empty()) t += "\n" + formater(TexteMessage(3384).c_str(), s.transformation.c_str());
    if (s.sites_partiels > 0) t += "\n" + formater(TexteMessage(3386).c_str(), s.sites_partiels, s.sites_minoritaires);
    if (s.sans_coordonnees > 0) t += "\n" + formater(TexteMessage(3387).c_str(), s.sans_coordonnees);
    if (!s.sans_type.empty()) t += "\n" + formater(TexteMessage(3388).c_str(), s.sans_type.c_str());
    return t;
}

// What the program would write of the structure placed, read back: the
// refusal when either export (the group and P 1) gives another cell or
// another number of atoms, else empty. A crystal whose symmetry is on the
// edge of the search's tolerance can be found in one group from the file's
// atoms and in another from the program's; the user would then export a
// crystal that comes back changed.
std::string relu_autrement() {
    complete_motif(mode_reseau);
    std::string refus;
    for (int p1 : {0, 1}) {
        StructureCif relu;
        const bool meme = AnalyserCif(TexteCif("", p1), &relu).empty() && relu.a == a && relu.b == b &&
                          relu.c == c && relu.Alpha == Alpha && relu.Beta == Beta && relu.Gamma == Gamma &&
                          relu.atomes_maille == nbato_motif + raj_ato_motif;
        if (!meme) {
            char tolerance[32];
            FormaterTexte(tolerance, sizeof tolerance, "%.2f", SYMETRIE_TOLERANCE);
            refus = formater(TexteMessage(3941).c_str(), tolerance);
            break;
        }
    }
    // The construction makes the centring copies again.
    raj_ato_motif = 0;
    return refus;
}

}  // namespace

void OublierConstructionPrecedente() {
    drap_site = drap_rang = drap_plan = drap_fam_plan = drap_coord = 0;
    nb_voisins = nb_invisi = raj_ato = raj_liai = nb_site = 0;
    if (atom_rajoute != nullptr) std::free(atom_rajoute);
    atom_rajoute = nullptr;
    raj_ato_fichier = 0;
    numatomes = 1;
}

std::string PlacerStructure(const StructureSaisie& saisie, const std::function<std::string()>& controle) {
    const int nbato = (int)saisie.atomes.size();
    if (nbato < 1 || nbato > NB_MAX_ATOMES_SAISIS) return formater(TexteMessage(3374).c_str(), nbato, NB_MAX_ATOMES_SAISIS);
    // The motif's room for the typed atoms, before anything is placed (the
    // checks reserve that of the copies).
    if (!motif.assurer(nbato + 1)) return FormaterMessage(4201, nbato);
    // The checks of a typed structure, on the shared state the dialogs
    // would have filled.
    EtatAvant* avant = new EtatAvant;
    garder(*avant);
    drap_rel = saisie.relatif ? 1 : 0;
    n_res = saisie.n_res;
    Set_param(n_res, nom_reseau);
    // Kept as a structure file keeps them, like the values typed in the
    // dialogs: a saved structure reopens as it was built.
    a = ValeurEnregistree((float)saisie.a);
    b = ValeurEnregistree((float)saisie.b);
    c = ValeurEnregistree((float)saisie.c);
    Alpha = AngleEnregistre(saisie.alpha);
    Beta = AngleEnregistre(saisie.beta);
    Gamma = AngleEnregistre(saisie.gamma);
    nbato_motif = nbato;
    raj_ato_motif = 0;
    for (int i = 1; i <= nbato; ++i) {
        smotif m = saisie.atomes[(std::size_t)i - 1];
        m.xr = CoordonneeEnregistree(m.xr);
        m.yr = CoordonneeEnregistree(m.yr);
        m.zr = CoordonneeEnregistree(m.zr);
        m.rayon = ValeurEnregistree(m.rayon);
        motif[i] = m;
    }
    std::string refus;
    if (!verifie_reseau(n_res, hwnd)) {
        refus = formater(TexteMessage(3375).c_str(), nom_reseau);
    } else {
        // A relative structure's atoms are checked in the layout of its
        // dialog (the lattice node first).
        const int deb = drap_rel ? 1 : 0;
        if (deb) DecalageDroite();
        for (int i = 1; i <= nbato && refus.empty(); ++i)
            if (verifier_ato(i + deb, nbato, hwnd) != 0) refus = formater(TexteMessage(3376).c_str(), i, motif[i + deb].nat);
        if (deb) DecalageGauche();
    }
    if (refus.empty()) {
        int entrees = 0;
        int generes = CompterAtomesGeneres(&motif[0], nbato, LettreCentrage(n_res), &entrees);
        if (generes > NB_MAX_ATOM) refus = formater(TexteMessage(3377).c_str(), generes, NB_MAX_ATOM);
    }
    if (refus.empty() && controle) refus = controle();
    if (!refus.empty()) rendre(*avant);
    delete avant;
    return refus;
}

int EstFichierCif(const char* chemin) {
    const std::size_t n = chemin ? std::strlen(chemin) : 0;
    if (n < 4) return 0;
    const char* fin = chemin + n - 4;
    return fin[0] == '.' && (fin[1] | 0x20) == 'c' && (fin[2] | 0x20) == 'i' && (fin[3] | 0x20) == 'f';
}

int ImporterCif(const char* chemin) {
    if (chemin == nullptr || chemin[0] == '\0' || motif == nullptr) {
        AfficherMessage(hwnd, 3085, STYLE_ALERTE);
        return 0;
    }
    std::string octets;
    const int lecture = LireFichierEntier(chemin, CIF_TAILLE_MAX, &octets);
    if (lecture == LECTURE_TROP_GRANDE) refuser(chemin, TexteMessage(3368));
    if (lecture != LECTURE_FAITE) return 0;
    StructureCif* s = new StructureCif;
    std::string cause = AnalyserCif(octets, s);
    if (cause.empty() && !ChargeNatures(nullptr, 0)) cause = TexteMessage(3389);
    if (!cause.empty()) {
        refuser(chemin, cause);
        delete s;
        return 0;
    }
    TypesCif(s);

    // The motif table holds the typed atoms and their centring copies.
    const float(*translations)[3];
    const int copies = TranslationsCentrage(LettreCentrage(s->n_res), &translations);
    const int nbato = (int)s->motif.size();
    const int plafond = copies == 0 ? NB_MAX_ATOMES_SAISIS : NB_MAX_MOTIF;
    if (nbato > NB_MAX_ATOMES_SAISIS || nbato * (1 + copies) > NB_MAX_MOTIF) {
        refuser(chemin, formater(TexteMessage(3374).c_str(), s->atomes_maille, plafond));
        delete s;
        return 0;
    }

    StructureSaisie saisie;
    saisie.n_res = s->n_res;
    saisie.relatif = 0;
    saisie.a = s->a;
    saisie.b = s->b;
    saisie.c = s->c;
    saisie.alpha = s->Alpha;
    saisie.beta = s->Beta;
    saisie.gamma = s->Gamma;
    for (const AtomeCif& at : s->motif) {
        smotif m{};
        m.xr = at.x;
        m.yr = at.y;
        m.zr = at.z;
        m.rayon = at.rayon;
        m.coul = at.coul;
        std::memcpy(m.nat, at.nat, TAILLE_NAT);
        saisie.atomes.push_back(m);
    }
    // The imported structure is shown in one cell: it is checked on the list
    // of that block, and the block shown stays when it is refused.
    const int nb_mail_avant = nb_mail;
    const Bloc bloc_avant = bloc_choisi;
    nb_mail = 1;
    const std::string refus = PlacerStructure(saisie, relu_autrement);
    if (!refus.empty()) {
        nb_mail = nb_mail_avant;
        bloc_choisi = bloc_avant;
        refuser(chemin, refus);
        delete s;
        return 0;
    }

    // A new structure: what belonged to the previous one goes.
    OublierConstructionPrecedente();
    drap_prem = 0;
    nb_mail = 1;
    type_aff = 'E';
    eclat = ECLAT_IMPORT;
    phi = PHI_IMPORT;
    teta = TETA_IMPORT;
    zoompos = ZOOM_IMPORT;
    HTrans = VTrans = 0;
    nommer(s->nom);

    SousCurseurAttente([] {
        PlacerCurseurs();
        if (hwndscale) PfDefilPosition(hwndscale, PF_BARRE_CONTROLE, zoompos);
        if (hwndscaleval) {
            FormaterTexte(Chaine, sizeof Chaine, "%d", zoompos);
            PfDefinirTitre(hwndscaleval, Chaine);
        }
        drap_saisie = 1;
        drap_nouv_struct = 1;
        Affichage(1);
        ActiverOptions();
        InitLeMenu(0);
        MetAJourTitre();
    });

    AfficherInformation(hwnd, resume(*s).c_str());
    delete s;
    return 1;
}

void DoImportCif() {
    StereoANormal();
    HMENU_PF menu = PfMenuFenetre(hwnd);
    const int structure_avant = drap_saisie;
    const int enregistrer_actif = menu != nullptr && !PfMenuGrise(menu, 1003);
    if (!Confirmation()) return;
    if (DialogueCif(0) && ImporterCif(szFichierCif)) return;
    // Cancelled or refused: the structure that was shown comes back with
    // its menu.
    if (structure_avant && drap_saisie) {
        Affichage(1);
        InitLeMenu(enregistrer_actif);
        ActiverOptions();
    }
}

void DoExportCif() {
    if (!drap_saisie) {
        AfficherMessage(hwnd, 3029, STYLE_REFUS);
        return;
    }
    // Relative lengths have no unit: a file for other programs needs one.
    if (drap_rel == 1) {
        AfficherMessage(hwnd, 3378, STYLE_REFUS);
        return;
    }
    const std::string refus = RefusExportCif();
    if (!refus.empty()) {
        AfficherMessageEntier(hwnd, 3595, STYLE_REFUS, refus.c_str());
        return;
    }
    int p1 = 0;
    if (!DialogueCif(1, &p1)) return;
    std::string nom = nom_seul(szFichierCif);
    std::size_t point = nom.rfind('.');
    std::string bloc = point == std::string::npos || point == 0 ? nom : nom.substr(0, point);
    EcrireFichierSignale(szFichierCif, TexteCif(bloc.c_str(), p1));
    ReAffichage();
}
