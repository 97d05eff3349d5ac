// CIF files: the mapping between a CIF file and the program's model (see
// CIF.h). gemmi parses the file and gives the space-group operations; the
// rest is here: which of the fourteen lattices, which axes, which atoms.
//
// Conventions of this file: a cell basis change is a 3 x 3 matrix M whose
// columns are the new cell edges in terms of the old ones (new a = M[0][0] a
// + M[1][0] b + M[2][0] c ...); reduced coordinates then change as
// old = M new, new = M^-1 old; the metric as G' = M^T G M.
#include "CIF.h"
#include "MESSAGES.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gemmi/cif.hpp>
#include <gemmi/elem.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/version.hpp>

#include "CP1252.h"
#include "CREATION.h"
#include "CRISTAL.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "NATURES.h"
#include "SYMETRIE.h"
#include "TEXTE.h"

namespace cif = gemmi::cif;

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;  // Mat[i][j]: row i, column j

// ================================================================ texts

// A string-table text used as a printf format (the program's own text,
// never the file's), filled with the arguments.
std::string message(int numero, ...) {
    std::string format = TexteMessage(numero);
    char texte[2000];
    va_list args;
    va_start(args, numero);
    std::vsnprintf(texte, sizeof texte, format.c_str(), args);
    va_end(args);
    return texte;
}

// A number for a message, with a decimal point whatever the locale.
std::string nombre(double v, int decimales) {
    char t[64];
    FormaterTexte(t, sizeof t, "%.*f", decimales, v);
    return t;
}

bool utf8_valide(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char o = (unsigned char)s[i];
        int suite = o < 0x80 ? 0 : (o >> 5) == 6 ? 1 : (o >> 4) == 14 ? 2 : (o >> 3) == 30 ? 3 : -1;
        if (suite < 0 || i + (std::size_t)suite >= s.size()) return false;
        for (int k = 1; k <= suite; ++k)
            if (((unsigned char)s[i + (std::size_t)k] >> 6) != 2) return false;
        i += (std::size_t)suite + 1;
    }
    return true;
}

// A text of the file for the user: UTF-8 as it is, otherwise read as
// Windows-1252 (older CIF files); control characters become spaces and runs
// of blanks one space; at most TEXTE_FICHIER_MAX bytes, cut between two
// characters (a name, never a paragraph, goes into a message).
constexpr std::size_t TEXTE_FICHIER_MAX = 120;
std::string texte_du_fichier(const std::string& brut) {
    std::string utf8 = utf8_valide(brut) ? brut : Cp1252VersUtf8(brut);
    std::string r;
    for (char ch : utf8) {
        bool blanc = (unsigned char)ch < 0x20 || ch == 0x7F;
        if (blanc || ch == ' ') {
            if (!r.empty() && r.back() != ' ') r += ' ';
        } else {
            r += ch;
        }
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    if (r.size() > TEXTE_FICHIER_MAX) {
        r.resize(TEXTE_FICHIER_MAX);
        FinirUtf8(r.data());
        r.resize(std::strlen(r.c_str()));
    }
    return r;
}

// ================================================================ geometry

// The matrix helpers are the symmetry module's (SYMETRIE.h), on the same
// types and conventions.
Mat identite() { return SYM_IDENTITE; }
Mat produit(const Mat& p, const Mat& q) { return ProduitSym(p, q); }

Mat transposee(const Mat& m) {
    Mat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = m[j][i];
    return r;
}

double determinant(const Mat& m) { return DeterminantSym(m); }
Mat inverse(const Mat& m) { return InverseSym(m); }
Vec appliquer(const Mat& m, const Vec& v) { return AppliquerSym(m, v); }

// Into [0, 1).
double ramener(double v) {
    v -= std::floor(v);
    return v >= 1.0 ? 0.0 : v;
}

Vec ramener(const Vec& v) { return {ramener(v[0]), ramener(v[1]), ramener(v[2])}; }

// The six numbers of a cell as a file gives them (lengths, angles in
// degrees); its metric tensor is the core's (CRISTAL.h).
struct ParametresMaille {
    double a, b, c, alpha, beta, gamma;
};

Mat metrique(const ParametresMaille& m) {
    const Maille maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma);
    Mat g{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g[i][j] = maille.metrique(i, j);
    return g;
}

ParametresMaille maille_de(const Mat& g) {
    const double t[3][3] = {{g[0][0], g[0][1], g[0][2]}, {g[1][0], g[1][1], g[1][2]}, {g[2][0], g[2][1], g[2][2]}};
    const Maille m = MailleDeTenseur(t);
    return {m.a(), m.b(), m.c(), m.alpha(), m.beta(), m.gamma()};
}

// Length of the shortest lattice translate of the reduced difference d,
// for the small differences that decide whether two positions are one.
double ecart(const Mat& g, const Vec& p, const Vec& q) {
    Vec d;
    for (int i = 0; i < 3; ++i) {
        d[i] = p[i] - q[i];
        d[i] -= std::round(d[i]);
    }
    double s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += d[i] * g[i][j] * d[j];
    return std::sqrt(s > 0 ? s : 0);
}

// The basis changes the mapping uses (columns: new edges on the old ones).
// Cyclic relabellings keep the handedness of the axes.
const Mat& PERMUTATION_CAB = SYM_PERMUTATION_CAB;  // a' = c, b' = a, c' = b
const Mat& PERMUTATION_BCA = SYM_PERMUTATION_BCA;  // a' = b, b' = c, c' = a
// Monoclinic, unique axis c: a B-centred cell to the A-centred one (a' = b,
// b' = a, c' = -c), an I-centred one to the A-centred one (b' = a + b).
const Mat ECHANGE_AB = {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
const Mat I_VERS_A = {{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}};
// The primitive rhombohedral cell of a hexagonal (obverse) R cell.
const Mat& HEXAGONAL_VERS_RHOMBOEDRIQUE = SYM_HEXAGONAL_VERS_RHOMBOEDRIQUE;

// "a' = (2a + b + c)/3, b' = ..." for a basis change; empty for none.
std::string texte_transformation(const Mat& m) {
    bool identique = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) identique = identique && std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)) < 1e-9;
    if (identique) return std::string();
    std::string r;
    const char* noms[3] = {"a", "b", "c"};
    for (int j = 0; j < 3; ++j) {
        int denominateur = 1;
        for (int d : {1, 2, 3, 6}) {
            bool entiers = true;
            for (int i = 0; i < 3; ++i)
                if (std::fabs(m[i][j] * d - std::round(m[i][j] * d)) > 1e-9) entiers = false;
            if (entiers) {
                denominateur = d;
                break;
            }
        }
        std::string terme;
        for (int i = 0; i < 3; ++i) {
            long n = std::lround(m[i][j] * denominateur);
            if (n == 0) continue;
            if (!terme.empty()) terme += n < 0 ? " - " : " + ";
            else if (n < 0) terme += "-";
            if (std::labs(n) != 1) terme += std::to_string(std::labs(n));
            terme += noms[i];
        }
        if (denominateur != 1) terme = "(" + terme + ")/" + std::to_string(denominateur);
        if (!r.empty()) r += ", ";
        r += std::string(noms[j]) + "' = " + terme;
    }
    return r;
}

// ================================================================ the CIF text

