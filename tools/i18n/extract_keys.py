#!/usr/bin/env python3
"""Lists and cross-checks the translation keys of Glimmerfin.

The English texts of the game are the keys of the catalogues in
res/translations/<locale>.po. This tool

  * lists every key (--list), or the keys of one group (--species, --used),
  * reports, for every catalogue, the keys it lacks compared with the other
    catalogues, the species of Data/Fish_Data_Updated.txt it lacks, and the
    literal keys passed to tr()/translate() in the sources that no catalogue has,
  * with --candidates, also shows other string literals of the sources that look
    like shown English text and are in no catalogue (a review aid; noisy).

Exit status: 0 when every catalogue holds every key, 1 otherwise.

    tools/i18n/extract_keys.py                 # report
    tools/i18n/extract_keys.py --list          # all keys, one a line
    tools/i18n/extract_keys.py --candidates    # report plus untranslated-looking literals
"""
import argparse
import csv
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PO_DIR = os.path.join(ROOT, "res", "translations")
CATALOGUE = os.path.join(ROOT, "res", "Data", "Fish_Data_Updated.txt")
SRC_DIRS = [os.path.join(ROOT, "src")]

_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}


def _unquote(s):
    """The value of one PO or C++ string literal body (without the quotes)."""
    out, i = [], 0
    while i < len(s):
        ch = s[i]
        if ch == "\\" and i + 1 < len(s):
            out.append(_ESCAPES.get(s[i + 1], s[i + 1]))
            i += 2
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def read_po(path):
    """msgid -> msgstr of a PO file (the header left out, plural forms by their first form)."""
    entries, field, cur = {}, None, {}

    def flush():
        if "msgid" in cur and cur["msgid"]:
            entries[cur["msgid"]] = cur.get("msgstr", cur.get("msgstr[0]", ""))

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+"(.*)"$', line)
            if m:
                if m.group(1) in ("msgid", "msgctxt") and ("msgstr" in cur or "msgstr[0]" in cur):
                    flush()
                    cur = {}
                field = m.group(1)
                cur[field] = _unquote(m.group(2))
            elif line.startswith('"') and line.endswith('"') and field:
                cur[field] += _unquote(line[1:-1])
    flush()
    return entries


def read_species():
    if not os.path.exists(CATALOGUE):
        return []
    with open(CATALOGUE, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return [r[0].strip() for r in rows[1:] if r and r[0].strip()]


_LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
_TR_CALL = re.compile(r'\b(?:tr|translate)\s*\(\s*' + _LITERAL)
_TR_IN_CALL = re.compile(r'\btr_in\s*\([^,()]*,\s*' + _LITERAL)
_ANY_LITERAL = re.compile(_LITERAL)


def source_files():
    for d in SRC_DIRS:
        for base, _, files in os.walk(d):
            for name in files:
                if name.endswith((".cpp", ".h", ".hpp", ".cc")):
                    yield os.path.join(base, name)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def used_keys():
    """Literal keys handed straight to the translation calls: key -> first place found."""
    found = {}
    for path in source_files():
        with open(path, encoding="utf-8", errors="replace") as f:
            text = strip_comments(f.read())
        for rx in (_TR_CALL, _TR_IN_CALL):
            for m in rx.finditer(text):
                key = _unquote(m.group(1))
                line = text.count("\n", 0, m.start()) + 1
                found.setdefault(key, f"{os.path.relpath(path, ROOT)}:{line}")
    return found


# Lines whose literals are for the log, the console or the scene tree, not for the player.
_NOT_SHOWN_LINE = re.compile(r"#\s*include|log_line|printf|std::cerr|std::cout|get_node|find_child|"
                             r"set_name|add_to_group|is_in_group|\.name\s*=|GF_CLASS|\bprop\(|\bmethod\(|"
                             r"\bsignal\(|play\(|travel\(|set_shader_param|material")


def looks_shown(s):
    """A guess at whether a literal is English text a player reads."""
    if len(s) < 2 or not re.search(r"[A-Za-z]", s):
        return False
    if re.search(r"[/\\]|\.(png|wav|json|save|txt|mo|po|h)\b|%[0-9]*[dfxlu]|::|\{\}|\n", s):
        return False
    if " " not in s:
        # A single word is shown text only when it is a plain capitalised word ("Shop"),
        # not an identifier (Tank_Menu_Button, RichTextLabel, FLTR_BABY).
        return bool(re.fullmatch(r"[A-Z][a-z]+[!?.]?", s))
    return bool(re.match(r"[A-Z(¡¿$+]", s)) and not s.rstrip().endswith(":")


def candidate_literals(known):
    out = {}
    for path in source_files():
        with open(path, encoding="utf-8", errors="replace") as f:
            text = strip_comments(f.read())
        lines = text.split("\n")
        for m in _ANY_LITERAL.finditer(text):
            s = _unquote(m.group(1))
            if s in known or not looks_shown(s):
                continue
            line = text.count("\n", 0, m.start()) + 1
            if _NOT_SHOWN_LINE.search(lines[line - 1]):
                continue
            out.setdefault(s, f"{os.path.relpath(path, ROOT)}:{line}")
    return out


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    g = ap.add_mutually_exclusive_group()
    g.add_argument("--list", action="store_true", help="print every key of the catalogues and exit")
    g.add_argument("--species", action="store_true", help="print the species names of the fish catalogue")
    g.add_argument("--used", action="store_true", help="print the literal keys passed to tr()/translate()")
    ap.add_argument("--candidates", action="store_true",
                    help="also report source literals that look like shown text and are in no catalogue")
    args = ap.parse_args(argv)

    pos = {}
    if os.path.isdir(PO_DIR):
        for name in sorted(os.listdir(PO_DIR)):
            if name.endswith(".po"):
                pos[name[:-3]] = read_po(os.path.join(PO_DIR, name))
    species = read_species()
    all_keys = set().union(*pos.values()) if pos else set()

    if args.list:
        for k in sorted(all_keys):
            print(k)
        return 0
    if args.species:
        print("\n".join(species))
        return 0
    if args.used:
        for k, where in sorted(used_keys().items()):
            print(f"{k}\t{where}")
        return 0

    bad = False
    print(f"{len(pos)} catalogues, {len(all_keys)} keys, {len(species)} species in the fish catalogue")
    for loc, entries in pos.items():
        missing = sorted(all_keys - entries.keys())
        empty = sorted(k for k, v in entries.items() if not v)
        lacking_species = [s for s in species if s not in entries]
        status = "ok" if not (missing or empty or lacking_species) else "INCOMPLETE"
        print(f"  {loc:6} {len(entries):4} entries  {status}")
        for k in missing:
            print(f"      missing: {k!r}")
        for k in empty:
            print(f"      untranslated: {k!r}")
        for k in lacking_species:
            print(f"      missing species: {k!r}")
        bad |= bool(missing or empty or lacking_species)

    unknown = {k: w for k, w in used_keys().items() if k not in all_keys}
    if unknown:
        print("Keys used in the sources that no catalogue has:")
        for k, where in sorted(unknown.items()):
            print(f"  {k!r}  ({where})")
        bad = True

    if args.candidates:
        cands = candidate_literals(all_keys | set(species))
        if cands:
            print("Source literals that look like shown text and are in no catalogue (review):")
            for k, where in sorted(cands.items()):
                print(f"  {k!r}  ({where})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
