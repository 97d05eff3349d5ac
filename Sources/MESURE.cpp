// Measurements of the "&Mesures" menu and the interatomic distance.
// Reads the crystal state only; changes nothing in it.
#include "MESURE.h"

#include <cmath>

#include "VISU2.h"

float dist_ato(int p1, int p2) {
    const double dx = (double)(atom[p2].xr - atom[p1].xr) * a;
    const double dy = (double)(atom[p2].yr - atom[p1].yr) * b;
    const double dz = (double)(atom[p2].zr - atom[p1].zr) * c;
    // Cosines of the integer-degree cell angles, in single precision as the
    // rest of the program stores them.
    const double cg = (float)std::cos(Gamma * (double)DEG_RAD);
    const double ca = (float)std::cos(Alpha * (double)DEG_RAD);
    const double cb = (float)std::cos(Beta * (double)DEG_RAD);
    const double d2 = dx * dx + dy * dy + dz * dz + 2.0 * dx * dy * cg + 2.0 * dy * dz * ca
                      + 2.0 * dx * dz * cb;
    return (float)std::sqrt(d2 > 0.0 ? d2 : 0.0);
}