// The parse, with the line of the first problem.
std::string lire_document(const std::string& octets, cif::Document& doc) {
    try {
        tao::pegtl::memory_input<> entree(octets.data(), octets.size(), "");
        cif::parse_input(doc, entree);
    } catch (const tao::pegtl::parse_error& e) {
        std::string quoi(e.message());
        int genre = 3362;
        if (quoi.find("unterminated") != std::string::npos) genre = 3363;
        else if (quoi.find("number of values") != std::string::npos) genre = 3365;
        int ligne = e.positions().empty() ? 1 : (int)e.positions().front().line;
        return message(3361, TexteMessage(genre).c_str(), ligne);
    } catch (const std::exception&) {
        // Not a syntax error with a place (memory): the file's last line.
        int lignes = 1 + (int)std::count(octets.begin(), octets.end(), '\n');
        return message(3361, TexteMessage(3362).c_str(), lignes);
    }
    // What gemmi's reader would refuse after the parse: a tag without a
    // value, a tag twice in one block.
    for (const cif::Block& bloc : doc.blocks) {
        std::set<std::string> vues;
        for (const cif::Item& item : bloc.items) {
            std::vector<std::string> etiquettes;
            if (item.type == cif::ItemType::Pair) {
                if (item.pair[1].empty())
                    return message(3361, (TexteMessage(3366) + " " + item.pair[0]).c_str(), item.line_number);
                etiquettes.push_back(item.pair[0]);
            } else if (item.type == cif::ItemType::Loop) {
                etiquettes = item.loop.tags;
            }
            for (const std::string& t : etiquettes)
                if (!vues.insert(gemmi::to_lower(t)).second)
                    return message(3361, (TexteMessage(3366) + " " + t).c_str(), item.line_number);
        }
    }
    return std::string();
}

// A single value of the block, unquoted; empty when absent or null.
std::string valeur(cif::Block& bloc, const char* etiquette) {
    const std::string* v = bloc.find_value(etiquette);
    if (v == nullptr || cif::is_null(*v)) return std::string();
    return cif::as_string(*v);
}

// The values of a loop (or of a single pair), unquoted, nulls left out.
std::vector<std::string> valeurs(cif::Block& bloc, const char* etiquette) {
    std::vector<std::string> r;
    cif::Column col = bloc.find_values(etiquette);
    for (const std::string& v : col)
        if (!cif::is_null(v)) r.push_back(cif::as_string(v));
    return r;
}

bool a_maille(cif::Block& bloc) {
    return bloc.find_value("_cell_length_a") && bloc.find_value("_cell_length_b") &&
           bloc.find_value("_cell_length_c");
}

bool a_atomes(cif::Block& bloc) {
    return bloc.find("_atom_site_", {"fract_x", "fract_y", "fract_z"}).ok();
}

// The element and charge of a type symbol or label: "Ca2+" is Ca, +2;
// "O1" is O; "Na1+" is Na, +1; a symbol that begins with no element gives "".
// A label may go on with anything ("O1a", "Ow2"); a type symbol only with
// digits or a charge, so that a name of the program's database that is no
// element ("Inc", "OH-") stays a name of its own.
void element_et_charge(const std::string& s, bool etiquette, std::string* element, int* charge) {
    element->clear();
    *charge = 0;
    if (s.empty() || !std::isalpha((unsigned char)s[0])) return;
    std::size_t lg = 0;
    char deux[3] = {(char)std::toupper((unsigned char)s[0]), s.size() > 1 ? s[1] : '\0', '\0'};
    if (s.size() > 1 && std::islower((unsigned char)s[1]) && gemmi::find_element(deux) != gemmi::El::X) {
        lg = 2;
    } else {
        deux[1] = '\0';
        if (gemmi::find_element(deux) != gemmi::El::X) lg = 1;
    }
    if (lg == 0) return;
    *element = gemmi::Element(deux).name();
    // The charge: "2+", "+2", "+" or "-" right after the element, nothing after.
    std::string reste = s.substr(lg);
    if (reste.empty()) return;
    int signe = 0, valeur_charge = 1;
    if (reste == "+" || reste == "-") {
        signe = reste[0] == '+' ? 1 : -1;
    } else if (reste.size() >= 2 && (reste.back() == '+' || reste.back() == '-') &&
               std::all_of(reste.begin(), reste.end() - 1, [](char ch) { return std::isdigit((unsigned char)ch); })) {
        signe = reste.back() == '+' ? 1 : -1;
        valeur_charge = std::atoi(reste.substr(0, reste.size() - 1).c_str());
    } else if (reste.size() >= 2 && (reste[0] == '+' || reste[0] == '-') &&
               std::all_of(reste.begin() + 1, reste.end(), [](char ch) { return std::isdigit((unsigned char)ch); })) {
        signe = reste[0] == '+' ? 1 : -1;
        valeur_charge = std::atoi(reste.substr(1).c_str());
    }
    if (signe != 0 && valeur_charge > 0 && valeur_charge < 10) *charge = signe * valeur_charge;
    bool chiffres = std::all_of(reste.begin(), reste.end(), [](char ch) { return std::isdigit((unsigned char)ch); });
    if (!etiquette && signe == 0 && !chiffres) element->clear();
}

// ================================================================ the space group

struct Groupe {
    const gemmi::SpaceGroup* sg = nullptr;  // null for listed operations outside gemmi's tables
    gemmi::GroupOps ops;
    std::string nom;                        // as the file names the group (its symbol, or the operations)
};

// A symmetry operation as the import reads it, before gemmi parses it
// (gemmi's parser works in int: a number of many digits would overflow):
// three comma-separated parts of x, y, z (either case), signs, decimal
// points, fraction bars, blanks, and numbers of at most CIF_CHIFFRES_MAX
// digits.
bool operation_lisible(const std::string& t) {
    if (t.size() > 120) return false;
    int virgules = 0, chiffres = 0;
    for (char ch : t) {
        if (ch >= '0' && ch <= '9') {
            if (++chiffres > CIF_CHIFFRES_MAX) return false;
            continue;
        }
        chiffres = 0;
        if (ch == ',') ++virgules;
        else if (!std::strchr("xyzXYZ+-/. \t", ch)) return false;
    }
    return virgules == 2;
}

// A Hall symbol that gemmi's parser takes without reading out of its tables:
// a screw subscript (a digit after the order) needs the rotation's axis, as
// x, y or z in the symbol itself, or implied for the first rotation (z) when
// it has no diagonal mark. The parser would otherwise index the translation
// by no axis ("3c*2c").
bool hall_lisible(const std::string& hall) {
    std::size_t fin = hall.find('(');
    const std::string matrices = hall.substr(0, fin);
    std::vector<std::string> mots;
    std::string mot;
    for (char ch : matrices + " ") {
        if (ch == ' ' || ch == '\t' || ch == '_') {
            if (!mot.empty()) mots.push_back(mot);
            mot.clear();
        } else {
            mot += ch;
        }
    }
    // The first word is the lattice symbol, with its sign.
    for (std::size_t k = 1; k < mots.size(); ++k) {
        const std::string& m = mots[k];
        std::size_t i = m[0] == '-' ? 1 : 0;
        if (i >= m.size()) return false;
        ++i;  // the order
        const bool indice = m.find_first_of("12345", i) != std::string::npos;
        if (!indice) continue;
        const bool axe = m.find_first_of("xyz", i) != std::string::npos;
        const bool diagonale = m.find_first_of("'\"*", i) != std::string::npos;
        if (!axe && (k != 1 || diagonale)) return false;
    }
    return true;
}

