// The current structure's cell and lattice (see CRISTAL_courant.h).
#include "CRISTAL_courant.h"

#include "DECLAR.h"

namespace {

// The parameters the kept cell was made from.
struct Parametres {
    double a, b, c, alpha, beta, gamma;
    bool operator==(const Parametres&) const = default;
};

}  // namespace

const Maille& MailleCourante() {
    static Parametres faits{1.0, 1.0, 1.0, 90.0, 90.0, 90.0};
    static Maille maille;
    const Parametres p{a, b, c, (double)Alpha, (double)Beta, (double)Gamma};
    if (!(p == faits)) {
        maille = Maille(p.a, p.b, p.c, p.alpha, p.beta, p.gamma);
        faits = p;
    }
    return maille;
}

Reseau ReseauCourant() { return Reseau(MailleCourante(), mode_reseau); }

PositionReduite PositionAtome(int i) { return {atom[i].xr, atom[i].yr, atom[i].zr}; }
