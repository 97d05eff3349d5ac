[Fichier Nature]
Na   0.98 4 ionic radius, Shannon 1976
C    0.76 7
Cl   1.81 1 (Cl-)
