// The program's resource tables: menu, dialog templates, string table, pictures.
#pragma once

#include "ressources.h"

extern const PfRessources RessourcesVitrane;
