#!/usr/bin/env python3
"""Makes last week's image from an image kelvane wrote: about one entry in
two hundred is missing (new in the database), one in two hundred has another
checksum (changed) and one in two hundred is followed by an entry that the
database no longer has (dropped).

  perturber.py IMAGE ANCIENNE [--pire]

With --pire, the worst case of the comparison instead: 3 % of the entries
missing, 2 % dropped ones added, nearly every other checksum changed, and
half the names in small letters (names match without regard to case).
"""
import random
import sys


def main():
    source, cible = sys.argv[1], sys.argv[2]
    pire = "--pire" in sys.argv[3:]
    manque, change, ajout = (0.03, 0.03 + 0.97 * 0.95, 0.98) if pire else (0.005, 0.010, None)
    alea = random.Random(7)
    with open(source, "rb") as f, open(cible, "wb") as g:
        for ligne in f:
            if b"\t" not in ligne:
                g.write(ligne)
                continue
            nom, crc = ligne.rstrip(b"\r\n").split(b"\t")
            r = alea.random()
            if r < manque:
                continue
            if r < change:
                crc = b"%08x" % (int(crc, 16) ^ 1)
            if pire and alea.random() < 0.5:
                nom = nom.lower()
            g.write(nom + b"\t" + crc + b"\r\n")
            if (ajout is None and 0.010 <= r < 0.015) or (ajout is not None and r >= ajout):
                g.write(nom + b"_DROPPED\t00000000\r\n")


if __name__ == "__main__":
    main()
