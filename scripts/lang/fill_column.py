#!/usr/bin/python3
"""Fill one language column of core/lang/messages.tsv from "line<TAB>text" rows.

usage: fill_column.py <lang> <rows file> [--force] [--copy-latin]
  lang: a column name of the header (en, be, mn, pl, uz, uk, bg, kk, az, ka).
  Each text is trimmed and given the leading and trailing spaces of the Russian
  line. Only lines with Russian text are accepted. Without --force, a cell that
  already holds text is left as it is. --copy-latin copies every Russian line
  without a Cyrillic letter (names such as "OK", "E-mail", "%") into empty cells.
Prints what is still missing and the rows that lack a number or Latin token of
the Russian line (to check by eye).
"""
import re
import sys
from pathlib import Path

TSV = Path(__file__).resolve().parents[2] / 'app' / 'lang' / 'messages.tsv'
TOKEN = re.compile(r'\d+|[A-Za-z][A-Za-z0-9.\-]*[A-Za-z0-9]|\.lng')


def load():
    lines = TSV.read_text(encoding='utf-8').split('\n')
    header = lines[0].split('\t')
    rows = {}
    for l in lines[1:]:
        if not l:
            continue
        p = l.split('\t')
        p += [''] * (len(header) - len(p))
        rows[int(p[0])] = p
    return header, rows


def save(header, rows):
    with TSV.open('w', encoding='utf-8', newline='\n') as f:
        f.write('\t'.join(header) + '\n')
        for n in sorted(rows):
            f.write('\t'.join(rows[n]) + '\n')


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    force = '--force' in sys.argv
    if len(args) != 2:
        raise SystemExit(__doc__)
    header, rows = load()
    lang = args[0]
    if lang not in header or lang in ('line', 'ru'):
        raise SystemExit(f'unknown column {lang}')
    ci = header.index(lang)
    n_set = 0
    for raw in Path(args[1]).read_text(encoding='utf-8').split('\n'):
        if not raw.strip() or raw.startswith('#'):
            continue
        num, text = raw.split('\t', 1)
        num = int(num)
        if num not in rows or not rows[num][1]:
            raise SystemExit(f'line {num} has no Russian text')
        if '\t' in text:
            raise SystemExit(f'line {num}: a tab inside the text')
        ru = rows[num][1]
        lead = ru[:len(ru) - len(ru.lstrip(' '))]
        trail = ru[len(ru.rstrip(' ')):]
        text = lead + text.strip() + trail
        if rows[num][ci] and not force:
            continue
        rows[num][ci] = text
        n_set += 1
        have = TOKEN.findall(text)
        if any(have.count(t) < TOKEN.findall(ru).count(t) for t in TOKEN.findall(ru)):
            print(f'  check {num}: {ru!r} -> {text!r}')
    if '--copy-latin' in sys.argv:
        for p in rows.values():
            if p[1] and not p[ci] and not re.search('[\u0400-\u04ff]', p[1]):
                p[ci] = p[1]
                n_set += 1
    save(header, rows)
    missing = [n for n, p in sorted(rows.items()) if p[1] and not p[ci]]
    print(f'{lang}: set {n_set}, missing {len(missing)}', missing[:40])


if __name__ == '__main__':
    main()
