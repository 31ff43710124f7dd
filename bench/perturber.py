#!/usr/bin/env python3
"""Makes last week's image from an image kelvane wrote: about one entry in
two hundred is missing (new in the database), one in two hundred has another
checksum (changed) and one in two hundred is followed by an entry that the
database no longer has (dropped).

  perturber.py IMAGE ANCIENNE
"""
import random
import sys


def main():
    source, cible = sys.argv[1], sys.argv[2]
    alea = random.Random(7)
    with open(source, "rb") as f, open(cible, "wb") as g:
        for ligne in f:
            if b"\t" not in ligne:
                g.write(ligne)
                continue
            nom, crc = ligne.rstrip(b"\r\n").split(b"\t")
            r = alea.random()
            if r < 0.005:
                continue
            if r < 0.010:
                crc = b"%08x" % (int(crc, 16) ^ 1)
            g.write(nom + b"\t" + crc + b"\r\n")
            if 0.010 <= r < 0.015:
                g.write(nom + b"_DROPPED\t00000000\r\n")


if __name__ == "__main__":
    main()
