// Coordination sites and polyhedra (menu "&Site"): the neighbours of a
// designated atom, shell by shell or within a distance; the bonds from the
// centre to them and the coordination polyhedron, for one centre or for every
// equivalent centre (same motif atom) of the displayed cells; the site table;
// the completion of a site with the neighbours missing from the built block.
//
// The neighbours are those of the crystal: the places of every lattice
// translate of the motif (centring copies included, fictitious atoms left
// out) around the centre, wherever the built 2 x 2 x 2 block ends. A place is
// then looked up in the atom list; with "&Compléter Site" on, a missing one
// is created there.
//
// Distances are in the structure's length unit, measured with the cell
// metric (MESURE). Polyhedra and centre bonds are added bonds (liai).
// This module writes: inde, type_voisin, dist_centre, centre_ref,
// ind_env_ref, nb_voisins_ref, ind_env, nb_voisins, ajout_ato, mem_coul,
// Completer_Site, drap_site, drap_coord, site, nb_site, liai, raj_liai, and
// the atoms it creates after the others (raj_ato).
#pragma once

#include <vector>

#include "DECLAR.h"
#include "plateforme.h"

// The neighbour tolerance (tolerance_voisins, DECLAR) accepted by
// "&Tolérance des voisins...": in the length unit, or in percent of the
// first neighbour distance (both bounds included).
constexpr float TOLERANCE_SAISIE_MIN = 0.001f;
constexpr float TOLERANCE_SAISIE_MAX = 1.0f;
constexpr float POURCENTAGE_SAISIE_MIN = 0.1f;
constexpr float POURCENTAGE_SAISIE_MAX = 20.0f;
// 1 when valeur is a tolerance the command accepts, in percent when
// pourcentage is 1, else in the length unit (the dialog and the file reader
// both ask it).
int TolerancePermise(float valeur, int pourcentage);
// Two reduced positions closer than this on each axis are the same place.
constexpr float TOLERANCE_POSITION = 0.0005f;
// "No such distance" of the shell search.
constexpr float DISTANCE_AUCUNE = 32767.0f;
// Polyhedron edges: the pairs of neighbours at most 41 % longer than the
// shortest pair (the diagonals of a square, 1.414, are left out).
constexpr float TOLERANCE_ARETE = 0.41f;
// Centre bonds: the neighbours at most 30 % farther than the nearest.
constexpr float TOLERANCE_CENTRE = 0.3f;
// Distances accepted by "&A la distance ..." (both included).
constexpr float DISTANCE_SAISIE_MIN = 0.1f;
constexpr float DISTANCE_SAISIE_MAX = 100.0f;
// The completion creates atoms up to this number.
constexpr int NB_MAX_ATOMES_COMPLETION = NB_MAX_ATOM - 1;

// The menu's handler: 1501-1504 search the neighbours (kind 1, 2, 3, 4),
// 1515 the neighbour tolerance of the next searches (the sites registered
// keep theirs), 1505 / 1506 centre bonds of this centre / of the equivalent centres,
// 1507 / 1508 polyhedron of this site / of the equivalent sites,
// 1509 / 1510 erase polyhedra, 1511 / 1512 erase centre bonds (one site /
// the equivalent sites), 1513 toggles the site display, 1514 the completion.
void DoSiteChoice(PfParam wParam);

