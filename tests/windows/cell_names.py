#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# cell_names.py CELL...: the names a screen reader must read for a board's
# 54 cells given as tarvel-deal prints them ("2.6", "-" or an em dash for a
# gap), one a line, for the Windows checks to compare with what they read.
import sys

RANKS = ["Туз", "Двойка", "Тройка", "Четвёрка", "Пятёрка", "Шестёрка", "Семёрка", "Восьмёрка",
         "Девятка", "Десятка", "Валет", "Дама"]
SUITS = ["треф", "бубен", "червей", "пик"]

for index, cell in enumerate(sys.argv[1:]):
    if cell in ("-", ".", "\u2014"):
        card = "Пустое место"
    else:
        suit, rank = (int(part) for part in cell.split("."))
        card = f"{RANKS[rank]} {SUITS[suit]}"
    print(f"{card}, ряд {index // 9 + 1}, место {index % 9 + 1}")
