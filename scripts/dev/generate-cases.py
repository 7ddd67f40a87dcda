#!/usr/bin/env python3
"""Writes N cases as JSON, with the moratix-calc arguments each is run with, into a folder:
a fixed seed, so that two runs give the same cases. Used by record-outputs.sh to compare
every output before and after a change that must not change any."""
import json, random, sys, datetime, os

out, n = sys.argv[1], int(sys.argv[2])
rnd = random.Random(20261213)
tables = ["particuliers", "professionnels", "bce", "bdf", "belgique", "Taux2Suisse.txt"]
amounts = ["15000", "1234,56", "999999,99", "0,01", "50000", "7500,5", "123456789,12", "300"]

def d(x): return x.strftime("%d/%m/%Y")
def day(a, b): return a + datetime.timedelta(days=rnd.randint(0, max(0, (b - a).days)))

os.makedirs(out, exist_ok=True)
for i in range(n):
    daily = rnd.random() < 0.08
    table = rnd.choice(tables)
    start = datetime.date(1992, 1, 1) + datetime.timedelta(days=rnd.randint(0, 12000))
    end = start + datetime.timedelta(days=rnd.randint(0, 150 if daily else 4000))
    c = {"name": f"Cas {i} c/ Débiteur", "amount": rnd.choice(amounts), "rateTable": table,
         "startDate": d(start), "endDate": d(end)}
    legal = table in ("particuliers", "professionnels")
    if rnd.random() < 0.5:
        j = day(start, end); c["judgmentDate"] = d(j)
        if rnd.random() < 0.7: c["applicationDate"] = d(j + datetime.timedelta(days=rnd.randint(0, 60)))
        if legal and rnd.random() < 0.25: c["l211"] = True
    if legal and not c.get("l211") and rnd.random() < 0.4:
        c["majorationPoints"] = rnd.choice(["5", "5,00", "3,5"]); c["majorationDate"] = d(day(start, end))
    if rnd.random() < 0.5:
        c["capitalisation"] = True
        if rnd.random() < 0.4: c["capitalisationDate"] = d(day(start, end))
    if rnd.random() < 0.5: c["paymentsToInterestFirst"] = True
    if rnd.random() < 0.2: c["pointsAdded"] = rnd.choice(["0,5", "1", "2,25"])
    if rnd.random() < 0.2: c["multiplier"] = rnd.choice(["1,5", "2", "0,5"])
    pays = []
    for _ in range(rnd.choice([0, 0, 1, 2, 3, 6])):
        p = {"date": d(day(start, end)), "amount": rnd.choice(["500", "1500,25", "20000", "0,01", "100000"])}
        if rnd.random() < 0.3: p = {"date": p["date"], "amount": rnd.choice(["350", "89,90"]), "kind": "charge"}
        if rnd.random() < 0.6: p["label"] = rnd.choice(["Acompte", "Versement", "Frais d'huissier", "Chèque n°12"])
        pays.append(p)
    if pays: c["payments"] = pays
    args = ["--today", "13/12/2026"]
    if table == "bce" and rnd.random() < 0.5: args += ["--semester", "yes"]
    if c.get("l211") and rnd.random() < 0.5: args += ["--l211", "notification"]
    for name, p in (("Monnaie", 0.15), ("Entete", 0.4), ("Anatocisme", 0.3), ("Capitaliser", 0.3)):
        if rnd.random() < p: args += ["--set", f"{name}=1"]
    with open(f"{out}/case{i:03d}.json", "w", encoding="utf-8") as f: json.dump(c, f, ensure_ascii=False, indent=1)
    with open(f"{out}/case{i:03d}.args", "w") as f: f.write(("daily " if daily else "") + " ".join(args) + "\n")
