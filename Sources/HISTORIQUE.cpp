// Undo and redo through snapshots of the structure (see HISTORIQUE.h).
#include "HISTORIQUE.h"

#include <deque>

#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "VISU2_scene.h"

namespace {

std::deque<std::string> g_annulables;     // oldest first
std::deque<std::string> g_retablissables; // the next to redo last

// The text without its first line: the file's name is no state.
std::string sans_nom(const std::string& texte) {
    const std::size_t fin = texte.find('\n');
    return fin == std::string::npos ? std::string() : texte.substr(fin + 1);
}

// The commands whose structure replaces the one shown (open, CIF import,
// a new relative or real structure, the file of the command line).
bool remplace_la_structure(int id) {
    return id == 1002 || id == 1014 || id == 999 || (id >= 1101 && id <= 1114) || (id >= 1201 && id <= 1214);
}

void empiler(std::deque<std::string>& pile, const std::string& texte) {
    pile.push_back(texte);
    while ((int)pile.size() > HISTORIQUE_MAX) pile.pop_front();
}

// Puts back `cible`, the current state going on `autre`.
void revenir(std::deque<std::string>& depuis, std::deque<std::string>& vers) {
    if (depuis.empty() || !drap_saisie) return;
    const std::string actuel = TexteEnregistrable();
    const std::string cible = depuis.back();
    if (!RestaurerStructure(cible, phi, teta, zoompos)) return;
    depuis.pop_back();
    empiler(vers, actuel);
}

}  // namespace

void HistoriqueVider() {
    g_annulables.clear();
    g_retablissables.clear();
}

int HistoriqueAnnulables() { return (int)g_annulables.size(); }
int HistoriqueRetablissables() { return (int)g_retablissables.size(); }

void HistoriqueApresCommande(int id, const std::string& avant) {
    if (id != ID_ANNULER && id != ID_RETABLIR) {
        const std::string apres = TexteEnregistrable();
        if (!drap_saisie) {
            HistoriqueVider();
        } else if (sans_nom(apres) != sans_nom(avant)) {
            if (remplace_la_structure(id) || avant.empty()) {
                HistoriqueVider();
            } else {
                empiler(g_annulables, avant);
                g_retablissables.clear();
            }
        }
    }
    MenusHistorique();
}

void Annuler() { revenir(g_annulables, g_retablissables); }

void Retablir() { revenir(g_retablissables, g_annulables); }

void ReafficherTousLesAtomes() {
    if (!drap_saisie || nb_invisi <= 0 || atom == nullptr) return;
    const int N = dernier_atome();
    for (int k = 1; k <= nb_invisi && k <= NB_MAX_INVISI; ++k)
        if (invisi[k] >= 1 && invisi[k] <= N) atom[invisi[k]].visi = 1;
    nb_invisi = 0;
    drap_chang_vue = 1;
    Affichage(1);
}

void MenusHistorique() {
    ActiverCommande(ID_ANNULER, drap_saisie && !g_annulables.empty() ? PF_MENU_ACTIF : PF_MENU_GRISE);
    ActiverCommande(ID_RETABLIR, drap_saisie && !g_retablissables.empty() ? PF_MENU_ACTIF : PF_MENU_GRISE);
    ActiverCommande(ID_REAFFICHER_ATOMES, drap_saisie && nb_invisi > 0 ? PF_MENU_ACTIF : PF_MENU_GRISE);
}
