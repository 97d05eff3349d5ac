#!/usr/bin/env python3
"""Draws the program's pictures into resources/:

  icone50_32.png, icone50_64.png  the icon (resource "#50"): a body-centred
                                  cubic cell, transparent background;
  korvelin.png                    the about picture "KORVELIN", 300 x 200: a
                                  rock-salt cell of shaded spheres over a pale
                                  sky, with the title "VITRANE 2.5".

The scene is ray-cast per sample (spheres, and the cell edges as thin
capsules) with a depth buffer, 4 x 4 samples a pixel, then written as PNG
with zlib. The title is set with ImageMagick (`convert`) when it is
installed; without it the picture is written without the title.

Run from the repository's root, then scripts/images_en_cpp.py to embed the
PNG bytes into resources/images_donnees.cpp.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

SUR = 4  # samples per pixel in each direction


def png(chemin, largeur, hauteur, pixels):
    """pixels: rows of (r, g, b, a) bytes, top row first."""
    brut = bytearray()
    for ligne in pixels:
        brut.append(0)  # filter type None
        for r, g, b, a in ligne:
            brut += bytes((r, g, b, a))

    def bloc(genre, donnees):
        c = genre + donnees
        return struct.pack('>I', len(donnees)) + c + struct.pack('>I', zlib.crc32(c) & 0xFFFFFFFF)

    with open(chemin, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(bloc(b'IHDR', struct.pack('>IIBBBBB', largeur, hauteur, 8, 6, 0, 0, 0)))
        f.write(bloc(b'IDAT', zlib.compress(bytes(brut), 9)))
        f.write(bloc(b'IEND', b''))


def normer(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


LUMIERE = normer((-0.5, 0.6, 0.8))   # x right, y up, z towards the viewer
DEMI = normer((LUMIERE[0], LUMIERE[1], LUMIERE[2] + 1.0))


def ombrer(couleur, n):
    """Lambert and Blinn shading of a surface of normal n."""
    d = max(0.0, sum(a * b for a, b in zip(n, LUMIERE)))
    s = max(0.0, sum(a * b for a, b in zip(n, DEMI))) ** 40
    return tuple(min(1.0, c * (0.28 + 0.72 * d) + 0.55 * s) for c in couleur)


def projeter(p, phi, teta, echelle, cx, cy):
    """Turns p by teta about the vertical axis, then tilts it by phi, and maps
    it to samples; returns (x, y, depth) with the depth towards the viewer."""
    x, y, z = p
    ct, st = math.cos(teta), math.sin(teta)
    x, z = ct * x + st * z, -st * x + ct * z
    cp, sp = math.cos(phi), math.sin(phi)
    y, z = cp * y - sp * z, sp * y + cp * z
    return (cx + echelle * x, cy - echelle * y, echelle * z)


class Scene:
    def __init__(self, largeur, hauteur):
        self.l, self.h = largeur * SUR, hauteur * SUR
        self.prof = [[-1e30] * self.l for _ in range(self.h)]
        self.coul = [[None] * self.l for _ in range(self.h)]

    def sphere(self, c, rayon, couleur):
        cx, cy, cz = c
        for j in range(max(0, int(cy - rayon)), min(self.h, int(cy + rayon) + 2)):
            dy = (j + 0.5 - cy) / rayon
            for i in range(max(0, int(cx - rayon)), min(self.l, int(cx + rayon) + 2)):
                dx = (i + 0.5 - cx) / rayon
                q = 1.0 - dx * dx - dy * dy
                if q < 0:
                    continue
                dz = math.sqrt(q)
                z = cz + dz * rayon
                if z > self.prof[j][i]:
                    self.prof[j][i] = z
                    self.coul[j][i] = ombrer(couleur, (dx, -dy, dz))

    def arete(self, a, b, rayon, couleur):
        (ax, ay, az), (bx, by, bz) = a, b
        vx, vy = bx - ax, by - ay
        long2 = vx * vx + vy * vy or 1e-9
        for j in range(max(0, int(min(ay, by) - rayon)), min(self.h, int(max(ay, by) + rayon) + 2)):
            for i in range(max(0, int(min(ax, bx) - rayon)), min(self.l, int(max(ax, bx) + rayon) + 2)):
                px, py = i + 0.5 - ax, j + 0.5 - ay
                t = max(0.0, min(1.0, (px * vx + py * vy) / long2))
                ex, ey = px - t * vx, py - t * vy
                d2 = (ex * ex + ey * ey) / (rayon * rayon)
                if d2 > 1:
                    continue
                z = az + t * (bz - az) + math.sqrt(1 - d2) * rayon
                if z > self.prof[j][i]:
                    self.prof[j][i] = z
                    self.coul[j][i] = couleur

    def pixels(self, fond):
        """Averages the samples; fond(x, y) gives the background of a pixel
        as (r, g, b, a) in 0..1, or None for a transparent one."""
        lignes = []
        n = SUR * SUR
        for y in range(self.h // SUR):
            ligne = []
            for x in range(self.l // SUR):
                r = g = b = a = 0.0
                for j in range(y * SUR, y * SUR + SUR):
                    for i in range(x * SUR, x * SUR + SUR):
                        c = self.coul[j][i]
                        if c is None:
                            f = fond(x, y)
                            if f is None:
                                continue
                            c, fa = f[:3], f[3]
                        else:
                            fa = 1.0
                        r += c[0] * fa; g += c[1] * fa; b += c[2] * fa; a += fa
                if a > 0:
                    px = (r / a, g / a, b / a, a / n)
                else:
                    px = (0.0, 0.0, 0.0, 0.0)
                ligne.append(tuple(int(round(255 * v)) for v in px))
            lignes.append(ligne)
        return lignes


ARETES = [((0, 0, 0), (1, 0, 0)), ((0, 0, 0), (0, 1, 0)), ((0, 0, 0), (0, 0, 1)),
          ((1, 1, 0), (1, 0, 0)), ((1, 1, 0), (0, 1, 0)), ((1, 1, 0), (1, 1, 1)),
          ((1, 0, 1), (1, 0, 0)), ((1, 0, 1), (0, 0, 1)), ((1, 0, 1), (1, 1, 1)),
          ((0, 1, 1), (0, 1, 0)), ((0, 1, 1), (0, 0, 1)), ((0, 1, 1), (1, 1, 1))]


def centre(p):
    return tuple(c - 0.5 for c in p)


def icone(taille, chemin):
    s = Scene(taille, taille)
    e = 0.50 * taille * SUR
    proj = lambda p: projeter(centre(p), math.radians(22), math.radians(32), e, s.l / 2, s.h / 2)
    for a, b in ARETES:
        s.arete(proj(a), proj(b), 0.035 * taille * SUR, (0.15, 0.18, 0.30))
    bleu = (0.20, 0.42, 0.95)
    for x in (0, 1):
        for y in (0, 1):
            for z in (0, 1):
                s.sphere(proj((x, y, z)), 0.11 * taille * SUR, bleu)
    s.sphere(proj((0.5, 0.5, 0.5)), 0.17 * taille * SUR, (0.95, 0.30, 0.20))
    png(chemin, taille, taille, s.pixels(lambda x, y: None))


def korvelin(chemin):
    l, h = 300, 200
    s = Scene(l, h)
    e = 84 * SUR
    proj = lambda p: projeter(centre(p), math.radians(20), math.radians(28), e, s.l / 2, 78 * SUR)
    for a, b in ARETES:
        s.arete(proj(a), proj(b), 1.1 * SUR, (0.20, 0.22, 0.30))
    # Rock salt: anions on the face-centred sites, cations on the others.
    for x in (0, 1, 2):
        for y in (0, 1, 2):
            for z in (0, 1, 2):
                p = (x / 2, y / 2, z / 2)
                if (x + y + z) % 2 == 0:
                    s.sphere(proj(p), 14 * SUR, (0.25, 0.75, 0.30))
                else:
                    s.sphere(proj(p), 8.5 * SUR, (0.35, 0.45, 1.00))

    def ciel(x, y):
        t = y / (h - 1)
        return (0.80 + 0.18 * t, 0.88 + 0.11 * t, 1.0, 1.0)

    png(chemin, l, h, s.pixels(ciel))
    convert = shutil.which('convert')
    if convert is None:
        print('convert introuvable : image sans titre', file=sys.stderr)
        return
    subprocess.run([convert, chemin, '-font', 'DejaVu-Sans-Bold', '-pointsize', '24',
                    '-fill', '#1A2A66', '-gravity', 'south', '-annotate', '+0+6', 'VITRANE 2.5',
                    '-strip', '-define', 'png:color-type=6', chemin], check=True)


def main():
    dossier = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources')
    icone(32, os.path.join(dossier, 'icone50_32.png'))
    icone(64, os.path.join(dossier, 'icone50_64.png'))
    korvelin(os.path.join(dossier, 'korvelin.png'))


if __name__ == '__main__':
    main()