// The user designates a centre (and for kind 4 types the distance); its
// neighbours go to ind_env, sorted; with affichage 1 the picture is redrawn
// with the neighbour numbers and the list "Liste des voisins". Nothing
// changes when the designation or the distance is abandoned.
void coordinence(int type_voisin, int affichage);
// The same search for a given centre, without designation, redraw or
// creation of atoms (a structure just read gets its sites' distances back).
void cherche_voisins(int type_voisin, int centre, float distenv);
// Sets centre_ref, tolerance_centre (tolerance_du_centre of centre_ref),
// dist_centre (shell 1, 2, 3 of centre_ref; distenv for kind 4) and the neighbour places ind_env_ref, nb_voisins_ref (nearer
// shells included, nearest first). Beyond NB_MAX_ENV places the nearest are
// kept and message 3177 is shown.
void cherche_voisins_ref(int type_voisin, int centre, float distenv);
// The built atom of centre's motif atom nearest to the atom at the origin
// (the first in number order on a tie), 0 when there is none.
int cherche_centre_ref(int centre);
// The neighbour tolerance around atom centre in the length unit:
// tolerance_voisins, or that percentage of the centre's first neighbour
// distance (TOLERANCE_VOISIN when it has no neighbour).
float tolerance_du_centre(int centre);
// The next neighbour distance of atom centre beyond dist_min + tol, over
// the places of the crystal (fictitious atoms left out); DISTANCE_AUCUNE
// when there is none.
float dist_plus_proche_voisins(int centre, float dist_min, float tol);
// 1 when atom i is a neighbour of atom centre within dist_centre: not at the
// centre's place, not fictitious, at most dist_centre + tol away.
int parmi_voisins(int centre, int i, float dist_centre, float tol);
// The atoms the site display shows: (*montres)[i], for i from 1 to the last
// atom of the list (entry 0 unused), is 1 for the centre of a registered
// site and for every atom among its neighbours (parmi_voisins with the
// site's distance and tolerance), else 0. Only the atoms near each centre
// are asked, so a frame of a large block with many sites stays short.
void AtomesDesSites(std::vector<unsigned char>* montres);
// Looks up the reference places ind_env_ref shifted from centre_ref onto
// centre and stores the atoms found in ind_env (from slot 1). With
// Completer_Site, found atoms are shown with the centre (their cell class is
// lowered to the centre's) and missing ones are created; when the atom table
// is full, message 3068 is shown once per command. Returns the number of
// neighbours stored; nb_voisins_ref means a complete neighbourhood.
int translater_site(int centre_ref, int centre, const svoisin* ind_env_ref, std::int32_t* ind_env);
// The first atom of the list at that reduced place (TOLERANCE_POSITION), 0 if none.
int cherche_ind_ato(double xr, double yr, double zr);
// Sorts ind_env[1..nb_voisins] by distance from centre, nearest first (a
// stable sort: equal distances keep their order).
void trier_voisin(int centre);
// Position 1..nb_voisins of atom i in ind_env, 0 if absent.
int rang_voisin(int i);

// Adds the polyhedron edges among ind_env[1..nb_voisins] whose two ends lie
// in displayed cells, except those already bonded. With numeroenveloppe 1
// the colour is asked first (it goes to mem_coul). Returns 1; 0 when the
// colour dialog was cancelled or the bond table is full (message 3022): the
// bonds of the call are then taken back.
int enveloppe(int nb_voisins, int numeroenveloppe);
// Adds the bonds from numatome to its nearest neighbours in ind_env; the
// same colour and full-table rules and result as enveloppe.
int EnveloppeEclate(int nb_voisins, int numatome, int numeroenveloppe);
// The polyhedron, or the centre bonds, of every displayed centre of the
// motif atom of inde[1] whose neighbourhood is complete; each one drawn is
// registered. Stops with 3023 when the site table is full, or when a drawing
// fails. The current centre and its neighbours stay those of the last search.
void enveloppe_equivalent(int nb_voisins);
void EnveloppeEclateEquivalent(int nb_voisins);
// Site table: mode 1 registers (type_liai 1 polyhedron, 2 centre bonds) the
// site of centre with type_voisin and dist_centre, mode 2 takes that drawing
// off and removes the record when it has neither. Returns 1; 0 when a new
// site finds the table full (message 3023, nothing changed).
int mise_a_jour_site(int centre, int type_voisin, int type_liai, int mode);
// The user designates a registered centre; choix 1 erases its polyhedron
// (type_liai 1) or its centre bonds (2), choix 2 those of every registered
// site of the same motif atom. Bonds that another registered drawing still
// uses stay. The atoms the completion created among the erased sites'
// neighbours go when nothing else uses them (no registered site as centre or
// neighbour, no added bond); the added atoms after them are renumbered, with
// the bonds, erased atoms and sites that name them. When no site is left,
// 1509..1513 are greyed, the site display ends and the neighbour list closes.
void EffacerSite(int choix, int type_liai);
// A new choice of the number of cells rebuilds the block as built: every
// added atom (all come from the completion) goes, with the added bonds, erased
// atoms and sites that name one; the generated atoms get back the cell class
// of their place (the completion had shown found atoms with their centre).
// The menu follows. Nothing for a structure without added atoms.
void OterAtomesDeCompletion();
// Removes the polyhedron edges among ind_env[1..nb_voisins], and the centre
// bonds from numatome, that no registered drawing uses.
void DetruireEnveloppe(int nb_voisins);
void DetruireEnveloppeEclate(int nb_voisins, int numatome);

// The Site menu for the current site table: 1505..1513 enabled while a site
// exists, greyed otherwise; the check marks of 1513 and 1514 show drap_site
// and Completer_Site.
void MenuSites();
// The sites and the current neighbour search name atoms by their number:
// when a rebuild renumbers the atom list (motif or origin changed) they are
// dropped, the site display ends and the menu follows.
void OublierSites();
