# Scores quillon-check on the corpus of make_code_corpus.py: per language the
# recall of the prose typos, the identifier typos reported (each one a
# fault: code is not checked), and the reports on the untouched originals;
# then the words reported most on the originals, sorted into rough kinds.
#   python3 bench/labelled/score_code.py LABELS TYPO_OUT ORIG_OUT ORIG_DIR
# TYPO_OUT and ORIG_OUT are the outputs of quillon-check on the typo/ and
# orig/ folders next to labels.json; ORIG_DIR is that orig/ folder.
import collections, json, os, re, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import make_code_corpus as corpus  # noqa: E402 (the scanners and keyword lists)

REPORT = re.compile(r'^(.*):(\d+):(\d+): (.*)$')


def reports(path, root):
    """(file under root, line, col, word) of each report in an output."""
    out = []
    prefix = os.path.normpath(root) + os.sep
    for l in open(path, encoding='utf-8', errors='replace'):
        m = REPORT.match(l.rstrip('\n'))
        if not m:
            continue
        f = os.path.normpath(m.group(1))
        if f.startswith(prefix):
            f = f[len(prefix):]
        else:  # a path given another way: keep <lang>/<name>
            f = '/'.join(f.split(os.sep)[-2:])
        out.append((f, int(m.group(2)), int(m.group(3)), m.group(4)))
    return out


ESCAPE_LETTERS = 'abfnrtv'
# Code samples in pages: a keyword of any of the languages.
ALL_KEYWORDS = set().union(*corpus.KEYWORDS.values())


def classify(word, lang, line, col, idents, words):
    """A rough kind for a report on an untouched file."""
    starts = [col - 1] if line[col - 1:col - 1 + len(word)] == word else \
        [m.start() for m in re.finditer(re.escape(word), line)]
    before = [line[s - 1] if s > 0 else '' for s in starts]
    if '\\' in before and word[0] in ESCAPE_LETTERS and len(word) > 1 and (
            word[1:].lower() in words or word[1:] in words or word[1].isupper()):
        return 'escape'
    if '@' in before or '\\' in before:
        return 'doc tag'
    if word.lower() in (ALL_KEYWORDS if lang in ('html', 'xml') else corpus.KEYWORDS.get(lang, ())):
        return 'keyword'
    if word in idents:
        return 'document name'
    if re.search(r'[a-z][A-Z]|[A-Z]{2}[a-z]', word):
        return 'compound'
    return 'other'


def main():
    labels_path, typo_out, orig_out, orig_dir = sys.argv[1:5]
    labels = json.load(open(labels_path))
    typo_root = os.path.join(os.path.dirname(os.path.normpath(orig_dir)), 'typo')
    # A possessive is reported with its 's; the typo is found all the same.
    found = set((f, l, re.sub(r"['\u2019]s$", '', w)) for f, l, c, w in reports(typo_out, typo_root))
    orig = reports(orig_out, orig_dir)

    langs = sorted(d for d in os.listdir(orig_dir) if os.path.isdir(os.path.join(orig_dir, d)))
    stats = {lang: collections.Counter() for lang in langs}
    texts = {}
    for lang in langs:
        for name in sorted(os.listdir(os.path.join(orig_dir, lang))):
            text = open(os.path.join(orig_dir, lang, name), encoding='utf-8', newline='').read()
            texts[lang + '/' + name] = text
            stats[lang]['files'] += 1
            stats[lang]['lines'] += text.count('\n') + (0 if text.endswith('\n') or not text else 1)
    for x in labels:
        s = stats[x['lang']]
        hit = (x['file'], x['line'], x['word']) in found
        s[x['kind']] += 1
        s[x['kind'] + ' hit'] += hit
    for f, l, c, w in orig:
        lang = f.split('/')[0]
        if lang in stats:
            stats[lang]['alarms'] += 1

    head = '%-11s %5s %8s %18s %12s %10s %9s' % ('language', 'files', 'lines', 'prose recall', 'ident. rep.',
                                               'orig rep.', 'per 1000')
    print(head); print('-' * len(head))
    total = collections.Counter()
    for lang in langs + ['overall']:
        s = total if lang == 'overall' else stats[lang]
        if lang != 'overall':
            total.update(s)
        else:
            print('-' * len(head))
        recall = '%d/%d %5.1f%%' % (s['prose hit'], s['prose'], 100.0 * s['prose hit'] / max(1, s['prose']))
        ident = '%d/%d' % (s['identifier hit'], s['identifier'])
        print('%-11s %5d %8d %18s %12s %10d %9.1f' % (lang, s['files'], s['lines'], recall, ident, s['alarms'],
                                                    1000.0 * s['alarms'] / max(1, s['lines'])))

    # What the reports on the originals are.
    words = set(w.split('/')[0].strip() for w in open('/usr/share/hunspell/en_US.dic', encoding='utf-8', errors='replace'))
    idents, lines = {}, {}
    kinds, by_word, word_kinds, word_langs = collections.Counter(), collections.Counter(), {}, {}
    for f, l, c, w in orig:
        if f not in texts:
            continue
        lang = f.split('/')[0]
        if f not in idents:
            idents[f] = corpus.identifiers(texts[f], corpus.scan(texts[f], lang))
            lines[f] = texts[f].split('\n')
        line = lines[f][l - 1] if 0 < l <= len(lines[f]) else ''
        k = classify(w, lang, line, c, idents[f], words)
        kinds[k] += 1; by_word[w] += 1
        word_kinds.setdefault(w, collections.Counter())[k] += 1
        word_langs.setdefault(w, collections.Counter())[lang] += 1
    print('\ntop remaining reports on untouched originals:')
    for w, n in by_word.most_common(40):
        k = word_kinds[w].most_common(1)[0][0]
        ls = ' '.join('%s %d' % x for x in word_langs[w].most_common(3))
        print('  %6d  %-24s %-14s %s' % (n, w, k, ls))
    print('\nreports on untouched originals by kind:')
    for k, n in kinds.most_common():
        print('  %6d  %5.1f%%  %s' % (n, 100.0 * n / max(1, sum(kinds.values())), k))
    missed = [x for x in labels if x['kind'] == 'identifier' and (x['file'], x['line'], x['word']) in found]
    if missed:
        print('\nidentifier typos reported (code that was checked):')
        for x in missed[:20]:
            print('  %s:%d:%d: %s' % (x['file'], x['line'], x['col'], x['word']))


if __name__ == '__main__':
    main()