// The space group of the block: the listed operations when there are some
// (they fix the setting of the coordinates), else the Hall symbol, else the
// Hermann-Mauguin symbol, else the number. Empty text, or the refusal.
std::string groupe_du_bloc(cif::Block& bloc, const ParametresMaille& m, Groupe* g) {
    std::string hm = valeur(bloc, "_space_group_name_H-M_alt");
    if (hm.empty()) hm = valeur(bloc, "_symmetry_space_group_name_H-M");
    std::string hall = valeur(bloc, "_space_group_name_Hall");
    if (hall.empty()) hall = valeur(bloc, "_symmetry_space_group_name_Hall");
    std::string numero = valeur(bloc, "_space_group_IT_number");
    if (numero.empty()) numero = valeur(bloc, "_symmetry_Int_Tables_number");
    std::vector<std::string> triplets = valeurs(bloc, "_space_group_symop_operation_xyz");
    if (triplets.empty()) triplets = valeurs(bloc, "_symmetry_equiv_pos_as_xyz");

    // How the refusal names the group: by the symbol the file gives.
    std::string nom = !hm.empty() ? hm : !hall.empty() ? hall : numero;
    for (const std::string& t : triplets)
        if (!operation_lisible(t)) return message(3585, texte_du_fichier(t).c_str(), CIF_CHIFFRES_MAX);
    try {
        if (!triplets.empty()) {
            std::vector<gemmi::Op> liste;
            for (const std::string& t : triplets) liste.push_back(gemmi::parse_triplet(t));
            g->ops = gemmi::split_centering_vectors(liste);
            g->sg = gemmi::find_spacegroup_by_ops(g->ops);
            if (nom.empty()) {
                for (const std::string& t : triplets) nom += (nom.empty() ? "" : "; ") + t;
            }
            // Operations of a setting gemmi has no table for (R on reverse
            // hexagonal axes): they still expand the atoms, and the search
            // of the crystal's symmetry names the group.
            g->nom = texte_du_fichier(nom);
            return std::string();
        } else if (!hall.empty()) {
            if (!hall_lisible(hall)) return message(3372, texte_du_fichier(nom).c_str());
            g->ops = gemmi::symops_from_hall(hall.c_str());
            g->sg = gemmi::find_spacegroup_by_ops(g->ops);
        } else if (!hm.empty()) {
            g->sg = gemmi::find_spacegroup_by_name(hm, m.alpha, m.gamma);
            if (g->sg) g->ops = g->sg->operations();
        } else if (!numero.empty()) {
            int n = ConvertirEntier(numero.c_str());
            if (n >= 1 && n <= 230) {
                g->sg = &gemmi::get_spacegroup_reference_setting(n);
                g->ops = g->sg->operations();
            }
        } else {
            return TexteMessage(3371);
        }
    } catch (const std::exception&) {
        g->sg = nullptr;
    }
    g->nom = texte_du_fichier(nom);
    if (g->sg == nullptr) return message(3372, g->nom.c_str());
    return std::string();
}

// The centring translations of the group, in the file's cell, less (0, 0, 0).
std::vector<Vec> centrages_du_groupe(const gemmi::GroupOps& ops) {
    std::vector<Vec> r;
    for (const gemmi::Op::Tran& t : ops.cen_ops) {
        Vec v = ramener(Vec{(double)t[0] / gemmi::Op::DEN, (double)t[1] / gemmi::Op::DEN, (double)t[2] / gemmi::Op::DEN});
        if (v != Vec{0, 0, 0}) r.push_back(v);
    }
    return r;
}

// The program's centring translations of lattice n_res.
std::vector<Vec> centrages_du_reseau(int n_res) {
    const float(*t)[3];
    int n = TranslationsCentrage(LettreCentrage(n_res), &t);
    std::vector<Vec> r;
    for (int i = 0; i < n; ++i) r.push_back({t[i][0], t[i][1], t[i][2]});
    return r;
}

// The shortest translation of the lattice n_res on the cell m (ångströms):
// an atom at the origin against its centring copies and its own images.
double plus_courte_translation(const MailleSym& m, int n_res) {
    std::vector<AtomeSym> noeuds{{{0, 0, 0}, 0}};
    for (const Vec& t : centrages_du_reseau(n_res)) noeuds.push_back({{t[0], t[1], t[2]}, 0});
    int i = 0, j = 0;
    return DistanceMinimale(m, noeuds, &i, &j);
}

// The refusal of two atoms (or an atom and its own image, meme_atome) d
// ångströms apart, below CIF_DISTANCE_MIN.
std::string refus_distance(double d, bool meme_atome, const std::string& si, const std::string& sj) {
    const std::string ecart = nombre(d, 3), minimum = nombre(CIF_DISTANCE_MIN, 1);
    return meme_atome ? message(3586, si.c_str(), ecart.c_str(), minimum.c_str())
                      : message(3588, si.c_str(), sj.c_str(), ecart.c_str(), minimum.c_str());
}

// The refusal of a lattice with a translation below CIF_TRANSLATION_MIN,
// else empty.
std::string refus_translation(const MailleSym& m, int n_res) {
    const double t = plus_courte_translation(m, n_res);
    if (t >= CIF_TRANSLATION_MIN) return std::string();
    return message(3940, nombre(t, 3).c_str(), nombre(CIF_TRANSLATION_MIN, 1).c_str());
}

bool memes_vecteurs(std::vector<Vec> p, std::vector<Vec> q) {
    if (p.size() != q.size()) return false;
    for (const Vec& v : p) {
        auto trouve = std::find_if(q.begin(), q.end(), [&](const Vec& w) {
            for (int i = 0; i < 3; ++i) {
                double d = v[i] - w[i];
                if (std::fabs(d - std::round(d)) > 1e-6) return false;
            }
            return true;
        });
        if (trouve == q.end()) return false;
        q.erase(trouve);
    }
    return true;
}

// Translations in the cell of basis change m; those that become lattice
// vectors of the new cell are left out.
std::vector<Vec> dans_base(const Mat& m, const std::vector<Vec>& vecteurs) {
    Mat inv = inverse(m);
    std::vector<Vec> r;
    for (const Vec& v : vecteurs) {
        Vec w = appliquer(inv, v);
        bool entier = true;
        for (double x : w)
            if (std::fabs(x - std::round(x)) > 1e-6) entier = false;
        if (!entier) r.push_back(ramener(w));
    }
    return r;
}

