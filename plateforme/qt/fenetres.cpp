// Windows: classes, top-level windows, child windows and controls, their
// events, posted and sent messages, the event loop, scroll bars and the
// windows' own pixels.
#include <QWidget>

#include "fenetres_interne.h"

QWidget* pf_widget_proprietaire(HFEN) { return nullptr; }
