[Fichier Nature]
Na   1.86 5