// Lattice and basis change of a space group of a system other than triclinic.
// False when the group's setting has no counterpart among the lattices.
bool reseau_du_groupe(const Groupe& g, int* n_res, Mat* m) {
    std::vector<Vec> cen = centrages_du_groupe(g.ops);
    auto seul = [&](const Vec& v) { return memes_vecteurs(cen, {v}); };
    const Vec A = {0, 0.5, 0.5}, B = {0.5, 0, 0.5}, I = {0.5, 0.5, 0.5};
    *m = identite();
    switch (g.sg->crystal_system()) {
        case gemmi::CrystalSystem::Cubic:
            *n_res = cen.empty() ? RES_CUBIQUE_P : seul(I) ? RES_CUBIQUE_I : RES_CUBIQUE_F;
            break;
        case gemmi::CrystalSystem::Tetragonal:
            *n_res = cen.empty() ? RES_QUADRATIQUE_P : RES_QUADRATIQUE_I;
            break;
        case gemmi::CrystalSystem::Hexagonal:
            *n_res = RES_HEXAGONAL_P;
            break;
        case gemmi::CrystalSystem::Trigonal:
            if (g.sg->hm[0] == 'R') {
                *n_res = RES_RHOMBOEDRIQUE_P;
                if (!cen.empty()) *m = HEXAGONAL_VERS_RHOMBOEDRIQUE;
            } else {
                *n_res = RES_HEXAGONAL_P;
            }
            break;
        case gemmi::CrystalSystem::Orthorhombic:
            if (cen.empty()) *n_res = RES_ORTHORHOMBIQUE_P;
            else if (seul(I)) *n_res = RES_ORTHORHOMBIQUE_I;
            else if (cen.size() == 3) *n_res = RES_ORTHORHOMBIQUE_F;
            else {
                *n_res = RES_ORTHORHOMBIQUE_C;
                if (seul(A)) *m = PERMUTATION_BCA;
                else if (seul(B)) *m = PERMUTATION_CAB;
            }
            break;
        case gemmi::CrystalSystem::Monoclinic: {
            // The unique axis: that of the two-fold axis or the mirror
            // normal, whose diagonal entry differs in sign from the others.
            int unique = -1;
            for (const gemmi::Op& op : g.ops.sym_ops) {
                const auto& r = op.rot;
                bool diagonale = r[0][1] == 0 && r[0][2] == 0 && r[1][0] == 0 && r[1][2] == 0 && r[2][0] == 0 &&
                                 r[2][1] == 0;
                if (!diagonale) return false;
                for (int k = 0; k < 3; ++k) {
                    int i = (k + 1) % 3, j = (k + 2) % 3;
                    if ((r[i][i] > 0) == (r[j][j] > 0) && (r[k][k] > 0) != (r[i][i] > 0)) unique = k;
                }
            }
            if (unique < 0) return false;
            // The unique axis becomes c by a cyclic relabelling.
            *m = unique == 0 ? PERMUTATION_BCA : unique == 1 ? PERMUTATION_CAB : identite();
            std::vector<Vec> c2 = dans_base(*m, cen);
            if (c2.empty()) {
                *n_res = RES_MONOCLINIQUE_P;
                break;
            }
            *n_res = RES_MONOCLINIQUE_C;
            if (memes_vecteurs(c2, {B})) *m = produit(*m, ECHANGE_AB);
            else if (memes_vecteurs(c2, {I})) *m = produit(*m, I_VERS_A);
            break;
        }
        default:
            return false;
    }
    // The file's centring, in the new cell, must be the program's for the lattice.
    return memes_vecteurs(dans_base(*m, cen), centrages_du_reseau(*n_res)) && determinant(*m) > 0;
}

// ================================================================ atoms

struct Site {
    std::string symbole, element;
    int charge = 0;
    double occupation = 1.0;
    Vec f{};
};

struct Position {
    Vec f;        // program's cell, in [0, 1)
    int site;     // the site of the file whose species it holds
};

// Angles and equal edges as the lattice's rules compare them.
struct MailleProgramme {
    float a, b, c;
    double Alpha, Beta, Gamma;
};

// An angle of the program's cell: one that a transformation of the file's
// cell computed within TOLERANCE_ANGLE of 60, 90 or 120 degrees is that
// angle; then as a structure file keeps it (no rounding to whole degrees).
double angle_programme(double x) {
    for (double exact : {60.0, 90.0, 120.0})
        if (std::fabs(x - exact) <= TOLERANCE_ANGLE) return exact;
    return AngleEnregistre(x);
}

// An edge of the file as the file gives it; one computed from the file's
// edges (a new cell) to the hundred-thousandth of an ångström, far below
// what any file measures, so that its export reads back the same.
float longueur(double l, const ParametresMaille& fichier) {
    if (l == fichier.a || l == fichier.b || l == fichier.c) return (float)l;
    return (float)(std::round(l * 1e5) / 1e5);
}

// The cell m, of a file whose cell is `fichier`, as lattice n_res holds it.
MailleProgramme arrondie(const ParametresMaille& m, const ParametresMaille& fichier, int n_res) {
    MailleProgramme r{longueur(m.a, fichier), longueur(m.b, fichier), longueur(m.c, fichier),
                      angle_programme(m.alpha), angle_programme(m.beta), angle_programme(m.gamma)};
    auto proches = [](double x, double y) { return std::fabs(x - y) <= CIF_TOLERANCE_LONGUEUR * std::max(x, y); };
    switch (n_res) {
        case RES_CUBIQUE_P: case RES_CUBIQUE_I: case RES_CUBIQUE_F: case RES_RHOMBOEDRIQUE_P:
            if (proches(m.a, m.b)) r.b = r.a;
            if (proches(m.a, m.c)) r.c = r.a;
            break;
        case RES_QUADRATIQUE_P: case RES_QUADRATIQUE_I: case RES_HEXAGONAL_P:
            if (proches(m.a, m.b)) r.b = r.a;
            break;
        default:
            break;
    }
    return r;
}

// Do the atoms repeat by every translation of the list, each onto an atom
// of the same symbol? especes[i] is the site at position pos[i].
bool repetes(const std::vector<Vec>& pos, const std::vector<Site>& especes, const std::vector<Vec>& translations,
             const Mat& g) {
    for (const Vec& t : translations)
        for (std::size_t i = 0; i < pos.size(); ++i) {
            Vec q = {pos[i][0] + t[0], pos[i][1] + t[1], pos[i][2] + t[2]};
            bool trouve = false;
            for (std::size_t j = 0; j < pos.size() && !trouve; ++j)
                trouve = especes[j].symbole == especes[i].symbole && ecart(g, pos[j], q) < CIF_TOLERANCE_POSITION;
            if (!trouve) return false;
        }
    return true;
}

// A file with no symmetry beyond the inversion (P 1, P -1): the lattice
// whose rules its cell satisfies, in one of the three cyclic orders of its
// axes (the file's own order first), centred when its atoms repeat by the
// centring translations. The triclinic lattice when no rule set fits.
// g is the metric of the cell, especes[i] the site at positions[i].
void reseau_de_la_maille(const Mat& g, const std::vector<Site>& especes, const std::vector<Vec>& positions,
                         int* n_res, Mat* m) {
    static const int familles[][4] = {
        {RES_CUBIQUE_F, RES_CUBIQUE_I, RES_CUBIQUE_P, 0},
        {RES_HEXAGONAL_P, 0, 0, 0},
        {RES_RHOMBOEDRIQUE_P, 0, 0, 0},
        {RES_QUADRATIQUE_I, RES_QUADRATIQUE_P, 0, 0},
        {RES_ORTHORHOMBIQUE_F, RES_ORTHORHOMBIQUE_I, RES_ORTHORHOMBIQUE_C, RES_ORTHORHOMBIQUE_P},
        {RES_MONOCLINIQUE_C, RES_MONOCLINIQUE_P, 0, 0},
    };
    const Mat ordres[3] = {identite(), PERMUTATION_CAB, PERMUTATION_BCA};
    for (const auto& famille : familles)
        for (const Mat& ordre : ordres) {
            Mat g2 = produit(transposee(ordre), produit(g, ordre));
            // Every member of a family has the family's rules.
            MailleProgramme mp = arrondie(maille_de(g2), maille_de(g), famille[0]);
            if (RegleReseauViolee(famille[0], mp.a, mp.b, mp.c, mp.Alpha, mp.Beta, mp.Gamma) != 0) continue;
            std::vector<Vec> pos;
            Mat inv = inverse(ordre);
            for (const Vec& p : positions) pos.push_back(ramener(appliquer(inv, p)));
            for (int k = 0; k < 4 && famille[k] != 0; ++k)
                if (repetes(pos, especes, centrages_du_reseau(famille[k]), g2)) {
                    *n_res = famille[k];
                    *m = ordre;
                    return;
                }
        }
    *n_res = RES_TRICLINIQUE_P;
    *m = identite();
}

