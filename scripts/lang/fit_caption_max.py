#!/usr/bin/python3
"""Raise the maxLength of every entry of app/Captions.cpp to the longest text of
its line in any language of core/lang/messages.tsv (never above 100; never lowered).

usage: fit_caption_max.py
Prints each raised entry and every entry whose text is still too long.
"""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TSV = ROOT / 'app' / 'lang' / 'messages.tsv'
CPP = ROOT / 'app' / 'Captions.cpp'
LIMIT = 100


def main():
    longest = {}
    lines = TSV.read_text(encoding='utf-8').split('\n')
    for l in lines[1:]:
        if l:
            p = l.split('\t')
            longest[int(p[0])] = max(len(x) for x in p[1:])
    entry = re.compile(r'\{"([^"]+)", (\d+), (\d+)\}')

    def fit(m):
        name, line, cur = m.group(1), int(m.group(2)), int(m.group(3))
        need = longest.get(line, 0)
        if need > LIMIT:
            print(f'too long for any maximum: {name} line {line} ({need})')
        new = max(cur, min(need, LIMIT))
        if new != cur:
            print(f'{name}: {cur} -> {new}')
        return f'{{"{name}", {line}, {new}}}'

    text = CPP.read_text(encoding='utf-8')
    CPP.write_text(entry.sub(fit, text), encoding='utf-8')


if __name__ == '__main__':
    main()
