// Input waits: the application-wide event filter and the queue of input
// events that PfAttendreEntree and PfLireEntree take from.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <set>

#include "fenetres_interne.h"

namespace {

std::set<int> g_touches_tenues;

}  // namespace

void pf_installer_filtre_entrees() {}

bool pf_touche_tenue(int touche) { return g_touches_tenues.count(touche) != 0; }