// A coordinate of the file: a multiple of 1/12 as the file's decimals
// write it, or within CIF_TOLERANCE_FRACTION of one, is that multiple
// (the text's uncertainty "(13)" and exponent are not decimals).
double coordonnee_du_fichier(const std::string& texte) {
    double v = cif::as_number(texte);
    if (!std::isfinite(v)) return v;
    int decimales = 0;
    const std::size_t point = texte.find('.');
    if (point != std::string::npos)
        for (std::size_t i = point + 1; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i) ++decimales;
    // A number with an exponent says nothing by its decimals.
    const bool exposant = texte.find_first_of("eE") != std::string::npos;
    const double demi_unite = exposant || decimales >= 15 ? 0.0 : 0.5 * std::pow(10.0, -decimales);
    const double douziemes = std::round(v * 12.0);
    if (std::fabs(v - douziemes / 12.0) <= std::max(demi_unite * (1 + 1e-9), CIF_TOLERANCE_FRACTION))
        v = douziemes / 12.0;
    return v;
}

// A coordinate of the program's cell, computed from the file's: the residue
// of a change of axes off a multiple of 1/12 taken away; then [0, 1) as a
// structure file keeps it (a value that rounds to 1 is 0).
double coordonnee_programme(double v) {
    double douziemes = std::round(v * 12.0);
    if (std::fabs(v * 12.0 - douziemes) <= CIF_RESIDU_FRACTION * 12.0) v = douziemes / 12.0;
    v = CoordonneeEnregistree(ramener(v));
    return v >= 1.0 ? 0.0 : v;
}

}  // namespace

// ================================================================ import

