#!/usr/bin/env python3
"""Makes a new image and a previous one of N entries for the comparison's
benchmark, as kelvane writes them: tables of names in capitals or small
letters, half each; in the previous image 3 % of the entries are missing,
2 % are extra, and either nearly every checksum differs (--cas pire) or one
in two hundred (--cas nuit).

  images.py --objets 1000000 --cas pire NEW OLD
"""
import argparse
import random


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--objets", type=int, required=True)
    p.add_argument("--cas", choices=["pire", "nuit"], required=True)
    p.add_argument("nouvelle")
    p.add_argument("ancienne")
    a = p.parse_args()
    alea = random.Random(11)
    change = 0.97 if a.cas == "pire" else 0.005
    entete = b"** image v0.6 **\r\n\r\n\r\n[TABLE]\r\n*******\r\n\r\n"
    with open(a.nouvelle, "wb") as n, open(a.ancienne, "wb") as o:
        n.write(entete)
        o.write(entete)
        for i in range(a.objets):
            nom = b"T_%07d_COLONNES" % i
            if i % 2:
                nom = nom.lower()
            crc = alea.getrandbits(32)
            n.write(b"%s\t%08x\r\n" % (nom, crc))
            r = alea.random()
            if r < 0.03:
                continue
            if alea.random() < change:
                crc ^= 1 + alea.getrandbits(16)
            o.write(b"%s\t%08x\r\n" % (nom, crc))
            if r > 0.98:
                o.write(b"%s_X\t%08x\r\n" % (nom, alea.getrandbits(32)))


if __name__ == "__main__":
    main()
