[Fichier Nature]
ייי  1.00 1
יייייייי 2.00 9