std::string AnalyserCif(const std::string& octets, StructureCif* s) {
    *s = StructureCif();
    cif::Document doc;
    std::string probleme = lire_document(octets, doc);
    if (!probleme.empty()) return probleme;

    // The first block with a cell and atom sites.
    cif::Block* bloc = nullptr;
    cif::Block* bloc_maille = nullptr;
    for (cif::Block& b : doc.blocks) {
        if (!a_maille(b)) continue;
        if (bloc_maille == nullptr) bloc_maille = &b;
        if (a_atomes(b)) {
            bloc = &b;
            break;
        }
    }
    if (bloc_maille == nullptr) return TexteMessage(3369);
    if (bloc == nullptr) return message(3370, texte_du_fichier(bloc_maille->name).c_str());

    // The cell; an angle not given is a right angle.
    ParametresMaille fichier{};
    double* champs[6] = {&fichier.a, &fichier.b, &fichier.c, &fichier.alpha, &fichier.beta, &fichier.gamma};
    const char* etiquettes[6] = {"_cell_length_a", "_cell_length_b", "_cell_length_c",
                                 "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    for (int i = 0; i < 6; ++i) {
        const std::string* v = bloc->find_value(etiquettes[i]);
        *champs[i] = (v == nullptr || cif::is_null(*v)) && i >= 3 ? 90.0 : (v ? cif::as_number(*v) : NAN);
    }
    bool maille_valide = fichier.a > 0 && fichier.b > 0 && fichier.c > 0 && fichier.alpha > 0 && fichier.alpha < 180 &&
                         fichier.beta > 0 && fichier.beta < 180 && fichier.gamma > 0 && fichier.gamma < 180;
    if (!maille_valide) return TexteMessage(3369);

    Groupe groupe;
    probleme = groupe_du_bloc(*bloc, fichier, &groupe);
    if (!probleme.empty()) return probleme;
    s->groupe = groupe.sg ? groupe.sg->xhm() : groupe.nom;
    s->numero_groupe = groupe.sg ? groupe.sg->number : 0;

    // The sites of the asymmetric unit.
    std::vector<Site> sites;
    {
        cif::Table t = bloc->find("_atom_site_", {"fract_x", "fract_y", "fract_z", "?type_symbol", "?label", "?occupancy"});
        for (auto ligne : t) {
            Site site;
            for (int i = 0; i < 3; ++i) site.f[i] = coordonnee_du_fichier(ligne[i]);
            std::string symbole = ligne.has2(3) ? cif::as_string(ligne[3]) : std::string();
            const bool etiquette = symbole.empty();
            if (etiquette && ligne.has2(4)) symbole = cif::as_string(ligne[4]);
            site.symbole = texte_du_fichier(symbole);
            element_et_charge(site.symbole, etiquette, &site.element, &site.charge);
            if (ligne.has2(5)) site.occupation = cif::as_number(ligne[5], 1.0);
            if (!std::isfinite(site.f[0]) || !std::isfinite(site.f[1]) || !std::isfinite(site.f[2])) {
                ++s->sans_coordonnees;
                continue;
            }
            if (site.occupation < 1.0 - 1e-6) ++s->sites_partiels;
            sites.push_back(site);
        }
    }
    if (sites.empty()) return message(3370, texte_du_fichier(bloc->name).c_str());

    // Every site expanded by the group's operations, each image once.
    const Mat g_fichier = metrique(fichier);
    std::vector<Vec> images;
    std::vector<int> image_site;
    for (std::size_t k = 0; k < sites.size(); ++k) {
        std::size_t debut = images.size();
        auto ajouter = [&](const Vec& p) {
            Vec q = ramener(p);
            for (std::size_t i = debut; i < images.size(); ++i)
                if (ecart(g_fichier, images[i], q) < CIF_TOLERANCE_POSITION) return;
            images.push_back(q);
            image_site.push_back((int)k);
        };
        ajouter(sites[k].f);
        for (const gemmi::Op::Tran& cen : groupe.ops.cen_ops)
            for (const gemmi::Op& op : groupe.ops.sym_ops)
                ajouter(op.add_centering(cen).apply_to_xyz(sites[k].f));
        // Far beyond what the motif holds: the comparisons of positions
        // below would only take time.
        if ((int)images.size() > CIF_IMAGES_MAX) return message(3364, CIF_IMAGES_MAX, NB_MAX_MOTIF);
    }

    // Mixed positions: the species of largest occupancy (the first on a tie).
    // Each image is compared with the positions kept in the boxes around it
    // of a grid of the reduced coordinates, each box at least the tolerance
    // thick (two positions within it lie in the same box or in neighbouring
    // ones, modulo the cell); the first position kept that matches is the
    // one a comparison with all of them would find.
    std::vector<Position> positions;
    {
        const Mat gi = inverse(g_fichier);
        std::array<double, 3> rec{};
        for (int k = 0; k < 3; ++k) rec[(std::size_t)k] = std::sqrt(std::max(gi[k][k], 0.0));
        const GrillePeriodique grille(rec, CIF_TOLERANCE_POSITION);
        std::vector<std::vector<int>> boites(grille.nombre_boites());
        for (std::size_t i = 0; i < images.size(); ++i) {
            int k = image_site[i];
            const std::array<int, 3> b = grille.boite(images[i]);
            int meme = -1;
            std::size_t voisines[27];
            const int nombre = grille.voisines(b, voisines);
            for (int v = 0; v < nombre; ++v)
                for (int q : boites[voisines[v]])
                    if ((meme < 0 || q < meme) &&
                        ecart(g_fichier, positions[(std::size_t)q].f, images[i]) < CIF_TOLERANCE_POSITION)
                        meme = q;
            if (meme < 0) {
                boites[grille.indice(b)].push_back((int)positions.size());
                positions.push_back({images[i], k});
            } else if (sites[(std::size_t)k].occupation > sites[(std::size_t)positions[(std::size_t)meme].site].occupation) {
                positions[(std::size_t)meme].site = k;
            }
        }
    }
    for (std::size_t k = 0; k < sites.size(); ++k)
        if (std::none_of(positions.begin(), positions.end(), [&](const Position& p) { return p.site == (int)k; }))
            ++s->sites_minoritaires;

    // A cell the program could not tell its atoms apart in: nearly flat,
    // or two atoms (or an atom and its own image) closer than
    // CIF_DISTANCE_MIN. Its export would read back as another crystal.
    const Maille maille_fichier(fichier.a, fichier.b, fichier.c, fichier.alpha, fichier.beta, fichier.gamma);
    if (maille_fichier.facteur_volume() < CIF_FACTEUR_VOLUME_MIN)
        return message(3587, nombre(fichier.alpha, 2).c_str(), nombre(fichier.beta, 2).c_str(),
                       nombre(fichier.gamma, 2).c_str());
    const MailleSym cellule{fichier.a, fichier.b, fichier.c, fichier.alpha, fichier.beta, fichier.gamma};
    std::vector<AtomeSym> atomes;
    {
        // One species per element and charge (or symbol, when it names no
        // element): the labels O1, O2 are the same oxygen.
        std::vector<std::string> especes;
        for (const Position& p : positions) {
            const Site& site = sites[(std::size_t)p.site];
            const std::string cle =
                site.element.empty() ? "?" + site.symbole : site.element + "," + std::to_string(site.charge);
            std::size_t e = std::find(especes.begin(), especes.end(), cle) - especes.begin();
            if (e == especes.size()) especes.push_back(cle);
            atomes.push_back({p.f, (int)e});
        }
        int i = 0, j = 0;
        const double d = DistanceMinimale(cellule, atomes, &i, &j);
        if (d < CIF_DISTANCE_MIN) {
            return refus_distance(d, i == j, sites[(std::size_t)positions[(std::size_t)i].site].symbole,
                                  sites[(std::size_t)positions[(std::size_t)j].site].symbole);
        }
    }

    // The lattice and the program's cell that the file's group gives.
    Mat m = identite();
    bool selon_groupe = groupe.sg != nullptr;
    if (selon_groupe && groupe.sg->crystal_system() == gemmi::CrystalSystem::Triclinic) {
        // A centred triclinic cell (C -1, as feldspars are often given) on
        // its primitive cell first: the only triclinic lattice is P.
        Mat primitive = identite();
        if (!centrages_du_groupe(groupe.ops).empty()) {
            const gemmi::Op::Rot r = gemmi::centred_to_primitive(groupe.sg->centring_type());
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) primitive[i][j] = (double)r[i][j] / gemmi::Op::DEN;
            if (!dans_base(primitive, centrages_du_groupe(groupe.ops)).empty() || determinant(primitive) <= 0)
                selon_groupe = false;
        }
        if (selon_groupe) {
            const Mat inv = inverse(primitive);
            std::vector<Vec> f;
            std::vector<Site> especes;
            for (const Position& p : positions) {
                f.push_back(ramener(appliquer(inv, p.f)));
                especes.push_back(sites[(std::size_t)p.site]);
            }
            Mat ordre;
            reseau_de_la_maille(produit(transposee(primitive), produit(g_fichier, primitive)), especes, f,
                                &s->n_res, &ordre);
            m = produit(primitive, ordre);
        }
    } else if (selon_groupe && !reseau_du_groupe(groupe, &s->n_res, &m)) {
        selon_groupe = false;
    }
    // The monoclinic angle obtuse: a' = -a, c' = -c keeps the handedness
    // and the centring of the bc face.
    const Mat OBTUS = {{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    if (selon_groupe && (s->n_res == RES_MONOCLINIQUE_P || s->n_res == RES_MONOCLINIQUE_C) &&
        maille_de(produit(transposee(m), produit(g_fichier, m))).gamma < 90.0 - 1e-9)
        m = produit(m, OBTUS);

    // The crystal's own symmetry, found in the atoms of the file's cell: its
    // lattice and the special positions made exact. The file's cell (as its
    // group maps it) is kept when it is a conventional cell of that lattice,
    // else the crystal's conventional cell replaces it (and the summary says
    // so): a centred crystal written in P 1, a primitive cell, a monoclinic
    // cell other than the usual one with its obtuse angle, a triclinic cell
    // with an angle beyond 45 to 135 degrees.
    SymetrieCristal cristal;
    const int symetrie = AnalyserSymetrie(cellule, atomes, SYMETRIE_TOLERANCE, &cristal);
    if (!symetrie && !selon_groupe) return message(groupe.sg ? 3373 : 3372, s->groupe.c_str());
    std::vector<AtomeSym> exacts;
    std::vector<int> sources;
    if (symetrie) {
        s->groupe_cristal = cristal.symbole;
        s->numero_cristal = cristal.numero;
        // A cell of the crystal's lattice in the program's setting, as
        // conventional as the crystal's own (the monoclinic one with the
        // same edges and angle, a triclinic one not too oblique).
        auto conventionnelle = [&](const Mat& mm) {
            if (!MotifDansMaille(cristal, mm, cristal.n_res, &exacts, &sources)) return false;
            const ParametresMaille f = maille_de(produit(transposee(mm), produit(g_fichier, mm)));
            const MailleProgramme r = arrondie(f, fichier, cristal.n_res);
            if (RegleReseauViolee(cristal.n_res, r.a, r.b, r.c, r.Alpha, r.Beta, r.Gamma) != 0) return false;
            const MailleSym& c = cristal.maille;
            auto proche = [](double x, double y) { return std::fabs(x - y) <= 1e-3 * std::max(x, y); };
            // Two cell choices of a centred monoclinic lattice can be this
            // close (a and a + b when b is short): the symmetry search takes
            // one or the other as its input's axes lead it, so the file's is
            // kept when its angle is within half a degree of the crystal's.
            if (cristal.systeme == SYS_MONOCLINIQUE)
                return proche(f.c, c.c) && std::fabs(f.gamma - c.gamma) < 0.5 &&
                       ((proche(f.a, c.a) && proche(f.b, c.b)) ||
                        (cristal.n_res == RES_MONOCLINIQUE_P && proche(f.a, c.b) && proche(f.b, c.a)));
            if (cristal.systeme == SYS_TRICLINIQUE)
                for (double angle : {f.alpha, f.beta, f.gamma})
                    if (angle < 45.0 || angle > 135.0) return false;
            return true;
        };
        // The file's cell as its group maps it, else as it is (operations
        // of a setting or an origin gemmi's tables lack: a file the
        // program wrote).
        bool garder = selon_groupe && s->n_res == cristal.n_res && conventionnelle(m);
        if (!garder) {
            Mat tel_quel = identite();
            const bool monoclinique = cristal.n_res == RES_MONOCLINIQUE_P || cristal.n_res == RES_MONOCLINIQUE_C;
            if (monoclinique && maille_de(g_fichier).gamma < 90.0 - 1e-9) tel_quel = OBTUS;
            if (conventionnelle(tel_quel)) {
                garder = true;
                m = tel_quel;
                s->n_res = cristal.n_res;
            }
        }
        if (!garder) {
            s->n_res = cristal.n_res;
            s->maille_cristal = 1;
            m = cristal.passage;
            exacts.clear();
            if (!MotifDansMaille(cristal, m, s->n_res, &exacts, &sources)) return message(3372, s->groupe.c_str());
        }
    }
    const Mat g = s->maille_cristal ? metrique({cristal.maille.a, cristal.maille.b, cristal.maille.c,
                                                cristal.maille.alpha, cristal.maille.beta, cristal.maille.gamma})
                                    : produit(transposee(m), produit(g_fichier, m));
    ParametresMaille programme = maille_de(g);
    MailleProgramme mp = arrondie(programme, fichier, s->n_res);
    s->a = mp.a;
    s->b = mp.b;
    s->c = mp.c;
    s->alpha = programme.alpha;
    s->beta = programme.beta;
    s->gamma = programme.gamma;
    s->Alpha = mp.Alpha;
    s->Beta = mp.Beta;
    s->Gamma = mp.Gamma;
    s->transformation = texte_transformation(m);
    // The program's cell may be flatter than the file's: the primitive
    // rhombohedral cell of a hexagonal R cell whose c is long beside a.
    // The structure would then be one its own export refuses.
    if (Maille(mp.a, mp.b, mp.c, mp.Alpha, mp.Beta, mp.Gamma).facteur_volume() < CIF_FACTEUR_VOLUME_MIN)
        return message(3939, nombre(mp.Alpha, 2).c_str(), nombre(mp.Beta, 2).c_str(), nombre(mp.Gamma, 2).c_str());

    // The atoms in the program's cell, less the copies that its centring
    // makes, and those that the file's larger cell repeats (the hexagonal
    // cell of an R group holds each atom of the rhombohedral one three
    // times); the first atom of the file at the origin.
    const std::vector<Vec> translations = centrages_du_reseau(s->n_res);
    std::vector<Position> motif;
    if (symetrie) {
        for (std::size_t k = 0; k < exacts.size(); ++k)
            motif.push_back({exacts[k].f, positions[(std::size_t)sources[k]].site});
    } else {
        const Mat inv = inverse(m);
        std::vector<Vec> repetitions = translations;
        repetitions.push_back({0, 0, 0});
        for (const Position& p : positions) {
            Vec q = ramener(appliquer(inv, p.f));
            bool copie = std::any_of(motif.begin(), motif.end(), [&](const Position& r) {
                return std::any_of(repetitions.begin(), repetitions.end(), [&](const Vec& t) {
                    return ecart(g, {r.f[0] + t[0], r.f[1] + t[1], r.f[2] + t[2]}, q) < CIF_TOLERANCE_POSITION;
                });
            });
            if (!copie) motif.push_back({q, p.site});
        }
    }
    const Vec origine = motif.front().f;
    for (const Position& p : motif) {
        const Site& site = sites[(std::size_t)p.site];
        AtomeCif at;
        at.x = coordonnee_programme(p.f[0] - origine[0]);
        at.y = coordonnee_programme(p.f[1] - origine[1]);
        at.z = coordonnee_programme(p.f[2] - origine[2]);
        at.symbole = site.symbole;
        at.element = site.element;
        at.charge = site.charge;
        s->motif.push_back(at);
    }
    s->atomes_maille = (int)(motif.size() * (1 + translations.size()));
    {
        // The same test as the export's, on the positions as the program
        // keeps them (made exact, moved to the program's cell): what is
        // imported is exported.
        const MailleSym programme_sym{mp.a, mp.b, mp.c, mp.Alpha, mp.Beta, mp.Gamma};
        const std::string refus = refus_translation(programme_sym, s->n_res);
        if (!refus.empty()) return refus;
        std::vector<AtomeSym> gardes;
        std::vector<int> de_site;
        std::vector<Vec> repetitions = translations;
        repetitions.insert(repetitions.begin(), Vec{0, 0, 0});
        for (const Vec& t : repetitions)
            for (const AtomeCif& at : s->motif) {
                gardes.push_back({{at.x + t[0], at.y + t[1], at.z + t[2]}, 0});
                de_site.push_back((int)(&at - s->motif.data()));
            }
        int i = 0, j = 0;
        const double d = DistanceMinimale(programme_sym, gardes, &i, &j);
        if (d < CIF_DISTANCE_MIN) {
            return refus_distance(d, i == j, s->motif[(std::size_t)de_site[(std::size_t)i]].symbole,
                                  s->motif[(std::size_t)de_site[(std::size_t)j]].symbole);
        }
    }

    // The name: the mineral's, else the formula, else the block's.
    for (const char* etiquette : {"_chemical_name_mineral", "_chemical_formula_structural", "_chemical_formula_sum"}) {
        s->nom = texte_du_fichier(valeur(*bloc, etiquette));
        if (!s->nom.empty()) break;
    }
    if (s->nom.empty()) s->nom = texte_du_fichier(bloc->name);
    return std::string();
}

// ================================================================ atom types

namespace {

// An atom of a file is a real one: the program's fictitious type "FICT"
// (which gets no centring copies) would lose atoms of a centred cell.
void fictif_en_reel(AtomeCif& at) {
    smotif m{};
    std::memcpy(m.nat, at.nat, TAILLE_NAT);
    if (EstFictif(m)) std::memcpy(at.nat, "Fict", 5);
}

}  // namespace

void TypesCif(StructureCif* s) {
    for (AtomeCif& at : s->motif) {
        // Candidates in order: the ion, the element, the file's own symbol.
        std::vector<std::string> candidats;
        if (!at.element.empty() && at.charge != 0) {
            std::string ion = at.element;
            if (std::abs(at.charge) > 1) ion += std::to_string(std::abs(at.charge));
            ion += at.charge > 0 ? '+' : '-';
            candidats.push_back(ion);
        }
        if (!at.element.empty()) candidats.push_back(at.element);
        candidats.push_back(at.symbole);
        bool trouve = false;
        for (const std::string& sym : candidats) {
            if (sym.empty() || sym.size() > NAT_LONG_SYMBOLE) continue;
            std::string cp = Utf8VersCp1252(sym);
            if (cp.size() > NAT_LONG_SYMBOLE || !CherchePartiel(cp.c_str())) continue;
            const char* enreg = TabNat[NatInfo.CurNat];
            char symbole[NAT_LONG_SYMBOLE + 1];
            std::memcpy(symbole, enreg, NAT_LONG_SYMBOLE);
            symbole[NAT_LONG_SYMBOLE] = '\0';
            EnleveBlancs(symbole);
            Cp1252VersUtf8(symbole, at.nat, TAILLE_NAT);
            at.rayon = RayonEnreg(enreg);
            at.coul = CouleurEnreg(enreg);
            trouve = true;
            break;
        }
        if (trouve) {
            fictif_en_reel(at);
            continue;
        }
        // Not in the database: the element, or the symbol cut to five bytes
        // without cutting a character.
        std::string sym = !at.element.empty() ? at.element : at.symbole;
        if (sym.empty()) sym = "X";
        Cp1252VersUtf8(Utf8VersCp1252(sym).substr(0, NAT_LONG_SYMBOLE).c_str(), at.nat, TAILLE_NAT);
        at.rayon = 1.0f;
        at.coul = 6;
        fictif_en_reel(at);
        std::string liste = ", " + s->sans_type + ", ";
        if (liste.find(", " + std::string(at.nat) + ", ") == std::string::npos)
            s->sans_type += (s->sans_type.empty() ? "" : ", ") + std::string(at.nat);
    }
}

// ================================================================ export

std::string RefusExportCif() {
    // What the import refuses, so that no file the program writes is one
    // it would not read (a cell typed nearly flat, two atoms typed a hair
    // apart).
    const AtomesDeLaStructure st = AtomesStructure();
    const MailleSym& m = st.maille;
    if (Maille(m.a, m.b, m.c, m.alpha, m.beta, m.gamma).facteur_volume() < CIF_FACTEUR_VOLUME_MIN)
        return message(3587, nombre(m.alpha, 2).c_str(), nombre(m.beta, 2).c_str(), nombre(m.gamma, 2).c_str());
    const std::string refus = refus_translation(m, n_res);
    if (!refus.empty()) return refus;
    int i = 0, j = 0;
    const double d = DistanceMinimale(m, st.atomes, &i, &j);
    if (!st.atomes.empty() && d < CIF_DISTANCE_MIN) {
        return refus_distance(d, i == j, SymboleDuMotif(st.typ[(std::size_t)i]),
                              SymboleDuMotif(st.typ[(std::size_t)j]));
    }
    return std::string();
}

std::string TexteCif(const char* nom, int tous_les_atomes) {
    // A reduced coordinate in [0, 1): 1 is 0 (a copy at 0.5 + 0.5).
    auto coordonnee = [](double v) { return (float)(v >= 1.0 ? v - 1.0 : v); };
    // The shortest of five to eight decimals that reads back as the same
    // single-precision value (the program's lengths and coordinates).
    auto nombre = [](float v) {
        char t[64];
        for (int decimales = 5; decimales <= 8; ++decimales) {
            FormaterTexte(t, sizeof t, "%.*f", decimales, (double)v);
            if ((float)ConvertirReel(t) == v) return std::string(t);
        }
        FormaterTexte(t, sizeof t, "%.9g", (double)v);
        return std::string(t);
    };
    // A CIF name or value without blanks, quotes or characters beyond ASCII.
    auto mot = [](const std::string& brut, const char* defaut) {
        std::string r;
        for (unsigned char ch : brut) r += (ch > 0x20 && ch < 0x7F && ch != '\'' && ch != '"') ? (char)ch : '_';
        return r.empty() ? std::string(defaut) : r;
    };

    std::string t;
    t += "# " + TexteMessage(2000) + "\n";
    t += "data_" + mot(nom ? nom : "", "vitrane") + "\n";
    t += "_cell_length_a " + nombre(a) + "\n";
    t += "_cell_length_b " + nombre(b) + "\n";
    t += "_cell_length_c " + nombre(c) + "\n";
    t += "_cell_angle_alpha " + TexteAngle(Alpha) + "\n";
    t += "_cell_angle_beta " + TexteAngle(Beta) + "\n";
    t += "_cell_angle_gamma " + TexteAngle(Gamma) + "\n";
    // The crystal's space group and its asymmetric unit, as databases
    // write their files, unless every atom of the cell in P 1 was asked
    // (or no symmetry is found: no real atom).
    const AtomesDeLaStructure st = AtomesStructure();
    SymetrieCristal sym;
    // The atoms are written from the standard origin of the group (an
    // inversion centre, a point of highest site symmetry), as the tables
    // give it, so that every translation of an operation is a multiple of
    // 1/24 as CIF readers take them; the program's origin is on its first
    // atom, anywhere. A translation that is not (none is expected) writes
    // the file in P 1.
    bool groupe = !tous_les_atomes && !st.atomes.empty() && AnalyserSymetrie(st.maille, st.atomes, SYMETRIE_TOLERANCE, &sym);
    std::vector<gemmi::Op> operations;
    Vec origine{};
    if (groupe) {
        const VecteurSym o = AppliquerSym(InverseSym(sym.P), sym.p);
        origine = {-o[0], -o[1], -o[2]};
        for (const OperationSym& op_sym : sym.operations) {
            gemmi::Op op;
            for (int i = 0; i < 3; ++i) {
                // x' = x - origine: t' = t + R origine - origine.
                double tr = op_sym.trans[(std::size_t)i] - origine[(std::size_t)i];
                for (int j = 0; j < 3; ++j) {
                    op.rot[i][j] = op_sym.rot[i][j] * gemmi::Op::DEN;
                    tr += op_sym.rot[i][j] * origine[(std::size_t)j];
                }
                const double n = tr * gemmi::Op::DEN;
                if (std::fabs(n - std::round(n)) > 1e-4) groupe = false;
                long e = std::lround(n) % gemmi::Op::DEN;
                op.tran[i] = (int)(e < 0 ? e + gemmi::Op::DEN : e);
            }
            operations.push_back(op);
        }
    }
    if (groupe) {
        // Its symbol in the setting of the program's axes, when gemmi's
        // tables have that setting ("A 1 1 2/a" for C 2/c on unique axis c);
        // the listed operations say it anyway.
        const gemmi::SpaceGroup* sg = nullptr;
        try {
            sg = gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(operations));
        } catch (const std::exception&) {
            sg = nullptr;
        }
        static const char* const systemes[] = {"triclinic", "monoclinic", "orthorhombic", "tetragonal",
                                               "trigonal",  "hexagonal",  "cubic"};
        if (sg) {
            t += "_space_group_name_H-M_alt '" + sg->xhm() + "'\n";
            t += "_space_group_name_Hall '" + std::string(sg->hall) + "'\n";
            t += "_symmetry_space_group_name_H-M '" + sg->xhm() + "'\n";
        }
        t += "_space_group_IT_number " + std::to_string(sym.numero) + "\n";
        t += "_space_group_crystal_system " + std::string(systemes[sym.systeme]) + "\n";
        t += "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n";
        for (std::size_t k = 0; k < operations.size(); ++k)
            t += std::to_string(k + 1) + " '" + operations[k].triplet() + "'\n";
        t += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_symmetry_multiplicity\n"
             "_atom_site_Wyckoff_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
             "_atom_site_occupancy\n";
        // One typed atom of each orbit: the first (the typed atoms come
        // first among the atoms searched).
        int numero = 0;
        for (int k = 0; k < st.saisis; ++k) {
            if (sym.equivalent[(std::size_t)k] != k) continue;
            const smotif& at = motif[st.typ[(std::size_t)k]];
            std::string symbole = mot(SymboleDuMotif(st.typ[(std::size_t)k]), "X");
            std::string element;
            int charge = 0;
            element_et_charge(symbole, false, &element, &charge);
            const std::string& w = sym.wyckoff[(std::size_t)k];
            const std::size_t lettre = w.find_first_not_of("0123456789");
            t += mot(element.empty() ? "X" : element, "X") + std::to_string(++numero) + " " + symbole + " " +
                 w.substr(0, lettre) + " " + (lettre == std::string::npos ? std::string("?") : w.substr(lettre)) +
                 " " + nombre(coordonnee(ramener(at.xr - origine[0]))) + " " +
                 nombre(coordonnee(ramener(at.yr - origine[1]))) + " " +
                 nombre(coordonnee(ramener(at.zr - origine[2]))) + " 1\n";
        }
        return t;
    }

    t += "_space_group_name_H-M_alt 'P 1'\n";
    t += "_space_group_IT_number 1\n";
    t += "_symmetry_space_group_name_H-M 'P 1'\n";
    t += "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n";
    t += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n_atom_site_occupancy\n";

    // The typed atoms, then the centring copies the last construction made,
    // in the motif's order.
    int entrees = nbato_motif + raj_ato_motif;
    if (entrees > NB_MAX_MOTIF) entrees = NB_MAX_MOTIF;
    int numero = 0;
    for (int i = 1; i <= entrees; ++i) {
        const smotif& at = motif[i];
        const int typ = AtomeSaisiDeLEntree(i);
        if (typ < 1 || typ > nbato_motif || EstFictif(motif[typ])) continue;
        std::string symbole = mot(SymboleDuMotif(i), "X");
        std::string element;
        int charge = 0;
        element_et_charge(symbole, false, &element, &charge);
        t += mot(element.empty() ? "X" : element, "X") + std::to_string(++numero) + " " + symbole + " " +
             nombre(coordonnee(at.xr)) + " " + nombre(coordonnee(at.yr)) + " " + nombre(coordonnee(at.zr)) + " 1\n";
    }
    return t;
}

const char* VersionGemmi() { return GEMMI_VERSION; }
