// The menu "E&xercices": a random question on the structure shown, a sheet
// of exercises worked through in order, the student's results saved and a
// results file read back beside the right answers, the exam mode of a
// sheet. The questions, the checking and the files are EXERCICES.cpp's;
// this file shows the question in the 3D view (the plane or the row drawn
// by PLAN2 and RANGEE, the designated atoms marked as a designation marks
// them) and asks in the dialogs "EXERCICEGENRE", "EXERCICE" and
// "RESULTATSEXERCICES".
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "DECLAR.h"
#include "CIF.h"
#include "CREATION.h"
#include "DIVERS.h"
#include "EXERCICES.h"
#include "Gesfic3.h"
#include "IO.h"
#include "MESSAGES.h"
#include "MODIF.h"
#include "PLAN2.h"
#include "RANGEE.h"
#include "TEXTE.h"
#include "VISU2.h"
#include "VISU2_scene.h"

namespace {

constexpr int ID_HASARD = 1901, ID_FEUILLE = 1902, ID_ENREGISTRER = 1903, ID_RESULTATS = 1904, ID_EXAMEN = 1905;

// Controls of "EXERCICEGENRE".
constexpr int ID_LISTE_GENRES = 101;
// Controls of "EXERCICE": the progress line (the panel of a sheet), the
// statement, the answer, the hint of the second try, "Passer" (2) and
// "Arrêter la feuille" (3).
constexpr int ID_PROGRES = 100, ID_ENONCE = 101, ID_REPONSE = 102, ID_RETOUR = 103, ID_ARRETER = 3;
// Controls of "RESULTATSEXERCICES".
constexpr int ID_ENTETE_RESULTATS = 100, ID_LISTE_RESULTATS = 101;

constexpr int MSG_GENRES = 3720, MSG_TOUS = 3798, MSG_JUSTE = 3772, MSG_FAUX = 3773, MSG_ENCORE_FAUX = 3774,
              MSG_ENREGISTREE = 3779, MSG_IMPOSSIBLE = 3780, MSG_PROGRES = 3781, MSG_PROGRES_EXAMEN = 3782,
              MSG_FIN = 3783, MSG_FIN_EXAMEN = 3784, MSG_FEUILLE_REFUSEE = 3785, MSG_STRUCTURE_ILLISIBLE = 3789,
              MSG_SANS_ATOME = 3791, MSG_QUESTION_IMPOSSIBLE = 3792, MSG_SOMME_FAUSSE = 3795,
              MSG_PAS_DES_RESULTATS = 3796, MSG_EXAMEN = 3797, MSG_FILTRE = 3799;

// Largest sheet or results file read (bytes).
constexpr long TAILLE_MAX_FEUILLE = 1 << 20;

std::uint32_t g_graine = 0;
int g_choix_genre = 0;  // line of the kind list last chosen (0: any kind)

// The sheet being worked through (or worked through last).
struct Seance {
    int ouverte = 0;
    std::string chemin, nom;
    Feuille feuille;
    std::vector<ReponseEleve> reponses;
    std::uint32_t debut = 0, fin = 0;  // PfTicks
};
Seance g_seance;

// ---------------------------------------------------------------- the worked answer in the view

// Half the side of the mark of an intersection, window pixels.
constexpr int DEMI_MARQUE_INTERSECTION = 5;

// Bitmap pixel of a reduced point, as the atoms' pixels are made: to
// cartesian, moved by the offset that centres the displayed cells (the one
// the atoms carry, read on atom 1), projected, to pixels.
void pixel_reduit(double xr, double yr, double zr, std::int32_t* xec, std::int32_t* yec) {
    float x1, y1, z1;
    res_a_cartesien(atom[1].xr, atom[1].yr, atom[1].zr, &x1, &y1, &z1);
    float xc, yc, zc;
    res_a_cartesien((float)xr, (float)yr, (float)zr, &xc, &yc, &zc);
    xc += atom[1].xc - x1;
    yc += atom[1].yc - y1;
    zc += atom[1].zc - z1;
    float xp, yp, profondeur;
    cartesien_a_proj(xc, yc, zc, &xp, &yp, &profondeur);
    projection_a_ecran(xp, yp, xec, yec);
}

// The intersections of the drawn plane with the axes, marked in red on the
// drawing window with their value in cell units ("1/2"): they stay until the
// picture is drawn again.
void marquer_intersections(const Exercice& e) {
    HSURF s = hwnddraw ? PfSurfaceFenetre(hwnddraw) : nullptr;
    if (!s) return;
    HCRAYON crayon = PfCreerCrayon(PF_RGB(0, 0, 0));
    HBROSSE brosse = PfCreerBrosse(PF_RGB(255, 0, 0));
    HCRAYON crayon_avant = PfChoisirCrayon(s, crayon);
    HBROSSE brosse_avant = PfChoisirBrosse(s, brosse);
    PfFondTransparent(s, 1);
    const PfCouleur texte_avant = PfCouleurTexte(s, PF_RGB(255, 0, 0));
    for (int axe = 0; axe < 3; ++axe) {
        if (e.indices[axe] == 0) continue;
        double p[3] = {0.0, 0.0, 0.0};
        p[axe] = (double)e.t / e.indices[axe];
        std::int32_t xec, yec;
        pixel_reduit(p[0], p[1], p[2], &xec, &yec);
        const int x = xec - OrigineVueX(), y = yec - OrigineVueY();
        PfEllipse(s, x - DEMI_MARQUE_INTERSECTION, y - DEMI_MARQUE_INTERSECTION, x + DEMI_MARQUE_INTERSECTION,
                  y + DEMI_MARQUE_INTERSECTION);
        const std::string t = TexteFraction(e.t, e.indices[axe]);
        PfTexte(s, x + DEMI_MARQUE_INTERSECTION + 2, y - DEMI_MARQUE_INTERSECTION - 14, t.c_str(), (int)t.size());
    }
    PfCouleurTexte(s, texte_avant);
    PfChoisirBrosse(s, brosse_avant);
    PfChoisirCrayon(s, crayon_avant);
    PfDetruireObjet(brosse);
    PfDetruireObjet(crayon);
    PfLibererSurface(hwnddraw, s);
}

// The atoms a count of the cell counts: those of the displayed cells inside
// the conventional cell [0, 1]^3 (faces, edges and corners included), marked
// as a designation marks them.
void marquer_atomes_de_la_maille() {
    std::int32_t liste[NB_MAX_DESIGNATION + 1] = {};
    int n = 0;
    const float bord = 1e-4f;
    for (int i = 1; i <= dernier_atome() && n < NB_MAX_DESIGNATION; ++i) {
        const satome& at = atom[i];
        if (!atome_affiche(i) || EstFictif(motif[at.typ])) continue;
        if (at.xr < -bord || at.xr > 1 + bord || at.yr < -bord || at.yr > 1 + bord || at.zr < -bord || at.zr > 1 + bord)
            continue;
        liste[++n] = i;
    }
    marquer_designation(liste, n);
}

void montrer_solution(const Exercice& e) {
    if (e.genre == EX_PLAN) marquer_intersections(e);
    if (e.genre == EX_ATOMES_MAILLE) marquer_atomes_de_la_maille();
}

// ---------------------------------------------------------------- the question dialog

struct QuestionPosee {
    const Exercice* exercice;
    int examen;
    std::string progres;
    ReponseEleve* reponse;
    int essais;
    int feuille;  // 1 when "Arrêter la feuille" means something
};
QuestionPosee* g_question = nullptr;

int proc_exercice(HFEN dlg, unsigned message, PfParam wParam, PfParam) {
    QuestionPosee* q = g_question;
    if (message == PF_INIT_DIALOGUE) {
        PfDefinirTexteControle(dlg, ID_PROGRES, q->progres.c_str());
        PfDefinirTexteControle(dlg, ID_ENONCE, EnonceExercice(*q->exercice).c_str());
        PfDefinirTexteControle(dlg, ID_RETOUR, "");
        PfActiverControle(dlg, ID_ARRETER, q->feuille);
        PfLimiterTexte(dlg, ID_REPONSE, 60);
        PfFocusControle(dlg, ID_REPONSE);
        return 0;
    }
    if (message != PF_COMMANDE || PF_HAUT(wParam) != PF_BN_CLIC) return 0;
    const int id = PF_BAS(wParam);
    if (id == 2 || id == ID_ARRETER) {
        PfFinDialogue(dlg, id);
        return 1;
    }
    if (id != 1) return 0;
    char saisie[128];
    PfTexteControle(dlg, ID_REPONSE, saisie, sizeof saisie);
    std::string raison;
    const int verdict = VerifierReponse(*q->exercice, saisie, &raison);
    if (verdict == VERDICT_ILLISIBLE) {
        // An answer that cannot be read costs no try.
        PfBoiteMessage(dlg, raison.c_str(), "", STYLE_REFUS);
        PfFocusControle(dlg, ID_REPONSE);
        return 1;
    }
    q->reponse->saisies.push_back(saisie);
    q->reponse->repondu = 1;
    q->reponse->juste = verdict == VERDICT_JUSTE;
    ++q->essais;
    if (q->examen) {
        AfficherInformation(dlg, TexteMessage(MSG_ENREGISTREE).c_str());
        PfFinDialogue(dlg, 1);
    } else if (verdict == VERDICT_JUSTE) {
        AfficherInformation(dlg, TexteMessage(MSG_JUSTE).c_str());
        PfFinDialogue(dlg, 1);
    } else if (q->essais == 1) {
        std::string texte = TexteMessage(MSG_FAUX);
        if (!raison.empty()) texte += "\n" + raison;
        const std::string indice = IndiceExercice(*q->exercice);
        texte += "\n" + indice;
        PfBoiteMessage(dlg, texte.c_str(), "", PF_MB_OK | PF_MB_ICONE_ATTENTION | PF_MB_TACHE_MODALE);
        PfDefinirTexteControle(dlg, ID_RETOUR, indice.c_str());
        PfDefinirTexteControle(dlg, ID_REPONSE, "");
        PfFocusControle(dlg, ID_REPONSE);
    } else {
        const std::string texte = TexteMessage(MSG_ENCORE_FAUX) + "\n" + SolutionExercice(*q->exercice);
        montrer_solution(*q->exercice);
        AfficherInformation(dlg, texte.c_str());
        PfFinDialogue(dlg, 1);
    }
    return 1;
}

// The question in the 3D view: the plane or the row drawn, or the
// designated atoms marked on the picture.
void montrer(const Exercice& e) {
    if (e.genre == EX_PLAN) {
        montrer_plan_indices(e.indices[0], e.indices[1], e.indices[2], e.t);
        MenusPlanRangee();
    } else if (e.genre == EX_RANGEE) {
        montrer_rangee_atomes(e.atomes[0], e.atomes[1]);
        MenusPlanRangee();
    } else if (e.nb_atomes > 0) {
        ReAffichage();
        std::int32_t liste[NB_MAX_IND + 1] = {};
        for (int s = 0; s < e.nb_atomes; ++s) liste[s + 1] = e.atomes[s];
        marquer_designation(liste, e.nb_atomes);
    }
}

// Asks one question: 1 answered (right or wrong), 2 passed, 3 the sheet stopped.
int poser(const Exercice& e, int examen, const std::string& progres, ReponseEleve* r, int feuille) {
    montrer(e);
    QuestionPosee q{&e, examen, progres, r, 0, feuille};
    QuestionPosee* avant = g_question;
    g_question = &q;
    const int resultat = PfDialogueModal("EXERCICE", hwnd, proc_exercice, 0);
    g_question = avant;
    if (e.nb_atomes > 0 && e.genre != EX_RANGEE) ReAffichage();
    return resultat;
}

// ---------------------------------------------------------------- a random question

int proc_genre(HFEN dlg, unsigned message, PfParam wParam, PfParam) {
    if (message == PF_INIT_DIALOGUE) {
        PfListeAjouter(dlg, ID_LISTE_GENRES, TexteMessage(MSG_TOUS).c_str());
        for (int g = 0; g < NB_GENRES_EXERCICE; ++g) PfListeAjouter(dlg, ID_LISTE_GENRES, TexteMessage(MSG_GENRES + g).c_str());
        PfListeSelectionner(dlg, ID_LISTE_GENRES, g_choix_genre);
        return 1;
    }
    if (message != PF_COMMANDE) return 0;
    const int id = PF_BAS(wParam);
    if (id == 1 || (id == ID_LISTE_GENRES && PF_HAUT(wParam) == PF_LBN_DOUBLECLIC)) {
        const int choix = PfListeCourant(dlg, ID_LISTE_GENRES);
        PfFinDialogue(dlg, (choix < 0 ? 0 : choix) + 1);
        return 1;
    }
    if (id == 2) {
        PfFinDialogue(dlg, 0);
        return 1;
    }
    return 0;
}

void exercice_au_hasard() {
    if (!verifier_etat()) return;
    const int choix = PfDialogueModal("EXERCICEGENRE", hwnd, proc_genre, 0);
    if (choix <= 0) return;
    g_choix_genre = choix - 1;
    if (g_graine == 0) g_graine = PfTicks() | 1u;
    Exercice e;
    if (!TirerExercice(g_choix_genre - 1, &g_graine, &e)) {
        AfficherMessage(hwnd, MSG_IMPOSSIBLE, STYLE_REFUS);
        return;
    }
    ReponseEleve r;
    poser(e, 0, "", &r, 0);
}

// ---------------------------------------------------------------- sheets

std::string dossier_de(const std::string& chemin) {
    const std::size_t p = chemin.rfind('/');
    return p == std::string::npos ? std::string(".") : chemin.substr(0, p == 0 ? 1 : p);
}

std::string nom_de(const std::string& chemin) {
    const std::size_t p = chemin.rfind('/');
    return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

std::string dossier_exemples() {
    char d[1024];
    const int n = PfDossierProgramme(d, sizeof d);
    return n > 0 ? std::string(d, (std::size_t)n) + "/exemples" : std::string();
}

// The structure a sheet names: a file beside the sheet, else in the folder
// above it (the sample sheets lie in a folder of the samples), else a sample.
std::string chemin_structure(const std::string& dossier_feuille, const std::string& nom) {
    std::error_code err;
    const std::filesystem::path dossier = std::filesystem::absolute(dossier_feuille, err).lexically_normal();
    for (const std::filesystem::path& d : {dossier, dossier.parent_path(), std::filesystem::path(dossier_exemples())}) {
        const std::filesystem::path p = d / nom;
        if (!d.empty() && std::filesystem::is_regular_file(p, err)) return p.lexically_normal().string();
    }
    return "";
}

// Opens a structure of a sheet unless it is the one shown: a structure file
// as "&Ouvrir" opens it, a CIF file as "&Importer un fichier CIF..." imports
// it (with its summary).
std::string g_structure_ouverte;
int ouvrir_structure(const std::string& chemin) {
    if (chemin == g_structure_ouverte && drap_saisie) return 1;
    g_structure_ouverte.clear();
    if (chemin.empty()) return 0;
    if (EstFichierCif(chemin.c_str()) ? !ImporterCif(chemin.c_str()) : !OuvrirStructure(chemin.c_str())) return 0;
    g_structure_ouverte = chemin;
    return 1;
}

// The structure shown before a sheet replaced it, kept to be given back when
// the sheet is refused once its structures were read: its file's text (the
// program reads back whatever it writes), its name, folder, unsaved state
// and the file last chosen.
struct StructureGardee {
    int gardee = 0;
    std::string texte, libelle, dossier, fichier, titre_fichier;
    int modifiee = 0;
};
StructureGardee garder_structure() {
    StructureGardee g;
    if (!drap_saisie) return g;
    g.gardee = 1;
    g.texte = TexteStructure(Libelle);
    g.libelle = Libelle;
    g.dossier = DossierCourant();
    g.fichier = szFileName;
    g.titre_fichier = szTitleName;
    g.modifiee = StructureModifiee();
    return g;
}
void rendre_structure(const StructureGardee& g) {
    g_structure_ouverte.clear();
    if (!g.gardee) return;
    char dossier[1024];
    if (PfDossierDonnees(dossier, sizeof dossier) <= 0) return;
    const std::string chemin = std::string(dossier) + "/exercices_structure_rendue.TXT";
    if (EcrireFichierAtomique(chemin.c_str(), g.texte, nullptr) != ECRITURE_FAITE) return;
    const int lue = OuvrirStructure(chemin.c_str());
    std::error_code err;
    std::filesystem::remove(chemin, err);
    if (!lue) return;
    FormaterTexte(Libelle, sizeof Libelle, "%s", g.libelle.c_str());
    FormaterTexte(szFileName, sizeof szFileName, "%s", g.fichier.c_str());
    FormaterTexte(szTitleName, sizeof szTitleName, "%s", g.titre_fichier.c_str());
    RetablirDossier(g.dossier);
    MetAJourTitre();
    if (g.modifiee) MarquerModifiee();
}

// Each question of the sheet on its structure: its atoms found, its answer
// computable, its plane drawable. Returns 0 after the box naming the line.
int verifier_feuille(const std::string& nom, const std::string& dossier, Feuille* f) {
    for (QuestionFeuille& q : f->questions) {
        auto refus = [&](const std::string& raison) {
            AfficherMessageEntier(hwnd, MSG_FEUILLE_REFUSEE, STYLE_REFUS, nom.c_str(), q.ligne, raison.c_str());
            return 0;
        };
        const std::string chemin = chemin_structure(dossier, q.structure);
        if (chemin.empty()) return refus(FormaterMessage(MSG_STRUCTURE_ILLISIBLE, q.structure.c_str()));
        if (!ouvrir_structure(chemin)) return refus(FormaterMessage(MSG_STRUCTURE_ILLISIBLE, q.structure.c_str()));
        if (!ResoudreAtomes(&q.exercice)) return refus(TexteMessage(MSG_SANS_ATOME));
        Solution s;
        float x[11], y[11], z[11];
        if (!CalculerSolution(q.exercice, &s) ||
            (q.exercice.genre == EX_PLAN && intersection_plan_axes(q.exercice.indices[0], q.exercice.indices[1],
                                                                   q.exercice.indices[2], q.exercice.t, x, y, z) < 3))
            return refus(TexteMessage(MSG_QUESTION_IMPOSSIBLE));
    }
    return 1;
}

void menus_exercices() {
    ActiverCommande(ID_ENREGISTRER, g_seance.ouverte ? PF_MENU_ACTIF : PF_MENU_GRISE);
    // The exam mode is the sheet's: the item tells it, enabled and checked
    // while an exam sheet is open.
    ActiverCommande(ID_EXAMEN, g_seance.ouverte && g_seance.feuille.examen ? PF_MENU_ACTIF : PF_MENU_GRISE);
    if (HMENU_PF menu = PfMenuFenetre(hwnd)) PfCocherMenu(menu, ID_EXAMEN, g_seance.ouverte && g_seance.feuille.examen);
}

int choisir_fichier(bool enregistrer, char* chemin, int taille, const std::string& dossier) {
    const std::string filtres = TexteMessage(MSG_FILTRE) + '\0' + "*.txt" + '\0' + TexteMessage(3935) + '\0' +
                                "*.*" + '\0' + '\0';
    PfDialogueFichier d{};
    d.proprietaire = hwnd;
    d.filtres = filtres.c_str();
    d.filtre = 1;
    d.dossier = dossier.empty() ? nullptr : dossier.c_str();
    d.titre = nullptr;
    d.chemin = chemin;
    d.taille = taille;
    const std::string avant = DossierCourant();
    const int choisi = enregistrer ? PfDialogueEnregistrer(&d) : PfDialogueOuvrir(&d);
    RetablirDossier(avant);
    return choisi && chemin[0] != '\0';
}

void ouvrir_feuille() {
    char chemin[1024] = "";
    // The sample sheets lie in a folder of their own among the samples.
    std::error_code err;
    std::string dossier_initial = dossier_exemples() + "/feuilles";
    if (!std::filesystem::is_directory(dossier_initial, err)) dossier_initial = dossier_exemples();
    if (!choisir_fichier(false, chemin, sizeof chemin, dossier_initial)) return;
    std::string texte;
    if (LireFichierEntier(chemin, TAILLE_MAX_FEUILLE, &texte) != LECTURE_FAITE) return;
    Seance s;
    s.chemin = chemin;
    s.nom = nom_de(chemin);
    int ligne = 0;
    std::string raison;
    if (!LireFeuille(texte, &s.feuille, &ligne, &raison)) {
        AfficherMessageEntier(hwnd, MSG_FEUILLE_REFUSEE, STYLE_REFUS, s.nom.c_str(), ligne, raison.c_str());
        return;
    }
    // The sheet replaces the structure shown: asked once for all of its own.
    if (!DemandeRemplacement()) return;
    g_structure_ouverte.clear();
    const std::string dossier = dossier_de(s.chemin);
    // A sheet refused gives the structure shown back.
    const StructureGardee gardee = garder_structure();
    if (!verifier_feuille(s.nom, dossier, &s.feuille)) {
        rendre_structure(gardee);
        return;
    }

    g_seance = s;
    g_seance.ouverte = 1;
    g_seance.reponses.assign(g_seance.feuille.questions.size(), ReponseEleve());
    g_seance.debut = PfTicks();
    menus_exercices();
    const Feuille& f = g_seance.feuille;
    const int n = (int)f.questions.size();
    int score = 0, total = 0;
    for (const QuestionFeuille& q : f.questions) total += q.exercice.points;
    for (int i = 0; i < n; ++i) {
        QuestionFeuille& q = g_seance.feuille.questions[(std::size_t)i];
        if (!ouvrir_structure(chemin_structure(dossier, q.structure)) || !ResoudreAtomes(&q.exercice)) break;
        const std::string progres = f.examen ? FormaterMessage(MSG_PROGRES_EXAMEN, f.titre.c_str(), i + 1, n)
                                             : FormaterMessage(MSG_PROGRES, f.titre.c_str(), i + 1, n, score, total);
        const int r = poser(q.exercice, f.examen, progres, &g_seance.reponses[(std::size_t)i], 1);
        score += PointsObtenus(q, g_seance.reponses[(std::size_t)i]);
        if (r == ID_ARRETER || r < 0) break;
    }
    g_seance.fin = PfTicks();
    const unsigned duree = (g_seance.fin - g_seance.debut) / 1000u;
    if (f.examen)
        AfficherInformation(hwnd, TexteMessage(MSG_FIN_EXAMEN).c_str());
    else
        AfficherInformation(hwnd, FormaterMessage(MSG_FIN, score, total, duree / 60u, duree % 60u).c_str());
}

// ---------------------------------------------------------------- results

void enregistrer_reponses() {
    if (!g_seance.ouverte) return;
    char chemin[1024] = "";
    std::string propose = g_seance.nom;
    const std::size_t p = propose.rfind('.');
    propose = (p == std::string::npos ? propose : propose.substr(0, p)) + "_reponses.txt";
    FormaterTexte(chemin, sizeof chemin, "%s/%s", dossier_de(g_seance.chemin).c_str(), propose.c_str());
    if (!choisir_fichier(true, chemin, sizeof chemin, "")) return;
    const std::uint32_t fin = g_seance.fin ? g_seance.fin : PfTicks();
    const std::string texte =
        TexteResultats(g_seance.nom, g_seance.feuille, g_seance.reponses, (fin - g_seance.debut) / 1000u);
    EcrireFichierSignale(chemin, texte);
}

std::vector<std::string> g_lignes_resultats;
std::string g_entete_resultats;

int proc_resultats(HFEN dlg, unsigned message, PfParam wParam, PfParam) {
    if (message == PF_INIT_DIALOGUE) {
        PfDefinirTexteControle(dlg, ID_ENTETE_RESULTATS, g_entete_resultats.c_str());
        for (const std::string& l : g_lignes_resultats) PfListeAjouter(dlg, ID_LISTE_RESULTATS, l.c_str());
        return 1;
    }
    if (message == PF_COMMANDE && PF_BAS(wParam) == 1) {
        PfFinDialogue(dlg, 1);
        return 1;
    }
    return 0;
}

void ouvrir_resultats() {
    char chemin[1024] = "";
    if (!choisir_fichier(false, chemin, sizeof chemin, "")) return;
    std::string texte;
    if (LireFichierEntier(chemin, TAILLE_MAX_FEUILLE, &texte) != LECTURE_FAITE) return;
    Resultats r;
    int ligne = 0;
    if (!LireResultats(texte, &r, &ligne)) {
        AfficherMessageEntier(hwnd, MSG_PAS_DES_RESULTATS, STYLE_REFUS, nom_de(chemin).c_str(), ligne);
        return;
    }
    if (r.examen && !(r.somme_presente && r.somme_juste)) AfficherMessage(hwnd, MSG_SOMME_FAUSSE, STYLE_ALERTE);
    // The right answers are computed again on each question's structure,
    // found beside the results file or among the samples.
    if (!DemandeRemplacement()) return;
    g_structure_ouverte.clear();
    const std::string dossier = dossier_de(chemin);
    g_lignes_resultats.clear();
    for (std::size_t i = 0; i < r.questions.size(); ++i) {
        QuestionFeuille& q = r.questions[i];
        std::string juste;
        if (ouvrir_structure(chemin_structure(dossier, q.structure)) && ResoudreAtomes(&q.exercice))
            juste = ReponseJuste(q.exercice);
        std::string eleve;
        for (const std::string& s : r.reponses[i].saisies) eleve += (eleve.empty() ? "" : " / ") + s;
        char l[400];
        FormaterTexte(l, sizeof l, "%2d  %-24s %-16s %d/%d", (int)i + 1, eleve.c_str(), juste.c_str(),
                      PointsObtenus(q, r.reponses[i]), q.exercice.points);
        g_lignes_resultats.push_back(l);
    }
    char entete[400];
    FormaterTexte(entete, sizeof entete, "%s  %d / %d  %u s", r.titre.c_str(), r.score, r.total, r.duree);
    g_entete_resultats = entete;
    PfDialogueModal("RESULTATSEXERCICES", hwnd, proc_resultats, 0);
}

}  // namespace

void DoExerciceChoice(PfParam wParam) {
    switch (PF_BAS(wParam)) {
        case ID_HASARD: exercice_au_hasard(); break;
        case ID_FEUILLE: ouvrir_feuille(); break;
        case ID_ENREGISTRER: enregistrer_reponses(); break;
        case ID_RESULTATS: ouvrir_resultats(); break;
        case ID_EXAMEN:
            if (g_seance.ouverte && g_seance.feuille.examen) AfficherInformation(hwnd, TexteMessage(MSG_EXAMEN).c_str());
            break;
        default: break;
    }
    menus_exercices();
}

void MenusExercices() { menus_exercices(); }
