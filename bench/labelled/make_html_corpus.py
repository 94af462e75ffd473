# Labelled corpus: real HTML pages (originals) and copies with one typo
# injected into each of up to 5 words of body text (outside tags, scripts,
# styles and comments). The injected word: two inner letters swapped.
import glob, html.parser, json, os, random, re, shutil, sys
random.seed(11)
out = sys.argv[1]
files = sorted(set(glob.glob('/usr/share/doc/*/*.html') + glob.glob('/usr/share/doc/*/html/*.html') + glob.glob('/usr/share/doc/*/*/*.html')))
words = set(w.split('/')[0] for w in open('/usr/share/hunspell/en_US.dic', encoding='utf-8', errors='replace'))
class P(html.parser.HTMLParser):
    def __init__(s):
        super().__init__(convert_charrefs=False); s.skip = 0; s.spans = []
    def handle_starttag(s, t, a):
        if t in ('script', 'style'): s.skip += 1
    def handle_endtag(s, t):
        if t in ('script', 'style') and s.skip: s.skip -= 1
    def handle_data(s, d):
        if not s.skip: s.spans.append((s.getpos(), d))
labels = []
os.makedirs(out + '/orig'); os.makedirs(out + '/typo')
for n, f in enumerate(files):
    try: text = open(f, encoding='utf-8').read()
    except Exception: continue
    lines = text.split('\n')
    p = P()
    try: p.feed(text)
    except Exception: continue
    cands = []
    for (line, col), d in p.spans:
        for m in re.finditer(r'(?<![\w&#/.-])[a-z]{6,12}(?![\w/.-])', d):
            if m.group() not in words: continue
            pre = d[:m.start()]; l = line + pre.count('\n')
            c = (col if '\n' not in pre else 0) + len(pre.rsplit('\n', 1)[-1])
            cands.append((l, c, m.group()))
    random.shuffle(cands)
    chosen, used = [], set()
    for l, c, w in cands:
        if l in used: continue
        i = random.randrange(1, len(w) - 2)
        t = w[:i] + w[i + 1] + w[i] + w[i + 2:]
        if t == w or t in words: continue
        chosen.append((l, c, w, t)); used.add(l)
        if len(chosen) == 5: break
    name = '%03d_%s' % (n, os.path.basename(f))
    shutil.copy(f, out + '/orig/' + name)
    for l, c, w, t in chosen:
        s = lines[l - 1]; assert s[c:c + len(w)] == w; lines[l - 1] = s[:c] + t + s[c + len(w):]
        labels.append({'file': name, 'line': l, 'col': c + 1, 'word': t})
    open(out + '/typo/' + name, 'w', encoding='utf-8').write('\n'.join(lines))
json.dump(labels, open(out + '/labels.json', 'w'))
print(len(files), 'pages,', len(labels), 'injected typos')
