#!/usr/bin/env python3
"""Makes a large schema for the dictionary stand-in.

  generer.py --forme tables --objets 500000 --base b.db
  generer.py --forme paquets --objets 40000 --lignes 500 --base b.db

tables: each table has --colonnes columns and one index on its first column,
so the objects are split between the TABLE and INDEX sections; the columns
are in dba_tab_cols too, and the tables and indexes have the columns of
their properties (standin/proprietes.sql) at their defaults.
paquets: each package has a declaration and a body of --lignes lines each, so
--objets 40000 is 20,000 packages.
"""
import argparse
import os
import sqlite3

ici = os.path.dirname(os.path.abspath(__file__))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--forme", choices=["tables", "paquets"], default="tables")
    p.add_argument("--objets", type=int, required=True)
    p.add_argument("--colonnes", type=int, default=3)
    p.add_argument("--lignes", type=int, default=500)
    p.add_argument("--base", required=True)
    a = p.parse_args()

    if os.path.exists(a.base):
        os.remove(a.base)
    db = sqlite3.connect(a.base)
    with open(os.path.join(ici, "..", "standin", "dictionnaire.sql")) as f:
        db.executescript(f.read())
    db.execute("insert into dba_users values ('BENCH', 'bench')")
    if a.forme == "tables":
        n = a.objets // 2
        for i in range(n):
            t = "T_%07d_%s" % (i, "X" * (i % 9))
            db.execute("insert into dba_tables values ('BENCH', ?)", (t,))
            db.executemany(
                "insert into dba_tab_columns values ('BENCH', ?, ?, 'NUMBER', 22, 10, 0, 'N', ?, null)",
                [(t, "COL_%d" % c, c + 1) for c in range(a.colonnes)])
            db.executemany(
                "insert into dba_tab_cols values ('BENCH', ?, ?, 'NUMBER', 22, ?, null, 0, 'NO', 'YES',"
                " 'NO', 'NO', null)",
                [(t, "COL_%d" % c, c + 1) for c in range(a.colonnes)])
            db.execute("insert into dba_indexes values ('BENCH', ?, ?, 'UNIQUE')", ("PK_" + t, t))
            db.execute("insert into dba_ind_columns values ('BENCH', ?, ?, 'COL_0', 1, 'ASC')",
                       ("PK_" + t, t))
    else:
        n = a.objets // 2
        for i in range(n):
            pk = "PKG_%06d" % i
            for genre in ("PACKAGE", "PACKAGE BODY"):
                db.executemany(
                    "insert into dba_source values ('BENCH', ?, ?, ?, ?)",
                    [(pk, genre, l + 1, "  v_%d := bench.f(v_%d, %d); -- ligne %d" % (l, l, l, l))
                     for l in range(a.lignes)])
    with open(os.path.join(ici, "..", "standin", "proprietes.sql")) as f:
        db.executescript(f.read())
    db.commit()
    db.close()



if __name__ == "__main__":
    main()
